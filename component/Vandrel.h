/*
 * Declares a component that takes Paradox through a run in stages sharing one set of fields.
 * Execute starts Paradox held, writes the profile tag and, for a report, the link table, then
 * releases it. After that Dispatch turns the agent's messages into events, while PollTick watches
 * for a time-out or a vanished Paradox. The close handling stops the timer, restores the profile
 * title and clears the window handle, which lets Execute run again. Most setters only store a
 * value that the next Execute reads.
 */
#pragma once
// Unit Vandrel: the reporting component TQuillon and its poll timer.
//
// An application puts a TQuillon on a form, sets the report and Paradox's print settings
// and calls Execute. The component tags Paradox's profile, writes the link table, starts
// Paradox with the agent's start-up script and follows the run through the messages the
// agent posts to the component's window and a poll timer.

#include "platform/vcl/Controls.h"
#include "platform/vcl/DBTables.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace win {
// A function declaration may return an incomplete type, so StartParadox needs only the name here;
// code that defines or calls it needs the full class.
class HeldStart;
}

namespace Vandrel {

class ParallelWrites;
// Gives the namespace the meta-object that the Q_ENUM_NS lines attach to, so that enum values can
// be found by name, such as "orDefault".
Q_NAMESPACE

using vcl::Boolean;
using vcl::Longint;
using vcl::ShortString;
using vcl::Word;

// The box that refuses a preview or print run of a report file that is not there.
inline constexpr char kReportMissingText[] = "The report does not exist.";

// The ordinals travel through the link table as decimal text: keep the order.
enum TOrient : std::uint8_t { orDefault, orLandscape, orPortrait };
Q_ENUM_NS(TOrient)
enum TPanelOptions : std::uint8_t {
    // The default, ordinal 0, writes no row; poVerticalPanel is sent as "3".
    poClipToWidth,
    poHorizontalPanel,
    poOverflowPages,
    poVerticalPanel
};
Q_ENUM_NS(TPanelOptions)
enum TRestartOptions : std::uint8_t { roFromCopy, roLock, roNoLock, roRestart, roReturn };
Q_ENUM_NS(TRestartOptions)
enum TQuillonMode : std::uint8_t {
    // The two open modes tag and start Paradox but pass no script, write no link table and never
    // time out.
    rmOpenFullParadox,
    rmOpenRuntimeParadox,
    // The two report modes need the report file and the agent. They are sent as the words
    // ViewSingle and PrintSingle, not as ordinals.
    rmViewSingle,
    rmPrintSingle
};
Q_ENUM_NS(TQuillonMode)
enum TParadoxMessages : std::uint8_t { pmClose, pmMaximize, pmMinimize, pmRestore };
Q_ENUM_NS(TParadoxMessages)

using TParadoxErrorEvent = vcl::TEvent<vcl::TObject*, Word, const ShortString&>;

// Messages the agent posts to the component's window.
constexpr win::UINT WM_PARADOXOPEN = win::WM_USER + 0;
// The offsets are shared with the agent: changing one here alone would leave its message unheard.
constexpr win::UINT WM_PARADOXCLOSE = win::WM_USER + 2;
constexpr win::UINT WM_REPORTCHANGE = win::WM_USER + 10;
constexpr win::UINT WM_REPORTOPEN = win::WM_USER + 11;
// Raises OnReportClose only while a Paradox window is known; the change and open messages have no
// such condition.
constexpr win::UINT WM_REPORTCLOSE = win::WM_USER + 12;
constexpr win::UINT WM_PARADOXERROR = win::WM_USER + 20;

// Adds nothing to TTimer but a class of its own, which RegisterVandrel registers.
class TPollTimer : public vcl::TTimer {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TPollTimer(vcl::TComponent* AOwner) : vcl::TTimer(AOwner) {}
};

// Holds the state of one run. A successful start sets isParadoxOpen_; paradoxHandle_ is set once
// the window is known, which may be later. waitingForAgent_ covers the time in a report run before
// the agent first answers.
class TQuillon : public vcl::TCustomControl {
    Q_OBJECT
    // Not published: at run time the component never shows, whatever a form file says.
    Q_PROPERTY(bool Visible READ Visible DESIGNABLE false)
    Q_PROPERTY(vcl::Word EndPage READ EndPage WRITE SetEndPage)
    Q_CLASSINFO("default:EndPage", "0")
    Q_PROPERTY(bool MakeCopies READ MakeCopies WRITE SetMakeCopies)
    Q_CLASSINFO("default:MakeCopies", "True")
    Q_PROPERTY(vcl::ShortString MasterTable READ MasterTable WRITE SetMasterTable)
    Q_PROPERTY(vcl::ShortString ReportPath READ ReportPath WRITE SetReportPath)
    Q_PROPERTY(vcl::ShortString ReportName READ ReportName WRITE SetReportName)
    Q_PROPERTY(vcl::Word NumberOfCopies READ NumberOfCopies WRITE SetNumberOfCopies)
    Q_CLASSINFO("default:NumberOfCopies", "1")
    Q_PROPERTY(Vandrel::TOrient Orientation READ Orientation WRITE SetOrientation)
    Q_CLASSINFO("default:Orientation", "orDefault")
    Q_PROPERTY(vcl::Word PageIncrement READ PageIncrement WRITE SetPageIncrement)
    Q_CLASSINFO("default:PageIncrement", "1")
    Q_PROPERTY(Vandrel::TPanelOptions PanelOptions READ PanelOptions WRITE SetPanelOptions)
    Q_CLASSINFO("default:PanelOptions", "poClipToWidth")
    Q_PROPERTY(bool PrintBackwards READ PrintBackwards WRITE SetPrintBackwards)
    Q_CLASSINFO("default:PrintBackwards", "False")
    Q_PROPERTY(vcl::ShortString QueryString READ QueryString WRITE SetQueryString)
    Q_PROPERTY(Vandrel::TRestartOptions RestartOptions READ RestartOptions WRITE SetRestartOptions)
    Q_CLASSINFO("default:RestartOptions", "roReturn")
    Q_PROPERTY(vcl::Word StartPage READ StartPage WRITE SetStartPage)
    Q_CLASSINFO("default:StartPage", "1")
    Q_PROPERTY(vcl::Word StartPageNum READ StartPageNum WRITE SetStartPageNum)
    Q_CLASSINFO("default:StartPageNum", "1")
    Q_PROPERTY(vcl::Longint XOffset READ XOffset WRITE SetXOffset)
    Q_CLASSINFO("default:XOffset", "0")
    Q_PROPERTY(vcl::Longint YOffset READ YOffset WRITE SetYOffset)
    Q_CLASSINFO("default:YOffset", "0")
    Q_PROPERTY(vcl::ShortString ParadoxPath READ ParadoxPath WRITE SetParadoxPath)
    Q_PROPERTY(vcl::ShortString QuillonDir READ QuillonDir WRITE SetQuillonDir)
    Q_PROPERTY(Vandrel::TQuillonMode QuillonMode READ QuillonMode WRITE SetQuillonMode)
    Q_CLASSINFO("default:QuillonMode", "rmViewSingle")
    Q_PROPERTY(bool RunQuiet READ RunQuiet WRITE SetRunQuiet)
    Q_CLASSINFO("default:RunQuiet", "False")
    Q_PROPERTY(vcl::ShortString ScriptPath READ ScriptPath WRITE SetScriptPath)
    Q_PROPERTY(vcl::ShortString ScriptName READ ScriptName WRITE SetScriptName)
    Q_PROPERTY(vcl::Word ParadoxHandle READ ParadoxHandle)
    Q_PROPERTY(vcl::Word PollFrequency READ PollFrequency WRITE SetPollFrequency)
    Q_CLASSINFO("default:PollFrequency", "5000")
    Q_PROPERTY(bool IsParadoxOpen READ IsParadoxOpen)
    Q_PROPERTY(bool EnablePoll READ EnablePoll WRITE SetEnablePoll)
    Q_CLASSINFO("default:EnablePoll", "False")
    Q_PROPERTY(bool AutoUnload READ AutoUnload WRITE SetAutoUnload)
    Q_CLASSINFO("default:AutoUnload", "True")
    Q_PROPERTY(bool RunMinimized READ RunMinimized WRITE SetRunMinimized)
    Q_CLASSINFO("default:RunMinimized", "False")
    Q_PROPERTY(bool IsLinkTable READ IsLinkTable)
    Q_PROPERTY(Vandrel::TParadoxMessages ParadoxMessage READ ParadoxMessage WRITE SetParadoxMessage)
    Q_CLASSINFO("default:ParadoxMessage", "pmMaximize")
    Q_PROPERTY(vcl::Word PollsBeforeTimeout READ PollsBeforeTimeout WRITE SetPollsBeforeTimeout)
    Q_CLASSINFO("default:PollsBeforeTimeout", "15")
    Q_PROPERTY(vcl::ShortString About READ About WRITE SetAbout)
    Q_PROPERTY(vcl::ShortString ParadoxPrivDir READ ParadoxPrivDir WRITE SetParadoxPrivDir)
    Q_PROPERTY(vcl::ShortString ParadoxWorkDir READ ParadoxWorkDir WRITE SetParadoxWorkDir)
    Q_PROPERTY(vcl::ShortString ParadoxTitle READ ParadoxTitle WRITE SetParadoxTitle)
    Q_PROPERTY(vcl::TNotifyEvent OnParadoxOpen READ OnParadoxOpen WRITE SetOnParadoxOpen)
    Q_PROPERTY(vcl::TNotifyEvent OnParadoxClose READ OnParadoxClose WRITE SetOnParadoxClose)
    Q_PROPERTY(vcl::TNotifyEvent OnReportOpen READ OnReportOpen WRITE SetOnReportOpen)
    Q_PROPERTY(vcl::TNotifyEvent OnReportChange READ OnReportChange WRITE SetOnReportChange)
    Q_PROPERTY(vcl::TNotifyEvent OnReportClose READ OnReportClose WRITE SetOnReportClose)
    Q_PROPERTY(
        Vandrel::TParadoxErrorEvent OnParadoxError READ OnParadoxError WRITE SetOnParadoxError)
    Q_PROPERTY(vcl::TNotifyEvent OnParadoxTimeout READ OnParadoxTimeout WRITE SetOnParadoxTimeout)

public:
    // The owner must be a form (else EInvalidCast). In the designer the About box shows.
    Q_INVOKABLE explicit TQuillon(vcl::TComponent* AOwner);
    // Runs the close handling if the run's window still exists, so OnParadoxClose can be raised
    // from here. The profile is restored in either case. Paradox itself is not asked to close.
    ~TQuillon() override;

