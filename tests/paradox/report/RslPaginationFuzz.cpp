// libFuzzer target for report designs: the input is the text of a .RSL file, read, bound
// to the sample report's fields and, when it fits its paper, laid out over a few rows of
// every kind of value, blank ones included. A design that is refused is refused with a
// DesignError; one that is laid out has at least one page, every band of which begins
// on the paper.

#include "platform/paradox/report/BindDesign.h"
#include "platform/paradox/report/DesignError.h"
#include "platform/paradox/report/Pagination.h"
#include "platform/paradox/report/RslReader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace paradox::report;

// Enough pages for any design a fuzzer writes over these rows; more would only cost time.
constexpr std::size_t kMaxPages = 2000;

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

const std::vector<bde::FieldDef>& Fields() {
    static const std::vector<bde::FieldDef> fields = {
        {"Customer", bde::FieldType::Alpha, 30}, {"OrderNo", bde::FieldType::Long, 0},
        {"OrderDate", bde::FieldType::Date, 0},  {"Item", bde::FieldType::Alpha, 30},
        {"Quantity", bde::FieldType::Short, 0},  {"Amount", bde::FieldType::Number, 0}};
    return fields;
}

std::shared_ptr<const std::vector<Row>> Rows() {
    static const auto rows = std::make_shared<const std::vector<Row>>(std::vector<Row>{
        {"Alder", "1", "1995-01-19", "Fountain pen", "3", "12.5"},
        {"Alder", "2", "1995-02-01", "Ledger book", "1", "8.9"},
        {"Bramwell", "3", "", "", "", ""},
        {"Bramwell", "4", "1996-05-04", "Stapler", "-2", "-9.95"},
        {"", "5", "1999-12-31", "Ink", "32767", "1e+300"},
        {"Castlegate", "-2147483647", "0001-01-01", "Envelopes, 500", "0", "0.25"},
    });
    return rows;
}

// The rows above, read again from any ordinal as the layout asks.
class FixedRows : public RowSource {
public:
    std::optional<Row> Next() override {
        if (next_ >= Rows()->size())
            return std::nullopt;
        last_ = next_;
        return (*Rows())[next_++];
    }
    std::size_t Ordinal() const override { return last_; }
    void Seek(std::size_t ordinal) override { next_ = ordinal; }

private:
    std::size_t next_ = 0;
    std::size_t last_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReportDesign design;
    Paper paper;
    try {
        design = ReadRsl(text);
        BindDesign(design, Fields(), "C:\\FUZZ\\ORDERS.DB");
        paper = PaperOf(design, design.orientation);
        CheckFits(design, paper);
    } catch (const DesignError&) {
        return 0;
    }
    Pagination pages(
        std::make_shared<const ReportDesign>(std::move(design)),
        [] { return std::make_unique<FixedRows>(); }, paper);
    Require(pages.Reach(0));
    std::size_t index = 0;
    for (; index < kMaxPages && pages.Reach(index); ++index)
        for (const PlacedBand& band : pages.Page(index).bands)
            Require(band.top >= 0 && band.top <= paper.height);
    Require(index == kMaxPages || (pages.Complete() && pages.Count() == index));
    return 0;
}
