/*
 * Draws a form's object tree from the outside in: a node paints itself and then its children over
 * it, so later siblings cover earlier ones. Node positions are relative to their container and are
 * added up in pixels on the way down. Buttons are drawn by the widget style; other objects get a
 * fill, text if they are text objects, and a frame.
 */
#include "platform/paradox/form/FormPainter.h"

#include "platform/win/qt/WindowsFonts.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

#include <algorithm>

namespace paradox {
namespace {

QFont ToQFont(const pal::Font& font, const TwipsScale& scale) {
    constexpr int TwipsPerPoint = 20;
    constexpr int LargestPointSize = 1000; // far beyond any form's; keeps the sum in range
    const int points = std::clamp(font.pointSize, 0, LargestPointSize);
    // The font height goes through the same vertical scale as the layout, so text grows with the
    // form: 12 points are 240 twips, which the scale turns into pixels.
    QFont qfont = win::qt::WindowsFont(font.family, scale.ToPixelsY(TwipsPerPoint * points));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return qfont;
}

// Gives the horizontal part only; the caller adds vertical centring.
Qt::Alignment ToQAlignment(pal::Alignment alignment) {
    switch (alignment) {
    case pal::Alignment::Center:
        return Qt::AlignHCenter;
    case pal::Alignment::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

void PaintFrame(QPainter& painter, QWidget& canvas, const QRect& rect, pal::Frame frame) {
    switch (frame) {
    case pal::Frame::Line:
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // Qt draws the right and bottom lines one pixel beyond the rectangle's size, so it is
        // shrunk by one to keep the frame inside the object.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        break;
    case pal::Frame::Raised:
    case pal::Frame::Sunken:
        qDrawShadePanel(&painter, rect, canvas.palette(), frame == pal::Frame::Sunken);
        break;
    default:
        break;
    }
}

void PaintButton(QPainter& painter, QWidget& canvas, const FormNode& node, const QRect& rect,
                 const TwipsScale& scale, bool pressed) {
    QStyleOptionButton option;
    option.initFrom(&canvas);
    option.rect = rect;
    option.text = QString::fromStdString(node.text);
    option.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    painter.save();
    // Must come before the metrics are read, so that the style measures the label in the button's
    // own font. The save and restore around it keep that font from reaching the nodes painted
    // next.
    painter.setFont(ToQFont(node.font, scale));
    option.fontMetrics = painter.fontMetrics();
    option.palette.setColor(QPalette::ButtonText, ToQColor(node.fontColor));
    canvas.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &canvas);
    painter.restore();
}

void PaintNode(QPainter& painter, QWidget& canvas, const FormNode& node, QPoint origin,
               const TwipsScale& scale, const FormInput& input) {
    // The origin is the container's top left in canvas pixels: a child 10 pixels into a container
    // drawn at 50 lands at 60.
    const QRect rect = scale.ToPixels(node.rect).translated(origin);
    if (node.type == pal::ObjectType::Button) {
        PaintButton(painter, canvas, node, rect, scale, input.ShowsPressed(node));
    } else {
        painter.fillRect(rect, ToQColor(node.color));
        if (node.type == pal::ObjectType::Text) {
            painter.setFont(ToQFont(node.font, scale));
            painter.setPen(ToQColor(node.fontColor));
            painter.drawText(rect, int(ToQAlignment(node.alignment) | Qt::AlignVCenter),
                             QString::fromStdString(node.text));
        }
        PaintFrame(painter, canvas, rect, node.frame);
    }
    for (const auto& child : node.children)
        PaintNode(painter, canvas, *child, rect.topLeft(), scale, input);
}

} // namespace

QColor ToQColor(pal::Color color) {
    // Red is in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128 and blue
    // 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void PaintForm(QPainter& painter, QWidget& canvas, const FormTree& tree, const TwipsScale& scale,
               const FormInput& input) {
    const FormNode& form = tree.Form();
    // The form's colour fills the whole canvas, whatever the form's own size, and its children
    // start at the canvas corner.
    painter.fillRect(canvas.rect(), ToQColor(form.color));
    for (const auto& child : form.children)
        PaintNode(painter, canvas, *child, QPoint(0, 0), scale, input);
}

} // namespace paradox
