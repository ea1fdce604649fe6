#pragma once
// The one entry point of a delivered object. The host loads the shared object, calls
// pal_describe with the API version it speaks, and refuses the object (with its error
// dialog) when the answer is null or of another version or kind than asked for.
//
//   PAL_DELIVERED_LIBRARY(AgentLibrary)
//   PAL_DELIVERED_SCRIPT(StartupScript)      // the class has a method "run"
//   PAL_DELIVERED_FORM(ToolbarForm, ToolbarDesign)  // design: pal::FormDesign (*)()

#include "platform/paradox/api/FormDesign.h"
#include "platform/paradox/api/Instance.h"

#include <memory>

namespace pal {

constexpr int ApiVersion = 1;

enum class ObjectKind : std::uint8_t { Script, Library, Form };

struct Description {
    int apiVersion = ApiVersion;
    ObjectKind kind = ObjectKind::Library;
    std::unique_ptr<Instance> (*create)(Host& host) = nullptr;
    FormDesign (*design)() = nullptr; // forms only
};

using DescribeFunction = const Description* (*)(int apiVersion);
constexpr const char* DescribeSymbol = "pal_describe";

} // namespace pal

#define PAL_DELIVERED_OBJECT_(KIND, CLASS, DESIGN)                                                 \
    extern "C" __attribute__((visibility("default"))) const pal::Description* pal_describe(        \
        int apiVersion) {                                                                          \
        static const pal::Description description{                                                 \
            pal::ApiVersion, KIND,                                                                 \
            [](pal::Host& host) -> std::unique_ptr<pal::Instance> {                                \
                return std::make_unique<CLASS>(host);                                              \
            },                                                                                     \
            DESIGN};                                                                               \
        return apiVersion == pal::ApiVersion ? &description : nullptr;                             \
    }
#define PAL_DELIVERED_LIBRARY(CLASS) PAL_DELIVERED_OBJECT_(pal::ObjectKind::Library, CLASS, nullptr)
#define PAL_DELIVERED_SCRIPT(CLASS) PAL_DELIVERED_OBJECT_(pal::ObjectKind::Script, CLASS, nullptr)
#define PAL_DELIVERED_FORM(CLASS, DESIGN)                                                          \
    PAL_DELIVERED_OBJECT_(pal::ObjectKind::Form, CLASS, DESIGN)
