#pragma once
// The toolbar form's design: one page holding the box ToolbarObject with a title strip
// (the close box and the title bar) and a row of six buttons that page and print the
// report. Paths are the dotted paths the host reaches the objects by.

#include "platform/paradox/api/FormDesign.h"

#include <cstdint>

namespace agent::toolbar {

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
    std::int32_t command; // Paradox's report command, as the preview menu's item
};

constexpr std::int32_t ButtonTop = 317;
constexpr std::int32_t ButtonHeight = 360;
inline constexpr Button Buttons[] = {
    {"TOOLBAROBJECT.FIRSTPAGEBUTTON", "FirstPageButton", "|<", 47, 360, 7451},
    {"TOOLBAROBJECT.PREVIOUSPAGEBUTTON", "PreviousPageButton", "<", 407, 360, 7454},
    {"TOOLBAROBJECT.GOTOPAGEBUTTON", "GoToPageButton", "#", 767, 360, 7455},
    {"TOOLBAROBJECT.NEXTPAGEBUTTON", "NextPageButton", ">", 1127, 360, 7453},
    {"TOOLBAROBJECT.LASTPAGEBUTTON", "LastPageButton", ">|", 1487, 360, 7452},
    {"TOOLBAROBJECT.PRINTBUTTON", "PrintButton", "Print...", 1847, 720, 7401},
};

pal::FormDesign ToolbarDesign();

} // namespace agent::toolbar
