#include "platform/win/qt/ClassicStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace win::qt {
namespace {

QFont BoldFont(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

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

} // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameDefaultButton) {
        // One black line round the button, as Windows draws the default push button.
        painter->save();
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element == CE_TabBarTabLabel) {
        painter->save();
        painter->setFont(BoldFont(painter->font()));
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize ClassicStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_TabBarTab && widget != nullptr) {
        // Room for the bold caption that drawControl paints.
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            const int plain = widget->fontMetrics().horizontalAdvance(tab->text);
            const int bold = QFontMetrics(BoldFont(widget->font())).horizontalAdvance(tab->text);
            result.rwidth() += bold - plain;
        }
    }
    return result;
}

QIcon ClassicStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon == SP_TitleBarMenuButton)
        return ControlMenuBox(widget != nullptr ? widget->palette() : QApplication::palette());
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace win::qt
