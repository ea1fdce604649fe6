#pragma once
// Draws laid-out pages with a QPainter: the one drawing path of the preview, PDF files and
// printers, so the preview shows what prints.

#include "platform/bde/FieldDef.h"
#include "platform/paradox/report/Pagination.h"
#include "platform/paradox/report/ReportDesign.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>

#include <array>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class QPainter;

namespace paradox::report {

class GlyphBatch;

// What a page shows besides its rows.
struct PageShown {
    std::int64_t number = 1; // {PAGE}
    // {PAGES}; asked only when the page shows it; nothing while the pages are counted
    std::function<std::optional<std::int64_t>()> count;
    std::string date, time; // {DATE}, {TIME}
};

class PageRenderer {
public:
    PageRenderer(std::shared_ptr<const ReportDesign> design, std::vector<bde::FieldDef> fields);

    // Draws the page; the painter's units must be twips with (0, 0) at the page's top left.
    void Render(QPainter& painter, const LaidOutPage& page, const PageShown& shown) const;

    // The size of the record band for a row: a FIELD of a memo wraps in its width and
    // grows the band by what it needs beyond its box.
    BandSize RecordSize(const Row& row) const;

    // How many texts were laid out: each distinct text of an object once, while it is kept.
    std::size_t TextLayouts() const { return layouts_; }

private:
    void DrawObject(QPainter& painter, GlyphBatch& batch, const DesignObject& object,
                    const PlacedBand& band, const PageShown& shown, QPointF origin) const;
    bool IsMemo(const DesignObject& object) const;
    std::string TextOf(const DesignObject& object, const PlacedBand& band,
                       const PageShown& shown) const;
    // A font's glyphs for printable ASCII, as a layout of one line places them: without
    // shaping or kerning each character's glyph and advance are its own, so a text of
    // them is set by adding advances, at a fraction of a layout's cost.
    struct AsciiGlyphs {
        QGlyphRun run; // of the font, glyphs and positions to be set
        std::array<quint32, 95> glyph{};
        std::array<double, 95> advance{};
        double baseline = 0;           // the glyphs' height in the run
        double ascent = 0, height = 0; // of the line
    };
    static std::optional<AsciiGlyphs> AsciiGlyphsOf(const QFont& font);
    struct Font {
        QFont font;
        QFontMetricsF metrics;
        std::optional<AsciiGlyphs> ascii; // none when one layout gives them otherwise
    };
    const Font& FontOf(const TextFont& font) const;
    // A text of an object laid out: its glyphs within the object's box (with a glyph's
    // room either side), placed from the box's left at the first line's top. A memo's
    // text wraps in the box's width, line under line.
    struct PlacedText {
        std::vector<std::pair<double, QGlyphRun>> runs; // each by the top of its line
        double width = 0;      // of the whole text (a memo: of its widest line)
        double height = 0;     // of its lines
        double ascent = 0;     // of its first line
        double lineHeight = 0; // of one line
    };
    const PlacedText& TextIn(const DesignObject& object, const std::string& text) const;

    std::shared_ptr<const ReportDesign> design_;
    std::vector<bde::FieldDef> fields_;
    std::vector<const DesignObject*> recordMemos_; // FIELDs of memos in the RECORD band
    mutable std::map<std::tuple<std::string, int, bool, bool>, Font> fonts_;
    // Texts laid out, by object and content: a text repeated on every row is laid out once.
    using TextKey = std::pair<const DesignObject*, std::string>;
    struct TextKeyHash {
        std::size_t operator()(const TextKey& key) const {
            return std::hash<std::string>()(key.second) ^
                   (std::hash<const DesignObject*>()(key.first) * 31);
        }
    };
    mutable std::unordered_map<TextKey, PlacedText, TextKeyHash> texts_;
    mutable std::size_t textBytes_ = 0; // of the texts kept
    mutable std::size_t layouts_ = 0;
};

} // namespace paradox::report
