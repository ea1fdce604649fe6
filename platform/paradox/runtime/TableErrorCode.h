#pragma once
// The host's code for a failure of the table engine, by the engine's kind of error: the
// one place where the engine's errors meet the host's codes (api/ErrorCodes.h).

#include "platform/bde/ErrorKind.h"

#include <cstdint>

namespace paradox {

std::int16_t TableErrorCode(bde::ErrorKind kind);

} // namespace paradox
