#pragma once
// Menu bars of report windows: Paradox's own, and those that delivered objects install.
// An item's attribute takes the bits of Windows' menu flags: 1 (grayed) or 2 (disabled)
// make it unavailable, 8 checks it; the others (such as 128) change nothing shown.

#include "platform/paradox/api/Menu.h"

#include <functional>
#include <string>

class QMenuBar;

namespace paradox::report {

// File (Print..., Printer Setup..., Close), View (the zooms and fits), Page (First, Last,
// Next, Previous, Go To...).
pal::MenuBar ReportWindowMenu();

// Replaces what the Qt menu bar holds; choosing an item calls `choose` with its command.
void FillMenuBar(QMenuBar& bar, const pal::MenuBar& menu,
                 const std::function<void(std::int32_t)>& choose);

// The journal's line for a menu bar installed on a window (kind "menu").
void JournalMenuBar(const std::string& windowClass, const std::string& windowTitle,
                    const pal::MenuBar& menu);

} // namespace paradox::report
