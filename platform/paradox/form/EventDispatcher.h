#pragma once
// Paradox's dispatch of one event: it passes the form and each box that contains its target
// as a prefilter (outermost first), then reaches the target's own method, and then the
// default handling runs unless a method disabled it or ran it early. A method that fails
// brings the error dialog; the rest of that event is abandoned, and the form goes on.

#include "platform/paradox/api/Host.h"
#include "platform/paradox/form/EventTable.h"
#include "platform/paradox/form/FormEvent.h"
#include "platform/paradox/form/FormTree.h"

#include <vector>

namespace paradox {

class EventDispatcher {
public:
    EventDispatcher(FormTree& tree, const EventTable& methods, pal::Errors& errors);

    // False when a method failed.
    bool Dispatch(FormEvent& event, FormNode& target);

    // The object whose method runs now (the innermost when methods nest), else the form.
    FormNode& Running() const;

    // While it lives, code runs as `node`'s (a method called by name runs as the form's).
    class RunningAs {
    public:
        RunningAs(EventDispatcher& dispatcher, FormNode& node);
        ~RunningAs();
        RunningAs(const RunningAs&) = delete;
        RunningAs& operator=(const RunningAs&) = delete;

    private:
        EventDispatcher& dispatcher_;
    };

private:
    bool RunMethod(FormEvent& event, FormNode& node, bool prefilter);

    FormTree& tree_;
    const EventTable& methods_;
    pal::Errors& errors_;
    std::vector<FormNode*> running_;
};

} // namespace paradox