    // Starts a run according to QuillonMode.
    void Execute();
    // Applies ParadoxMessage to the Paradox window of the run; nothing without one.
    void SendParadoxMessage();
    // Asks the Paradox window to close and runs the close handling at once.
    void CloseParadoxWindow();
    // Modal: returns once the dialog is closed. In the designer the constructor calls it before
    // LinkTable and PollTimer exist.
    void ShowAbout();

    // 0 sends no row; 12 is sent as the LongInt "12".
    Word EndPage() const { return endPage_; }
    void SetEndPage(Word value) { endPage_ = value; }
    bool MakeCopies() const { return makeCopies_; }
    void SetMakeCopies(bool value) { makeCopies_ = value; }
    const ShortString& MasterTable() const { return masterTable_; }
    void SetMasterTable(const ShortString& value) { masterTable_ = value; }
    const ShortString& ReportPath() const { return reportPath_; }
    void SetReportPath(const ShortString& value) { reportPath_ = value; }
    const ShortString& ReportName() const { return reportName_; }
    void SetReportName(const ShortString& value) { reportName_ = value; }
    // Its link table row is called NCopies, and that of Orientation is Orient; renaming a property
    // must not rename its row.
    Word NumberOfCopies() const { return numberOfCopies_; }
    void SetNumberOfCopies(Word value) { numberOfCopies_ = value; }
    TOrient Orientation() const { return orientation_; }
    void SetOrientation(TOrient value) { orientation_ = value; }
    Word PageIncrement() const { return pageIncrement_; }
    void SetPageIncrement(Word value) { pageIncrement_ = value; }
    TPanelOptions PanelOptions() const { return panelOptions_; }
    void SetPanelOptions(TPanelOptions value) { panelOptions_ = value; }
    bool PrintBackwards() const { return printBackwards_; }
    void SetPrintBackwards(bool value) { printBackwards_ = value; }
    const ShortString& QueryString() const { return queryString_; }
    void SetQueryString(const ShortString& value) { queryString_ = value; }
    TRestartOptions RestartOptions() const { return restartOptions_; }
    void SetRestartOptions(TRestartOptions value) { restartOptions_ = value; }
    Word StartPage() const { return startPage_; }
    void SetStartPage(Word value) { startPage_ = value; }
    Word StartPageNum() const { return startPageNum_; }
    void SetStartPageNum(Word value) { startPageNum_ = value; }
    // Signed, unlike the page numbers: -50 is sent as "-50", and 0 sends no row.
    Longint XOffset() const { return xOffset_; }
    void SetXOffset(Longint value) { xOffset_ = value; }
    Longint YOffset() const { return yOffset_; }
    void SetYOffset(Longint value) { yOffset_ = value; }
    const ShortString& ParadoxPath() const { return paradoxPath_; }
    void SetParadoxPath(const ShortString& value) { paradoxPath_ = value; }
    const ShortString& QuillonDir() const { return quillonDir_; }
    void SetQuillonDir(const ShortString& value) { quillonDir_ = value; }
    TQuillonMode QuillonMode() const { return quillonMode_; }
    void SetQuillonMode(TQuillonMode value) { quillonMode_ = value; }
    bool RunQuiet() const { return runQuiet_; }
    void SetRunQuiet(bool value) { runQuiet_ = value; }
    const ShortString& ScriptPath() const { return scriptPath_; }
    void SetScriptPath(const ShortString& value) { scriptPath_ = value; }
    const ShortString& ScriptName() const { return scriptName_; }
    void SetScriptName(const ShortString& value) { scriptName_ = value; }
    // 0 until the start finds the tagged window or the agent's open message brings the handle, and
    // 0 again after the close handling.
    Word ParadoxHandle() const { return paradoxHandle_; }
    // The poll timer's interval; a running timer restarts with a new one.
    Word PollFrequency() const;
    // The default of 5000 stands both in the class info and in the constructor's source, because
    // the timer does not exist yet when the published defaults are applied. Change both together.
    void SetPollFrequency(Word value);
    bool IsParadoxOpen() const { return isParadoxOpen_; }
    // Whether the poll timer runs.
    bool EnablePoll() const;
    // Execute switches polling on and the close handling switches it off. Switching it off during
    // a run also stops the time-out and the check for a vanished Paradox.
    void SetEnablePoll(bool value);
    // Sent in each report run, as "1" or "0", even at its default.
    bool AutoUnload() const { return autoUnload_; }
    void SetAutoUnload(bool value) { autoUnload_ = value; }
    bool RunMinimized() const { return runMinimized_; }
    void SetRunMinimized(bool value) { runMinimized_ = value; }
    // Tells that the table was created, not that its rows were written; it stays true after the
    // run.
    bool IsLinkTable() const { return isLinkTable_; }
    // Setting it sends nothing; SendParadoxMessage does.
    TParadoxMessages ParadoxMessage() const { return paradoxMessage_; }
    void SetParadoxMessage(TParadoxMessages value) { paradoxMessage_ = value; }
    // 0 switches the time-out off. With 15 polls of 5000 ms the count must exceed 15, so the
    // time-out comes on the 16th tick, about 80 seconds after the start.
    Word PollsBeforeTimeout() const { return pollsBeforeTimeout_; }
    void SetPollsBeforeTimeout(Word value) { pollsBeforeTimeout_ = value; }
    // A fixed text: whatever is written, the About text stays.
    const ShortString& About() const { return about_; }
    void SetAbout(const ShortString& ignored);
    const ShortString& ParadoxPrivDir() const { return paradoxPrivDir_; }
    void SetParadoxPrivDir(const ShortString& value) { paradoxPrivDir_ = value; }
    const ShortString& ParadoxWorkDir() const { return paradoxWorkDir_; }
    void SetParadoxWorkDir(const ShortString& value) { paradoxWorkDir_ = value; }
    // TagParadox overwrites this with the title read from the profile. RestoreParadox reads the
    // saved title from the profile instead, so a value set here does not change what is restored.
    const ShortString& ParadoxTitle() const { return paradoxTitle_; }
    void SetParadoxTitle(const ShortString& value) { paradoxTitle_ = value; }

