// TEST.SDL: a sample for the optional script of a run; it only shows that it was played.

#include "platform/paradox/api/Description.h"
#include "platform/paradox/api/Host.h"

namespace agent {

class TestScript : public pal::Instance {
public:
    explicit TestScript(pal::Host& host) : Instance(host) {
        Method("run", {}, [this](pal::Args&) {
            this->host().MsgInfo("Script Test", "This is the test script.");
            return pal::Value();
        });
    }
};

} // namespace agent

PAL_DELIVERED_SCRIPT(agent::TestScript)
