// CALLEE.LDL: a library whose methods take values and references, keep module state, and
// fail in each way a method can.

#include "tests/paradox/objects/Results.h"

#include <stdexcept>

namespace {

using pal::Args;
using pal::Pass;
using pal::Value;

// The state lives in the instance, so two openers see each other's changes only if they were given
// the same instance.
class Callee : public pal::Instance {
public:
    explicit Callee(pal::Host& paradox) : Instance(paradox) {
        Method("Echo", {Pass::ByValue}, [](Args& args) { return args[0]; });
        // Changes only its own argument; Calls passes a variable to check that it keeps its value.
        Method("ClearCopy", {Pass::ByValue}, [](Args& args) {
            args[0] = Value();
            return Value();
        });
        Method("Double", {Pass::ByReference}, [this](Args& args) {
            // 21 comes back as 42. The product is narrowed to 16 bits, so it fits for inputs from
            // -16384 to 16383.
            args[0] = Value(static_cast<std::int16_t>(host().SmallInt(args[0]) * 2));
            return Value();
        });
        Method("Clear", {Pass::ByReference}, [](Args& args) {
            args[0] = Value();
            return Value();
        });
        // The host converts the arguments, so a caller may pass texts as well as numbers.
        Method("Sum", {Pass::ByValue, Pass::ByValue}, [this](Args& args) {
            return Value(host().LongInt(args[0]) + host().LongInt(args[1]));
        });
        Method("Fill", {Pass::ByReference}, [](Args& args) {
            // IfRecord points at the record inside the argument, so the field is written in place;
            // any other kind is left alone, and the result is true either way.
            if (pal::Record* record = args[0].IfRecord())
                (*record)["Name"] = Value("filled");
            return Value(true);
        });
        Method("Remember", {Pass::ByValue}, [this](Args& args) {
            remembered_ = args[0];
            return Value();
        });
        Method("Remembered", {}, [this](Args&) { return remembered_; });
        // Counts before returning, so the first call on an instance gives 1.
        Method("Count", {}, [this](Args&) { return Value(++count_); });
        // The return type is spelled out because a body that only throws would be deduced as void.
        Method("Throw", {}, [](Args&) -> Value { throw std::runtime_error("boom"); });
        Method("FailOwn", {}, [this](Args&) -> Value {
            // Pushed before failing, so that the caller finds code 120 as the latest error.
            host().GetErrors().Push(120, "the library's own failure");
            paradox_test::Fail(host());
        });
    }

private:
    Value remembered_; // without a value until Remember
    std::int32_t count_ = 0;
};

} // namespace

PAL_DELIVERED_LIBRARY(Callee)
