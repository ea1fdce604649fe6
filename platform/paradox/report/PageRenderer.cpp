#include "platform/paradox/report/PageRenderer.h"

#include "platform/paradox/report/SpecialFields.h"
#include "platform/paradox/report/ValueText.h"
#include "platform/win/qt/WindowsFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

namespace paradox::report {
namespace {

constexpr int kTwipsPerPoint = 20;
// Texts kept laid out, at most: those of a few pages of a listing.
constexpr std::size_t kKeptTexts = 4096;
constexpr std::size_t kKeptTextBytes = 1 << 20;

} // namespace

PageRenderer::PageRenderer(std::shared_ptr<const ReportDesign> design,
                           std::vector<bde::FieldDef> fields)
    : design_(std::move(design)), fields_(std::move(fields)) {}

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
    case ObjectKind::Sum:
        if (!band.totals || object.column < 0)
            return {};
        return FormatNumber(static_cast<std::size_t>(object.column) < band.totals->sums.size()
                                ? band.totals->sums[static_cast<std::size_t>(object.column)]
                                : 0.0,
                            object.decimals);
    case ObjectKind::Count:
        return band.totals ? std::to_string(band.totals->count) : std::string();
    case ObjectKind::Line:
    case ObjectKind::Box:
        break;
    }
    return {};
}

void PageRenderer::DrawObject(QPainter& painter, const DesignObject& object, const PlacedBand& band,
                              const PageShown& shown, std::int32_t left) const {
    const double x = left + object.x;
    const double y = band.top + object.y;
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
    const double baseline = y +
                            (object.height - font.metrics.ascent() - font.metrics.descent()) / 2 +
                            font.metrics.ascent();
    const QPointF origin(x, baseline - placed.ascent);
    // Text wider than its box is cut at the box's edge; only then is a clip worth its cost.
    if (placed.width > object.width) {
        painter.save();
        painter.setClipRect(QRectF(x, y, object.width, object.height), Qt::IntersectClip);
        for (const QGlyphRun& run : placed.runs)
            painter.drawGlyphRun(origin, run);
        painter.restore();
    } else {
        for (const QGlyphRun& run : placed.runs)
            painter.drawGlyphRun(origin, run);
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
    QTextLayout layout(QString::fromStdString(text), font.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ++layouts_;
    PlacedText placed;
    placed.width = line.isValid() ? line.naturalTextWidth() : 0;
    placed.ascent = line.isValid() ? line.ascent() : font.metrics.ascent();
    const double start = object.align == Align::Left     ? 0
                         : object.align == Align::Center ? (object.width - placed.width) / 2
                                                         : object.width - placed.width;
    // Of a text wider than its box only the glyphs in the box are kept.
    const double room = font.metrics.maxWidth();
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        const QList<quint32> allGlyphs = run.glyphIndexes();
        const QList<QPointF> allPositions = run.positions();
        for (qsizetype i = 0; i < allGlyphs.size() && i < allPositions.size(); ++i) {
            const QPointF at = allPositions[i] + QPointF(start, 0);
            if (at.x() + room >= 0 && at.x() <= object.width) {
                glyphs.push_back(allGlyphs[i]);
                positions.push_back(at);
            }
        }
        if (glyphs.isEmpty())
            continue;
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        placed.runs.push_back(run);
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
        for (const DesignObject& object : band->objects)
            DrawObject(painter, object, placed, shown, design_->margins.left);
    }
}

} // namespace paradox::report
