#pragma once
// Ctrl+C, SIGTERM and SIGHUP end a run the way its own end does: the run's Paradox is asked
// to close and the component gives Paradox's title back, instead of the process dying with
// Paradox still tagged. A second signal ends the process at once.

namespace cli {

// Catches the three signals from now on; the handler only records which came.
void CatchInterruptions();

// The signal that came, or 0.
int Interruption();

} // namespace cli
