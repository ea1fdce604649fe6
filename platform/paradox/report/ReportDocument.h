#pragma once
// One report made ready: its design read and bound to its table, its rows (read from a
// copy of the table's files, from the table held still, or live), laid out for one
// orientation, and drawn by one renderer. The preview window and
// print jobs each hold one; a job can outlive the window it was started from.

#include "platform/bde/TableReadLock.h"
#include "platform/paradox/report/PageRenderer.h"
#include "platform/paradox/report/Pagination.h"
#include "platform/paradox/report/PrintInfo.h"
#include "platform/paradox/report/ReportTable.h"
#include "platform/paradox/report/RowFilter.h"
#include "platform/paradox/report/TableSnapshot.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace paradox::report {

class ReportDocument {
public:
    // Reads the design and its table as the request asks. holdTable: keep the table's
    // read lock until the document goes (RestartOptions Lock). ReportFailure on any fault:
    // ReportNotFound, ReportDesign (naming the file and line), a table's code, BadQuery.
    ReportDocument(const ReportRequest& request, bool holdTable);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    const std::string& DosName() const { return dosName_; }   // "C:\VANDREL\TEST.RSL"
    const std::string& Title() const { return title_; }       // the design's, else the file's name
    const std::string& BaseName() const { return baseName_; } // "TEST"
    const std::string& TableName() const { return table_->DosName(); }
    const ReportDesign& Design() const { return *design_; }
    const ReportRequest& Request() const { return request_; }

    Orientation GetOrientation() const { return orientation_; }
    // Lays the report out again for the paper turned that way.
    void SetOrientation(Orientation orientation);
    Paper GetPaper() const { return paper_; }
    std::int32_t PageWidth() const { return pageWidth_; }

    Pagination& Pages() { return *pagination_; }
    const PageRenderer& Renderer() const { return *renderer_; }
    // Counts up to the page and draws it (painter in twips at the page's top left). Until
    // every page is counted, {PAGES} shows as "?".
    void Render(QPainter& painter, std::size_t page);
    // What page `index` (0-based) shows: its number counted from StartPageNum.
    PageShown Shown(std::size_t index);

    // Whether the table now holds other rows than the copy this document was made from
    // (never, for a document that reads the table itself).
    bool TableChanged();
    // Removes the copy of the table, for a document shown no more: its pages can no longer
    // be drawn.
    void DropCopy() { snapshot_.reset(); }

private:
    std::unique_ptr<RowSource> Rows() const;
    void LayOut();

    ReportRequest request_;
    std::string dosName_, title_, baseName_;
    std::shared_ptr<const ReportDesign> design_;
    std::unique_ptr<ReportTable> table_;
    std::optional<bde::TableReadLock> hold_;
    RowFilter filter_;
    std::unique_ptr<TableSnapshot> snapshot_; // null: the rows are read from the table itself
    Orientation orientation_ = Orientation::Portrait;
    Paper paper_;
    std::int32_t pageWidth_ = 0;
    std::unique_ptr<Pagination> pagination_;
    std::unique_ptr<PageRenderer> renderer_;
    std::time_t moment_ = 0;
};

} // namespace paradox::report
