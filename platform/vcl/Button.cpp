/*
 * A push button with a caption, a font, an optional modal result and shortcuts for Enter and
 * Escape. The setters store their value first and touch the Qt widget only if it exists;
 * UpdateWidget later applies the stored state to a new one. A press, by mouse or by shortcut, goes
 * through QPushButton's click to Click(), which passes the modal result to the form and then
 * raises the event.
 */
#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QKeySequence>
#include <QList>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>

#include <functional>

namespace vcl {

namespace {

// A shortcut of the button's window, there while `wanted`.
void ShowShortcut(QPointer<QShortcut>& shortcut, QWidget& button, bool wanted,
                  const QList<QKeySequence>& keys, const std::function<void()>& press) {
    // Deleting the shortcut also clears the caller's QPointer, so a later call with `wanted` true
    // makes a new one. Deleting a null one does nothing.
    if (!wanted) {
        delete shortcut.data();
        return;
    }
    // An existing shortcut keeps the keys and action it was made with, so a caller must pass the
    // same ones each time.
    if (shortcut)
        return;
    // The button is the shortcut's parent, so the shortcut goes with the widget and `press` cannot
    // outlive the button it captured.
    shortcut = new QShortcut(&button);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setKeys(keys);
    QObject::connect(shortcut, &QShortcut::activated, shortcut, press);
}

} // namespace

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
    // Nothing but the shortcuts depends on this, so the widget needs no full update.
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
    // The result is set before the handler runs, so the handler finds it in place and can still
    // change it.
    if (modalResult_ != mrNone)
        if (TForm* form = ParentForm())
            form->SetModalResult(modalResult_);
    onClick_(this);
}

QWidget* TButton::CreateWidget(QWidget* parentWidget) {
    auto* button = new QPushButton(parentWidget);
    // Enter presses a button that has the focus.
    button->setAutoDefault(true);
    // With `this` as context the connection ends with the control. CallSafely keeps an exception
    // from the handler out of Qt's event loop.
    QObject::connect(button, &QPushButton::clicked, this,
                     [this] { CallSafely([this] { Click(); }); });
    return button;
}

void TButton::UpdateWidget() {
    TWinControl::UpdateWidget();
    auto& button = static_cast<QPushButton&>(*ExistingWidget());
    button.setText(QString::fromStdString(caption_.str()));
    button.setDefault(default_);
    // A fresh palette holds no colours of its own, so a button that follows its parent's font
    // again loses the text colour it was given before.
    QPalette palette;
    font_.ApplyTo(button, palette);
    button.setPalette(palette);
    UpdateKeys();
}

// Shortcuts of the window, which Qt offers only while the button is visible and enabled.
void TButton::UpdateKeys() {
    auto* button = static_cast<QPushButton*>(ExistingWidget());
    if (button == nullptr)
        return;
    // As in Windows, Enter presses the button that has the focus, if any, else the default.
    ShowShortcut(enterKeys_, *button, default_,
                 {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, [button] {
                     // With the focus on another button of this window, Enter clicks that one;
                     // with it in an edit field the cast gives null and the default button is
                     // clicked.
                     auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
                     (focused && focused->window() == button->window() ? focused : button)->click();
                 });
    ShowShortcut(escapeKey_, *button, cancel_, {QKeySequence(Qt::Key_Escape)},
                 [button] { button->click(); });
}

} // namespace vcl
