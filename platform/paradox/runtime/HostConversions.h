#pragma once
// The host's conversions of a value a delivered object hands it (Host::SmallInt and the
// others): the value by Paradox's rules (Conversions.h), or the host's failure on the
// error stack, UnassignedValue or Conversion.

#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/Value.h"

#include <cstdint>
#include <string>

namespace paradox {

std::int16_t SmallIntOrFail(pal::Errors& errors, const pal::Value& value);
std::int32_t LongIntOrFail(pal::Errors& errors, const pal::Value& value);
double NumberOrFail(pal::Errors& errors, const pal::Value& value);
std::string StringOrFail(pal::Errors& errors, const pal::Value& value);
bool LogicalOrFail(pal::Errors& errors, const pal::Value& value);

} // namespace paradox
