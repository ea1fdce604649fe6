/*
 * Turns a report request into pages that can be drawn. The constructor finds the design, opens its
 * table, binds one to the other, chooses where rows come from and lays the report out; each step
 * uses what the ones before it made. Pagination then pulls rows through Rows and measures them
 * with the renderer, and Render draws a page once Pagination has reached it. Turning the paper
 * repeats only the layout, with the same design, filter and row source.
 */
#include "platform/paradox/report/ReportDocument.h"

#include "platform/bde/DatabaseError.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/BindDesign.h"
#include "platform/paradox/report/QuickReport.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/paradox/report/RslReader.h"
#include "platform/paradox/report/ValueText.h"
#include "platform/win/DosPath.h"
#include "platform/win/FileReads.h"
#include "platform/win/Machine.h"

#include <QPainter>

namespace paradox::report {
namespace {

// One MiB (1048576 bytes); a larger file is refused before any of it is read.
constexpr std::uintmax_t kLargestDesign = 1 << 20;

// The message quotes the path as it was given, since there is no resolved form to show.
std::string ResolvedDos(const std::optional<win::DosPath>& resolved, std::string_view path) {
    if (!resolved)
        throw ReportFailure(pal::hostcode::ReportNotFound,
                            "\"" + std::string(path) + "\" is no valid DOS path.");
    return resolved->ToString();
}

std::string ReadDesignText(const std::string& dosName) {
    const auto host = win::ToHostPath(dosName);
    std::error_code error;
    if (!host || !std::filesystem::is_regular_file(*host, error))
        throw ReportFailure(pal::hostcode::ReportNotFound,
                            "The report " + dosName + " does not exist.");
    // When the size cannot be had, file_size returns the largest uintmax_t, so that case is
    // refused here too.
    if (std::filesystem::file_size(*host, error) > kLargestDesign)
        throw ReportFailure(pal::hostcode::ReportDesign,
                            "The report " + dosName + " is too large to be a report design.");
    std::string text;
    if (win::ReadWholeFile(*host, text) != 0)
        throw ReportFailure(pal::hostcode::ReportDesign,
                            "The report " + dosName + " cannot be read.");
    return text;
}

[[noreturn]] void FailOnDesign(const std::string& dosName, const DesignError& error) {
    const std::string where = error.Line() > 0 ? " line " + std::to_string(error.Line()) : "";
    throw ReportFailure(pal::hostcode::ReportDesign, dosName + where + ": " + error.what());
}

} // namespace

ReportDocument::ReportDocument(const ReportRequest& request, bool holdTable)
    : request_(request), moment_(std::time(nullptr)) {
    // The extension is settled first, because it decides below whether the name is taken as a
    // table or as a design.
    const std::string name = win::WithDefaultExtension(request.name, ".RSL");
    dosName_ = ResolvedDos(win::ResolveFromCurrentDirectory(name), name);
    ReportDesign design;
    if (NamesTable(dosName_)) {
        design = QuickReportOf(dosName_); // a table named instead of a design
    } else {
        const std::string text = ReadDesignText(dosName_);
        try {
            design = ReadRsl(text);
        } catch (const DesignError& error) {
            FailOnDesign(dosName_, error);
        }
    }
    const std::string fileName = win::DosFileNameOf(dosName_);
    title_ = design.title.empty() ? fileName : design.title;
    // Cut at the first dot: "TEST.RSL" gives "TEST". A name without a dot stays whole.
    baseName_ = fileName.substr(0, fileName.find('.'));

    // Relative table names lie beside the report, the master table's as the design's.
    const std::string tableName = request.masterTable.empty() ? design.table : request.masterTable;
    table_ = std::make_unique<ReportTable>(
        ResolvedDos(win::ResolveDosPath(tableName, win::DosDirectoryOf(dosName_)), tableName));
    // The lock is taken before binding and layout, so the table is already held when rows are
    // read.
    if (holdTable) {
        try {
            hold_.emplace(table_->HostPath(), table_->DosName());
        } catch (const bde::DatabaseError& error) {
            FailOnTable(error);
        }
    }
    // Binding writes column numbers into the design, so it has to come before the design becomes
    // const and shared below.
    try {
        BindDesign(design, table_->Fields(), table_->DosName());
    } catch (const DesignError& error) {
        FailOnDesign(dosName_, error);
    }
    design_ = std::make_shared<const ReportDesign>(std::move(design));
    filter_ = RowFilter::Parse(request.query, table_->Fields());
    // A table held still needs no copy; one read live is read as it is.
    if (!holdTable && request.restart != pal::RestartOption::NoLock)
        snapshot_ = std::make_unique<TableSnapshot>(*table_);
    // Must exist before LayOut, whose pagination measures each record through it.
    renderer_ = std::make_unique<PageRenderer>(design_, table_->Fields());
    // An orientation in the request wins over the design's.
    orientation_ = request.orientation.value_or(design_->orientation);
    LayOut();
}

ReportDocument::~ReportDocument() = default;

// Each call opens a fresh source, so rows can be read again from the start. The filter is wrapped
// around it only when it could drop a row.
std::unique_ptr<RowSource> ReportDocument::Rows() const {
    std::unique_ptr<RowSource> rows = snapshot_ ? snapshot_->ReadRows() : table_->ReadLive();
    if (filter_.KeepsAll())
        return rows;
    return std::make_unique<FilteredRows>(std::move(rows), filter_);
}

void ReportDocument::LayOut() {
    const Paper paper = PaperOf(*design_, orientation_);
    // The check runs before any member is replaced, so a design that does not fit this paper
    // leaves the earlier layout in place.
    try {
        CheckFits(*design_, paper);
    } catch (const DesignError& error) {
        FailOnDesign(dosName_, error);
    }
    paper_ = paper;
    pageWidth_ = ReportPageWidth(*design_, paper.width);
    // Both callbacks hold `this`, so the pagination depends on the document staying at its
    // address. Pages counted for an earlier orientation go with the old object.
    pagination_ = std::make_unique<Pagination>(
        design_, [this] { return Rows(); }, paper,
        [this](const Row& row) { return renderer_->RecordSize(row); });
}

void ReportDocument::SetOrientation(Orientation orientation) {
    if (orientation == orientation_)
        return;
    // LayOut reads orientation_, so it is set first and put back if the layout throws; the caller
    // still gets the exception.
    const Orientation before = orientation_;
    orientation_ = orientation;
    try {
        LayOut();
    } catch (...) {
        orientation_ = before;
        throw;
    }
}

void ReportDocument::Render(QPainter& painter, std::size_t page) {
    // A page past the report's end draws nothing.
    if (pagination_->Reach(page))
        renderer_->Render(painter, pagination_->Page(page), Shown(page));
}

PageShown ReportDocument::Shown(std::size_t index) {
    PageShown shown;
    // With an offset of 4, index 0 shows as page 5; the count below is shifted by the same offset.
    shown.number = static_cast<std::int64_t>(index) + 1 + request_.numberOffset;
    // Worked out when called, not now, so it gives a number as soon as counting is complete. It
    // must not be called after the document is gone.
    shown.count = [this]() -> std::optional<std::int64_t> {
        if (!pagination_->Complete())
            return std::nullopt;
        return static_cast<std::int64_t>(pagination_->Count()) + request_.numberOffset;
    };
    // The moment the document was made, so all its pages carry the same date and time however late
    // they are drawn.
    shown.date = DateText(moment_);
    shown.time = TimeText(moment_);
    return shown;
}

bool ReportDocument::TableChanged() {
    return snapshot_ && snapshot_->TableChanged();
}

} // namespace paradox::report
