// FORMS.SDL: opens the test form by its bare name and leaves it running.

#include "tests/paradox/objects/Results.h"

namespace {

class OpenProbe : public pal::Instance {
public:
    explicit OpenProbe(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [this](pal::Args&) {
            pal::Value form;
            paradox_test::Result(host(), "opened",
                                 host().GetObjects().OpenForm(form, "FORMTEST") ? "True" : "False");
            return pal::Value();
        });
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(OpenProbe)
