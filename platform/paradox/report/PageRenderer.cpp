#include "platform/paradox/report/PageRenderer.h"

#include "platform/paradox/report/SpecialFields.h"
#include "platform/paradox/report/ValueText.h"
#include "platform/win/qt/WindowsFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace paradox::report {
namespace {

constexpr int kTwipsPerPoint = 20;
// Texts kept laid out, at most: those of a few pages of a listing.
constexpr std::size_t kKeptTexts = 4096;
constexpr std::size_t kKeptTextBytes = 1 << 20;

} // namespace

PageRenderer::PageRenderer(std::shared_ptr<const ReportDesign> design,
                           std::vector<bde::FieldDef> fields)
    : design_(std::move(design)), fields_(std::move(fields)) {
    if (const Band* record = design_->BandOf(BandKind::Record))
        for (const DesignObject& object : record->objects)
            if (IsMemo(object))
                recordMemos_.push_back(&object);
}

bool PageRenderer::IsMemo(const DesignObject& object) const {
    if (object.kind != ObjectKind::Field || object.column < 0 ||
        static_cast<std::size_t>(object.column) >= fields_.size())
        return false;
    const bde::FieldType type = fields_[static_cast<std::size_t>(object.column)].type;
    return type == bde::FieldType::Memo || type == bde::FieldType::FormattedMemo;
}

BandSize PageRenderer::RecordSize(const Row& row) const {
    BandSize size{design_->HeightOf(BandKind::Record), 0, 0};
    std::int32_t grown = size.height;
    for (const DesignObject* memo : recordMemos_) {
        const auto column = static_cast<std::size_t>(memo->column);
        if (column >= row.size() || row[column].empty())
            continue;
        const PlacedText& text = TextIn(*memo, row[column]);
        const auto needs = static_cast<std::int32_t>(std::ceil(text.height));
        if (needs <= memo->height || size.height + needs - memo->height <= grown)
            continue;
        grown = size.height + needs - memo->height;
        size.linesFrom = memo->y;
        size.lineHeight = std::max(1, static_cast<std::int32_t>(std::ceil(text.lineHeight)));
    }
    size.height = grown;
    return size;
}

const PageRenderer::Font& PageRenderer::FontOf(const TextFont& font) const {
    const auto key = std::make_tuple(font.family, font.pointSize, font.bold, font.italic);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        QFont qfont = win::qt::WindowsFont(font.family, 0);
        // Sized in twips, the painter's unit: the font scales with the painter, so text
        // measures the same on the screen at any zoom, in a PDF file and on paper.
        qfont.setPixelSize(font.pointSize * kTwipsPerPoint);
        qfont.setBold(font.bold);
        qfont.setItalic(font.italic);
        qfont.setHintingPreference(QFont::PreferNoHinting);
        // Report text is set glyph after glyph, as on Windows 3.1: no kerning and no
        // ligatures, which also spares shaping each of a long listing's texts.
        qfont.setStyleStrategy(QFont::PreferNoShaping);
        qfont.setKerning(false);
        found = fonts_.emplace(key, Font{qfont, QFontMetricsF(qfont)}).first;
    }
    return found->second;
}

std::string PageRenderer::TextOf(const DesignObject& object, const PlacedBand& band,
                                 const PageShown& shown) const {
    switch (object.kind) {
    case ObjectKind::Text:
        return ExpandSpecialFields(object.text, [&](SpecialField field) -> std::string {
            switch (field) {
            case SpecialField::Page:
                return std::to_string(shown.number);
            case SpecialField::Pages: {
                const auto count = shown.count ? shown.count() : std::nullopt;
                return count ? std::to_string(*count) : std::string("?");
            }
            case SpecialField::Date:
                return shown.date;
            case SpecialField::Time:
                return shown.time;
            }
            return {};
        });
    case ObjectKind::Field: {
        if (!band.row || object.column < 0)
            return {};
        const auto column = static_cast<std::size_t>(object.column);
        return FormatField(fields_[column].type, (*band.row)[column], object.decimals);
    }
    case ObjectKind::Sum: {
        if (!band.totals || object.column < 0)
            return {};
        const auto column = static_cast<std::size_t>(object.column);
        return FormatSum(fields_[column],
                         column < band.totals->sums.size() ? band.totals->sums[column] : Decimal(),
                         object.decimals);
    }
    case ObjectKind::Count:
        return band.totals ? std::to_string(band.totals->count) : std::string();
    case ObjectKind::Line:
    case ObjectKind::Box:
        break;
    }
    return {};
}

