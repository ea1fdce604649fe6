#include "platform/vcl/StdCtrls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace vcl {

namespace {

// Qt draws "&x" as an underlined x and "&&" as "&", as the caption means them.
constexpr int kTextFlags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;

int AlignmentFlags(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

QString CaptionText(const ShortString& caption) {
    return QString::fromStdString(caption.str());
}

} // namespace

class LabelWidget : public QWidget {
public:
    LabelWidget(TLabel& label, QWidget* parent) : QWidget(parent), label_(&label) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!label_)
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), kTextFlags | AlignmentFlags(label_->Alignment()),
                         CaptionText(label_->Caption()));
    }

    // Also when the font comes from the parent and changed there.
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange && label_)
            label_->AdjustBounds();
    }

private:
    QPointer<TLabel> label_;
};

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner), font_(*this, [this] { FontChanged(); }) {
    ApplyPublishedDefaults();
}

// The widget paints through this part of the label: it must not outlive it.
TLabel::~TLabel() {
    delete ExistingWidget();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    if (ExistingWidget())
        ExistingWidget()->update();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::SetCaption(const ShortString& caption) {
    caption_ = caption;
    AdjustBounds();
    if (ExistingWidget())
        ExistingWidget()->update();
}

void TLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    if (ExistingWidget())
        UpdateWidget();
}

void TLabel::Loaded() {
    TControl::Loaded();
    AdjustBounds();
}

QWidget* TLabel::CreateWidget(QWidget* parentWidget) {
    return new LabelWidget(*this, parentWidget);
}

void TLabel::UpdateWidget() {
    TControl::UpdateWidget();
    QWidget& widget = *ExistingWidget();
    QPalette palette;
    font_.ApplyTo(widget, palette);
    widget.setPalette(palette);
    widget.setAutoFillBackground(!transparent_);
    widget.update();
}

void TLabel::FontChanged() {
    if (ExistingWidget())
        UpdateWidget();
    AdjustBounds();
}

// The size of the text in the label's font; an empty caption keeps the height of a line.
void TLabel::AdjustBounds() {
    if (!autoSize_ || InState(csLoading))
        return;
    const QFont font = ExistingWidget() ? ExistingWidget()->font() : ToQFont(*Font());
    const QString text = caption_.IsEmpty() ? QStringLiteral(" ") : CaptionText(caption_);
    const QSize size = QFontMetrics(font).size(kTextFlags, text);
    const int left = alignment_ == taRightJustify ? Left() + Width() - size.width() : Left();
    SetBounds(left, Top(), size.width(), size.height());
}

} // namespace vcl
