#pragma once
// What quillon's exit status says about a run; documented in its help.

namespace cli {

enum class ExitCode : int {
    kClosed = 0,         // the run closed without an error event
    kParadoxError = 1,   // the run reported a Paradox error
    kBadArguments = 2,   // the command line is wrong: nothing was started
    kTimeout = 3,        // the agent did not report Paradox open in time
    kLaunchFailure = 4,  // no run could start: Paradox, or the component, refused
    kNothingPrinted = 5, // a print run ended without printing, and without an error event
    kInterrupted = 130,  // a signal stopped the run (128 + SIGINT, as shells count it)
};

} // namespace cli
