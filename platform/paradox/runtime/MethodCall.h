#pragma once
// Calling a method of a delivered object's instance by name, as Paradox does: the name
// compares without regard to case; the count must match and each by-reference parameter
// must be given a variable (Arg::Ref), else it is a host failure. A by-value parameter
// gets a copy, even of a variable. A pal::Failure inside the method passes to the caller;
// any other exception leaving it becomes a host failure (MethodError), never a crash.

#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/Instance.h"
#include "platform/paradox/runtime/ProgramEnded.h"

#include <exception>
#include <string_view>
#include <vector>

namespace paradox {

const pal::MethodSpec* FindMethod(const pal::Instance& instance, std::string_view name);

// objectName names the instance in messages ("library C:\VANDREL\VANDREL.LDL").
pal::Value CallMethod(pal::Instance& instance, std::string_view objectName, std::string_view method,
                      std::vector<pal::Arg>& args, pal::Errors& errors);

[[noreturn]] void RaiseMethodError(pal::Errors& errors, std::string_view what,
                                   std::string_view why);

// Runs code of a delivered object (a constructor, a method), turning any exception but
// pal::Failure and ProgramEnded into a host failure (MethodError) that names what ran.
template <typename Body>
auto GuardObjectCode(pal::Errors& errors, std::string_view what, Body&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const pal::Failure&) {
        throw;
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& error) {
        RaiseMethodError(errors, what, error.what());
    } catch (...) {
        RaiseMethodError(errors, what, "an unknown exception");
    }
}

} // namespace paradox
