/*
 * Turns a print request into the ordered list of sheets a job puts out. PanelsAcross gives the
 * number of paper widths a page spans, which the caller hands to PlanSheets. There the page range
 * becomes 0-based indexes, each page is paired with its panels to form one copy, and that copy is
 * reversed if asked and then repeated, or left for the printer to repeat.
 */
#include "platform/paradox/report/SheetPlan.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/ReportFailure.h"

#include <algorithm>

namespace paradox::report {

std::int32_t PanelsAcross(std::int32_t pageWidth, std::int32_t paperWidth) {
    // Divides rounding up: a page 250 wide on paper 100 wide gives (250 + 99) / 100 = 3 panels. A
    // page of no width still takes one. paperWidth must not be zero.
    return std::max(1, (pageWidth + paperWidth - 1) / paperWidth);
}

SheetPlan PlanSheets(const PrintRequest& request, std::size_t pageCount, std::int32_t panelsAcross,
                     bool printerMakesCopies) {
    const auto start = static_cast<std::size_t>(request.startPage);
    if (start > pageCount)
        throw ReportFailure(pal::hostcode::PrintFailed,
                            "There is nothing to print: the report has " +
                                std::to_string(pageCount) +
                                " pages, and printing was to start at "
                                "page " +
                                std::to_string(start) + ".");
    // An end page of 0 stands for the last page, and an end past the report is drawn back to it.
    const std::size_t end = request.endPage == 0
                                ? pageCount
                                : std::min(pageCount, static_cast<std::size_t>(request.endPage));
    std::vector<std::size_t> pages;
    // Request pages count from 1 and sheets from 0: pages 2 to 7 with an increment of 2 give
    // indexes 1, 3, 5.
    for (std::size_t page = start; page <= end; page += static_cast<std::size_t>(request.increment))
        pages.push_back(page - 1);

    const std::int32_t panels = request.panels == pal::PanelOption::ClipToWidth ? 1 : panelsAcross;
    std::vector<Sheet> one; // one copy of the job
    // Panel 0 of all the pages comes before panel 1 of any; the other branch finishes a page's
    // panels before the next page.
    if (request.panels == pal::PanelOption::VerticalPanels) {
        for (std::int32_t panel = 0; panel < panels; ++panel)
            for (const std::size_t page : pages)
                one.push_back({page, panel});
    } else {
        for (const std::size_t page : pages)
            for (std::int32_t panel = 0; panel < panels; ++panel)
                one.push_back({page, panel});
    }
    // Reversed before copying, so each set runs backwards, its panels included.
    if (request.backwards)
        std::reverse(one.begin(), one.end());

    SheetPlan plan;
    plan.firstPage = start - 1;
    plan.lastPage = end - 1;
    if (request.makeCopies) {
        for (std::int32_t copy = 0; copy < request.copies; ++copy)
            plan.sheets.insert(plan.sheets.end(), one.begin(), one.end());
    } else if (printerMakesCopies) {
        plan.sheets = one;
        plan.printerCopies = request.copies;
        plan.collated = false;
    } else {
        // Repeats each sheet in place: sheets A, B with 2 copies give A, A, B, B. With a single
        // copy that equals a whole set, hence collated.
        for (const Sheet& sheet : one)
            plan.sheets.insert(plan.sheets.end(), static_cast<std::size_t>(request.copies), sheet);
        plan.collated = request.copies == 1;
    }
    return plan;
}

} // namespace paradox::report
