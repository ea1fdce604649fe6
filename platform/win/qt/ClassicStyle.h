#pragma once
// The look of Windows 3.1 from Qt's own classic "Windows" style, with the few touches it
// lacks: the default button wears a black border, and tab captions are bold.

#include <QProxyStyle>

namespace win::qt {

class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
};

} // namespace win::qt
