#pragma once
// Lays a report out in pages, lazily: a page is laid out the first time it is asked for,
// and kept, so the first page of a long report is there at once and a page shown twice is
// laid out once. Asking for the page count lays out the rest.
//
// A page: the report header (first page only), the page header, then the flowing bands
// (group headers and footers, records, the report footer) while they fit above the page
// footer, which sits at the bottom margin. A group header moves to the next page with the
// record after it; a band that does not fit starts the next page.

#include "platform/paradox/report/Decimal.h"
#include "platform/paradox/report/ReportDesign.h"
#include "platform/paradox/report/ReportTable.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace paradox::report {

// The paper as the report prints on it, turned to its orientation; twips.
struct Paper {
    std::int32_t width = 0, height = 0;
};

// Paper of the design, turned to the orientation.
Paper PaperOf(const ReportDesign& design, Orientation orientation);

// DesignError naming the line of the margins or of a band that does not fit on the paper.
void CheckFits(const ReportDesign& design, Paper paper);

// The width of a report page: the paper's, or more when objects reach past the right
// margin (such pages print in panels, see SheetPlan).
std::int32_t ReportPageWidth(const ReportDesign& design, std::int32_t paperWidth);

// Counts and sums over the rows of a group or of the whole report.
struct Totals {
    std::size_t count = 0;
    std::vector<Decimal> sums; // by column; numeric fields only, added up exactly
};

struct PlacedBand {
    BandKind kind = BandKind::Record;
    std::int32_t top = 0;                 // from the paper's top edge
    std::shared_ptr<const Row> row;       // record, group header (first row), group footer (last)
    std::shared_ptr<const Totals> totals; // group and report footers
};

struct LaidOutPage {
    std::vector<PlacedBand> bands;
};

class Pagination {
public:
    // The design must be bound to the table the rows come from (BindDesign) and fit the
    // paper (CheckFits).
    Pagination(std::shared_ptr<const ReportDesign> design, std::unique_ptr<RowSource> rows,
               Paper paper);
    ~Pagination();

    // Lays out pages up to `index` (0-based); false when the report has fewer pages.
    bool Reach(std::size_t index);
    // A page already reached.
    const LaidOutPage& Page(std::size_t index) const { return pages_.at(index); }
    // Every page laid out: how many there are (at least 1).
    std::size_t Count();
    std::size_t CountSoFar() const { return pages_.size(); }
    bool Complete() const { return complete_; }

private:
    void LayOutNextPage();
    class Flow;
    std::shared_ptr<const ReportDesign> design_;
    Paper paper_;
    std::unique_ptr<Flow> flow_;
    std::deque<LaidOutPage> pages_; // a deque: pages handed out stay where they are
    bool complete_ = false;
};

} // namespace paradox::report
