// ERRORS.SDL: the error stack, its dialog and a host failure; then ends Paradox.

#include "tests/paradox/objects/Results.h"

namespace {

using pal::Value;
using paradox_test::Result;

class ErrorsScript : public pal::Instance {
public:
    explicit ErrorsScript(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [this](pal::Args&) -> Value {
            Run();
            paradox_test::EndParadox(host());
        });
    }

private:
    void Run() {
        pal::Errors& errors = host().GetErrors();
        // The quotes make an empty message visible in the report.
        Result(host(), "empty", std::to_string(errors.Code()) + " '" + errors.Message() + "'");
        // Two errors are pushed so that the next report shows which end of the stack Code and
        // Message read.
        errors.Push(101, "The first error.");
        errors.Push(102, "The second error.");
        Result(host(), "latest", std::to_string(errors.Code()) + " " + errors.Message());
        errors.Show();
        try {
            // The failure must be caught here, or it would leave Run and skip both the remaining
            // checks and the call that ends Paradox.
            errors.Fail();
        } catch (const pal::Failure&) {
            Result(host(), "fail", "handled");
        }
        try {
            // 70000 is above 32767, the largest 16-bit value, so the text is a number that still
            // cannot become a SmallInt.
            host().SmallInt(Value("70000"));
        } catch (const pal::Failure&) {
            Result(host(), "host failure", std::to_string(errors.Code()) + " " + errors.Message());
        }
        // Comes last because the reports above read the stack that it empties.
        errors.Clear();
        Result(host(), "cleared", std::to_string(errors.Code()));
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(ErrorsScript)