    // Raised by the agent's message, not by the start: a successful Execute alone does not raise
    // it.
    const vcl::TNotifyEvent& OnParadoxOpen() const { return onParadoxOpen_; }
    void SetOnParadoxOpen(const vcl::TNotifyEvent& event) { onParadoxOpen_ = event; }
    // Raised last in the close handling, so a handler already sees ParadoxHandle as 0 and
    // IsParadoxOpen as false.
    const vcl::TNotifyEvent& OnParadoxClose() const { return onParadoxClose_; }
    void SetOnParadoxClose(const vcl::TNotifyEvent& event) { onParadoxClose_ = event; }
    const vcl::TNotifyEvent& OnReportOpen() const { return onReportOpen_; }
    void SetOnReportOpen(const vcl::TNotifyEvent& event) { onReportOpen_ = event; }
    const vcl::TNotifyEvent& OnReportChange() const { return onReportChange_; }
    void SetOnReportChange(const vcl::TNotifyEvent& event) { onReportChange_ = event; }
    const vcl::TNotifyEvent& OnReportClose() const { return onReportClose_; }
    void SetOnReportClose(const vcl::TNotifyEvent& event) { onReportClose_ = event; }
    // Has two sources: a failed start gives code 0 with the text from LaunchErrorText, and an
    // agent message gives its WParam with one fixed text.
    const TParadoxErrorEvent& OnParadoxError() const { return onParadoxError_; }
    void SetOnParadoxError(const TParadoxErrorEvent& event) { onParadoxError_ = event; }
    // Raised before the close handling, so a handler still sees the window handle if one is known.
    // An exception from it skips that handling.
    const vcl::TNotifyEvent& OnParadoxTimeout() const { return onParadoxTimeout_; }
    void SetOnParadoxTimeout(const vcl::TNotifyEvent& event) { onParadoxTimeout_ = event; }

