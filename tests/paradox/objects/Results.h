#pragma once
// How the tests' delivered objects tell the test what they saw: one information box
// captioned "Result" per finding, "name=value", which the test reads from the journal.

#include "platform/paradox/api/Paradox.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace paradox_test {

inline void Result(pal::Host& host, std::string_view name, std::string_view value) {
    host.MsgInfo("Result", std::string(name) + "=" + std::string(value));
}

// Ends Paradox, as every test script does when it is done. The compiler does not know that
// a call of a virtual [[noreturn]] function never returns, so this says it.
[[noreturn]] inline void EndParadox(pal::Host& host) {
    host.ExitParadox();
    std::abort();
}

[[noreturn]] inline void Fail(pal::Host& host) {
    host.GetErrors().Fail();
    std::abort();
}

// A value as "Kind:text" ("SmallInt:7", "String:abc"), or "unassigned".
inline std::string Shown(pal::Host& host, const pal::Value& value) {
    static constexpr const char* kinds[] = {
        "unassigned", "Logical", "SmallInt", "LongInt", "Number", "String", "Point",
        "Record",     "Array",   "Library",  "Form",    "Report", "TCursor"};
    const std::string kind = kinds[static_cast<int>(value.GetKind())];
    if (!value.HasValue())
        return kind;
    if (const pal::Point* point = value.IfPoint())
        return kind + ":" + std::to_string(point->x) + "," + std::to_string(point->y);
    if (const pal::Record* record = value.IfRecord()) {
        std::string fields;
        for (std::size_t i = 0; i < record->Size(); ++i)
            fields += (i ? ";" : "") + record->NameAt(i) + "=" + Shown(host, record->At(i));
        return kind + ":" + fields;
    }
    if (const pal::Array* array = value.IfArray()) {
        std::string items;
        for (std::size_t i = 0; i < array->size(); ++i)
            items += (i ? ";" : "") + Shown(host, (*array)[i]);
        return kind + ":" + items;
    }
    if (value.IfHandle())
        return kind;
    return kind + ":" + host.String(value);
}

// Runs a step that should fail; its result is the code of the latest error, or "no failure".
inline std::string FailureCode(pal::Host& host, const std::function<void()>& step) {
    try {
        step();
    } catch (const pal::Failure&) {
        return std::to_string(host.GetErrors().Code());
    }
    return "no failure";
}

} // namespace paradox_test
