// WRONGKIND.SDL: a library under a script's name.

#include "platform/paradox/api/Paradox.h"

namespace {

class Library : public pal::Instance {
public:
    explicit Library(pal::Host& paradox) : Instance(paradox) {}
};

} // namespace

PAL_DELIVERED_LIBRARY(Library)
