#include "platform/paradox/report/PageRenderer.h"

#include "platform/paradox/report/SpecialFields.h"
#include "platform/paradox/report/ValueText.h"
#include "platform/win/qt/WindowsFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace paradox::report {
namespace {

constexpr int kTwipsPerPoint = 20;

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
            case SpecialField::Pages:
                return shown.count ? std::to_string(shown.count()) : std::string();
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
    const QString text = QString::fromStdString(TextOf(object, band, shown));
    if (text.isEmpty())
        return;
    const Font& font = FontOf(object.font);
    painter.setFont(font.font);
    painter.setPen(Qt::black);
    // One line at its baseline, placed by hand: a text laid out in a box costs a text
    // layout each time, and a listing draws a hundred thousand of them.
    const double width = font.metrics.horizontalAdvance(text);
    const double start = object.align == Align::Left     ? x
                         : object.align == Align::Center ? x + (object.width - width) / 2
                                                         : x + object.width - width;
    const double baseline = y +
                            (object.height - font.metrics.ascent() - font.metrics.descent()) / 2 +
                            font.metrics.ascent();
    // Text wider than its box is cut at the box's edge; only then is a clip worth its cost.
    if (width > object.width) {
        painter.save();
        painter.setClipRect(QRectF(x, y, object.width, object.height), Qt::IntersectClip);
        painter.drawText(QPointF(start, baseline), text);
        painter.restore();
    } else {
        painter.drawText(QPointF(start, baseline), text);
    }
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
