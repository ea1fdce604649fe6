#include "platform/paradox/report/Pagination.h"

#include "platform/paradox/report/DesignError.h"

#include <algorithm>
#include <stdexcept>

namespace paradox::report {
namespace {

std::string NameOf(BandKind kind) {
    static constexpr const char* kNames[] = {"REPORTHEADER", "PAGEHEADER", "GROUPHEADER", "RECORD",
                                             "GROUPFOOTER",  "PAGEFOOTER", "REPORTFOOTER"};
    return kNames[static_cast<std::size_t>(kind)];
}

// The columns that SUM objects of the design add up.
std::vector<std::size_t> SummedColumns(const ReportDesign& design) {
    std::vector<std::size_t> columns;
    for (const auto& band : design.bands)
        if (band)
            for (const DesignObject& object : band->objects)
                if (object.kind == ObjectKind::Sum && object.column >= 0)
                    columns.push_back(static_cast<std::size_t>(object.column));
    // A column summed in both footers is added up once.
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

// summed: ascending. The sums reach only as far as the last column summed, so that the
// totals kept at each page start stay small however wide the table.
void Add(Totals& totals, const Row& row, const std::vector<std::size_t>& summed) {
    ++totals.count;
    if (!summed.empty() && totals.sums.size() <= summed.back())
        totals.sums.resize(summed.back() + 1);
    for (const std::size_t column : summed)
        if (column < row.size())
            if (const auto value = Decimal::Parse(row[column])) // blank adds nothing
                totals.sums[column] += *value;
}

} // namespace

Paper PaperOf(const ReportDesign& design, Orientation orientation) {
    // A sheet is a sheet whichever way its size was written: portrait puts its shorter
    // side across, landscape its longer one.
    const std::int32_t shorter = std::min(design.paperWidth, design.paperHeight);
    const std::int32_t longer = std::max(design.paperWidth, design.paperHeight);
    if (orientation == Orientation::Landscape)
        return {longer, shorter};
    return {shorter, longer};
}

void CheckFits(const ReportDesign& design, Paper paper) {
    const Margins& margins = design.margins;
    const std::int32_t room = paper.height - margins.top - margins.bottom;
    if (margins.left + margins.right >= paper.width || room <= 0)
        throw DesignError(design.marginsLine, "the margins leave no room on the paper");
    const std::int32_t pageBands =
        design.HeightOf(BandKind::PageHeader) + design.HeightOf(BandKind::PageFooter);
    for (const auto& band : design.bands) {
        if (!band)
            continue;
        const bool pageBand =
            band->kind == BandKind::PageHeader || band->kind == BandKind::PageFooter;
        if ((pageBand ? pageBands : pageBands + band->height) > room)
            throw DesignError(band->line, "the band " + NameOf(band->kind) +
                                              " does not fit on the page between the page "
                                              "header and footer");
    }
}

std::int32_t ReportPageWidth(const ReportDesign& design, std::int32_t paperWidth) {
    std::int32_t right = 0;
    for (const auto& band : design.bands)
        if (band)
            for (const DesignObject& object : band->objects)
                right = std::max(right, object.x + std::max(0, object.width));
    return std::max(paperWidth, design.margins.left + right + design.margins.right);
}

// The flowing bands in the order they print, made from the rows as they are asked for.
// Each row read gives a batch of bands (the footer of the group it ends, the header of the
// group it begins, its record); the state before the oldest batch not yet placed is what
// a page that starts there needs.
class Pagination::Flow {
public:
    struct Item {
        BandKind kind;
        std::shared_ptr<const Row> row;
        std::shared_ptr<const Totals> totals;
        BandSize size;
    };

    Flow(const ReportDesign& design, std::unique_ptr<RowSource> rows,
         const std::vector<std::size_t>& summed, const RecordSize& recordSize)
        : design_(design), rows_(std::move(rows)), summed_(summed), recordSize_(recordSize) {}

    // The item `ahead` places further on (0: the next one); null past the end.
    const Item* Peek(std::size_t ahead) {
        while (queue_.size() <= ahead && !ended_)
            Produce();
        return ahead < queue_.size() ? &queue_[ahead] : nullptr;
    }
    // Of the next item, the part placed on earlier pages.
    std::int32_t Done() const { return done_; }
    void AddDone(std::int32_t part) { done_ += part; }

    void Pop() {
        done_ = 0;
        queue_.pop_front();
        if (++popped_ == batches_.front().items) {
            batches_.pop_front();
            popped_ = 0;
        }
    }

    PageStart Mark() const {
        if (batches_.empty())
            return {lastOrdinal_, 0, group_, report_, 0};
        const Batch& oldest = batches_.front();
        return {oldest.last, popped_, oldest.group, oldest.report, done_};
    }

