#include "platform/paradox/report/Pagination.h"

#include "platform/paradox/report/DesignError.h"

#include <algorithm>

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

void Add(Totals& totals, const Row& row, const std::vector<std::size_t>& summed) {
    ++totals.count;
    if (totals.sums.size() < row.size())
        totals.sums.resize(row.size());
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
class Pagination::Flow {
public:
    struct Item {
        BandKind kind;
        std::shared_ptr<const Row> row;
        std::shared_ptr<const Totals> totals;
    };

    Flow(const ReportDesign& design, std::unique_ptr<RowSource> rows)
        : design_(design), rows_(std::move(rows)), summed_(SummedColumns(design)) {}

    // The item `ahead` places further on (0: the next one); null past the end.
    const Item* Peek(std::size_t ahead) {
        while (queue_.size() <= ahead && !done_)
            Produce();
        return ahead < queue_.size() ? &queue_[ahead] : nullptr;
    }
    void Pop() { queue_.pop_front(); }

private:
    void Produce() {
        std::optional<Row> next = rows_->Next();
        if (!next) {
            if (grouped() && last_)
                Queue(BandKind::GroupFooter, last_, Snapshot(group_));
            Queue(BandKind::ReportFooter, nullptr, Snapshot(report_));
            done_ = true;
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
        last_ = row;
    }

    bool grouped() const { return design_.groupColumn >= 0; }
    static std::shared_ptr<const Totals> Snapshot(const Totals& totals) {
        return std::make_shared<const Totals>(totals);
    }
    // Bands the design lacks take no room and are left out.
    void Queue(BandKind kind, std::shared_ptr<const Row> row,
               std::shared_ptr<const Totals> totals) {
        if (design_.BandOf(kind))
            queue_.push_back({kind, std::move(row), std::move(totals)});
    }

    const ReportDesign& design_;
    std::unique_ptr<RowSource> rows_;
    std::vector<std::size_t> summed_;
    std::deque<Item> queue_;
    std::shared_ptr<const Row> last_;
    std::string groupKey_;
    Totals group_, report_;
    bool done_ = false;
};

Pagination::Pagination(std::shared_ptr<const ReportDesign> design, std::unique_ptr<RowSource> rows,
                       Paper paper)
    : design_(std::move(design)), paper_(paper),
      flow_(std::make_unique<Flow>(*design_, std::move(rows))) {}

Pagination::~Pagination() = default;

bool Pagination::Reach(std::size_t index) {
    while (pages_.size() <= index && !complete_)
        LayOutNextPage();
    return index < pages_.size();
}

std::size_t Pagination::Count() {
    while (!complete_)
        LayOutNextPage();
    return pages_.size();
}

void Pagination::LayOutNextPage() {
    const ReportDesign& design = *design_;
    LaidOutPage page;
    std::int32_t y = design.margins.top;
    bool placedFlow = false;
    auto place = [&](BandKind kind, std::shared_ptr<const Row> row,
                     std::shared_ptr<const Totals> totals) {
        page.bands.push_back({kind, y, std::move(row), std::move(totals)});
        y += design.HeightOf(kind);
    };
    if (pages_.empty() && design.BandOf(BandKind::ReportHeader)) {
        place(BandKind::ReportHeader, nullptr, nullptr);
        placedFlow = true;
    }
    if (design.BandOf(BandKind::PageHeader))
        place(BandKind::PageHeader, nullptr, nullptr);
    const std::int32_t flowBottom =
        paper_.height - design.margins.bottom - design.HeightOf(BandKind::PageFooter);
    while (const Flow::Item* item = flow_->Peek(0)) {
        std::int32_t need = design.HeightOf(item->kind);
        if (item->kind == BandKind::GroupHeader)
            if (const Flow::Item* after = flow_->Peek(1); after && after->kind == BandKind::Record)
                need += design.HeightOf(BandKind::Record);
        if (placedFlow && y + need > flowBottom)
            break;
        place(item->kind, item->row, item->totals);
        flow_->Pop();
        placedFlow = true;
    }
    if (design.BandOf(BandKind::PageFooter)) {
        y = flowBottom;
        place(BandKind::PageFooter, nullptr, nullptr);
    }
    complete_ = flow_->Peek(0) == nullptr;
    pages_.push_back(std::move(page));
}

} // namespace paradox::report
