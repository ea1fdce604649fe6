#pragma once
// Lays a report out in pages without keeping them: one pass over the rows finds where
// each page starts (a few numbers a page: the row before it, the bands of that row already
// placed, the running totals), and a page is laid out again from its start, its rows read
// again, whenever it is drawn. Memory stays at what a few pages need plus that index,
// however long the report. The pass runs only as far as it is asked (the first page of a
// long report is there at once) and can be run on in slices (the preview counts while it
// shows).
//
// A page: the report header (first page only), the page header, then the flowing bands
// (group headers and footers, records, the report footer) while they fit above the page
// footer, which sits at the bottom margin. A group header moves to the next page with the
// record after it; a band that does not fit starts the next page. A record band that a
// memo grows taller than the room left on the page and than a whole page starts where it
// is and goes on over the next pages, broken between the memo's lines.

#include "platform/paradox/report/Decimal.h"
#include "platform/paradox/report/ReportDesign.h"
#include "platform/paradox/report/ReportTable.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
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
    // The part of the band on this page: from `offset` below the band's top, `height` high
    // (all of it but for a band broken over pages, whose parts are `broken`).
    std::int32_t offset = 0, height = 0;
    bool broken = false;
};

// How tall a band is for its row: its design's height, or more where a memo grows it.
struct BandSize {
    std::int32_t height = 0;
    // A band grown by a memo breaks over pages only between the memo's lines: lineHeight
    // apart from linesFrom (below the band's top) on. 0: it does not break.
    std::int32_t linesFrom = 0, lineHeight = 0;
};

struct LaidOutPage {
    std::vector<PlacedBand> bands;
};

// Where a page starts in the flow of bands: what the layout needs to go on from there.
struct PageStart {
    std::optional<std::size_t> last; // the ordinal of the row read before the page's first
    std::size_t placed = 0;          // bands from that row on placed on earlier pages
    Totals group, report;            // the running totals before them
    std::int32_t done = 0;           // of the page's first band, the part on earlier pages
};

class Pagination {
public:
    // Gives a new reader of the rows, from the first; each call gives the same rows (a copy,
    // a locked table) unless the table is read live.
    using RowReader = std::function<std::unique_ptr<RowSource>()>;
    // The size of a record band for its row; nothing: the design's height.
    using RecordSize = std::function<BandSize(const Row&)>;

    // The design must be bound to the table the rows come from (BindDesign) and fit the
    // paper (CheckFits).
    Pagination(std::shared_ptr<const ReportDesign> design, RowReader rows, Paper paper,
               RecordSize recordSize = {});
    ~Pagination();

    // Counts pages up to `index` (0-based); false when the report has fewer pages.
    bool Reach(std::size_t index);
    // Counts on for about `budget`; true once every page is counted.
    bool CountFor(std::chrono::milliseconds budget);
    // Every page counted: how many there are (at least 1).
    std::size_t Count();
    std::size_t CountSoFar() const { return starts_.size(); }
    bool Complete() const { return complete_; }

    // A page already reached, laid out (again, unless it is one of the few kept) from its
    // rows as they are read now.
    LaidOutPage Page(std::size_t index);

private:
    class Flow;
    std::unique_ptr<Flow> NewFlow() const;
    LaidOutPage LayOut(Flow& flow, bool firstPage) const;
    void CountNextPage();
    void Keep(std::size_t index, const LaidOutPage& page, bool shown);

    std::shared_ptr<const ReportDesign> design_;
    RowReader rows_;
    Paper paper_;
    RecordSize recordSize_;
    std::vector<std::size_t> summed_;
    std::vector<PageStart> starts_; // of every page counted
    bool complete_ = false;
    std::unique_ptr<Flow> counter_; // at the start of the page to count next
    PageStart next_;                // that start, for a counter made anew
    std::unique_ptr<Flow> drawer_;  // at the start of page drawerAt_
    std::size_t drawerAt_ = 0;
    std::deque<std::pair<std::size_t, LaidOutPage>> kept_; // the pages shown last, first first
};

} // namespace paradox::report
