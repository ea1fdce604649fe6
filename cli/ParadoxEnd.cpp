/*
 * Ends a run's Paradox in two steps: it asks the desktop window to close, then terminates the
 * instance if the grace period passes.
 */
#include "cli/ParadoxEnd.h"

#include "platform/win/WindowStation.h"

#include <cstdio>

namespace cli {

void EndParadox(win::HINSTANCE instance, win::HWND desktop) {
    if (instance == 0 || win::GetModuleUsage(instance) == 0)
        return;
    if (desktop != 0 && win::IsWindow(desktop))
        win::PostMessage(desktop, win::WM_CLOSE, 0, 0);
    // Without a desktop window nothing was asked, yet Paradox still gets this time to end by
    // itself.
    if (win::WaitForInstanceEnd(instance, kParadoxEndGrace))
        return;
    std::fprintf(stderr, "quillon: Paradox did not end within %lld seconds; ending it for good\n",
                 static_cast<long long>(kParadoxEndGrace.count()));
    if (win::TerminateInstance(instance))
        win::WaitForInstanceEnd(instance, kParadoxEndGrace);
}

} // namespace cli
