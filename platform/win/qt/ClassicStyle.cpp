#include "platform/win/qt/ClassicStyle.h"

#include "platform/win/qt/DeferredIcon.h"
#include "platform/win/qt/MessageGlyphs.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

namespace win::qt {
namespace {

// The control-menu box of a document window: a short bar with its shadow on the button
// face, as an MDI child of Windows 3.1 shows it left of its caption.
QIcon ControlMenuBox(const QPalette& palette) {
    QPixmap box(16, 16);
    box.fill(palette.color(QPalette::Button));
    {
        QPainter painter(&box);
        painter.fillRect(3, 10, 11, 1, palette.color(QPalette::Mid)); // the shadow, below
        painter.fillRect(13, 7, 1, 4, palette.color(QPalette::Mid));  // and to the right
        painter.fillRect(2, 6, 11, 4, palette.color(QPalette::Shadow));
        painter.fillRect(3, 7, 9, 2, palette.color(QPalette::Light));
    }
    return QIcon(box);
}

// One black line round the button, as Windows draws the default push button.
void DrawDefaultButtonFrame(const QStyleOption& option, QPainter& painter) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
}

// A square in the text colour on the field's face, an X from corner to corner when
// checked, grey inside when neither checked nor not.
void DrawCheckBox(const QStyleOption& option, QPainter& painter) {
    const QRect box = option.rect.adjusted(0, 0, -1, -1);
    const QPalette& palette = option.palette;
    const bool pressed = option.state & QStyle::State_Sunken;
    painter.fillRect(option.rect, pressed ? palette.button() : palette.base());
    painter.setPen(palette.color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    const QRect inside = option.rect.adjusted(1, 1, -1, -1);
    if (option.state & QStyle::State_NoChange) {
        painter.fillRect(inside, palette.mid());
    } else if (option.state & QStyle::State_On) {
        painter.drawLine(inside.topLeft(), inside.bottomRight());
        painter.drawLine(inside.bottomLeft(), inside.topRight());
    }
}

// A drop-down menu's frame: one line in the frame colour.
void DrawMenuFrame(const QStyleOption& option, QPainter& painter) {
    painter.setPen(option.palette.color(QPalette::Shadow));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
}

// A menu bar's item: lit in the highlight colour while its menu is open or the keyboard
// is on it, plain on the menu's face otherwise (the mouse passing over lights nothing).
void DrawMenuBarItem(const QStyle& style, const QStyleOptionMenuItem& item, QPainter& painter,
                     const QWidget* widget) {
    const bool open = item.state & QStyle::State_Sunken;
    const bool keyboard = widget != nullptr && widget->hasFocus();
    const bool lit = (item.state & QStyle::State_Selected) && (open || keyboard);
    painter.fillRect(item.rect, lit ? item.palette.highlight() : item.palette.button());
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    if (!style.styleHint(QStyle::SH_UnderlineShortcut, &item, widget))
        flags |= Qt::TextHideMnemonic;
    style.drawItemText(&painter, item.rect, flags, item.palette, item.state & QStyle::State_Enabled,
                       item.text, lit ? QPalette::HighlightedText : QPalette::ButtonText);
}

} // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    const auto draw = [&](void (*drawing)(const QStyleOption&, QPainter&)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        drawing(*option, *painter);
        painter->restore();
    };
    switch (element) {
    case PE_FrameDefaultButton:
        draw(DrawDefaultButtonFrame);
        return;
    case PE_IndicatorCheckBox:
        draw(DrawCheckBox);
        return;
    case PE_FrameMenu:
        draw(DrawMenuFrame);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element == CE_MenuBarEmptyArea) {
        painter->fillRect(option->rect, option->palette.button());
        return;
    }
    if (element == CE_MenuBarItem)
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            painter->save();
            DrawMenuBarItem(*this, *item, *painter, widget);
            painter->restore();
            return;
        }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    if (metric == PM_MenuPanelWidth)
        return 1; // the one line of DrawMenuFrame
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QIcon ClassicStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    switch (icon) {
    case SP_TitleBarMenuButton:
        return ControlMenuBox(widget != nullptr ? widget->palette() : QApplication::palette());
    case SP_MessageBoxCritical:
    case SP_MessageBoxWarning:
    case SP_MessageBoxInformation:
    case SP_MessageBoxQuestion:
        return QIcon(MessageGlyph(icon));
    case SP_TitleBarMinButton:
    case SP_TitleBarMaxButton:
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_ToolBarHorizontalExtensionButton:
        // Asked for by widgets being made, for buttons and menu entries seldom shown; a
        // title bar being drawn asks with its option and gets its icon at once.
        if (option == nullptr)
            return DeferredIcon([base = QPointer<QStyle>(baseStyle()), icon] {
                return base ? base->standardIcon(icon) : QIcon();
            });
        return QProxyStyle::standardIcon(icon, option, widget);
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

} // namespace win::qt
