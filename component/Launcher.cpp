// Execute: tagging Paradox through its profile entries and starting it.

#include "component/Vandrel.h"

#include "component/ErrorBox.h"
#include "component/ParadoxTag.h"
#include "component/ParallelWrites.h"
#include "component/WindowsDirectory.h"

#include "platform/vcl/IniFiles.h"
#include "platform/win/WinExec.h"
#include "platform/win/WindowStation.h"

#include <vector>

namespace Vandrel {

namespace {

constexpr const char* kFullEdition = "PDOXWIN.EXE";
constexpr const char* kRuntimeEdition = "PDXRWIN.EXE";
constexpr const char* kStartupScript = "VANDREL.SDL";
constexpr const char* kTitleMissing = "ERROR";
constexpr const char* kRestoreFallback = "Paradox for Windows";
constexpr win::UINT kFirstStartedCode = 32;
constexpr win::UINT kFileNotFound = 2;

ShortString ParadoxProfile(const ShortString& windowsDirectory) {
    return windowsDirectory + "\\PDOXWIN.INI";
}

ShortString WindowsProfile(const ShortString& windowsDirectory) {
    return windowsDirectory + "\\WIN.INI";
}

// Both editions' entries in one write of WIN.INI.
void WriteSplashEntries(const ShortString& windowsDirectory, const ShortString& value) {
    vcl::TIniFile winIni(WindowsProfile(windowsDirectory));
    winIni.WriteStrings(
        {{"PDOXWIN", "MyOwnSplashScreen", value}, {"PFWRuntime", "MyOwnSplashScreen", value}});
}

} // namespace

void TQuillon::Execute() {
    if (paradoxHandle_ != 0) {
        ShowErrorBox("A session of Paradox is already open.  Please close the current session "
                     "and try again.");
        return;
    }
    ParallelWrites tagWrites;
    const bool prepared = TagParadox(tagWrites) && PrepareRun();
    tagWrites.Finish(); // a profile that could not be written throws, as when written in turn
    if (!prepared)
        return;
    switch (quillonMode_) {
    case rmOpenFullParadox:
    case rmOpenRuntimeParadox: {
        const char* edition = quillonMode_ == rmOpenFullParadox ? kFullEdition : kRuntimeEdition;
        const Word code = LaunchParadox(edition, false);
        if (code < kFirstStartedCode)
            onParadoxError_(this, 0, LaunchErrorText(code));
        break;
    }
    case rmViewSingle:
    case rmPrintSingle:
        RunReport();
        break;
    }
}

bool TQuillon::PrepareRun() {
    if (quillonMode_ != rmViewSingle && quillonMode_ != rmPrintSingle)
        return true;
    if (!ReportExists()) {
        ShowErrorBox(kReportMissingText);
        return false;
    }
    return CreateLinkTable() && WriteLinkTable();
}

// WIN.INI's splash entries and PDOXWIN.INI's tag are written beside the link table.
bool TQuillon::TagParadox(ParallelWrites& writes) {
    writes.Start([this] { SetParadoxSplash(); });
    const auto windowsDirectory = GetWindowsDirectoryOrReport();
    if (!windowsDirectory)
        return false;
    const ShortString profile = ParadoxProfile(*windowsDirectory);
    paradoxTitle_ = vcl::TIniFile(profile).ReadString("Properties", "Title", kTitleMissing);
    bool tagged = true;
    // The saved title and the tag go into the file in one write.
    std::vector<vcl::TIniEntry> entries;
    if (paradoxTitle_ == kTitleMissing) {
        paradoxTitle_ = ShortString();
        ShowErrorBox("There has been an error tagging Paradox so that Quillon can find it.  "
                     "Cannot continue.");
        tagged = false;
    } else if (paradoxTitle_ != kParadoxTagTitle) {
        // A title that still is our tag was left by a run whose close was never seen:
        // saving it would lose the user's real title for good, so the saved one stays.
        entries.push_back({"Quillon", "OldTitle", paradoxTitle_});
    }
    entries.push_back({"Properties", "Title", kParadoxTagTitle});
    writes.Start([profile, entries] { vcl::TIniFile(profile).WriteStrings(entries); });
    return tagged;
}

bool TQuillon::RestoreParadox() {
    ClearParadoxSplash();
    const auto windowsDirectory = GetWindowsDirectoryOrReport();
    if (!windowsDirectory)
        return false;
    vcl::TIniFile paradoxIni(ParadoxProfile(*windowsDirectory));
    paradoxIni.WriteString("Properties", "Title",
                           paradoxIni.ReadString("Quillon", "OldTitle", kRestoreFallback));
    return true;
}

void TQuillon::SetParadoxSplash() {
    vcl::TPicture picture;
    picture.Bitmap().LoadFromResourceName("ALT_PARADOX_SPLASH");
    const auto windowsDirectory = GetWindowsDirectory();
    if (!windowsDirectory)
        return;
    const ShortString splashFile = *windowsDirectory + "\\ALT.BMP";
    picture.SaveToFile(splashFile);
    WriteSplashEntries(*windowsDirectory, splashFile);
}

void TQuillon::ClearParadoxSplash() {
    // Without a Windows directory there is no WIN.INI to clear, as in SetParadoxSplash.
    if (const auto windowsDirectory = GetWindowsDirectory())
        WriteSplashEntries(*windowsDirectory, ShortString());
}

bool TQuillon::ReportExists() const {
    const ShortString fileName =
        reportPath_.IsEmpty() ? reportName_ : AddBackslash(reportPath_) + reportName_;
    return vcl::FileExists(fileName);
}

Word TQuillon::LaunchParadox(const ShortString& exeName, bool withScript) {
    const ShortString program = AddBackslash(paradoxPath_) + exeName;
    const ShortString quiet = runQuiet_ ? "-q " : "";
    const ShortString minimized = runMinimized_ ? "-m " : "";
    const ShortString privateDir =
        paradoxPrivDir_.IsEmpty() ? ShortString() : " -p " + paradoxPrivDir_;
    const ShortString workDir =
        paradoxWorkDir_.IsEmpty() ? ShortString() : " -w " + paradoxWorkDir_;
    const ShortString script = withScript ? AddBackslash(quillonDir_) + kStartupScript : "";
    const ShortString commandLine =
        program + " " + quiet + " " + minimized + privateDir + workDir + " " + script;

    // The minimized start is asked of Paradox by its switch alone, never by the show mode.
    const Word code = win::WinExec(commandLine.c_str(), win::SW_SHOWNORMAL);
    paradoxInstance_ = code >= kFirstStartedCode ? code : 0;
    if (code >= kFirstStartedCode) {
        paradoxHandle_ = win::FindWindow(kParadoxDesktopClass, kParadoxTagTitle);
        isParadoxOpen_ = true;
        pollCount_ = 0;
        SetEnablePoll(true);
        waitingForAgent_ = withScript;
    } else {
        paradoxHandle_ = 0;
        isParadoxOpen_ = false;
        SetEnablePoll(false);
        waitingForAgent_ = false;
    }
    return code;
}

void TQuillon::RunReport() {
    pollCount_ = 0;
    Word code = LaunchParadox(kFullEdition, true);
    if (code >= kFirstStartedCode)
        return;
    if (code == kFileNotFound) {
        code = LaunchParadox(kRuntimeEdition, true);
        if (code >= kFirstStartedCode)
            return;
    }
    onParadoxError_(this, 0, LaunchErrorText(code));
}

ShortString LaunchErrorText(Word code) {
    ShortString text;
    switch (code) {
    case 0:
        text = "The Paradox for Windows executable file is corrupt or the system is out of "
               "memory.";
        break;
    case 2:
        text = "Paradox for Windows was not found.";
        break;
    case 3:
        text = "The Paradox for Windows path was not found.";
        break;
    case 8:
        text = "There is insufficient memory to run Paradox for Windows.";
        break;
    case 20:
        text = "One or more of the Paradox for Windows libraries (DLL's) is invalid.";
        break;
    default:
        text = "There has been an unknown error executing Paradox or Windows.  Error code: " +
               vcl::IntToStr(code);
        break;
    }
    return text + "  Quillon cannot run the report.";
}

} // namespace Vandrel
