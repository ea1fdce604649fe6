/*
 * Keeps one armed fault in atomics shared by the whole process, for file calls to ask about.
 */
#include "platform/bde/FileFaults.h"

#include <atomic>

namespace bde::faults {
namespace {

std::atomic<bool> armed{false};
std::atomic<FileCall> armedCall{FileCall::Read};
std::atomic<int> armedError{0};
std::atomic<int> callsToLetThrough{0};

} // namespace

void Arm(FileCall call, int error, int skip) {
    armed = false;
    armedCall = call;
    armedError = error;
    callsToLetThrough = skip;
    armed = true;
}

void Disarm() {
    armed = false;
}

int Injected(FileCall call) {
    if (!armed.load(std::memory_order_relaxed) || armedCall != call)
        return 0;
    // With skip 2 the counter yields 2, 1, 0: two calls pass and the third fails.
    if (callsToLetThrough.fetch_sub(1) > 0)
        return 0;
    return armedError;
}

} // namespace bde::faults
