// The Qt forms of the class library's colours and fonts, for the controls.

#include "platform/vcl/Graphics.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace vcl {

namespace {

struct WindowsFontKind {
    std::string_view name;
    QFont::StyleHint hint;
};

// The fonts of a Windows 3.1 machine, and the kind of family that stands in for each
// when the host has no font of that name.
constexpr std::array kWindowsFonts{
    WindowsFontKind{"MS Sans Serif", QFont::SansSerif},
    WindowsFontKind{"MS Shell Dlg", QFont::SansSerif},
    WindowsFontKind{"Helv", QFont::SansSerif},
    WindowsFontKind{"Arial", QFont::SansSerif},
    WindowsFontKind{"System", QFont::SansSerif},
    WindowsFontKind{"Small Fonts", QFont::SansSerif},
    WindowsFontKind{"MS Serif", QFont::Serif},
    WindowsFontKind{"Tms Rmn", QFont::Serif},
    WindowsFontKind{"Times New Roman", QFont::Serif},
    WindowsFontKind{"Courier", QFont::TypeWriter},
    WindowsFontKind{"Courier New", QFont::TypeWriter},
    WindowsFontKind{"Fixedsys", QFont::TypeWriter},
    WindowsFontKind{"Terminal", QFont::TypeWriter},
};

// Far beyond any dialog's font; keeps Qt from rasterising glyphs of absurd sizes.
constexpr std::int64_t kLargestPixelSize = 1000;

// The families tried after the Windows name for each kind: first one drawn to the Windows
// fonts' widths, so that captions fit the places their forms give them, then fontconfig's
// generic family.
QStringList StandInFamilies(QFont::StyleHint hint) {
    switch (hint) {
    case QFont::Serif:
        return {QStringLiteral("Liberation Serif"), QStringLiteral("serif")};
    case QFont::TypeWriter:
        return {QStringLiteral("Liberation Mono"), QStringLiteral("monospace")};
    default:
        return {QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")};
    }
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

QFont::StyleHint KindOf(std::string_view fontName) {
    for (const WindowsFontKind& font : kWindowsFonts) {
        if (SameNameIgnoringCase(font.name, fontName))
            return font.hint;
    }
    return QFont::AnyStyle;
}

} // namespace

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
    const QString name = QString::fromStdString(font.Name().str());
    const QFont::StyleHint kind = KindOf(font.Name());
    QFont result;
    if (kind == QFont::AnyStyle)
        result.setFamilies({name});
    else
        result.setFamilies(QStringList{name} + StandInFamilies(kind));
    result.setStyleHint(kind);
    // A negative height is the character height, a positive one the cell height; Qt knows
    // only the first, which is what form files give. 0 is the default size.
    if (font.Height() != 0) {
        const std::int64_t pixels = std::abs(static_cast<std::int64_t>(font.Height()));
        result.setPixelSize(static_cast<int>(std::min<std::int64_t>(pixels, kLargestPixelSize)));
    }
    const TFontStyles style = font.Style();
    result.setBold(style.testFlag(fsBold));
    result.setItalic(style.testFlag(fsItalic));
    result.setUnderline(style.testFlag(fsUnderline));
    result.setStrikeOut(style.testFlag(fsStrikeOut));
    return result;
}

} // namespace vcl
