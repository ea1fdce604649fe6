/*
 * Carries out one RunRequest through the TQuillon component and turns what happened into an exit
 * code. The constructor sets the component up and binds its events; Run calls Execute and then
 * stays in the message loop, where handlers and timers write events and set flags until End stops
 * the loop. Finish then ends Paradox, reads the journal a last time and lets Outcome weigh the
 * flags. The flags are the only link between handlers and result, so a new way to fail needs its
 * flag, its place in Outcome and its text in Reason.
 */
#include "cli/ComponentRun.h"

#include "cli/Interruption.h"
#include "cli/LinkTableFile.h"
#include "cli/MachineFiles.h"
#include "cli/ParadoxEnd.h"

#include "component/ParadoxTag.h"
#include "component/Vandrel.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/DosPath.h"
#include "platform/win/Journal.h"
#include "platform/win/Machine.h"
#include "platform/win/WindowStation.h"

#include <cstdio>
#include <cstdlib>

namespace cli {
namespace {

// Where a new machine keeps Paradox and the agent.
constexpr const char* kParadoxPath = "C:\\PDOXWIN5";
constexpr const char* kAgentDir = "C:\\VANDREL";
// A Paradox that is gone is noticed within one poll; the time-out is counted in polls.
constexpr vcl::Word kPollInterval = 500;
// Whole division: 1000 / 500 is 2. An interval that does not divide 1000 would shorten the
// time-out, and one above 1000 would make this 0 and break PollsBeforeTimeout.
constexpr unsigned kPollsPerSecond = 1000 / kPollInterval;
constexpr vcl::Word kJournalInterval = 200;
constexpr vcl::Word kInterruptionInterval = 100; // how often a signal is looked for

// Only open falls through to the last line, so the runtime setting has no say in preview and
// print.
Vandrel::TQuillonMode ModeOf(const RunRequest& request) {
    switch (request.command) {
    case Command::kPreview:
        return Vandrel::rmViewSingle;
    case Command::kPrint:
        return Vandrel::rmPrintSingle;
    case Command::kOpen:
        break;
    }
    return request.runtime ? Vandrel::rmOpenRuntimeParadox : Vandrel::rmOpenFullParadox;
}

Vandrel::TOrient OrientOf(Orientation orientation) {
    switch (orientation) {
    case Orientation::kPortrait:
        return Vandrel::orPortrait;
    case Orientation::kLandscape:
        return Vandrel::orLandscape;
    case Orientation::kDefault:
        break;
    }
    return Vandrel::orDefault;
}

// The time-out comes at the first poll past PollsBeforeTimeout, whose 0 means none.
vcl::Word PollsBeforeTimeout(unsigned seconds) {
    // 80 s become 80 * 2 - 1 = 159 polls, and poll 160 comes at 80 s. One second gives 1, so a
    // real time-out never turns into the 0 that means none. The longest, 32767 s, gives 65533,
    // which still fits a 16-bit Word.
    return static_cast<vcl::Word>(seconds == 0 ? 0 : seconds * kPollsPerSecond - 1);
}

} // namespace

ComponentRun::ComponentRun(const RunRequest& request, const EventWriter& writer)
    : writer_(writer), request_(request), openOnly_(request.command == Command::kOpen) {
    // Without a journal, ReportJournal does nothing and no journal timer is made, which is why
    // that timer is tested before each use.
    if (win::Unattended())
        journal_.emplace(std::getenv("QUILLON_UNATTENDED"));
    form_ = new vcl::TForm(vcl::Application);
    quillon_ = new Vandrel::TQuillon(form_);
    quillon_->SetParent(form_);
    Configure(request);
    BindEvents();
}

// The form owns the component and the timers, so deleting it frees them too; they must not be
// deleted separately.
ComponentRun::~ComponentRun() {
    delete form_;
}

void ComponentRun::Configure(const RunRequest& request) {
    quillon_->SetQuillonMode(ModeOf(request));
    quillon_->SetParadoxPath(kParadoxPath);
    quillon_->SetQuillonDir(kAgentDir);
    quillon_->SetRunQuiet(request.quiet);
    quillon_->SetRunMinimized(request.minimized);
    quillon_->SetPollFrequency(kPollInterval);
    // An open run has no report, so the report settings below are left alone.
    if (openOnly_)
        return;
    quillon_->SetReportPath(win::DosDirectoryOf(request.report));
    quillon_->SetReportName(win::DosFileNameOf(request.report));
    quillon_->SetNumberOfCopies(static_cast<vcl::Word>(request.copies));
    quillon_->SetStartPage(static_cast<vcl::Word>(request.firstPage));
    // A last page of 0 goes through unchanged and means the end of the report.
    quillon_->SetEndPage(static_cast<vcl::Word>(request.lastPage));
    quillon_->SetOrientation(OrientOf(request.orientation));
    quillon_->SetPrintBackwards(request.backwards);
    quillon_->SetMasterTable(request.masterTable);
    quillon_->SetQueryString(request.query);
    if (!request.script.empty()) {
        quillon_->SetScriptPath(win::DosDirectoryOf(request.script));
        quillon_->SetScriptName(win::DosFileNameOf(request.script));
    }
    quillon_->SetPollsBeforeTimeout(PollsBeforeTimeout(request.timeoutSeconds));
}

void ComponentRun::BindEvents() {
    // Makes handlers that only pass an event on. The name is kept as a bare pointer, so it must be
    // a string literal or live as long as the component.
    auto report = [this](const char* name) {
        return vcl::TNotifyEvent([this, name](vcl::TObject*) { Report({name, {}}); });
    };
    quillon_->SetOnParadoxOpen(vcl::TNotifyEvent([this](vcl::TObject*) {
        // Kept here because Finish needs the window after the run, whatever the component then
        // still knows.
        desktop_ = quillon_->ParadoxHandle();
        Report({"ParadoxOpen", {}});
    }));
    quillon_->SetOnReportOpen(report("ReportOpen"));
    quillon_->SetOnReportChange(report("ReportChange"));
    quillon_->SetOnReportClose(report("ReportClose"));
    quillon_->SetOnParadoxError(Vandrel::TParadoxErrorEvent([this](
                                                                vcl::TObject*, vcl::Word code,
                                                                const vcl::ShortString& message) {
        Report({"ParadoxError", {{"code", static_cast<long>(code)}, {"message", message.str()}}});
        // While Execute runs, an error is a start that failed.
        if (executing_) {
            // The text is kept for Reason, which builds the launch failure's message from it. A
            // later error only sets its flag, and the run goes on until Paradox closes, the
            // time-out comes or a signal arrives.
            launchFailed_ = true;
            componentTexts_.push_back(message.str());
        } else {
            paradoxError_ = true;
        }
    }));
    quillon_->SetOnParadoxTimeout(vcl::TNotifyEvent([this](vcl::TObject*) {
        Report({"ParadoxTimeout", {}});
        timedOut_ = true;
        // The component only gives the run up; a Paradox left waiting would never end.
        AskParadoxToClose();
        End();
    }));
    // The usual end of a run. It sets no result of its own, so an error or time-out noted earlier
    // still decides the outcome.
    quillon_->SetOnParadoxClose(vcl::TNotifyEvent([this](vcl::TObject*) {
        Report({"ParadoxClose", {}});
        End();
    }));
    if (journal_) {
        journalTimer_ = new vcl::TTimer(form_);
        // A VCL timer starts out enabled; both timers stay off until Run has found Paradox open.
        journalTimer_->SetEnabled(false);
        journalTimer_->SetInterval(kJournalInterval);
        journalTimer_->SetOnTimer(vcl::TNotifyEvent([this](vcl::TObject*) { ReportJournal(); }));
    }
    // Made for every run, since End and Finish use it without a test.
    interruptionTimer_ = new vcl::TTimer(form_);
    interruptionTimer_->SetEnabled(false);
    interruptionTimer_->SetInterval(kInterruptionInterval);
    interruptionTimer_->SetOnTimer(
        vcl::TNotifyEvent([this](vcl::TObject*) { CheckInterruption(); }));
}

ExitCode ComponentRun::Run() {
    // A signal before the start starts nothing.
    if (Interruption() != 0)
        return Finish();
    // Tells the error handler that an error now means a failed start; it must be cleared before
    // the message loop runs.
    executing_ = true;
    quillon_->Execute();
    executing_ = false;
    instance_ = quillon_->ParadoxInstance();
    // Covers a start whose open event has not yet come; the handle may still be 0.
    if (desktop_ == 0)
        desktop_ = quillon_->ParadoxHandle();
    // A start can fail without an error event, so the component's state decides, not the flag
    // alone.
    if (!quillon_->IsParadoxOpen()) {
        launchFailed_ = true;
    } else {
        if (journalTimer_)
            journalTimer_->SetEnabled(true);
        interruptionTimer_->SetEnabled(true);
        CheckInterruption(); // one that came while Execute ran
        // The check just made, or an event during Execute, may have ended the run already; there
        // is then nothing left to wait for.
        if (!ended_)
            vcl::Application->Run();
    }
    return Finish();
}

// Nothing of the run stays behind: its Paradox is gone before the outcome is told, so its
// last journal lines and link-table rows are in.
ExitCode ComponentRun::Finish() {
    interruptionTimer_->SetEnabled(false);
    if (journalTimer_)
        journalTimer_->SetEnabled(false);
    // Must come before the last journal read and before Outcome: a "Printed" line that arrives as
    // Paradox ends still counts.
    EndParadox(instance_, desktop_);
    ReportJournal();
    const ExitCode code = Outcome();
    if (code == ExitCode::kInterrupted) {
        // CheckInterruption has written its own line if it saw the signal; this one is for a
        // signal it did not handle, such as one before the start.
        if (!interrupted_)
            std::fprintf(stderr, "quillon: interrupted\n");
        return code;
    }
    if (code == ExitCode::kClosed)
        return code;
    RunFailure failure{code, Reason(code), {}, hostErrors_};
    // Agent errors are asked for only when a report run got as far as a Paradox instance.
    if (!openOnly_ && instance_ != 0)
        failure.agentErrors = AgentErrors();
    writer_.Write(failure.AsEvent());
    std::fprintf(stderr, "quillon: %s\n", failure.Text().c_str());
    return code;
}

void ComponentRun::Report(const Event& event) {
    // What was journalled before a message came goes before its event. The agent reports
    // Paradox open before it does anything that journals, so a loop that lags behind must
    // not put what came later before that first event.
    if (event.name != "ParadoxOpen")
        ReportJournal();
    writer_.Write(event);
}

// Learn sees each event before it is written, so the flags are never behind the output.
void ComponentRun::ReportJournal() {
    if (!journal_)
        return;
    for (const Event& event : journal_->NewEvents()) {
        Learn(event);
        writer_.Write(event);
    }
}

void ComponentRun::Learn(const Event& event) {
    // A missing field gives an empty text. The field must hold a string: std::get throws on a
    // number.
    auto field = [&event](const char* name) {
        for (const auto& [key, value] : event.fields)
            if (key == name)
                return std::get<std::string>(value);
        return std::string();
    };
    if (event.name == "Printed")
        printed_ = true;
    else if (event.name == "PrintFailed")
        hostErrors_.push_back(field("error"));
    else if (event.name == "Box" && field("program") == win::ProgramFileName())
        componentTexts_.push_back(field("text"));
    else if (event.name == "Box" && field("type") == "error")
        hostErrors_.push_back(field("text"));
}

// Called by the timer and once by Run. The flag makes it act a single time, though the signal
// stays set.
void ComponentRun::CheckInterruption() {
    if (Interruption() == 0 || interrupted_)
        return;
    interrupted_ = true;
    std::fprintf(stderr, "quillon: interrupted; closing Paradox\n");
    AskParadoxToClose(); // ends the run at once, title given back
    End();
}

void ComponentRun::AskParadoxToClose() {
    // Before the agent reports, the component knows no window of Paradox: the desktop is
    // found by the title the component tagged it with.
    if (quillon_->ParadoxHandle() == 0) {
        if (const win::HWND desktop =
                win::FindWindow(Vandrel::kParadoxDesktopClass, Vandrel::kParadoxTagTitle)) {
            desktop_ = desktop;
            // Posted, not sent, so a Paradox that is busy cannot hold this program up.
            win::PostMessage(desktop, win::WM_CLOSE, 0, 0);
        }
    }
    quillon_->CloseParadoxWindow();
}

// May run twice, when closing Paradox raises its close event as well; the second call finds
// everything already set. Run reads ended_ in case the loop has not started yet.
void ComponentRun::End() {
    ended_ = true;
    interruptionTimer_->SetEnabled(false);
    if (journalTimer_)
        journalTimer_->SetEnabled(false);
    vcl::Application->Terminate();
}

// The order is the rule: the first match wins. A run that times out and then sees Paradox close is
// a time-out, and a print run stopped by a signal is interrupted, not one that printed nothing.
ExitCode ComponentRun::Outcome() const {
    if (interrupted_ || Interruption() != 0)
        return ExitCode::kInterrupted;
    if (launchFailed_)
        return ExitCode::kLaunchFailure;
    if (timedOut_)
        return ExitCode::kTimeout;
    if (paradoxError_)
        return ExitCode::kParadoxError;
    if (request_.command == Command::kPrint && !printed_)
        return ExitCode::kNothingPrinted;
    return ExitCode::kClosed;
}

std::string ComponentRun::Reason(ExitCode code) const {
    switch (code) {
    case ExitCode::kLaunchFailure: {
        // With no text from the component and PDOXWIN.EXE missing, an open run reads "no run
        // started (C:\PDOXWIN5\PDOXWIN.EXE does not exist)".
        std::string reason = Sentences(componentTexts_);
        if (reason.empty())
            reason = "no run started";
        const std::string path = LookedFor();
        return path.empty() ? reason : reason + " (" + path + ")";
    }
    case ExitCode::kTimeout:
        return "the agent did not report Paradox open within " +
               std::to_string(request_.timeoutSeconds) + " seconds";
    case ExitCode::kParadoxError:
        return "Paradox reported an error";
    case ExitCode::kNothingPrinted:
        return "nothing was printed: Paradox ended without printing the report";
    // Closed and interrupted runs have no reason; Finish returns before asking for one.
    default:
        return {};
    }
}

// The path a refused start was looking for.
std::string ComponentRun::LookedFor() const {
    // Checked from the nearest cause outwards: the report, then the programs, then the link table.
    // The first hit is the one told.
    if (!openOnly_ && !win::FileExists(request_.report))
        return request_.report + " does not exist";
    std::vector<std::string> missing;
    const bool runtimeOnly = openOnly_ && request_.runtime;
    const bool fullOnly = openOnly_ && !request_.runtime;
    for (const char* edition : {"PDOXWIN.EXE", "PDXRWIN.EXE"}) {
        const std::string program = std::string(kParadoxPath) + "\\" + edition;
        // Open looks for the one edition it was asked for; preview and print look for both, so
        // only they can reach the "neither" message.
        const bool tried = std::string(edition) == "PDOXWIN.EXE" ? !runtimeOnly : !fullOnly;
        if (tried && !win::FileExists(program))
            missing.push_back(program);
    }
    if (missing.size() == 1)
        return missing.front() + " does not exist";
    if (missing.size() == 2)
        return "neither " + missing.front() + " nor " + missing.back() + " exists";
    if (!openOnly_ && !LinkTableFree())
        return "the link table " + LinkTablePath().string() + " is held by another program";
    // Empty means nothing was found amiss, and Reason then adds no brackets.
    return {};
}

} // namespace cli
