// PLACE.LDL, built twice: one for the working directory and one for the start-up
// script's, each saying where it lies (PLACE_NAME).

#include "platform/paradox/api/Paradox.h"

namespace {

class Place : public pal::Instance {
public:
    explicit Place(pal::Host& paradox) : Instance(paradox) {
        Method("Where", {}, [](pal::Args&) { return pal::Value(PLACE_NAME); });
    }
};

} // namespace

PAL_DELIVERED_LIBRARY(Place)
