// EXIT.SDL of the start benchmark: ends Paradox as soon as it is played.

#include "platform/paradox/api/Paradox.h"

#include <cstdlib>

namespace {

class ExitScript : public pal::Instance {
public:
    explicit ExitScript(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [this](pal::Args&) -> pal::Value {
            host().ExitParadox();
            std::abort(); // ExitParadox does not return
        });
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(ExitScript)
