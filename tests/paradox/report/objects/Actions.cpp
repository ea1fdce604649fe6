// ACTIONS.SDL: the report service through the host as the agent uses it: a preview, a
// command by number, the current page, the display state, attaching by title, a menu bar
// whose items carry command numbers, closing, and what a closed report is; then ends
// Paradox.

#include "tests/paradox/objects/Results.h"

namespace {

using paradox_test::FailureCode;
using paradox_test::Result;

// There is no default case, so a compiler can warn about an unhandled state; Normal leaves the
// switch and shares the final return.
const char* Shown(pal::WindowState state) {
    switch (state) {
    case pal::WindowState::Maximized:
        return "Maximized";
    case pal::WindowState::Minimized:
        return "Minimized";
    case pal::WindowState::Normal:
        break;
    }
    return "Normal";
}

// The constructor registers run, which goes through the whole sequence and posts each finding as a
// named result for the test to read.
class Actions : public pal::Instance {
public:
    explicit Actions(pal::Host& paradox) : Instance(paradox) {
        // The lambda promises a pal::Value but has no return statement, so control must not come
        // back from EndParadox. That call stays last, after every result is out.
        Method("run", {}, [this](pal::Args&) -> pal::Value {
            Run();
            paradox_test::EndParadox(host());
        });
    }

private:
    // The steps build on each other: one preview serves them all until Close, and the last checks
    // need it closed.
    void Run() {
        pal::Host& h = host();
        pal::Reports& reports = h.GetReports();
        pal::Record info = pal::NewReportPrintInfo();
        info[pal::printinfo::Name] = pal::Value("C:\\VANDREL\\TEST.RSL");
        pal::Value report;
        if (!reports.OpenPreview(report, info))
            paradox_test::Fail(h);
        reports.Action(report, 7453);
        reports.Action(report, 7453);
        Result(h, "page", std::to_string(reports.CurrentPage(report)));
        reports.Action(report, 7452);
        Result(h, "last page", std::to_string(reports.CurrentPage(report)));
        reports.SetState(report, pal::WindowState::Maximized);
        Result(h, "state", Shown(reports.State(report)));

        // Attaching fills a second value, so the comparison shows whether both stand for the same
        // report.
        pal::Value attached;
        Result(h, "attached", reports.Attach(attached, reports.Title(report)) ? "True" : "False");
        Result(h, "same window", attached == report ? "True" : "False");
        // A failed attach returns false, and the error code it left is reported instead.
        Result(h, "attach nothing",
               reports.Attach(attached, "No Such Report") ? "True"
                                                          : std::to_string(h.GetErrors().Code()));

        pal::PopUpMenu file, page;
        file.AddText("&Print...", 128, 7401);
        file.AddSeparator();
        file.AddText("&Close", 128, 0xF060);
        page.AddText("&First", 128, 7451);
        pal::MenuBar bar;
        bar.AddPopUp("&File", file);
        bar.AddPopUp("&Page", page);
        reports.SetMenu(report, bar);
        // The command goes straight to the report, with the number the First item carries; no menu
        // item is chosen.
        reports.Action(report, 7451);
        Result(h, "first page", std::to_string(reports.CurrentPage(report)));

        Result(h, "assigned", h.IsAssigned(report) ? "True" : "False");
        Result(h, "closed", reports.Close(report) ? "True" : "False");
        Result(h, "assigned after close", h.IsAssigned(report) ? "True" : "False");
        // The result is the code of the error that CurrentPage raises, not a page.
        Result(h, "page of a closed report", FailureCode(h, [&] { reports.CurrentPage(report); }));
        // The first report is closed by now, so this opens another. Action answers an unknown
        // number with false, and Fail turns that into an error whose code FailureCode can report.
        Result(h, "unknown command", FailureCode(h, [&] {
                   pal::Value other;
                   reports.OpenPreview(other, info);
                   if (!reports.Action(other, 9999))
                       h.GetErrors().Fail();
               }));
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(Actions)