void PageRenderer::DrawObject(QPainter& painter, const DesignObject& object, const PlacedBand& band,
                              const PageShown& shown, QPointF origin) const {
    const double x = origin.x() + object.x;
    const double y = origin.y() + object.y;
    if (object.kind == ObjectKind::Line || object.kind == ObjectKind::Box) {
        QPen pen(Qt::black);
        pen.setWidthF(object.thickness);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (object.kind == ObjectKind::Line)
            painter.drawLine(QPointF(x, y), QPointF(x + object.width, y + object.height));
        else
            painter.drawRect(QRectF(x, y, object.width, object.height));
        return;
    }
    const std::string text = TextOf(object, band, shown);
    if (text.empty())
        return;
    const Font& font = FontOf(object.font);
    const PlacedText& placed = TextIn(object, text);
    painter.setPen(Qt::black);
    // One line is centred in its box's height; the lines of a memo taller than its box
    // start at its top, the band grown to hold them.
    const double baseline = y +
                            (object.height - font.metrics.ascent() - font.metrics.descent()) / 2 +
                            font.metrics.ascent();
    const bool tall = placed.height > object.height;
    const QPointF at(x, tall ? y : baseline - placed.ascent);
    // Text wider than its box is cut at the box's edge; only then is a clip worth its cost.
    // Of a band broken over pages, only the lines of this page's part are drawn: a clip
    // would hide the others on the screen, but not from what reads the text of a PDF.
    auto draw = [&] {
        for (const auto& [top, run] : placed.runs) {
            const double lineTop = at.y() + top;
            if (band.broken && (lineTop < band.top - 1 ||
                                lineTop + placed.lineHeight > band.top + band.height + 1))
                continue;
            painter.drawGlyphRun(at, run);
        }
    };
    if (placed.width > object.width) {
        painter.save();
        painter.setClipRect(QRectF(x, y, object.width, tall ? placed.height : object.height),
                            Qt::IntersectClip);
        draw();
        painter.restore();
    } else {
        draw();
    }
}

const PageRenderer::PlacedText& PageRenderer::TextIn(const DesignObject& object,
                                                     const std::string& text) const {
    auto key = std::make_pair(&object, text);
    if (const auto found = texts_.find(key); found != texts_.end())
        return found->second;
    if (texts_.size() >= kKeptTexts || textBytes_ + text.size() > kKeptTextBytes) {
        texts_.clear();
        textBytes_ = 0;
    }
    // One line at its baseline, laid out once and placed by hand: a text laid out in a
    // box each time it is drawn costs a layout a row, and a listing draws a hundred
    // thousand of them.
    const Font& font = FontOf(object.font);
    const bool wraps = IsMemo(object);
    QTextLayout layout(QString::fromStdString(text), font.font);
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    PlacedText placed;
    placed.ascent = font.metrics.ascent();
    placed.lineHeight = font.metrics.ascent() + font.metrics.descent();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width lays the line out; one that does not wrap has room to spare.
        line.setLineWidth(wraps ? std::max(1, object.width) : 1e7);
        line.setPosition(QPointF(0, placed.height));
        if (placed.height == 0) {
            placed.ascent = line.ascent();
            placed.lineHeight = line.height();
        }
        placed.height += line.height();
        placed.width = std::max(placed.width, line.naturalTextWidth());
        if (!wraps)
            break;
    }
    layout.endLayout();
    ++layouts_;
    // A memo's lines keep their place in the layout (its alignment is the line's own).
    const double start = wraps || object.align == Align::Left ? 0
                         : object.align == Align::Center      ? (object.width - placed.width) / 2
                                                              : object.width - placed.width;
    // Of a text wider than its box only the glyphs in the box are kept.
    const double room = font.metrics.maxWidth();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        for (QGlyphRun run : line.glyphRuns()) {
            QList<quint32> glyphs;
            QList<QPointF> positions;
            const QList<quint32> allGlyphs = run.glyphIndexes();
            const QList<QPointF> allPositions = run.positions();
            for (qsizetype i = 0; i < allGlyphs.size() && i < allPositions.size(); ++i) {
                const QPointF at = allPositions[i] + QPointF(start, 0);
                if (wraps || (at.x() + room >= 0 && at.x() <= object.width)) {
                    glyphs.push_back(allGlyphs[i]);
                    positions.push_back(at);
                }
            }
            if (glyphs.isEmpty())
                continue;
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            placed.runs.emplace_back(line.y(), run);
        }
    }
    textBytes_ += text.size();
    return texts_.emplace(std::move(key), std::move(placed)).first->second;
}

void PageRenderer::Render(QPainter& painter, const LaidOutPage& page,
                          const PageShown& shown) const {
    for (const PlacedBand& placed : page.bands) {
        const Band* band = design_->BandOf(placed.kind);
        if (!band)
            continue;
        const QPointF origin(design_->margins.left, placed.top - placed.offset);
        // A band grown or broken over pages shows only its part on this page.
        const bool part = placed.offset != 0 || placed.height != band->height;
        if (part) {
            painter.save();
            painter.setClipRect(QRectF(0, placed.top, 1e7, placed.height), Qt::IntersectClip);
        }
        for (const DesignObject& object : band->objects)
            DrawObject(painter, object, placed, shown, origin);
        if (part)
            painter.restore();
    }
}

} // namespace paradox::report
