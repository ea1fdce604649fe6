#pragma once
// The colours of the Windows 3.1 scheme: WIN.INI [colors] holds one entry per system
// colour, "red green blue" in decimal ("ButtonFace=192 192 192"). The defaults are those
// of a fresh install.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace win {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

enum class SystemColor {
    Background,
    AppWorkspace,
    Window,
    WindowText,
    Menu,
    MenuText,
    ActiveTitle,
    InactiveTitle,
    TitleText,
    ActiveBorder,
    InactiveBorder,
    WindowFrame,
    Scrollbar,
    ButtonFace,
    ButtonShadow,
    ButtonText,
    GrayText,
    Hilight,
    HilightText,
    InactiveTitleText,
    ButtonHilight,
};

struct SystemColorEntry {
    SystemColor color;
    std::string_view key; // in WIN.INI [colors]
    Rgb standard;
};

// In the order a fresh WIN.INI lists them.
inline constexpr std::array<SystemColorEntry, 21> kSystemColors{{
    {SystemColor::Background, "Background", {192, 192, 192}},
    {SystemColor::AppWorkspace, "AppWorkspace", {255, 255, 255}},
    {SystemColor::Window, "Window", {255, 255, 255}},
    {SystemColor::WindowText, "WindowText", {0, 0, 0}},
    {SystemColor::Menu, "Menu", {255, 255, 255}},
    {SystemColor::MenuText, "MenuText", {0, 0, 0}},
    {SystemColor::ActiveTitle, "ActiveTitle", {0, 0, 128}},
    {SystemColor::InactiveTitle, "InactiveTitle", {255, 255, 255}},
    {SystemColor::TitleText, "TitleText", {255, 255, 255}},
    {SystemColor::ActiveBorder, "ActiveBorder", {192, 192, 192}},
    {SystemColor::InactiveBorder, "InactiveBorder", {192, 192, 192}},
    {SystemColor::WindowFrame, "WindowFrame", {0, 0, 0}},
    {SystemColor::Scrollbar, "Scrollbar", {192, 192, 192}},
    {SystemColor::ButtonFace, "ButtonFace", {192, 192, 192}},
    {SystemColor::ButtonShadow, "ButtonShadow", {128, 128, 128}},
    {SystemColor::ButtonText, "ButtonText", {0, 0, 0}},
    {SystemColor::GrayText, "GrayText", {128, 128, 128}},
    {SystemColor::Hilight, "Hilight", {0, 0, 128}},
    {SystemColor::HilightText, "HilightText", {255, 255, 255}},
    {SystemColor::InactiveTitleText, "InactiveTitleText", {0, 0, 0}},
    {SystemColor::ButtonHilight, "ButtonHilight", {255, 255, 255}},
}};

// "r g b", three decimal numbers of 0 to 255 separated by blanks; nothing otherwise.
std::optional<Rgb> ParseRgb(std::string_view text);

// The scheme the machine's WIN.INI [colors] gives: each entry missing or unreadable
// keeps its default.
class ColorScheme {
public:
    // The defaults of a fresh install.
    ColorScheme();
    // From WIN.INI in the Windows directory.
    static ColorScheme FromWinIni();

    Rgb Color(SystemColor color) const { return colors_[static_cast<std::size_t>(color)]; }
    void SetColor(SystemColor color, Rgb rgb) { colors_[static_cast<std::size_t>(color)] = rgb; }

private:
    std::array<Rgb, kSystemColors.size()> colors_;
};

} // namespace win
