#pragma once
// The host's code for a failure of the table engine: the one place where the engine's
// errors meet the host's codes (api/ErrorCodes.h).

#include "platform/bde/DatabaseError.h"

#include <cstdint>

namespace paradox {

std::int16_t TableErrorCode(const bde::DatabaseError& error);

} // namespace paradox
