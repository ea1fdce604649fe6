/*
 * Waits for the machine's run lock and then for a free link table, looking again every 50
 * milliseconds until the deadline or a signal.
 */
#include "cli/MachineTurn.h"

#include "cli/Interruption.h"
#include "cli/LinkTableFile.h"

#include "platform/win/Machine.h"
#include "platform/win/OfdLock.h"
#include "platform/win/PrivateFiles.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace cli {
namespace {

constexpr auto kLookAgain = std::chrono::milliseconds(50);
constexpr char kRunLockName[] = "quillon.lock";

} // namespace

bool MachineTurn::TakeRunLock() {
    // The file stays open between calls, so a second Wait, as main makes after Wait(0), tries the
    // lock on the same descriptor.
    if (!lock_) {
        lock_ = win::OpenLockFile(win::MachineRoot() / kRunLockName);
        if (!lock_)
            return true; // no lock to take: the table alone decides
    }
    return win::OfdLock(lock_.Get(), F_WRLCK, false);
}

Turn MachineTurn::Wait(unsigned seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool haveLock = false;
    bool told = false;
    for (;;) {
        if (Interruption() != 0)
            return Turn::kInterrupted;
        // Once taken, the lock is kept while the table is still in use, so other runs queue behind
        // this one.
        haveLock = haveLock || TakeRunLock();
        if (haveLock && LinkTableFree())
            return Turn::kTaken;
        // Checked after the attempt, so 0 seconds still gives one full look, without the message
        // below.
        if (std::chrono::steady_clock::now() >= deadline)
            return Turn::kTimedOut;
        if (!told) {
            std::fprintf(stderr, "quillon: waiting for another run of this machine to end\n");
            told = true;
        }
        std::this_thread::sleep_for(kLookAgain);
    }
}

} // namespace cli
