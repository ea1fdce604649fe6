#include "platform/vcl/ExtCtrls.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>

namespace vcl {

// The buttons are plain Qt buttons, not controls: the group alone decides which is checked,
// so that none can be (ItemIndex -1), which Qt's exclusive buttons do not allow.
class RadioGroupWidget : public QGroupBox {
public:
    RadioGroupWidget(TRadioGroup& group, QWidget* parent) : QGroupBox(parent), group_(&group) {}

    QList<QRadioButton*> buttons;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QGroupBox::resizeEvent(event);
        if (group_)
            group_->ArrangeButtons();
    }

private:
    QPointer<TRadioGroup> group_;
};

TRadioGroup::TRadioGroup(TComponent* AOwner)
    : TWinControl(AOwner), font_(*this, [this] {
          if (ExistingWidget())
              UpdateWidget();
      }) {
    ApplyPublishedDefaults();
}

// The widget arranges its buttons through this part of the group: it must not outlive it.
TRadioGroup::~TRadioGroup() {
    delete ExistingWidget();
}

void TRadioGroup::SetCaption(const ShortString& caption) {
    caption_ = caption;
    if (ExistingWidget())
        UpdateWidget();
}

void TRadioGroup::SetColumns(int columns) {
    columns_ = std::clamp(columns, 1, MaxColumns);
    ArrangeButtons();
}

void TRadioGroup::SetItems(const std::vector<ShortString>& items) {
    items_ = items;
    if (!InState(csLoading))
        itemIndex_ = Clamped(itemIndex_);
    ArrangeButtons();
}

void TRadioGroup::SetItemIndex(int index) {
    // The items may follow the index in a form file.
    itemIndex_ = InState(csLoading) ? index : Clamped(index);
    ArrangeButtons();
}

int TRadioGroup::Clamped(int index) const {
    return std::clamp(index, -1, static_cast<int>(items_.size()) - 1);
}

void TRadioGroup::Loaded() {
    TWinControl::Loaded();
    SetItemIndex(itemIndex_);
}

QWidget* TRadioGroup::CreateWidget(QWidget* parentWidget) {
    return new RadioGroupWidget(*this, parentWidget);
}

void TRadioGroup::UpdateWidget() {
    TWinControl::UpdateWidget();
    auto& box = static_cast<RadioGroupWidget&>(*ExistingWidget());
    box.setTitle(QString::fromStdString(caption_.str()));
    QPalette palette;
    font_.ApplyTo(box, palette);
    box.setPalette(palette);
    ArrangeButtons();
}

// The items fill the box below its caption, top to bottom and then column by column, each
// row as high as the room allows.
void TRadioGroup::ArrangeButtons() {
    auto* box = static_cast<RadioGroupWidget*>(ExistingWidget());
    if (box == nullptr)
        return;
    const auto count = static_cast<qsizetype>(items_.size());
    while (box->buttons.size() > count)
        delete box->buttons.takeLast();
    while (box->buttons.size() < count) {
        auto* button = new QRadioButton(box);
        button->setAutoExclusive(false);
        const int index = static_cast<int>(box->buttons.size());
        QObject::connect(button, &QRadioButton::clicked, this,
                         [this, index] { CallSafely([this, index] { SetItemIndex(index); }); });
        box->buttons.append(button);
    }
    if (count == 0)
        return;
    const int rows = (count + columns_ - 1) / columns_;
    const int captionHeight = QFontMetrics(box->font()).height();
    const int room = std::max(box->height() - captionHeight - 5, rows);
    const int rowHeight = room / rows;
    const int top = captionHeight + 1 + (room % rows) / 2;
    const int columnWidth = std::max((box->width() - 10) / columns_, 1);
    for (int i = 0; i < count; ++i) {
        QRadioButton& button = *box->buttons[i];
        button.setText(QString::fromStdString(items_[static_cast<std::size_t>(i)].str()));
        button.setChecked(i == itemIndex_);
        button.setGeometry((i / rows) * columnWidth + 8, (i % rows) * rowHeight + top, columnWidth,
                           rowHeight);
        button.show();
    }
}

} // namespace vcl
