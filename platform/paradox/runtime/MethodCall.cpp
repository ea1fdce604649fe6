/*
 * Finds a method by name, matches the arguments to its declared parameters, and runs its body
 * under GuardObjectCode. The checks come before the body, so a refused call has run none of it.
 * The body works through pointers, to local copies or to the caller's own variables.
 */
#include "platform/paradox/runtime/MethodCall.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/api/Failure.h"
#include "platform/paradox/runtime/HostFailure.h"

#include <string>

namespace paradox {

namespace hostcode = pal::hostcode;

const pal::MethodSpec* FindMethod(const pal::Instance& instance, std::string_view name) {
    for (const pal::MethodSpec& declared : instance.Methods())
        if (pal::SameName(declared.name, name))
            return &declared;
    return nullptr;
}

void RaiseMethodError(pal::Errors& errors, std::string_view what, std::string_view why) {
    RaiseHostFailure(errors, hostcode::MethodError,
                     std::string(what) + " ended with an error: " + std::string(why));
}

pal::Value CallMethod(pal::Instance& instance, std::string_view objectName, std::string_view method,
                      std::vector<pal::Arg>& args, pal::Errors& errors) {
    const std::string what = "The method " + std::string(method) + " of " + std::string(objectName);
    const pal::MethodSpec* declared = FindMethod(instance, method);
    if (!declared)
        RaiseHostFailure(errors, hostcode::NoSuchMethod,
                         std::string(objectName) + " has no method " + std::string(method) + ".");
    // Must precede the loop, which indexes params by the positions in args.
    if (args.size() != declared->params.size())
        RaiseHostFailure(errors, hostcode::BadArguments,
                         what + " takes " + std::to_string(declared->params.size()) +
                             " arguments, not " + std::to_string(args.size()) + ".");
    // Sized once, since values keeps pointers to its elements and growing the vector would leave
    // them dangling. The copies live until the body has returned.
    std::vector<pal::Value> copies(args.size());
    std::vector<pal::Value*> values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (declared->params[i] == pal::Pass::ByValue) {
            copies[i] = args[i].Get();
            values.push_back(&copies[i]);
        } else if (args[i].IsReference()) {
            // No copy here: what the body writes reaches the caller's variable directly.
            values.push_back(&args[i].Get());
        } else {
            // Messages count arguments from one, so i = 0 is "argument 1".
            RaiseHostFailure(errors, hostcode::BadArguments,
                             what + " takes argument " + std::to_string(i + 1) +
                                 " by reference, and was given no variable.");
        }
    }
    pal::Args passed(std::move(values));
    return GuardObjectCode(errors, what, [&] { return declared->body(passed); });
}

} // namespace paradox
