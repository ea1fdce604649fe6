#pragma once
// The toolbar form's design: one page holding the box ToolbarObject with a title strip
// (the close box and the title bar) and a row of six buttons that page and print the
// report. Paths are the dotted paths the host reaches the objects by.

#include "platform/paradox/api/FormDesign.h"
#include "platform/paradox/api/ReportCommands.h"

#include <cstdint>

namespace agent::toolbar {

namespace command = pal::report_command;

constexpr const char* TitleBar = "TOOLBAROBJECT.TITLEBAR";
constexpr const char* ControlBox = "TOOLBAROBJECT.CONTROLBOX";

constexpr pal::Color Silver = pal::Rgb(192, 192, 192); // the close box at rest
constexpr pal::Color Grey = pal::Rgb(128, 128, 128);   // the close box held down

struct Button {
    const char* path;
    const char* name;
    const char* label;
    std::int32_t left;
    std::int32_t width;
    std::int32_t command; // the report command, as the preview menu's item
};

constexpr std::int32_t ButtonTop = 317;
constexpr std::int32_t ButtonHeight = 360;
inline constexpr Button Buttons[] = {
    {"TOOLBAROBJECT.FIRSTPAGEBUTTON", "FirstPageButton", "|<", 47, 360, command::FirstPage},
    {"TOOLBAROBJECT.PREVIOUSPAGEBUTTON", "PreviousPageButton", "<", 407, 360,
     command::PreviousPage},
    {"TOOLBAROBJECT.GOTOPAGEBUTTON", "GoToPageButton", "#", 767, 360, command::GoToPage},
    {"TOOLBAROBJECT.NEXTPAGEBUTTON", "NextPageButton", ">", 1127, 360, command::NextPage},
    {"TOOLBAROBJECT.LASTPAGEBUTTON", "LastPageButton", ">|", 1487, 360, command::LastPage},
    {"TOOLBAROBJECT.PRINTBUTTON", "PrintButton", "Print...", 1847, 720, command::Print},
};

pal::FormDesign ToolbarDesign();

} // namespace agent::toolbar
