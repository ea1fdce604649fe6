#pragma once
// Paradox's own menu bar of report windows; delivered objects may install others
// (runtime/MenuBars.h shows and journals them).

#include "platform/paradox/api/Menu.h"

namespace paradox::report {

// File (Print..., Printer Setup..., Close), View (the zooms and fits), Page (First, Last,
// Next, Previous, Go To...).
pal::MenuBar ReportWindowMenu();

} // namespace paradox::report
