/*
 * Takes one event past its containers' methods and then to its target's, and stops at the first
 * failure, so that Finish and the default handling are skipped. A method that calls DoDefault can
 * start another event inside its own, which is why running_ is a stack.
 */
#include "platform/paradox/form/EventDispatcher.h"

#include "platform/paradox/api/Failure.h"
#include "platform/paradox/runtime/MethodCall.h"

namespace paradox {

EventDispatcher::EventDispatcher(FormTree& tree, const EventTable& methods, pal::Errors& errors)
    : tree_(tree), methods_(methods), errors_(errors) {}

bool EventDispatcher::Dispatch(FormEvent& event, FormNode& target) {
    for (FormNode* container : FormTree::Containers(target))
        if (!RunMethod(event, *container, true))
            return false;
    if (!RunMethod(event, target, false))
        return false;
    event.Finish();
    return true;
}

bool EventDispatcher::RunMethod(FormEvent& event, FormNode& node, bool prefilter) {
    const EventTable::Method* method = methods_.Find(node, event.GetKind());
    // Having no method counts as success, so the event goes on to the next object.
    if (method == nullptr)
        return true;
    event.Aim(prefilter, FormTree::Origin(node));
    // Lives until the function returns, so Running still names this object while the error dialog
    // shows.
    RunningAs running(*this, node);
    try {
        GuardObjectCode(errors_, "A method of the form", [&] { (*method)(event); });
        return true;
    } catch (const pal::Failure&) {
        // a failure the method left, or its exception made one: the user sees it
    }
    errors_.Show();
    return false;
}

FormNode& EventDispatcher::Running() const {
    return running_.empty() ? tree_.Form() : *running_.back();
}

EventDispatcher::RunningAs::RunningAs(EventDispatcher& dispatcher, FormNode& node)
    : dispatcher_(dispatcher) {
    dispatcher_.running_.push_back(&node);
}

EventDispatcher::RunningAs::~RunningAs() {
    dispatcher_.running_.pop_back();
}

} // namespace paradox
