#pragma once
// Ctrl+C, SIGTERM and SIGHUP end a run the way its own end does: the run's Paradox is asked
// to close and the component gives Paradox's title back, instead of the process dying with
// Paradox still tagged. A second signal ends the process at once.

namespace cli {

// Catches the three signals from now on; the handler only records which came. quillon
// calls it before any library's start-up code runs, so that none comes unhandled.
void CatchInterruptions();

// The signal that came, or 0. It stays recorded: whatever step of a run looks next sees it.
int Interruption();

} // namespace cli
