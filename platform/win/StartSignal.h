#pragma once
// Win16's start semantics. WinExec returned once the new task first yielded, so the
// windows a program makes while it starts exist when WinExec returns. Here WinExec hands
// the program the write end of a pipe (its number in QUILLON_START_FD) and returns when the
// program says it first waits for messages, when it ends (the pipe closes), or after
// kStartTimeoutMs. A program that does not link the window station at all cannot wait for
// messages: it counts as started at once.
//
// A program may also be started held (HeldStart in WinExec.h): one end of a socket pair
// (its number in QUILLON_START_GATE) holds it after its libraries are loaded, before
// main, until the starter sends one byte; when the other end closes without one, the start was
// called off and the program ends there, having done nothing of its own.

namespace win {

inline constexpr char kStartSignalVariable[] = "QUILLON_START_FD";
inline constexpr char kStartGateVariable[] = "QUILLON_START_GATE";
inline constexpr int kStartTimeoutMs = 5000;

// In a program WinExec started: it now waits for messages (its first wait on the station
// inbox, or the first pass of its Qt event loop). The first call tells WinExec; later
// ones, and calls in a program started otherwise, do nothing.
void SignalStarted();

} // namespace win
