#include "platform/win/qt/MachineFonts.h"

#include "platform/win/Machine.h"

#include <fontconfig/fontconfig.h>

#include <QtGlobal>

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

// One element per folder of the list, which this takes.
std::string Elements(const char* name, FcStrList* folders) {
    std::string elements;
    if (!folders)
        return elements;
    while (const FcChar8* folder = FcStrListNext(folders))
        elements += std::string("  <") + name + ">" +
                    EscapedForXml(reinterpret_cast<const char*>(folder)) + "</" + name + ">\n";
    FcStrListDone(folders);
    return elements;
}

} // namespace

std::string MachineFontsText() {
    FcConfig* host = FcInitLoadConfig(); // the rules alone: no font is read for this
    std::string text = "<?xml version=\"1.0\"?>\n"
                       "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<!-- The fonts of this machine's programs, written with the machine: "
                       "the host's font folders and caches, without the host's rules. -->\n"
                       "<fontconfig>\n";
    if (host) {
        text += Elements("dir", FcConfigGetFontDirs(host)); // as configured: fonts not read yet
        text += Elements("cachedir", FcConfigGetCacheDirs(host));
        FcConfigDestroy(host);
    }
    text += "  <match target=\"pattern\">\n"
            "    <edit name=\"antialias\" mode=\"append\"><bool>true</bool></edit>\n"
            "    <edit name=\"hintstyle\" mode=\"append\"><const>hintslight</const></edit>\n"
            "  </match>\n"
            "</fontconfig>\n";
    return text;
}

bool UseFontConfiguration(const std::filesystem::path& file) {
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    const bool used =
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) &&
        FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration holds its own reference
    if (!used)
        qWarning("quillon: %s cannot be read; the host's font configuration is used",
                 file.c_str());
    return used;
}

bool UseMachineFonts() {
    const std::filesystem::path file = MachineRoot() / kMachineFontsName;
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && UseFontConfiguration(file);
}

} // namespace win::qt
