#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/Forms.h"

#include <QKeySequence>
#include <QList>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>

namespace vcl {

TButton::TButton(TComponent* AOwner)
    : TWinControl(AOwner), font_(*this, [this] {
          if (ExistingWidget())
              UpdateWidget();
      }) {
    ApplyPublishedDefaults();
}

TButton::~TButton() = default;

void TButton::SetCancel(bool cancel) {
    cancel_ = cancel;
    UpdateKeys();
}

void TButton::SetCaption(const ShortString& caption) {
    caption_ = caption;
    if (ExistingWidget())
        UpdateWidget();
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    if (ExistingWidget())
        UpdateWidget();
}

TForm* TButton::ParentForm() const {
    for (TWinControl* parent = Parent(); parent != nullptr; parent = parent->Parent())
        if (auto* form = qobject_cast<TForm*>(parent))
            return form;
    return nullptr;
}

void TButton::Click() {
    if (modalResult_ != mrNone)
        if (TForm* form = ParentForm())
            form->SetModalResult(modalResult_);
    onClick_(this);
}

QWidget* TButton::CreateWidget(QWidget* parentWidget) {
    auto* button = new QPushButton(parentWidget);
    // Enter is ours to route (UpdateKeys), not the dialog's of Qt.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, this,
                     [this] { CallSafely([this] { Click(); }); });
    return button;
}

void TButton::UpdateWidget() {
    TWinControl::UpdateWidget();
    auto& button = static_cast<QPushButton&>(*ExistingWidget());
    button.setText(QString::fromStdString(caption_.str()));
    button.setDefault(default_);
    QPalette palette;
    font_.ApplyTo(button, palette);
    button.setPalette(palette);
    UpdateKeys();
}

// A shortcut of the window, which Qt offers only while the button is visible and enabled.
void TButton::UpdateKeys() {
    auto* button = static_cast<QPushButton*>(ExistingWidget());
    if (button == nullptr)
        return;
    QList<QKeySequence> keys;
    if (default_)
        keys << QKeySequence(Qt::Key_Return) << QKeySequence(Qt::Key_Enter);
    if (cancel_)
        keys << QKeySequence(Qt::Key_Escape);
    if (keys.isEmpty()) {
        delete keys_.data();
        return;
    }
    if (keys_ == nullptr) {
        keys_ = new QShortcut(button);
        keys_->setContext(Qt::WindowShortcut);
        QObject::connect(keys_, &QShortcut::activated, button, &QPushButton::click);
    }
    keys_->setKeys(keys);
}

} // namespace vcl
