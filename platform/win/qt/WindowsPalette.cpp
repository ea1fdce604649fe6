/*
 * Builds Qt palettes out of a Windows colour scheme. Both public palettes are tables that pair a
 * Qt role with a system colour, and one shared helper turns such a table into a QPalette. The
 * helper also greys disabled text, so the tables don't carry it themselves.
 */
#include "platform/win/qt/WindowsPalette.h"

#include <initializer_list>
#include <utility>

namespace win::qt {

// No alpha is passed, so the colour is opaque.
QColor ToQColor(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

namespace {

using Roles = std::initializer_list<std::pair<QPalette::ColorRole, SystemColor>>;

// Roles that a table leaves out keep the values of a default-constructed QPalette; MenuPalette,
// for one, gives no AlternateBase.
QPalette PaletteOf(const ColorScheme& scheme, Roles roles) {
    const auto colour = [&](SystemColor which) { return ToQColor(scheme.Color(which)); };
    QPalette palette;
    // Without a colour group, setColor writes the active, inactive and disabled groups alike.
    for (const auto& [role, which] : roles)
        palette.setColor(role, colour(which));
    // Has to come after the table: the loop above has just put the normal text colours into the
    // disabled group too, and would wipe out the grey if it ran later.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, colour(SystemColor::GrayText));
    return palette;
}

} // namespace

// AlternateBase equals Base, so alternating rows look the same, and Midlight equals the button
// face, so a bevel line drawn in it blends into the button.
QPalette WindowsPalette(const ColorScheme& scheme) {
    return PaletteOf(scheme, {
                                 {QPalette::Window, SystemColor::ButtonFace},
                                 {QPalette::WindowText, SystemColor::WindowText},
                                 {QPalette::Base, SystemColor::Window},
                                 {QPalette::AlternateBase, SystemColor::Window},
                                 {QPalette::Text, SystemColor::WindowText},
                                 {QPalette::PlaceholderText, SystemColor::GrayText},
                                 {QPalette::Button, SystemColor::ButtonFace},
                                 {QPalette::ButtonText, SystemColor::ButtonText},
                                 {QPalette::BrightText, SystemColor::HilightText},
                                 {QPalette::Light, SystemColor::ButtonHilight},
                                 {QPalette::Midlight, SystemColor::ButtonFace},
                                 {QPalette::Mid, SystemColor::ButtonShadow},
                                 {QPalette::Dark, SystemColor::ButtonShadow},
                                 {QPalette::Shadow, SystemColor::WindowFrame},
                                 {QPalette::Highlight, SystemColor::Hilight},
                                 {QPalette::HighlightedText, SystemColor::HilightText},
                             });
}

// Light and Midlight equal the menu face, so a raised edge drawn in them doesn't show, while Mid
// and Dark still give a shadow.
QPalette MenuPalette(const ColorScheme& scheme) {
    // Qt's classic style paints menus on Button and the menu bar on its Window or Button.
    return PaletteOf(scheme, {
                                 {QPalette::Window, SystemColor::Menu},
                                 {QPalette::WindowText, SystemColor::MenuText},
                                 {QPalette::Base, SystemColor::Menu},
                                 {QPalette::Text, SystemColor::MenuText},
                                 {QPalette::Button, SystemColor::Menu},
                                 {QPalette::ButtonText, SystemColor::MenuText},
                                 {QPalette::Light, SystemColor::Menu},
                                 {QPalette::Midlight, SystemColor::Menu},
                                 {QPalette::Mid, SystemColor::ButtonShadow},
                                 {QPalette::Dark, SystemColor::ButtonShadow},
                                 {QPalette::Shadow, SystemColor::WindowFrame},
                                 {QPalette::Highlight, SystemColor::Hilight},
                                 {QPalette::HighlightedText, SystemColor::HilightText},
                             });
}

} // namespace win::qt
