#pragma once
// Nothing of a run is left running: the Paradox it started is asked to close and, when it
// has not ended after a grace period (a delivered script that never returns), ended for
// good with whatever it started.

#include "platform/win/Instances.h"

#include <chrono>

namespace cli {

inline constexpr std::chrono::seconds kParadoxEndGrace{5};

// Returns once the Paradox of `instance` is gone (or, when even SIGKILL is not seen to end
// it, after a second grace). `desktop`, when not 0, is its desktop, sent WM_CLOSE first.
void EndParadox(win::HINSTANCE instance, win::HWND desktop);

} // namespace cli
