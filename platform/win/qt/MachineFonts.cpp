#include "platform/win/qt/MachineFonts.h"

#include "platform/win/Machine.h"
#include "platform/win/qt/WindowsFonts.h"

#include <fontconfig/fontconfig.h>

#include <QtGlobal>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string_view>

namespace win::qt {
namespace {

std::string EscapedForXml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string Elements(const char* name, const std::set<std::string>& folders) {
    std::string elements;
    for (const std::string& folder : folders)
        elements += std::string("  <") + name + ">" + EscapedForXml(folder) + "</" + name + ">\n";
    return elements;
}

std::set<std::string> Strings(FcStrList* list) {
    std::set<std::string> strings;
    if (!list)
        return strings;
    while (const FcChar8* string = FcStrListNext(list))
        strings.insert(reinterpret_cast<const char*>(string));
    FcStrListDone(list);
    return strings;
}

// The family the host's rules show `family` in: itself when installed, else what they
// substitute (a generic family's choice among them).
std::string MatchedFamily(FcConfig* host, const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    std::string matched;
    if (pattern && FcConfigSubstitute(host, pattern, FcMatchPattern)) {
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* font = FcFontMatch(host, pattern, &result)) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch)
                matched = reinterpret_cast<const char*>(name);
            FcPatternDestroy(font);
        }
    }
    if (pattern)
        FcPatternDestroy(pattern);
    return matched;
}

// The folders of every font of `family` the host has, each style of it; false when it has
// none.
bool AddFoldersOf(FcConfig* host, const std::string& family, std::set<std::string>& folders) {
    bool found = false;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString,
                                        reinterpret_cast<const FcChar8*>(family.c_str()),
                                        static_cast<char*>(nullptr));
    FcObjectSet* file = FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr));
    if (FcFontSet* fonts = pattern && file ? FcFontList(host, pattern, file) : nullptr) {
        for (int i = 0; i < fonts->nfont; ++i)
            if (FcChar8* path = nullptr;
                FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch) {
                folders.insert(
                    std::filesystem::path(reinterpret_cast<const char*>(path)).parent_path());
                found = true;
            }
        FcFontSetDestroy(fonts);
    }
    if (file)
        FcObjectSetDestroy(file);
    if (pattern)
        FcPatternDestroy(pattern);
    return found;
}

// The families WindowsFonts will ask for on this host: for each 3.1 font the first of its
// candidates the host has, the generic family as the host's rules resolve it; then the
// generic sans-serif family, which shows the characters the others lack.
std::set<std::string> FoldersOfTheWindowsFonts(FcConfig* host) {
    std::set<std::string> folders;
    for (const std::vector<std::string>& candidates : WindowsFontCandidates()) {
        const auto generic = std::prev(candidates.end());
        if (std::none_of(candidates.begin(), generic, [&](const std::string& family) {
                return AddFoldersOf(host, family, folders);
            }))
            AddFoldersOf(host, MatchedFamily(host, *generic), folders);
    }
    AddFoldersOf(host, MatchedFamily(host, "sans-serif"), folders);
    return folders;
}

// Makes `file`'s configuration the process's own; false, leaving the host's, when it
// cannot be read.
bool UseFontConfiguration(const std::filesystem::path& file) {
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    const bool used =
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) &&
        FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration holds its own reference
    if (!used)
        qWarning("quillon: %s cannot be read; the host's font configuration is used", file.c_str());
    return used;
}

} // namespace

std::string MachineFontsText() {
    std::set<std::string> fontFolders;
    std::set<std::string> cacheFolders;
    if (FcConfig* host = FcInitLoadConfigAndFonts()) {
        fontFolders = FoldersOfTheWindowsFonts(host);
        if (fontFolders.empty())
            fontFolders = Strings(FcConfigGetFontDirs(host));
        cacheFolders = Strings(FcConfigGetCacheDirs(host));
        FcConfigDestroy(host);
    }
    return "<?xml version=\"1.0\"?>\n"
           "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<!-- The fonts of this machine's programs, chosen when the machine was made. -->\n"
           "<fontconfig>\n" +
           Elements("dir", fontFolders) + Elements("cachedir", cacheFolders) +
           "  <match target=\"pattern\">\n"
           "    <edit name=\"antialias\" mode=\"append\"><bool>true</bool></edit>\n"
           "    <edit name=\"hintstyle\" mode=\"append\"><const>hintslight</const></edit>\n"
           "  </match>\n"
           "</fontconfig>\n";
}

bool UseMachineFonts() {
    const std::filesystem::path file = MachineRoot() / kMachineFontsName;
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && UseFontConfiguration(file);
}

} // namespace win::qt
