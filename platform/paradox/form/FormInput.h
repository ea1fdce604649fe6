#pragma once
// The mouse and keys as a form's objects feel them. Mouse input comes as points of the page
// (twips), whether a person or another process moves the mouse. The left button's press
// captures the mouse: moves and the release go to the object it went down on, wherever the
// mouse is. mouseEnter and mouseExit follow the topmost object under the mouse. A button
// that the mouse went down on is pushed in while the mouse is over it; releasing it there
// pushes it (its pushButton event), as the default handling of mouseUp.

#include "platform/paradox/api/Event.h"
#include "platform/paradox/form/FormTree.h"

#include <functional>
#include <string>

namespace paradox {

class OpenForm;

class FormInput {
public:
    explicit FormInput(OpenForm& form) : form_(form) {}

    void MouseDown(pal::Point page);
    void MouseMove(pal::Point page);
    void MouseUp(pal::Point page);
    void MouseRightUp(pal::Point page);
    // The mouse went outside the form's window.
    void MouseLeft();
    // keyPhysical to `target`; its default handling sends keyChar for a key with a character.
    void Key(FormNode& target, int virtualKey, std::string character);

    // Whether a button is drawn pushed in.
    bool ShowsPressed(const FormNode& node) const;

private:
    void MoveTo(pal::Point page);
    void Send(pal::EventKind kind, FormNode& target, pal::Point page,
              std::function<void()> defaultHandling = {});

    OpenForm& form_;
    FormNode* under_ = nullptr;    // the topmost object under the mouse
    FormNode* captured_ = nullptr; // the object the left button went down on
    FormNode* pressed_ = nullptr;  // the button it went down on, if it was one
    pal::Point last_;              // where the mouse was last, in the page
};

} // namespace paradox
