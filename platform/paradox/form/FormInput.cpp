/*
 * Turns mouse points and keys into form events and gives them to the dispatcher. The mouse
 * handlers that take a point call MoveTo first, so under_ is current and any exit and enter events
 * go out before the event itself. Once the form is closing, nothing more is sent.
 */
#include "platform/paradox/form/FormInput.h"

#include "platform/paradox/form/FormEvent.h"
#include "platform/paradox/form/OpenForm.h"

namespace paradox {

using pal::EventKind;

void FormInput::MouseDown(pal::Point page) {
    MoveTo(page);
    if (under_ == nullptr)
        return;
    FormNode& target = *under_;
    captured_ = &target;
    // The button is pushed in by the default handling, so a mouseDown method that disables it
    // leaves the button up. The capture is already set and holds either way.
    Send(EventKind::MouseDown, target, page, [this, &target] {
        if (target.type == pal::ObjectType::Button) {
            pressed_ = &target;
            form_.Repaint();
        }
    });
}

void FormInput::MouseMove(pal::Point page) {
    MoveTo(page);
    if (FormNode* target = captured_ ? captured_ : under_)
        Send(EventKind::MouseMove, *target, page);
}

void FormInput::MouseUp(pal::Point page) {
    MoveTo(page);
    FormNode* target = captured_ ? captured_ : under_;
    // Worked out before the capture and the pressed button are cleared below. Press on one button
    // and release over another: the first still gets mouseUp, but under_ differs from it, so there
    // is no pushButton.
    const bool pushes = pressed_ != nullptr && pressed_ == target && under_ == target;
    captured_ = nullptr;
    if (pressed_ != nullptr) {
        pressed_ = nullptr;
        form_.Repaint();
    }
    if (target == nullptr)
        return;
    Send(EventKind::MouseUp, *target, page, [this, target, pushes, page] {
        if (pushes)
            Send(EventKind::PushButton, *target, page);
    });
}

void FormInput::MouseRightUp(pal::Point page) {
    MoveTo(page);
    if (under_ != nullptr)
        Send(EventKind::MouseRightUp, *under_, page);
}

// Leaving brings no position, so the last known one is sent. The capture and pressed_ stay, and a
// held button shows pushed in again when the mouse returns to it.
void FormInput::MouseLeft() {
    if (FormNode* left = under_) {
        under_ = nullptr;
        if (pressed_ != nullptr)
            form_.Repaint();
        Send(EventKind::MouseExit, *left, last_);
    }
}

void FormInput::Key(FormNode& target, int virtualKey, std::string character) {
    FormEvent event(EventKind::KeyPhysical, target.path, [this, &target, virtualKey, character] {
        // Checked again because the keyPhysical method may have closed the form.
        if (character.empty() || form_.Closing())
            return;
        FormEvent typed(EventKind::KeyChar, target.path, {});
        typed.SetKey(virtualKey, character);
        form_.Dispatcher().Dispatch(typed, target);
    });
    event.SetKey(virtualKey, character);
    if (!form_.Closing())
        form_.Dispatcher().Dispatch(event, target);
}

bool FormInput::ShowsPressed(const FormNode& node) const {
    return pressed_ == &node && under_ == &node;
}

void FormInput::MoveTo(pal::Point page) {
    last_ = page;
    form_.NoteMouse(page);
    const pal::Rect& bounds = form_.Tree().Form().rect;
    const bool inside =
        page.x >= 0 && page.y >= 0 && page.x < bounds.width && page.y < bounds.height;
    FormNode* now = inside ? &form_.Tree().At(page) : nullptr;
    if (now == under_)
        return;
    FormNode* left = under_;
    // Updated before the events go out, so that methods they run, and the repaint, already see the
    // new object.
    under_ = now;
    if (pressed_ != nullptr)
        form_.Repaint();
    if (left != nullptr)
        Send(EventKind::MouseExit, *left, page);
    if (now != nullptr)
        Send(EventKind::MouseEnter, *now, page);
}

void FormInput::Send(EventKind kind, FormNode& target, pal::Point page,
                     std::function<void()> defaultHandling) {
    if (form_.Closing())
        return;
    FormEvent event(kind, target.path, std::move(defaultHandling));
    event.SetMousePage(page);
    form_.Dispatcher().Dispatch(event, target);
}

} // namespace paradox
