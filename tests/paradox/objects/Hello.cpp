// HELLO.SDL: shows one information box and returns.

#include "platform/paradox/api/Paradox.h"

namespace {

class Hello : public pal::Instance {
public:
    explicit Hello(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [this](pal::Args&) {
            host().MsgInfo("Hello", "This is the hello script.");
            return pal::Value();
        });
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(Hello)
