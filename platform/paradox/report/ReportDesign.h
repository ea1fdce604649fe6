#pragma once
// A report design as its .RSL file states it (README.md has the format). Every measure is
// in twips (1440 to the inch). Each element keeps the line it came from, so that an error
// found later (a field the table lacks) can still name the line.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace paradox::report {

enum class BandKind : std::uint8_t {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Record,
    GroupFooter,
    PageFooter,
    ReportFooter,
};
constexpr std::size_t BandKindCount = 7;

enum class Orientation : std::uint8_t { Portrait, Landscape };
enum class Align : std::uint8_t { Left, Center, Right };

struct TextFont {
    std::string family = "Arial";
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextFont&, const TextFont&) = default;
};

enum class ObjectKind : std::uint8_t {
    Text,  // literal text with special fields ({PAGE}, {PAGES}, {DATE}, {TIME})
    Field, // a field of the current row
    Sum,   // the sum of a number field over the group or the report
    Count, // the rows of the group or the report
    Line,  // from (x, y) to (x + width, y + height)
    Box,   // a frame
};

struct DesignObject {
    ObjectKind kind = ObjectKind::Text;
    int line = 0;
    std::int32_t x = 0, y = 0, width = 0, height = 0; // relative to the band's top left
    std::string text;                                 // Text: the text; Field, Sum: the field
    TextFont font;
    Align align = Align::Left;
    int decimals = -1;           // numbers: digits after the point; -1 keeps the value's own
    std::int32_t thickness = 20; // Line, Box: the pen, in twips
    int column = -1;             // Field, Sum: the table's column, once bound (BindDesign)
};

struct Band {
    BandKind kind = BandKind::Record;
    int line = 0;
    std::int32_t height = 0;
    std::vector<DesignObject> objects;
};

struct Margins {
    std::int32_t left = 720, top = 720, right = 720, bottom = 720;
};

struct ReportDesign {
    std::string title; // empty: the window takes the file's name
    std::string table; // DOS path; a relative one lies beside the design
    int tableLine = 0;
    std::int32_t paperWidth = 12240, paperHeight = 15840; // portrait: Letter
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    int paperLine = 0, marginsLine = 0; // 0: the defaults
    TextFont font;
    std::string groupField; // empty: no grouping
    int groupLine = 0;
    int groupColumn = -1; // once bound
    std::array<std::optional<Band>, BandKindCount> bands;

    const Band* BandOf(BandKind kind) const {
        const auto& band = bands[static_cast<std::size_t>(kind)];
        return band ? &*band : nullptr;
    }
    std::int32_t HeightOf(BandKind kind) const {
        const Band* band = BandOf(kind);
        return band ? band->height : 0;
    }
};

} // namespace paradox::report
