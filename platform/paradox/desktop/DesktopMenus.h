#pragma once
// The desktop's own menu bar, as a table: every item carries a command number, so that
// choosing it and posting WM_COMMAND with that number to the desktop do the same. The
// run-time edition leaves out the development commands.

#include "platform/paradox/desktop/Edition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace paradox {

enum class DesktopCommand : std::uint16_t {
    OpenReport = 1001,
    PlayScript = 1002,
    WorkingDirectory = 1003,
    Exit = 1009,
    Cascade = 2001,
    Tile = 2002,
    CloseAll = 2003,
    About = 3001,
};

struct DesktopMenuItem {
    const char* menu; // the drop-down menu it is in
    const char* text; // empty for a separator
    DesktopCommand command;
};

// The items of the edition's menu bar, menu by menu in order.
std::vector<DesktopMenuItem> DesktopMenuItems(Edition edition);

// The journal's form of the items ("&File/&Open Report...=1001"), separators left out.
std::vector<std::string> JournalItems(const std::vector<DesktopMenuItem>& items);

} // namespace paradox
