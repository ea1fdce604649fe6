#include "cli/Interruption.h"

#include <csignal>
#include <initializer_list>

namespace cli {
namespace {

volatile std::sig_atomic_t caught = 0;

void Record(int signal) {
    caught = signal;
}

} // namespace

void CatchInterruptions() {
    struct sigaction action = {};
    action.sa_handler = Record;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART; // the second signal takes its default course
    sigset_t caughtSignals;
    sigemptyset(&caughtSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before = {};
        sigaction(signal, nullptr, &before);
        // One the starter ignores stays ignored (nohup quillon ... keeps running on a hangup).
        if (before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
        sigaddset(&caughtSignals, signal);
    }
    // One that came while a starter kept it blocked is handled now, and later ones at once.
    sigprocmask(SIG_UNBLOCK, &caughtSignals, nullptr);
}

int Interruption() {
    return caught;
}

} // namespace cli
