/*
 * Prepares UTF-8 text for display by cutting it at a character limit and then, given a font,
 * eliding it to a pixel width. The limit is applied first, so the font measures a bounded string
 * however long the input is.
 */
#include "platform/paradox/report/ShownText.h"

#include <QFontMetrics>

namespace paradox::report {
namespace {

// The bytes of the first `characters` characters of UTF-8 text.
std::size_t PrefixBytes(std::string_view text, int characters) {
    std::size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character; the cut falls on a starting byte, so no
        // sequence is split.
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && seen++ == characters)
            break;
    }
    return at;
}

} // namespace

QString ShownText(std::string_view text) {
    const std::size_t bytes = PrefixBytes(text, kShownCharacters);
    if (bytes == text.size())
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes)) + QStringLiteral("...");
}

QString ShownText(std::string_view text, const QFontMetrics& metrics, int width) {
    return metrics.elidedText(ShownText(text), Qt::ElideRight, width);
}

} // namespace paradox::report
