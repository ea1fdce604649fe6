/*
 * Holds the errors in a deque with the newest in front: Push adds there and drops the oldest from
 * the back beyond kCapacity, and Code and Message read the front without removing it.
 */
#include "platform/paradox/runtime/ErrorStack.h"

#include "platform/paradox/api/Failure.h"

namespace paradox {

void ErrorStack::Push(std::int16_t code, std::string_view text) {
    entries_.push_front({code, std::string(text.substr(0, pal::MaxStringLength))});
    if (entries_.size() > kCapacity)
        entries_.pop_back();
}

void ErrorStack::Fail() {
    throw pal::Failure();
}

std::int16_t ErrorStack::Code() const {
    return entries_.empty() ? std::int16_t(0) : entries_.front().code;
}

std::string ErrorStack::Message() const {
    return entries_.empty() ? std::string() : entries_.front().text;
}

void ErrorStack::Show() {
    if (dialog_)
        dialog_(NewestFirst());
}

} // namespace paradox
