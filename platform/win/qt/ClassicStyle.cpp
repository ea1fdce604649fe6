#include "platform/win/qt/ClassicStyle.h"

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

} // namespace win::qt
