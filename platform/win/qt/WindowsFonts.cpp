#include "platform/win/qt/WindowsFonts.h"

#include "platform/win/AsciiCase.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <mutex>

namespace win::qt {
namespace {

struct WindowsFontKind {
    std::string_view name;
    QFont::StyleHint hint;
};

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
constexpr int kLargestPixelSize = 1000;

constexpr int kDialogFontPixels = 11;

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

QFont::StyleHint KindOf(std::string_view fontName) {
    for (const WindowsFontKind& font : kWindowsFonts)
        if (EqualsIgnoringCase(font.name, fontName))
            return font.hint;
    return QFont::AnyStyle;
}

// The families a 3.1 font is asked for by: the first one installed, found once per process
// and kept, so that Qt never searches fontconfig's fallbacks for a name the host lacks.
// Without any of them installed, the whole list with fontconfig's generic family last; so
// too before the application exists, when there is no font database to ask yet.
QStringList FamiliesOf(const QString& windowsName, QFont::StyleHint kind) {
    static std::mutex guard;
    static QHash<QString, QStringList> found;
    const QStringList candidates = QStringList{windowsName} + StandInFamilies(kind);
    if (!QGuiApplication::instance())
        return candidates;
    const QString key = windowsName.toLower();
    const std::lock_guard lock(guard);
    if (const auto known = found.constFind(key); known != found.cend())
        return *known;
    // The families as installed, not QFontDatabase::hasFamily: that has fontconfig
    // substitute each name first, a search for every 3.1 name the host lacks.
    const QStringList installedFamilies = QFontDatabase::families();
    const auto installed =
        std::find_if(candidates.cbegin(), candidates.cend(), [&](const QString& family) {
            return installedFamilies.contains(family, Qt::CaseInsensitive);
        });
    const QStringList families =
        installed != candidates.cend() ? QStringList{*installed} : candidates;
    found.insert(key, families);
    return families;
}

} // namespace

QFont WindowsFont(std::string_view name, int pixels) {
    const QString family = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const QFont::StyleHint kind = KindOf(name);
    QFont font;
    font.setFamilies(kind == QFont::AnyStyle ? QStringList{family} : FamiliesOf(family, kind));
    font.setStyleHint(kind);
    if (pixels > 0)
        font.setPixelSize(std::min(pixels, kLargestPixelSize));
    return font;
}

QFont DialogFont() {
    return WindowsFont("MS Sans Serif", kDialogFontPixels);
}

std::vector<std::vector<std::string>> WindowsFontCandidates() {
    std::vector<std::vector<std::string>> candidates;
    for (const WindowsFontKind& font : kWindowsFonts) {
        std::vector<std::string> families{std::string(font.name)};
        for (const QString& family : StandInFamilies(font.hint))
            families.push_back(family.toStdString());
        candidates.push_back(std::move(families));
    }
    return candidates;
}

} // namespace win::qt
