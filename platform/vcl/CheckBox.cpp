/*
 * A check box whose state lives both in checked_ and in the Qt widget, kept equal in both
 * directions. SetChecked pushes the field to the widget, and the toggled signal brings a user's
 * click back to the field. Before the widget exists the field alone counts, and UpdateWidget
 * applies it later.
 */
#include "platform/vcl/StdCtrls.h"

#include <QCheckBox>
#include <QPalette>

namespace vcl {

TCheckBox::TCheckBox(TComponent* AOwner)
    : TWinControl(AOwner), font_(*this, [this] {
          if (ExistingWidget())
              UpdateWidget();
      }) {
    ApplyPublishedDefaults();
}

TCheckBox::~TCheckBox() = default;

void TCheckBox::SetCaption(const ShortString& caption) {
    caption_ = caption;
    if (ExistingWidget())
        UpdateWidget();
}

void TCheckBox::SetChecked(bool checked) {
    checked_ = checked;
    // If this changes the widget, toggled fires and stores the same value in checked_ again, which
    // does no harm.
    if (auto* box = static_cast<QCheckBox*>(ExistingWidget()))
        box->setChecked(checked);
}

QWidget* TCheckBox::CreateWidget(QWidget* parentWidget) {
    auto* box = new QCheckBox(parentWidget);
    QObject::connect(box, &QCheckBox::toggled, this, [this](bool checked) { checked_ = checked; });
    return box;
}

void TCheckBox::UpdateWidget() {
    TWinControl::UpdateWidget();
    auto& box = static_cast<QCheckBox&>(*ExistingWidget());
    box.setText(QString::fromStdString(caption_.str()));
    box.setChecked(checked_);
    QPalette palette;
    font_.ApplyTo(box, palette);
    box.setPalette(palette);
}

} // namespace vcl
