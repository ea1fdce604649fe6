#include "platform/win/qt/WindowsPalette.h"

namespace win::qt {

QColor ToQColor(Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QPalette WindowsPalette(const ColorScheme& scheme) {
    const auto colour = [&](SystemColor which) { return ToQColor(scheme.Color(which)); };
    QPalette palette;
    const std::pair<QPalette::ColorRole, SystemColor> roles[] = {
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
    };
    for (const auto& [role, which] : roles)
        palette.setColor(role, colour(which));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, colour(SystemColor::GrayText));
    return palette;
}

} // namespace win::qt
