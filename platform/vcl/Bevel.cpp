#include "platform/vcl/ExtCtrls.h"

#include <QColor>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace vcl {

namespace {

constexpr TColor kShadow = clGray;
constexpr TColor kHighlight = clWhite;

// A lowered bevel has its shadow at the top and left, a raised one at the bottom and right;
// lines and frames are two lines, one of each colour, that look etched in or standing out.
void DrawBevel(QPainter& painter, int width, int height, TBevelShape shape, TBevelStyle style) {
    const QColor first = ToQColor(style == bsLowered ? kShadow : kHighlight);
    const QColor second = ToQColor(style == bsLowered ? kHighlight : kShadow);
    const int right = width - 1;
    const int bottom = height - 1;
    auto line = [&](const QColor& colour, int x1, int y1, int x2, int y2) {
        painter.setPen(colour);
        painter.drawLine(x1, y1, x2, y2);
    };
    switch (shape) {
    case bsBox:
        line(first, 0, 0, right, 0);
        line(first, 0, 0, 0, bottom);
        line(second, 0, bottom, right, bottom);
        line(second, right, 0, right, bottom);
        break;
    case bsFrame:
        painter.setPen(first);
        painter.drawRect(0, 0, right - 1, bottom - 1);
        painter.setPen(second);
        painter.drawRect(1, 1, right - 1, bottom - 1);
        break;
    case bsTopLine:
        line(first, 0, 0, right, 0);
        line(second, 0, 1, right, 1);
        break;
    case bsBottomLine:
        line(first, 0, bottom - 1, right, bottom - 1);
        line(second, 0, bottom, right, bottom);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, bottom);
        line(second, 1, 0, 1, bottom);
        break;
    case bsRightLine:
        line(first, right - 1, 0, right - 1, bottom);
        line(second, right, 0, right, bottom);
        break;
    }
}

} // namespace

class BevelWidget : public QWidget {
public:
    BevelWidget(TBevel& bevel, QWidget* parent) : QWidget(parent), bevel_(&bevel) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!bevel_)
            return;
        QPainter painter(this);
        DrawBevel(painter, width(), height(), bevel_->Shape(), bevel_->Style());
    }

private:
    QPointer<TBevel> bevel_;
};

TBevel::TBevel(TComponent* AOwner) : TControl(AOwner) {
    ApplyPublishedDefaults();
}

// The widget paints through this part of the bevel: it must not outlive it.
TBevel::~TBevel() {
    delete ExistingWidget();
}

void TBevel::SetShape(TBevelShape shape) {
    shape_ = shape;
    Repaint();
}

void TBevel::SetStyle(TBevelStyle style) {
    style_ = style;
    Repaint();
}

QWidget* TBevel::CreateWidget(QWidget* parentWidget) {
    return new BevelWidget(*this, parentWidget);
}

void TBevel::Repaint() {
    if (ExistingWidget())
        ExistingWidget()->update();
}

} // namespace vcl
