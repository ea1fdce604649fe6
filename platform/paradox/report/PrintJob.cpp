/*
 * Draws a report onto a print target, sheet by sheet, and keeps the output only when the whole job
 * has succeeded. PrintDocument prints a document that is already open; PrintReport opens its own
 * and may do so again when the table changes. Both go through Render, which plans the sheets,
 * opens the target and draws, and both leave Commit to themselves as the last step that can turn
 * the job down. A JobRecord lives outside the try block of each, gathers details on the way and
 * writes the journal line as it is destroyed.
 */
#include "platform/paradox/report/PrintJob.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/PrintTarget.h"
#include "platform/paradox/report/ProgressWindow.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/paradox/report/SheetPlan.h"
#include "platform/win/Journal.h"

#include <QPainter>

#include <memory>

namespace paradox::report {
namespace {

// Counts every start, the first included: a change seen on attempts 1 and 2 starts over, and one
// on attempt 3 fails the job.
constexpr int kRestartAttempts = 3;

[[noreturn]] void Fail(std::int16_t code, const std::string& text) {
    throw ReportFailure(code, text);
}

// One job's journal line, written when the job ends however it ends.
class JobRecord {
public:
    JobRecord(std::string report, const PrintRequest& request) {
        line_.report = std::move(report);
        line_.copies = request.copies;
    }
    // An empty result means neither Printed nor Failed was reached, as when an exception other
    // than ReportFailure passes through; the line then still says "failed".
    ~JobRecord() {
        if (line_.result.empty())
            line_.result = "failed";
        win::JournalPrintJob(line_);
    }
    void PrintsOn(const PrinterDevice& printer) { line_.printer = printer.name; }
    // The plan counts pages from 0 and the journal from 1, so pages 0 to 4 are written as "1-5". A
    // restarted job calls this again and overwrites the earlier attempt's figures.
    void Planned(const ReportDocument& document, const SheetPlan& plan) {
        line_.report = document.DosName();
        line_.pages = static_cast<int>(plan.sheets.size());
        line_.range = std::to_string(plan.firstPage + 1) + "-" + std::to_string(plan.lastPage + 1);
        line_.collated = plan.collated;
        line_.orientation =
            document.GetOrientation() == Orientation::Landscape ? "landscape" : "portrait";
    }
    void Printed(std::string file) {
        line_.result = "printed";
        line_.file = std::move(file);
    }
    void Failed(const ReportFailure& failure) {
        line_.result = failure.Code() == pal::hostcode::PrintCancelled ? "cancelled" : "failed";
        line_.error = failure.what();
    }

private:
    win::journal::PrintJobLine line_;
};

// Draws the sheets of the plan onto the target's device.
void DrawSheets(ReportDocument& document, const SheetPlan& plan, const PrintRequest& request,
                PrintTarget& target, const PrinterDevice& printer) {
    QPagedPaintDevice& device = target.Device();
    QPainter painter;
    if (!painter.begin(&device))
        target.Refused("The printer " + printer.name + " cannot print.");
    std::unique_ptr<ProgressWindow> progress;
    if (plan.sheets.size() > kQuietSheets)
        progress = std::make_unique<ProgressWindow>(document.Title(), plan.sheets.size());
    // Report measures are twips, 1440 to the inch: at 300 dots per inch the scale is about 0.208,
    // and 1440 twips become 300 dots.
    const double scaleX = device.logicalDpiX() / 1440.0;
    const double scaleY = device.logicalDpiY() / 1440.0;
    const Paper paper = document.GetPaper();
    for (std::size_t i = 0; i < plan.sheets.size(); ++i) {
        // Asked before each sheet, so a cancel takes effect between sheets and never halfway
        // through one.
        if (progress && !progress->Printing(i + 1)) {
            painter.end();
            Fail(pal::hostcode::PrintCancelled,
                 "Printing " + document.DosName() + " was cancelled.");
        }
        // The device starts out on its first page; asking for a new one before sheet 0 would leave
        // a blank page in front.
        if (i > 0 && !device.newPage())
            target.Refused("The printer " + printer.name + " cannot start a new page.");
        const Sheet& sheet = plan.sheets[i];
        // Saved and restored around each sheet, or the scale and shift of one sheet would add to
        // those of the next.
        painter.save();
        painter.scale(scaleX, scaleY);
        // Panel n is brought into view by moving the page left by n paper widths: on paper 12240
        // twips wide, panel 1 shifts by -12240. The shift follows the scale, so it is given in
        // twips.
        painter.translate(request.xOffset - sheet.panel * paper.width, request.yOffset);
        document.Render(painter, sheet.page);
        painter.restore();
    }
    // Ending the painter completes the output, so it has to happen before the caller commits the
    // target.
    if (!painter.end())
        target.Refused("The printer " + printer.name + " failed to print.");
}

// Returns the target drawn but not committed, so the caller can still drop it. The plan is
// recorded before the target is opened, so a printer that refuses the job still leaves the page
// range in the journal.
std::unique_ptr<PrintTarget> Render(ReportDocument& document, const PrintRequest& request,
                                    const PrinterDevice& printer, JobRecord& record) {
    const SheetPlan plan = PlanSheets(request, document.Pages().Count(),
                                      PanelsAcross(document.PageWidth(), document.GetPaper().width),
                                      printer.MakesCopies());
    record.Planned(document, plan);
    auto target = OpenPrintTarget(
        printer, {document.BaseName(), document.Title(), document.GetPaper(), plan.printerCopies});
    DrawSheets(document, plan, request, *target, printer);
    return target;
}

PrinterDevice DefaultPrinterOrFail() {
    if (auto printer = DefaultPrinter())
        return *printer;
    Fail(pal::hostcode::PrintFailed,
         "No printer is installed: WIN.INI names none in [windows] device=.");
}

} // namespace

void PrintDocument(ReportDocument& document, const PrintRequest& request,
                   const std::optional<PrinterDevice>& chosen) {
    JobRecord record(document.DosName(), request);
    try {
        // Looked up inside the try block so that a missing printer is journalled as a failed job
        // too.
        const PrinterDevice printer = chosen ? *chosen : DefaultPrinterOrFail();
        record.PrintsOn(printer);
        auto target = Render(document, request, printer, record);
        target->Commit();
        record.Printed(target->File());
    } catch (const ReportFailure& failure) {
        record.Failed(failure);
        throw;
    }
}

void PrintReport(const ReportRequest& report, const PrintRequest& request) {
    JobRecord record(report.name, request);
    try {
        const PrinterDevice printer = DefaultPrinterOrFail();
        record.PrintsOn(printer);
        for (int attempt = 1;; ++attempt) {
            // Each attempt opens the document anew, since drawing the old one again would repeat
            // the data read before the change.
            ReportDocument document(report, report.restart == pal::RestartOption::Lock);
            auto target = Render(document, request, printer, record);
            const bool watched = report.restart == pal::RestartOption::Restart ||
                                 report.restart == pal::RestartOption::Return;
            // Asked after the last sheet and before Commit, so a change made while drawing still
            // stops the output from being kept.
            if (watched && document.TableChanged()) {
                if (report.restart == pal::RestartOption::Return)
                    Fail(pal::hostcode::PrintFailed, "The table " + document.TableName() +
                                                         " changed while the report printed.");
                if (attempt == kRestartAttempts)
                    Fail(pal::hostcode::PrintFailed, "The table " + document.TableName() +
                                                         " kept changing while the "
                                                         "report printed; it was started " +
                                                         std::to_string(attempt) + " times.");
                continue; // the target goes, and with it what was drawn
            }
            target->Commit();
            record.Printed(target->File());
            return;
        }
    } catch (const ReportFailure& failure) {
        record.Failed(failure);
        throw;
    }
}

} // namespace paradox::report
