#pragma once
// How every host service fails: the host's own code and text go on the error stack, then
// the running method is abandoned (a throwing service) or told "could not" (a service
// that answers false).

#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/Host.h"

#include <cstdint>
#include <string_view>

namespace paradox {

[[noreturn]] inline void RaiseHostFailure(pal::Errors& errors, std::int16_t code,
                                          std::string_view text) {
    errors.Push(code, text);
    throw pal::Failure(); // as Errors::Fail does
}

inline bool Refuse(pal::Errors& errors, std::int16_t code, std::string_view text) {
    errors.Push(code, text);
    return false;
}

} // namespace paradox
