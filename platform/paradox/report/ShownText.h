#pragma once
// A design's text as a window shows it (a caption, the progress window's title line): cut
// to a bounded number of characters and elided to a width, so that no text of a design
// makes a window cost more than a line of it.

#include <QString>

#include <string_view>

class QFontMetrics;

namespace paradox::report {

// Characters of a design's text a window takes at most, before eliding it to a width.
constexpr int kShownCharacters = 160;

// The text (UTF-8) with "..." for what is cut: at most kShownCharacters characters.
QString ShownText(std::string_view text);

// The same, elided with "..." to fit `width` pixels in that font.
QString ShownText(std::string_view text, const QFontMetrics& metrics, int width);

} // namespace paradox::report
