/*
 * Keeps text, colour and font in the TEdit and pushes them to a QLineEdit once there is one.
 * Setters work before the widget exists; UpdateWidget then applies what they stored. Typing flows
 * back into text_ through textChanged.
 */
#include "platform/vcl/StdCtrls.h"

#include <QLineEdit>
#include <QPalette>

namespace vcl {

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner), font_(*this, [this] { ApplyLook(); }) {
    ApplyPublishedDefaults();
}

TEdit::~TEdit() = default;

void TEdit::SetColor(TColor color) {
    color_ = color;
    ApplyLook();
}

void TEdit::SetText(const ShortString& text) {
    text_ = text.str();
    ShowText();
}

// Only when it changed: setting the same text again would move the cursor.
void TEdit::ShowText() {
    if (auto* edit = static_cast<QLineEdit*>(ExistingWidget());
        edit && edit->text().toStdString() != text_)
        edit->setText(QString::fromStdString(text_));
}

QWidget* TEdit::CreateWidget(QWidget* parentWidget) {
    auto* edit = new QLineEdit(parentWidget);
    // Passing `this` as context ends the connection when the TEdit is destroyed, so the lambda
    // cannot outlive it.
    QObject::connect(edit, &QLineEdit::textChanged, this,
                     [this](const QString& text) { text_ = text.toStdString(); });
    return edit;
}

void TEdit::UpdateWidget() {
    TWinControl::UpdateWidget();
    ShowText();
    ApplyLook();
}

void TEdit::ApplyLook() {
    QWidget* widget = ExistingWidget();
    if (widget == nullptr)
        return;
    // Built anew each time: the font fills in its part first, then the background is added, and
    // both are set together.
    QPalette palette;
    font_.ApplyTo(*widget, palette);
    palette.setColor(QPalette::Base, ToQColor(color_));
    widget->setPalette(palette);
}

} // namespace vcl
