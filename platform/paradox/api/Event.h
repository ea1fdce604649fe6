#pragma once
// The event record the host hands to a form's event methods. An event meant for an object
// first passes the form and each box that contains the object, as a prefilter (IsPrefilter
// true, Target naming the object), then reaches the object's own method. After each
// method the host's default handling of the event runs, unless the method disabled it or
// already ran it with DoDefault.

#include "platform/paradox/api/Value.h"

#include <string>

namespace pal {

enum class EventKind : std::uint8_t {
    Open,
    Close,
    CanClose,
    MouseDown,
    MouseMove,
    MouseUp,
    MouseRightUp,
    MouseEnter,
    MouseExit,
    KeyPhysical,
    KeyChar,
    Timer,
    PushButton,
};

class Event {
public:
    virtual ~Event() = default;

    virtual EventKind GetKind() const = 0;
    // The dotted path of the object the event is meant for ("" for the form itself).
    virtual const std::string& Target() const = 0;
    virtual bool IsPrefilter() const = 0;
    // Mouse events: the mouse position in twips, in the coordinates of the object whose
    // method is running (the target's own coordinates in the target's method).
    virtual Point Mouse() const = 0;
    // Key events: the key's character ("~"), empty for a key without one.
    virtual const std::string& Char() const = 0;
    // Key events: the key's virtual key code (Windows' VK_ numbers).
    virtual int VirtualKey() const = 0;

    virtual void DisableDefault() = 0;
    // Runs the default handling now instead of after the method.
    virtual void DoDefault() = 0;
};

} // namespace pal
