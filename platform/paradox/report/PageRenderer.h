#pragma once
// Draws laid-out pages with a QPainter: the one drawing path of the preview, PDF files and
// printers, so the preview shows what prints.

#include "platform/bde/FieldDef.h"
#include "platform/paradox/report/Pagination.h"
#include "platform/paradox/report/ReportDesign.h"

#include <QFont>
#include <QFontMetricsF>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class QPainter;

namespace paradox::report {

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

private:
    void DrawObject(QPainter& painter, const DesignObject& object, const PlacedBand& band,
                    const PageShown& shown, std::int32_t left) const;
    std::string TextOf(const DesignObject& object, const PlacedBand& band,
                       const PageShown& shown) const;
    struct Font {
        QFont font;
        QFontMetricsF metrics;
    };
    const Font& FontOf(const TextFont& font) const;

    std::shared_ptr<const ReportDesign> design_;
    std::vector<bde::FieldDef> fields_;
    mutable std::map<std::tuple<std::string, int, bool, bool>, Font> fonts_;
};

} // namespace paradox::report
