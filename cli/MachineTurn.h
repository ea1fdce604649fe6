#pragma once
// Runs on one machine folder share its one link table, so they take turns instead of
// failing: a run first takes the machine's run lock (an open-file-description lock on
// quillon.lock in the machine folder, which the kernel drops however the run ends), then
// waits until no other program holds the link table. Runs on other machines never wait.

#include "platform/win/UniqueFd.h"

namespace cli {

enum class Turn {
    kTaken,
    kTimedOut,   // the lock or the table stayed taken: the component's own refusal follows
    kInterrupted // a signal came while waiting
};

class MachineTurn {
public:
    // Waits at most `seconds` (0: only looks); the lock, once taken, is held while this
    // object lives.
    Turn Wait(unsigned seconds);

private:
    bool TakeRunLock();
    win::UniqueFd lock_;
};

} // namespace cli
