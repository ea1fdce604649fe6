#pragma once
// Calling a method of a delivered object's instance by name.

#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/Instance.h"

#include <string_view>
#include <vector>

namespace paradox {

// Runs the method of `instance` named `name` (without regard to case) with `args`. A host
// failure (on `errors`) when there is no such method, when the count of arguments differs
// from the method's, or when a by-reference parameter is given a copy; a Failure inside the
// method passes to the caller.
pal::Value CallMethod(pal::Instance& instance, std::string_view name, std::vector<pal::Arg>& args,
                      pal::Errors& errors);

} // namespace paradox
