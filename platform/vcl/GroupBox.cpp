/*
 * Shows a captioned frame as a QGroupBox. The control itself keeps the caption and font, and
 * UpdateWidget copies them to the widget; the caption setter and the font callback call it only
 * once a widget exists.
 */
#include "platform/vcl/StdCtrls.h"

#include <QGroupBox>
#include <QPalette>

namespace vcl {

TGroupBox::TGroupBox(TComponent* AOwner)
    : TWinControl(AOwner), font_(*this, [this] {
          if (ExistingWidget())
              UpdateWidget();
      }) {
    ApplyPublishedDefaults();
}

TGroupBox::~TGroupBox() = default;

void TGroupBox::SetCaption(const ShortString& caption) {
    caption_ = caption;
    if (ExistingWidget())
        UpdateWidget();
}

QWidget* TGroupBox::CreateWidget(QWidget* parentWidget) {
    return new QGroupBox(parentWidget);
}

void TGroupBox::UpdateWidget() {
    TWinControl::UpdateWidget();
    auto& box = static_cast<QGroupBox&>(*ExistingWidget());
    box.setTitle(QString::fromStdString(caption_.str()));
    QPalette palette;
    font_.ApplyTo(box, palette);
    box.setPalette(palette);
}

} // namespace vcl
