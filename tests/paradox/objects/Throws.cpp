// THROWS.SDL: a script whose run ends with an exception that is no Paradox failure.

#include "platform/paradox/api/Paradox.h"

#include <stdexcept>

namespace {

class Throws : public pal::Instance {
public:
    explicit Throws(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [](pal::Args&) -> pal::Value { throw std::runtime_error("boom"); });
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(Throws)
