#pragma once
// The look of Windows 3.1 from Qt's own classic "Windows" style, with the few touches it
// lacks: the default button wears a black border; menus are flat, in a black frame, and
// the menu bar lights its open item in the highlight colour; a check box is a black square
// crossed by an X; the message boxes show the 3.1 icons (MessageGlyphs.h); and a window
// without an icon of its own shows the control-menu box in its title bar, not Qt's logo.
// The title-bar and overflow icons widgets ask for when made are read when first used.

#include <QProxyStyle>

namespace win::qt {

class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace win::qt
