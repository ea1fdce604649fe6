// The library's report half: the preview and the print of the report the link table
// names, the report window it keeps track of, the optional script, the end of Paradox and
// the placing of the agent's toolbar.

#include "agent/library/AgentLibrary.h"

#include "agent/AgentProtocol.h"
#include "agent/library/PreviewMenu.h"
#include "platform/paradox/api/ErrorCodes.h"

namespace agent {

namespace {

constexpr auto ByValue = pal::Pass::ByValue;
constexpr auto ByReference = pal::Pass::ByReference;

// A print-info argument must be a record: what Paradox's typed parameter would refuse.
pal::Record& PrintInfoArgument(pal::Host& host, pal::Value& argument) {
    // The result refers to the record held by the argument, not to a copy, so what
    // GetReportPrintInfo fills in reaches the caller's variable.
    pal::Record* record = argument.IfRecord();
    if (!record) {
        // The error is pushed first because Abandon is given no message of its own. This runs in
        // the registered lambda, before the operation's Guarded, so the failure goes to the caller
        // of the library method.
        host.GetErrors().Push(pal::hostcode::BadArguments, "A ReportPrintInfo record is needed.");
        Abandon(host);
    }
    return *record;
}

} // namespace

void AgentLibrary::RegisterReportOperations() {
    pal::Host& h = host();
    Method("GetReportPrintInfo", {ByReference}, [this, &h](pal::Args& a) {
        return pal::Value(GetReportPrintInfo(PrintInfoArgument(h, a[0])));
    });
    Method("PrintReport", {ByReference}, [this, &h](pal::Args& a) {
        return pal::Value(PrintReport(PrintInfoArgument(h, a[0])));
    });
    Method("LoadReport", {ByReference, ByReference}, [this, &h](pal::Args& a) {
        return pal::Value(LoadReport(PrintInfoArgument(h, a[0]), a[1]));
    });
    Method("SetReportMenu", {}, [this](pal::Args&) {
        SetReportMenu();
        return pal::Value();
    });
    Method("GetCurrentReport", {ByReference},
           [this](pal::Args& a) { return pal::Value(GetCurrentReport(a[0])); });
    Method("SetCurrentReport", {ByReference},
           [this](pal::Args& a) { return pal::Value(SetCurrentReport(a[0])); });
    Method("CloseReport", {ByReference},
           [this](pal::Args& a) { return pal::Value(CloseReport(a[0])); });
    Method("PlayScript", {}, [this](pal::Args&) { return pal::Value(PlayScript()); });
    Method("CloseParadox", {}, [this](pal::Args&) {
        CloseParadox();
        return pal::Value();
    });
    Method("TBSetPosition", {ByValue, ByValue, ByValue, ByValue, ByValue},
           [this, &h](pal::Args& a) {
               TBSetPosition(h.String(a[0]), h.LongInt(a[1]), h.LongInt(a[2]), h.LongInt(a[3]),
                             h.LongInt(a[4]));
               return pal::Value();
           });
}

// The link table is not read here: info must already hold the report's settings, as
// GetReportPrintInfo fills them. Guarded serves only to turn a failure into a false result, and
// its cursor is left alone.
bool AgentLibrary::PrintReport(pal::Record& info) {
    return Guarded([&](LinkCursor&) {
        if (!host().GetReports().Print(currentReport_, info))
            FailWith(host(), 107, "There has been an error printing the report from Quillon.");
    });
}

// The order matters: the preview must be open in currentReport_ before the menu can be set on it
// or the caller's variable attached to it. A menu that the host refuses makes the whole call false
// although the preview is already open.
bool AgentLibrary::LoadReport(pal::Record& info, pal::Value& report) {
    return Guarded([&](LinkCursor&) {
        if (!host().GetReports().OpenPreview(currentReport_, info))
            FailWith(host(), 101, "There has been an error opening the report from Quillon.");
        // The component may hear of the report before its menu is in place.
        SendQuillonMessage(offset::ReportOpen, 0, 0);
        SetReportMenu();
        // The result is dropped, so LoadReport still returns true when only this last attachment
        // fails; the caller's variable is then not attached to the report.
        GetCurrentReport(report); // reports its own failure
    });
}

// No failure handler of its own: a host failure while the menu is built goes to the
// caller's.
void AgentLibrary::SetReportMenu() {
    if (!host().IsAssigned(currentReport_)) {
        // This case is reported and the method returns normally, so a caller such as LoadReport
        // carries on. Only a refusal by the host, below, abandons the caller's operation.
        WriteError(112, "There is no assigned current report.");
        return;
    }
    if (!host().GetReports().SetMenu(currentReport_, PreviewMenu()))
        Abandon(host());
}

bool AgentLibrary::GetCurrentReport(pal::Value& report) {
    return Guarded([&](LinkCursor&) {
        pal::Reports& reports = host().GetReports();
        if (!host().IsAssigned(currentReport_))
            FailWith(host(), 112, "Cannot attach to report.  There is no report currently open.");
        // The caller's variable is tied to the open report by its window title, so both variables
        // then stand for the same window. The assignment test comes first because the title is
        // read from currentReport_.
        if (!reports.Attach(report, reports.Title(currentReport_)))
            FailWith(host(), 111,
                     "There has been an error attaching the passed report variable to the open "
                     "report.");
    });
}

// The mirror of GetCurrentReport: here the passed variable supplies the title and currentReport_
// is attached. An unassigned argument fails before Attach, so the current report is not touched.
bool AgentLibrary::SetCurrentReport(pal::Value& report) {
    return Guarded([&](LinkCursor&) {
        pal::Reports& reports = host().GetReports();
        if (!host().IsAssigned(report))
            FailWith(host(), 112, "Cannot attach to report.  The passed report is not assigned.");
        if (!reports.Attach(currentReport_, reports.Title(report)))
            FailWith(host(), 111,
                     "There has been an error attaching the current report variable to the "
                     "passed report.");
    });
}

bool AgentLibrary::CloseReport(pal::Value& report) {
    return Guarded([&](LinkCursor&) {
        if (!host().IsAssigned(report))
            FailWith(host(), 112, "The passed report variable is unassigned.");
        if (!host().GetReports().Close(report))
            FailWith(host(), 119, "There has been an error closing the specified report.");
        // The host gets a turn after the close and before the component is told. The message goes
        // out only when Close succeeded, since FailWith leaves the body.
        host().Yield();
        SendQuillonMessage(offset::ReportClose, 0, 0);
    });
}

bool AgentLibrary::PlayScript() {
    // Cleared before the table is read, so that a run without a script does not keep the path of
    // an earlier one, which GetReportPrintInfo may also have set.
    scriptFile_ = "";
    return Guarded([&](LinkCursor& cursor) {
        OpenLinkTable(cursor, 105, NoLinkTable);
        const auto scriptName = LookUp(cursor, "ScriptName");
        // Leaving the body early is not a failure: Guarded ends normally and PlayScript returns
        // true with scriptFile_ empty.
        if (!scriptName)
            return; // no script to play
        scriptFile_ = JoinPath(cursor, "ScriptPath", *scriptName);
        host().GetObjects().PlayScript(*scriptFile_);
    });
}

void AgentLibrary::CloseParadox() {
    // The message must go first, since nothing can be sent once Paradox has ended. No answer is
    // waited for; the half second below is all the time the component is given.
    SendQuillonMessage(offset::ParadoxClose, 0, 0);
    host().Sleep(500); // the component handles the message while Paradox is still there
    host().ExitParadox();
}

void AgentLibrary::TBSetPosition(const std::string& title, std::int32_t left, std::int32_t top,
                                 std::int32_t width, std::int32_t height) {
    pal::Forms& forms = host().GetForms();
    // Handles failures itself instead of using Guarded, as it needs no link table cursor and has
    // no result to return. A host failure is written out as an error and goes no further, so a
    // toolbar that cannot be placed does not stop the caller.
    try {
        pal::Value form;
        if (forms.Attach(form, title)) {
            // The last two numbers are a size, not the far corner: 10, 20, 300, 40 places the form
            // at 10, 20 with a width of 300 and a height of 40.
            forms.SetPosition(form, pal::Rect{left, top, width, height});
            host().Yield();
        } else {
            // Left on the error stack for whoever looks; not reported.
            host().GetErrors().Push(ErrorBase + 103,
                                    "There has been an error attaching to the form " + title);
        }
    } catch (const pal::Failure&) {
        WriteError(ReportedCode(host()), host().GetErrors().Message());
    }
}

} // namespace agent
