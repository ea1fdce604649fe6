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
    // Paradox loads its libraries while its files are written, and goes on once they are; a
    // run that cannot go ahead ends it before it did anything.
    win::HeldStart paradox = StartParadox();
    ParallelWrites tagWrites;
    const bool prepared = TagParadox(tagWrites) && PrepareRun();
    tagWrites.Finish(); // a profile that could not be written throws, as when written in turn
    if (!prepared)
        return;
    const Word code = paradox.Release();
    ParadoxStarted(code);
    if (code < kFirstStartedCode)
        onParadoxError_(this, 0, LaunchErrorText(code));
}

bool TQuillon::PrepareRun() {
    if (!IsReportRun())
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

bool TQuillon::IsReportRun() const {
    return quillonMode_ == rmViewSingle || quillonMode_ == rmPrintSingle;
}

ShortString TQuillon::ParadoxCommandLine(const ShortString& exeName) const {
    const ShortString program = AddBackslash(paradoxPath_) + exeName;
    const ShortString quiet = runQuiet_ ? "-q " : "";
    const ShortString minimized = runMinimized_ ? "-m " : "";
    const ShortString privateDir =
        paradoxPrivDir_.IsEmpty() ? ShortString() : " -p " + paradoxPrivDir_;
    const ShortString workDir =
        paradoxWorkDir_.IsEmpty() ? ShortString() : " -w " + paradoxWorkDir_;
    const ShortString script = IsReportRun() ? AddBackslash(quillonDir_) + kStartupScript : "";
    return program + " " + quiet + " " + minimized + privateDir + workDir + " " + script;
}

// The edition the mode opens; for a report the full one, or the runtime one where the full
// one is missing.
win::HeldStart TQuillon::StartParadox() const {
    // The minimized start is asked of Paradox by its switch alone, never by the show mode.
    const auto start = [this](const char* edition) {
        return win::HeldStart(ParadoxCommandLine(edition).c_str(), win::SW_SHOWNORMAL);
    };
    if (quillonMode_ == rmOpenRuntimeParadox)
        return start(kRuntimeEdition);
    win::HeldStart full = start(kFullEdition);
    if (!IsReportRun() || full.Code() != kFileNotFound)
        return full;
    return start(kRuntimeEdition);
}

void TQuillon::ParadoxStarted(Word code) {
    pollCount_ = 0;
    paradoxInstance_ = code >= kFirstStartedCode ? code : 0;
    if (code >= kFirstStartedCode) {
        paradoxHandle_ = win::FindWindow(kParadoxDesktopClass, kParadoxTagTitle);
        isParadoxOpen_ = true;
        SetEnablePoll(true);
        waitingForAgent_ = IsReportRun();
    } else {
        paradoxHandle_ = 0;
        isParadoxOpen_ = false;
        SetEnablePoll(false);
        waitingForAgent_ = false;
    }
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
