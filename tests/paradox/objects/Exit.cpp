// EXIT.SDL: ends Paradox at once.

#include "tests/paradox/objects/Results.h"

namespace {

class Exit : public pal::Instance {
public:
    explicit Exit(pal::Host& paradox) : Instance(paradox) {
        // The return type is stated because the body returns nothing from which to deduce it.
        Method("run", {}, [this](pal::Args&) -> pal::Value { paradox_test::EndParadox(host()); });
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(Exit)