    // Run-time state, readable for the application's diagnostics.
    Word PollCount() const { return pollCount_; }
    bool WaitingForAgent() const { return waitingForAgent_; }
    // The instance of the Paradox the last start began (WinExec's result), 0 without one.
    Word ParadoxInstance() const { return paradoxInstance_; }

protected:
    // Matters in the designer only, since the constructor hides the component at run time.
    void Paint() override;
    // Handles the agent's messages and then passes them on to the base class; WM_SYSCOMMAND alone
    // stops here.
    void Dispatch(vcl::TMessage& message) override;

private:
    // Launcher.
    bool TagParadox(ParallelWrites& writes);
    // Can run more than once for a run: the saved title stays in the profile, so a second call
    // writes the same title again.
    bool RestoreParadox();
    // Runs on a thread of its own beside the rest of the tagging. It uses no fields of the
    // component and gives up silently without a Windows directory; keep it so, as nothing here is
    // locked.
    void SetParadoxSplash();
    // Empties the splash entries of both editions; the picture file stays in the Windows
    // directory.
    void ClearParadoxSplash();
    // Path "C:\REP" and name "A.RSL" are looked up as "C:\REP\A.RSL"; with an empty path the name
    // is looked up alone.
    bool ReportExists() const;
    // Succeeds at once for the open modes. For a report it checks the file first, so a missing one
    // leaves the old link table untouched.
    bool PrepareRun();
    bool IsReportRun() const;
    // Parts that are not set leave only spaces. A quiet report run with work directory C:\W gives
    // "C:\PDOX\PDOXWIN.EXE -q   -w C:\W C:\Q\VANDREL.SDL".
    ShortString ParadoxCommandLine(const ShortString& exeName) const;
    // Only a report run falls back to the runtime edition, and only on code 2; another failure
    // code is returned as it is.
    win::HeldStart StartParadox() const;
    // Codes from 32 up are instances: 33 marks Paradox open and starts polling, while 2 clears the
    // run's state and stops polling.
    void ParadoxStarted(Word code);
    // Link table.
    bool CreateLinkTable();
    bool WriteLinkRows(const std::vector<std::vector<ShortString>>& rows);
    // A blank report name makes this return false although the other rows are still written. Each
    // row fills Property, Type and Value and gives nothing for Tag.
    bool WriteLinkTable();
    // Run monitor.
    void WMParadoxOpen(const vcl::TMessage& message);
    void WMParadoxError(const vcl::TMessage& message);
    void WMReportClose();
    // Counts towards the time-out first and checks the window after, so a time-out that has
    // cleared the handle is not followed by a second close for that window.
    void PollTick(vcl::TObject* sender);
    // Clears waitingForAgent_ before raising the event, so one start times out at most once.
    void ParadoxTimedOut();
    // With no window known it still stops the timer and restores the profile, but raises no event.
    void ParadoxClosed();
    // Needed beside ParadoxClosed, which returns before its event when the handle is 0, as it is
    // here.
    void ParadoxEnded();

