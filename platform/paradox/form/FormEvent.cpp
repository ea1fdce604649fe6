/*
 * Holds one event's data and sees that its default handling runs at most once.
 */
#include "platform/paradox/form/FormEvent.h"

namespace paradox {

FormEvent::FormEvent(pal::EventKind kind, std::string target, std::function<void()> defaultHandling)
    : kind_(kind), target_(std::move(target)), defaultHandling_(std::move(defaultHandling)) {}

void FormEvent::SetKey(int virtualKey, std::string character) {
    virtualKey_ = virtualKey;
    character_ = std::move(character);
}

void FormEvent::Aim(bool prefilter, pal::Point origin) {
    prefilter_ = prefilter;
    origin_ = origin;
}

void FormEvent::Finish() {
    if (!disabled_)
        DoDefault();
}

pal::Point FormEvent::Mouse() const {
    // With the mouse at page x 1500 and the object at 1440, the method sees 60.
    return {mousePage_.x - origin_.x, mousePage_.y - origin_.y};
}

void FormEvent::DoDefault() {
    if (defaultDone_)
        return;
    // Set before the call, so a default handling that comes back here does not run again.
    defaultDone_ = true;
    if (defaultHandling_)
        defaultHandling_();
}

} // namespace paradox
