/*
 * Turns the optional results of the Conversions.h functions into plain values or host failures.
 * Each public function converts first, then hands the result, the value and the target kind to one
 * template that chooses between them.
 */
#include "platform/paradox/runtime/HostConversions.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/runtime/Conversions.h"
#include "platform/paradox/runtime/HostFailure.h"

#include <optional>

namespace paradox {
namespace {

template <typename T>
T Converted(pal::Errors& errors, std::optional<T> result, const pal::Value& value, pal::Kind kind) {
    const std::string kindName(KindName(kind));
    // Tested before the result, so an unassigned value is reported as UnassignedValue whatever the
    // conversion made of it.
    if (!value.HasValue())
        RaiseHostFailure(errors, pal::hostcode::UnassignedValue,
                         "An unassigned value cannot be converted to " + kindName + ".");
    if (!result)
        RaiseHostFailure(errors, pal::hostcode::Conversion,
                         "Cannot convert " + Describe(value) + " to " + kindName + ".");
    // RaiseHostFailure does not return, so the result surely holds a value here.
    return *result;
}

} // namespace

std::int16_t SmallIntOrFail(pal::Errors& errors, const pal::Value& value) {
    return Converted(errors, ToSmallInt(value), value, pal::Kind::SmallInt);
}

std::int32_t LongIntOrFail(pal::Errors& errors, const pal::Value& value) {
    return Converted(errors, ToLongInt(value), value, pal::Kind::LongInt);
}

double NumberOrFail(pal::Errors& errors, const pal::Value& value) {
    return Converted(errors, ToNumber(value), value, pal::Kind::Number);
}

std::string StringOrFail(pal::Errors& errors, const pal::Value& value) {
    return Converted(errors, ToText(value), value, pal::Kind::String);
}

bool LogicalOrFail(pal::Errors& errors, const pal::Value& value) {
    return Converted(errors, ToLogical(value), value, pal::Kind::Logical);
}

} // namespace paradox