    // The published defaults live beside the property declarations above and are given
    // by the constructor (ApplyPublishedDefaults); these initialisers only keep fields defined.
    Word endPage_ = 0;
    bool makeCopies_ = false;
    ShortString masterTable_;
    ShortString reportPath_;
    ShortString reportName_;
    Word numberOfCopies_ = 0;
    TOrient orientation_ = orDefault;
    Word pageIncrement_ = 0;
    TPanelOptions panelOptions_ = poClipToWidth;
    bool printBackwards_ = false;
    ShortString queryString_;
    // Differs from the published default roReturn, ordinal 4: without ApplyPublishedDefaults an
    // untouched component would send a RestartOptions row of "0".
    TRestartOptions restartOptions_ = roFromCopy;
    Word startPage_ = 0;
    Word startPageNum_ = 0;
    Longint xOffset_ = 0;
    Longint yOffset_ = 0;
    ShortString paradoxPath_;
    ShortString quillonDir_;
    TQuillonMode quillonMode_ = rmOpenFullParadox;
    bool runQuiet_ = false;
    ShortString scriptPath_;
    ShortString scriptName_;
    Word paradoxHandle_ = 0;
    bool isParadoxOpen_ = false;
    bool autoUnload_ = false;
    bool runMinimized_ = false;
    bool isLinkTable_ = false;
    TParadoxMessages paradoxMessage_ = pmClose;
    Word pollsBeforeTimeout_ = 0;
    ShortString about_;
    ShortString paradoxPrivDir_;
    ShortString paradoxWorkDir_;
    ShortString paradoxTitle_;

