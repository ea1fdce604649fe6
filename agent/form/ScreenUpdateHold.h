#pragma once
// Screen updates held for as long as this lives, released on every way out, a failure
// included: a hold left behind would freeze every window of Paradox.

#include "platform/paradox/api/Host.h"

namespace agent {

class ScreenUpdateHold {
public:
    explicit ScreenUpdateHold(pal::Host& host) : host_(host) { host_.HoldScreenUpdates(); }
    ~ScreenUpdateHold() { host_.ReleaseScreenUpdates(); }
    ScreenUpdateHold(const ScreenUpdateHold&) = delete;
    ScreenUpdateHold& operator=(const ScreenUpdateHold&) = delete;

private:
    pal::Host& host_;
};

} // namespace agent
