/*
 * Finds a method by name in the instance's list, checks the arguments against its parameters, and
 * runs its body on pointers to the argument values, ending in a host failure before the body when
 * a check does not pass.
 */
#include "platform/paradox/form/MethodCall.h"

#include "platform/paradox/api/ErrorCodes.h"

#include <string>

namespace paradox {

pal::Value CallMethod(pal::Instance& instance, std::string_view name, std::vector<pal::Arg>& args,
                      pal::Errors& errors) {
    const pal::MethodSpec* method = nullptr;
    for (const pal::MethodSpec& candidate : instance.Methods())
        if (pal::SameName(candidate.name, name)) {
            method = &candidate;
            break;
        }
    if (method == nullptr) {
        errors.Push(pal::hostcode::NoSuchMethod, "There is no method " + std::string(name) + ".");
        errors.Fail();
    }
    // The counts must agree before the loop below, which uses the index of an argument to read
    // params.
    if (args.size() != method->params.size()) {
        errors.Push(pal::hostcode::BadArguments, "The method " + method->name + " takes " +
                                                     std::to_string(method->params.size()) +
                                                     " arguments, not " +
                                                     std::to_string(args.size()) + ".");
        errors.Fail();
    }
    std::vector<pal::Value*> values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (method->params[i] == pal::Pass::ByReference && !args[i].IsReference()) {
            errors.Push(pal::hostcode::BadArguments, "Argument " + std::to_string(i + 1) +
                                                         " of the method " + method->name +
                                                         " must be a variable.");
            errors.Fail();
        }
        // The body gets the address of what Get refers to, not a copy, so args must stay in place
        // until the body returns.
        values.push_back(&args[i].Get());
    }
    pal::Args passed(std::move(values));
    return method->body(passed);
}

} // namespace paradox
