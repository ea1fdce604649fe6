// The machine's own font configuration: written from the host's folders without its rules,
// and made the process's configuration in place of the host's.

#include "platform/win/qt/MachineFonts.h"
#include "platform/win/Machine.h"
#include "platform/win/qt/WindowsFonts.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::set<std::string> Folders(FcStrList* list) {
    std::set<std::string> folders;
    while (const FcChar8* folder = FcStrListNext(list))
        folders.insert(reinterpret_cast<const char*>(folder));
    FcStrListDone(list);
    return folders;
}

// The families `config` finds (the process's current one when null).
std::set<std::string> Families(FcConfig* config = nullptr) {
    std::set<std::string> families;
    FcPattern* any = FcPatternCreate();
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* fonts = FcFontList(config, any, family)) {
        for (int i = 0; i < fonts->nfont; ++i)
            if (FcChar8* name = nullptr;
                FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
                families.insert(reinterpret_cast<const char*>(name));
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(family);
    FcPatternDestroy(any);
    return families;
}

bool Has(FcConfig* config, const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* file = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, file);
    const bool has = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(file);
    FcPatternDestroy(pattern);
    return has;
}

// The families the 3.1 fonts are shown in on this host, and no rules: each 3.1 font finds
// the first of its candidates the host has.
TEST(MachineFonts, HoldTheFamiliesTheWindowsFontsAreShownInWithoutTheHostsRules) {
    const std::string text = win::qt::MachineFontsText();
    EXPECT_EQ(text.find("<include"), std::string::npos) << text;
    FcConfig* host = FcInitLoadConfigAndFonts();
    FcConfig* machine = FcConfigCreate();
    ASSERT_TRUE(host && machine);
    ASSERT_TRUE(FcConfigParseAndLoadFromMemory(
        machine, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(machine));
    EXPECT_EQ(Folders(FcConfigGetCacheDirs(machine)), Folders(FcConfigGetCacheDirs(host)));
    for (const std::vector<std::string>& candidates : win::qt::WindowsFontCandidates()) {
        SCOPED_TRACE(candidates.front());
        const auto installed =
            std::find_if(candidates.begin(), candidates.end() - 1,
                         [&](const std::string& family) { return Has(host, family); });
        if (installed != candidates.end() - 1) {
            EXPECT_TRUE(Has(machine, *installed)) << text;
        }
    }
    EXPECT_LT(Families(machine).size(), Families(host).size()) << "only what the fonts need";
    FcConfigDestroy(machine);
    FcConfigDestroy(host);
}

// Each case in a child process of its own, since it changes the process's configuration:
// a folder without fonts leaves none to find; a file fontconfig cannot read leaves the
// host's configuration, and its fonts, in use.
TEST(MachineFontsDeathTest, TheMachinesFileBecomesTheProcesssConfigurationWhenItCanBeRead) {
    const fs::path machineFile = win::MachineRoot() / win::qt::kMachineFontsName;
    const fs::path noFonts = win::MachineRoot() / "no fonts";
    fs::create_directories(noFonts);
    struct Case {
        const char* name;
        std::string text;
        int exitCode; // 0: used and no font found; 1: refused, the host's fonts found
    };
    const Case cases[] = {
        {"readable", "<fontconfig><dir>" + noFonts.string() + "</dir></fontconfig>", 0},
        {"malformed", "<fontconfig><dir>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(machineFile, std::ios::trunc) << c.text;
        EXPECT_EXIT(
            {
                const bool used = win::qt::UseMachineFonts();
                const std::size_t fonts = Families().size();
                std::_Exit(used && fonts == 0 ? 0 : !used && fonts > 0 ? 1 : 2);
            },
            ::testing::ExitedWithCode(c.exitCode), "");
    }
    fs::remove(machineFile);
    EXPECT_FALSE(win::qt::UseMachineFonts()) << "a machine without the file";
}

} // namespace
