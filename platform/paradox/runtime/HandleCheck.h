#pragma once
// The one check of a handle a service is handed: it holds a value, the value is a handle
// of the service's kind, and the object it names is still open. Each failure pushes the
// host's code and text: UnassignedValue, BadArguments (no handle of that kind) or
// ClosedObject. Tables, delivered objects, forms and reports all check this way.

#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/Value.h"

#include <functional>
#include <string_view>

namespace paradox {

struct HandleKind {
    pal::Kind kind;
    std::string_view noun; // as the texts name it: "TCursor", "library", "form", "report"
};

using IsOpenHandle = std::function<bool(const pal::Handle&)>;

// The handle; null, with the failure pushed, for anything else: for a service that
// answers false.
const pal::Handle* CheckHandle(pal::Errors& errors, const pal::Value& value, HandleKind kind,
                               const IsOpenHandle& isOpen);

// The same for a service that throws: the failure pushed, then pal::Failure.
const pal::Handle& RequireHandle(pal::Errors& errors, const pal::Value& value, HandleKind kind,
                                 const IsOpenHandle& isOpen);

} // namespace paradox
