#include "platform/paradox/report/QuickReport.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/FieldKinds.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/paradox/report/ReportTable.h"
#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"

#include <algorithm>
#include <filesystem>

namespace paradox::report {
namespace {

// Arial 10 sets about 110 twips to an average character; bold names somewhat more.
constexpr std::int32_t kCharWidth = 110;
constexpr std::int32_t kBoldCharWidth = 125;
constexpr std::int32_t kGap = 144;       // 0.1 in between columns
constexpr int kWidestColumn = 40;        // characters; longer text is cut at the column's edge
constexpr int kNarrowestText = 4;        // characters of a text column narrowed to fit the paper
constexpr std::int32_t kRowHeight = 317; // 0.22 in
constexpr std::int32_t kHeaderHeight = 400;
constexpr std::int32_t kTitleHeight = 600;
// Columns that pass the landscape paper even once their text has given way are set in type
// made smaller to fit, down to this; only a table wider still gets pages wider than its paper.
constexpr int kSmallestPointSize = 5;

// The characters the widest value of a field takes as the report shows it; BCD and
// number values of more digits than most hold, and memos, are cut at the column's edge.
int ValueCharacters(const bde::FieldDef& field) {
    using bde::FieldType;
    switch (field.type) {
    case FieldType::Alpha:
        return field.size;
    case FieldType::Short:
        return 6; // -32767
    case FieldType::Long:
    case FieldType::AutoIncrement:
        return 11; // -2147483647
    case FieldType::Number:
        return 20;
    case FieldType::Currency:
        return 18; // ($999,999,999.99)
    case FieldType::Bcd:
        return 22;
    case FieldType::Logical:
        return 5; // False
    case FieldType::Date:
        return 10; // 12/31/1999
    case FieldType::Time:
        return 15; // 12:59:59.999 PM
    case FieldType::Timestamp:
        return 26; // 12/31/1999 12:59:59.999 PM
    case FieldType::Memo:
    case FieldType::FormattedMemo:
        return kWidestColumn;
    case FieldType::Bytes:
        return 11; // <255 bytes>
    case FieldType::Binary:
    case FieldType::Graphic:
    case FieldType::Ole:
        return 18; // <2147483647 bytes>
    }
    return 10;
}

std::int32_t NameWidth(const bde::FieldDef& field) {
    return static_cast<std::int32_t>(field.name.size()) * kBoldCharWidth;
}

std::int32_t ColumnWidth(const bde::FieldDef& field) {
    const int characters = std::min(ValueCharacters(field), kWidestColumn);
    return std::max<std::int32_t>(characters * kCharWidth, NameWidth(field));
}

// Which columns give way, in turn, where the columns are wider than the paper: alpha text
// first, cut at its column's edge, then memos, whose rows grow with the lines a narrower
// column wraps them to. A number, date or time cut short would read as another value, so
// it never gives way.
enum class Narrowing { Alpha, Memo, Never };

Narrowing NarrowingOf(bde::FieldType type) {
    if (type == bde::FieldType::Alpha)
        return Narrowing::Alpha;
    return IsText(type) ? Narrowing::Memo : Narrowing::Never;
}

// A text column narrowed keeps room for its field's name; one already narrower stays.
std::int32_t NarrowestWidth(const bde::FieldDef& field) {
    return std::min(ColumnWidth(field),
                    std::max<std::int32_t>(NameWidth(field), kNarrowestText * kCharWidth));
}

std::int32_t Across(const std::vector<std::int32_t>& widths) {
    std::int32_t across = widths.empty() ? 0 : static_cast<std::int32_t>(widths.size() - 1) * kGap;
    for (const std::int32_t width : widths)
        across += width;
    return across;
}

// The columns that give way at `stage` narrowed, the widest first, each down to its
// narrowest, until all the columns fit `room`, as far as they can.
void Narrow(const std::vector<bde::FieldDef>& fields, Narrowing stage,
            std::vector<std::int32_t>& widths, std::int32_t room) {
    const auto capped = [&](std::int32_t widest) {
        std::vector<std::int32_t> narrowed = widths;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (NarrowingOf(fields[i].type) == stage)
                narrowed[i] = std::max(NarrowestWidth(fields[i]), std::min(widths[i], widest));
        return narrowed;
    };
    // The largest width no such column may pass for all to fit: found by halving.
    std::int32_t fits = 0, wide = *std::max_element(widths.begin(), widths.end());
    while (wide - fits > 1) {
        const std::int32_t middle = fits + (wide - fits) / 2;
        (Across(capped(middle)) <= room ? fits : wide) = middle;
    }
    widths = capped(fits);
}

// The columns' widths, each as its field needs, or narrower where they do not fit `room`.
std::vector<std::int32_t> ColumnWidths(const std::vector<bde::FieldDef>& fields,
                                       std::int32_t room) {
    std::vector<std::int32_t> widths;
    for (const bde::FieldDef& field : fields)
        widths.push_back(ColumnWidth(field));
    for (const Narrowing stage : {Narrowing::Alpha, Narrowing::Memo})
        if (Across(widths) > room)
            Narrow(fields, stage, widths, room);
    return widths;
}

// The type the columns are set in: the design's, or smaller in step with the columns'
// widths when they pass `room` even after narrowing.
int ColumnPointSize(int pointSize, std::int32_t across, std::int32_t room) {
    if (across <= room)
        return pointSize;
    const auto fitting = static_cast<int>(static_cast<std::int64_t>(pointSize) * room / across);
    return std::clamp(fitting, kSmallestPointSize, pointSize);
}

// A text object's text shows braces only doubled.
std::string Literal(std::string_view text) {
    std::string literal;
    for (const char c : text) {
        literal += c;
        if (c == '{')
            literal += '{';
    }
    return literal;
}

DesignObject TextObject(std::int32_t x, std::int32_t width, std::int32_t height, std::string text,
                        Align align, const TextFont& font) {
    DesignObject object;
    object.kind = ObjectKind::Text;
    object.x = x;
    object.width = width;
    object.height = height;
    object.text = std::move(text);
    object.align = align;
    object.font = font;
    return object;
}

Band NewBand(BandKind kind, std::int32_t height) {
    Band band;
    band.kind = kind;
    band.height = height;
    return band;
}

} // namespace

bool NamesTable(std::string_view dosName) {
    return win::DosNameEquals(win::DosExtensionOf(dosName), ".DB");
}

ReportDesign QuickReport(const std::string& tableDosName,
                         const std::vector<bde::FieldDef>& fields) {
    ReportDesign design;
    design.table = tableDosName;
    TextFont bold = design.font;
    bold.bold = true;

    const std::int32_t portraitRoom = std::min(design.paperWidth, design.paperHeight) -
                                      design.margins.left - design.margins.right;
    const std::int32_t landscapeRoom = std::max(design.paperWidth, design.paperHeight) -
                                       design.margins.left - design.margins.right;
    const std::vector<std::int32_t> widths = ColumnWidths(fields, landscapeRoom);
    TextFont columnFont = design.font;
    columnFont.pointSize = ColumnPointSize(design.font.pointSize, Across(widths), landscapeRoom);
    TextFont columnBold = bold;
    columnBold.pointSize = columnFont.pointSize;
    // Widths, gaps and rows shrink with the type.
    const auto scaled = [&](std::int32_t length) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(length) * columnFont.pointSize /
                                         design.font.pointSize);
    };
    const std::int32_t rowHeight = scaled(kRowHeight), gap = scaled(kGap);

    Band header = NewBand(BandKind::PageHeader, scaled(kHeaderHeight));
    Band record = NewBand(BandKind::Record, rowHeight);
    std::int32_t x = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const bde::FieldDef& field = fields[i];
        const std::int32_t width = scaled(widths[i]);
        const Align align = IsNumeric(field.type) ? Align::Right : Align::Left;
        header.objects.push_back(
            TextObject(x, width, rowHeight, Literal(field.name), align, columnBold));
        DesignObject value = TextObject(x, width, rowHeight, field.name, align, columnFont);
        value.kind = ObjectKind::Field;
        record.objects.push_back(std::move(value));
        x += width + gap;
    }
    const std::int32_t columnsWidth = std::max<std::int32_t>(x - gap, 0);

    if (columnsWidth > portraitRoom)
        design.orientation = Orientation::Landscape;
    const std::int32_t paperRoom =
        design.orientation == Orientation::Landscape ? landscapeRoom : portraitRoom;
    // The rule and the foot span the columns, or the paper when they are narrower.
    const std::int32_t across = std::max(columnsWidth, paperRoom);

    DesignObject rule;
    rule.kind = ObjectKind::Line;
    rule.y = rowHeight + 20;
    rule.width = across;
    header.objects.push_back(rule);

    Band title = NewBand(BandKind::ReportHeader, kTitleHeight);
    TextFont large = bold;
    large.pointSize = 14;
    const std::string fileName = win::DosFileNameOf(tableDosName);
    title.objects.push_back(TextObject(0, across, kTitleHeight - 120,
                                       Literal(fileName.substr(0, fileName.rfind('.'))),
                                       Align::Left, large));

    Band foot = NewBand(BandKind::PageFooter, kRowHeight);
    const std::int32_t half = paperRoom / 2;
    foot.objects.push_back(TextObject(0, half, kRowHeight, "{DATE}", Align::Left, design.font));
    foot.objects.push_back(
        TextObject(paperRoom - half, half, kRowHeight, "Page {PAGE}", Align::Right, design.font));

    design.bands[static_cast<std::size_t>(BandKind::ReportHeader)] = std::move(title);
    design.bands[static_cast<std::size_t>(BandKind::PageHeader)] = std::move(header);
    design.bands[static_cast<std::size_t>(BandKind::Record)] = std::move(record);
    design.bands[static_cast<std::size_t>(BandKind::PageFooter)] = std::move(foot);
    return design;
}

ReportDesign QuickReportOf(const std::string& tableDosName) {
    const auto host = win::ToHostPath(tableDosName);
    std::error_code error;
    if (!host || !std::filesystem::is_regular_file(*host, error))
        throw ReportFailure(pal::hostcode::ReportNotFound,
                            "The report " + tableDosName + " does not exist.");
    return QuickReport(tableDosName, ReportTable(tableDosName).Fields());
}

} // namespace paradox::report
