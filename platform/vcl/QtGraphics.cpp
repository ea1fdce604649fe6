// The Qt forms of the class library's colours and fonts, for the controls.

#include "platform/vcl/Graphics.h"

#include "platform/win/qt/WindowsFonts.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vcl {

QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) {
    const QRgb rgb = color.rgb();
    return static_cast<TColor>(qRed(rgb)) | static_cast<TColor>(qGreen(rgb)) << 8 |
           static_cast<TColor>(qBlue(rgb)) << 16;
}

// The colour is not part of a QFont: a control puts ToQColor(font.Color()) in its palette.
QFont ToQFont(const TFont& font) {
    // A negative height is the character height, a positive one the cell height; Qt knows
    // only the first, which is what form files give. 0 is the default size.
    const std::int64_t pixels = std::abs(static_cast<std::int64_t>(font.Height()));
    QFont result = win::qt::WindowsFont(
        font.Name().str(),
        static_cast<int>(std::min<std::int64_t>(pixels, std::numeric_limits<int>::max())));
    const TFontStyles style = font.Style();
    result.setBold(style.testFlag(fsBold));
    result.setItalic(style.testFlag(fsItalic));
    result.setUnderline(style.testFlag(fsUnderline));
    result.setStrikeOut(style.testFlag(fsStrikeOut));
    return result;
}

} // namespace vcl