    // Goes back (or on) to where a page starts.
    void Restore(const PageStart& start) {
        queue_.clear();
        batches_.clear();
        popped_ = 0;
        ended_ = false;
        last_.reset();
        lastOrdinal_.reset();
        group_ = start.group;
        report_ = start.report;
        rows_->Seek(start.last.value_or(0));
        if (start.last) {
            // The row before the page: its group goes on, and a footer shows it.
            if (auto row = rows_->Next()) {
                last_ = std::make_shared<const Row>(std::move(*row));
                lastOrdinal_ = rows_->Ordinal();
                if (grouped())
                    groupKey_ = (*last_)[static_cast<std::size_t>(design_.groupColumn)];
            }
        }
        for (std::size_t i = 0; i < start.placed && Peek(0); ++i)
            Pop();
        done_ = start.done;
    }

private:
    struct Batch {
        std::optional<std::size_t> last;
        Totals group, report;
        std::size_t items = 0;
    };

    void Produce() {
        Batch before{lastOrdinal_, group_, report_, 0};
        const std::size_t queued = queue_.size();
        ProduceBatch();
        before.items = queue_.size() - queued;
        if (before.items > 0)
            batches_.push_back(std::move(before));
    }

    void ProduceBatch() {
        std::optional<Row> next = rows_->Next();
        if (!next) {
            if (grouped() && last_)
                Queue(BandKind::GroupFooter, last_, Snapshot(group_));
            Queue(BandKind::ReportFooter, nullptr, Snapshot(report_));
            ended_ = true;
            return;
        }
        auto row = std::make_shared<const Row>(std::move(*next));
        if (grouped()) {
            const std::string& key = (*row)[static_cast<std::size_t>(design_.groupColumn)];
            if (!last_ || key != groupKey_) {
                if (last_)
                    Queue(BandKind::GroupFooter, last_, Snapshot(group_));
                group_ = Totals{};
                groupKey_ = key;
                Queue(BandKind::GroupHeader, row, nullptr);
            }
            Add(group_, *row, summed_);
        }
        Add(report_, *row, summed_);
        Queue(BandKind::Record, row, nullptr);
        last_ = std::move(row);
        lastOrdinal_ = rows_->Ordinal();
    }

    bool grouped() const { return design_.groupColumn >= 0; }
    static std::shared_ptr<const Totals> Snapshot(const Totals& totals) {
        return std::make_shared<const Totals>(totals);
    }
    // Bands the design lacks take no room and are left out.
    void Queue(BandKind kind, std::shared_ptr<const Row> row,
               std::shared_ptr<const Totals> totals) {
        if (!design_.BandOf(kind))
            return;
        const BandSize size = kind == BandKind::Record && recordSize_ && row
                                  ? recordSize_(*row)
                                  : BandSize{design_.HeightOf(kind), 0, 0};
        queue_.push_back({kind, std::move(row), std::move(totals), size});
    }

