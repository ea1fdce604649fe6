/*
 * Tests a handle in a fixed order, value present, kind right, object open, so one failure alone is
 * pushed and isOpen sees only handles of the service's kind. The throwing form runs the returning
 * one, so both give the same codes and texts.
 */
#include "platform/paradox/runtime/HandleCheck.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/runtime/Conversions.h"
#include "platform/paradox/runtime/HostFailure.h"

#include <string>

namespace paradox {

const pal::Handle* CheckHandle(pal::Errors& errors, const pal::Value& value, HandleKind kind,
                               const IsOpenHandle& isOpen) {
    const std::string noun(kind.noun);
    const pal::Handle* handle = value.IfHandle();
    // Emptiness is tested before the kind, so an unassigned variable gets its own code and not
    // BadArguments.
    if (!value.HasValue())
        Refuse(errors, pal::hostcode::UnassignedValue, "The " + noun + " variable is unassigned.");
    else if (!handle || handle->kind != kind.kind)
        Refuse(errors, pal::hostcode::BadArguments, Describe(value) + " is not a " + noun + ".");
    else if (!isOpen(*handle))
        Refuse(errors, pal::hostcode::ClosedObject, "The " + noun + " is closed.");
    else
        return handle;
    return nullptr;
}

const pal::Handle& RequireHandle(pal::Errors& errors, const pal::Value& value, HandleKind kind,
                                 const IsOpenHandle& isOpen) {
    const pal::Handle* handle = CheckHandle(errors, value, kind, isOpen);
    if (!handle)
        throw pal::Failure(); // as Errors::Fail does, the failure pushed
    return *handle;
}

} // namespace paradox