    vcl::TNotifyEvent onParadoxOpen_;
    vcl::TNotifyEvent onParadoxClose_;
    vcl::TNotifyEvent onReportOpen_;
    vcl::TNotifyEvent onReportChange_;
    vcl::TNotifyEvent onReportClose_;
    TParadoxErrorEvent onParadoxError_;
    vcl::TNotifyEvent onParadoxTimeout_;

    // Set to 0 by each start, and counted only while pollsBeforeTimeout_ is not 0.
    Word pollCount_ = 0;
    // Kept after the run closes, so PollTick tests it together with isParadoxOpen_.
    Word paradoxInstance_ = 0;
    // True while OnParadoxTimeout runs, so a tick arriving from an event loop inside the handler
    // cannot start a second time-out.
    bool inTimeout_ = false;
    bool waitingForAgent_ = false;

    // The destructor closes it before deleting it, after the close handling and the profile
    // restore.
    vcl::TTable* LinkTable = nullptr;    // owned by the component
    // Still null while the published defaults are applied, which is why the poll accessors test
    // it.
    TPollTimer* PollTimer = nullptr;     // owned by the component
    std::unique_ptr<vcl::TPicture> Logo; // the design-time picture
};

// Registers the unit's classes and event types for form files; call once at start.
void RegisterVandrel();

// Builds the text for a failed start of Paradox with the code WinExec returned.
ShortString LaunchErrorText(Word code);
// The path with a trailing backslash; an empty path becomes "\".
ShortString AddBackslash(const ShortString& path);

} // namespace Vandrel

// Must stand outside the namespace and name the type in full; it lets a QVariant carry the event
// type of OnParadoxError.
Q_DECLARE_METATYPE(Vandrel::TParadoxErrorEvent)
