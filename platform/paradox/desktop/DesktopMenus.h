#pragma once
// The desktop's own menu bar: every item carries a command number, so that choosing it and
// posting WM_COMMAND with that number to the desktop do the same. The run-time edition
// leaves out the development commands.

#include "platform/paradox/api/Menu.h"
#include "platform/paradox/desktop/Edition.h"

#include <cstdint>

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

// The edition's menu bar.
pal::MenuBar DesktopMenu(Edition edition);

} // namespace paradox