    const ReportDesign& design_;
    std::unique_ptr<RowSource> rows_;
    const std::vector<std::size_t>& summed_;
    const RecordSize& recordSize_;
    std::deque<Item> queue_;
    std::deque<Batch> batches_; // of the items queued, oldest first
    std::size_t popped_ = 0;    // items of the oldest batch placed
    std::shared_ptr<const Row> last_;
    std::optional<std::size_t> lastOrdinal_;
    std::string groupKey_;
    Totals group_, report_;
    std::int32_t done_ = 0; // of the next item, the part placed on earlier pages
    bool ended_ = false;
};

namespace {

// Pages shown lately are kept, so that a page repainted is not read again.
constexpr std::size_t kKeptPages = 4;

} // namespace

Pagination::Pagination(std::shared_ptr<const ReportDesign> design, RowReader rows, Paper paper,
                       RecordSize recordSize)
    : design_(std::move(design)), rows_(std::move(rows)), paper_(paper),
      recordSize_(std::move(recordSize)), summed_(SummedColumns(*design_)) {}

Pagination::~Pagination() = default;

std::unique_ptr<Pagination::Flow> Pagination::NewFlow() const {
    return std::make_unique<Flow>(*design_, rows_(), summed_, recordSize_);
}

bool Pagination::Reach(std::size_t index) {
    while (starts_.size() <= index && !complete_)
        CountNextPage();
    return index < starts_.size();
}

bool Pagination::CountFor(std::chrono::milliseconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    while (!complete_ && std::chrono::steady_clock::now() < until)
        CountNextPage();
    return complete_;
}

std::size_t Pagination::Count() {
    while (!complete_)
        CountNextPage();
    return starts_.size();
}

// A failure to read the rows (read live) counts nothing: the count can be tried again, from
// the page it did not count.
void Pagination::CountNextPage() {
    if (!counter_) {
        counter_ = NewFlow();
        if (!starts_.empty())
            counter_->Restore(next_);
    }
    const std::size_t index = starts_.size();
    PageStart start = counter_->Mark();
    LaidOutPage page;
    bool complete = false;
    try {
        page = LayOut(*counter_, index == 0);
        complete = counter_->Peek(0) == nullptr;
    } catch (...) {
        counter_.reset();
        throw;
    }
    starts_.push_back(std::move(start));
    complete_ = complete;
    if (complete_)
        counter_.reset(); // and with it its reader
    else
        next_ = counter_->Mark();
    Keep(index, page, false);
}

LaidOutPage Pagination::Page(std::size_t index) {
    for (const auto& [kept, page] : kept_)
        if (kept == index) {
            LaidOutPage found = page;
            Keep(index, found, true);
            return found;
        }
    if (index >= starts_.size())
        throw std::out_of_range("the page has not been counted");
    if (!drawer_) {
        drawer_ = NewFlow();
        drawerAt_ = 0;
    }
    LaidOutPage page;
    try {
        if (drawerAt_ != index)
            drawer_->Restore(starts_[index]);
        page = LayOut(*drawer_, index == 0);
        Keep(index, page, true);
    } catch (...) {
        drawer_.reset(); // a reader that failed starts afresh
        throw;
    }
    drawerAt_ = index + 1;
    return page;
}

// A page shown goes first; a page counted takes the last place, so that counting on does
// not push out the pages on the screen.
void Pagination::Keep(std::size_t index, const LaidOutPage& page, bool shown) {
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->first == index) {
            kept_.erase(it);
            break;
        }
    if (shown) {
        kept_.emplace_front(index, page);
        if (kept_.size() > kKeptPages)
            kept_.pop_back();
    } else if (kept_.size() < kKeptPages) {
        kept_.emplace_back(index, page);
    } else {
        kept_.back() = {index, page};
    }
}

// The part of a band that goes into `space` when it is broken there: up to its last line
// that fits, from `done` on; 0 when not even one line fits.
std::int32_t BrokenPart(const BandSize& size, std::int32_t done, std::int32_t space) {
    const std::int32_t end = done + space;
    if (end <= size.linesFrom)
        return space;
    const std::int32_t lines = (end - size.linesFrom) / size.lineHeight;
    return std::max(0, size.linesFrom + lines * size.lineHeight - done);
}

LaidOutPage Pagination::LayOut(Flow& flow, bool firstPage) const {
    const ReportDesign& design = *design_;
    LaidOutPage page;
    std::int32_t y = design.margins.top;
    bool placedFlow = false;
    auto place = [&](BandKind kind, std::shared_ptr<const Row> row,
                     std::shared_ptr<const Totals> totals, std::int32_t offset, std::int32_t height,
                     bool broken = false) {
        page.bands.push_back({kind, y, std::move(row), std::move(totals), offset, height, broken});
        y += height;
    };
    if (firstPage && design.BandOf(BandKind::ReportHeader)) {
        place(BandKind::ReportHeader, nullptr, nullptr, 0, design.HeightOf(BandKind::ReportHeader));
        placedFlow = true;
    }
    if (design.BandOf(BandKind::PageHeader))
        place(BandKind::PageHeader, nullptr, nullptr, 0, design.HeightOf(BandKind::PageHeader));
    const std::int32_t flowBottom =
        paper_.height - design.margins.bottom - design.HeightOf(BandKind::PageFooter);
    // The flow's room on a page without the report header.
    const std::int32_t room =
        flowBottom - design.margins.top - design.HeightOf(BandKind::PageHeader);
    while (const Flow::Item* item = flow.Peek(0)) {
        const std::int32_t done = flow.Done();
        const std::int32_t rest = item->size.height - done;
        std::int32_t need = rest;
        if (item->kind == BandKind::GroupHeader)
            if (const Flow::Item* after = flow.Peek(1); after && after->kind == BandKind::Record)
                need += std::min(after->size.height, std::max(0, room - rest));
        const bool fits = y + need <= flowBottom;
        if (!fits && placedFlow && rest <= room)
            break; // it starts the next page
        if (!fits && rest > flowBottom - y && item->size.lineHeight > 0) {
            // Taller than a page: as much as fits here, the rest on the pages after.
            std::int32_t part = BrokenPart(item->size, done, flowBottom - y);
            if (part <= 0 && placedFlow)
                break;
            if (part <= 0)
                part = flowBottom - y; // not one line fits a whole page: cut where it must
            place(item->kind, item->row, item->totals, done, part, true);
            flow.AddDone(part);
            break;
        }
        place(item->kind, item->row, item->totals, done, rest, done > 0);
        flow.Pop();
        placedFlow = true;
    }
    if (design.BandOf(BandKind::PageFooter)) {
        y = flowBottom;
        place(BandKind::PageFooter, nullptr, nullptr, 0, design.HeightOf(BandKind::PageFooter));
    }
    return page;
}

} // namespace paradox::report
