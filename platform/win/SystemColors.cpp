/*
 * Builds a colour scheme by laying the readable WIN.INI entries over the built-in defaults. The
 * kSystemColors table drives both steps, supplying the defaults and the keys to look up.
 */
#include "platform/win/SystemColors.h"

#include "platform/win/Profile.h"

#include <charconv>
#include <string>
#include <vector>

namespace win {

std::optional<Rgb> ParseRgb(std::string_view text) {
    int parts[3];
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int& part : parts) {
        while (at != end && (*at == ' ' || *at == '\t'))
            ++at;
        // from_chars skips no blanks itself, hence the loop above. "192 192 192" gives 192 three
        // times, while "256 0 0" fails the range check.
        const auto [next, error] = std::from_chars(at, end, part);
        if (error != std::errc() || part < 0 || part > 255)
            return std::nullopt;
        at = next;
    }
    while (at != end && (*at == ' ' || *at == '\t'))
        ++at;
    // Anything left over, such as a fourth number, refuses the whole text.
    if (at != end)
        return std::nullopt;
    return Rgb{static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
               static_cast<std::uint8_t>(parts[2])};
}

ColorScheme::ColorScheme() {
    // The table has an entry for every SystemColor, so no colour is left unset.
    for (const SystemColorEntry& entry : kSystemColors)
        SetColor(entry.color, entry.standard);
}

ColorScheme ColorScheme::FromWinIni() {
    std::vector<std::string_view> keys;
    for (const SystemColorEntry& entry : kSystemColors)
        keys.push_back(entry.key);
    const std::vector<std::string> values = GetPrivateProfileStrings("colors", keys, "WIN.INI");
    ColorScheme scheme;
    // Values are matched to colours by position, so `keys` must keep the table's order.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (const auto rgb = ParseRgb(values[i]))
            scheme.SetColor(kSystemColors[i].color, *rgb);
    return scheme;
}

} // namespace win
