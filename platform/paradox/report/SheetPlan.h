#pragma once
// Which sheets a print job puts out, in order: the pages of the range, every n-th, split
// into panels when a page is wider than the paper, backwards if asked, with the copies
// that Paradox makes itself.

#include "platform/paradox/report/PrintInfo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace paradox::report {

struct Sheet {
    std::size_t page = 0;   // 0-based
    std::int32_t panel = 0; // the column of the page this sheet shows (0: its left edge)
};

struct SheetPlan {
    std::vector<Sheet> sheets;
    std::int32_t printerCopies = 1;          // copies the printer is asked to make of the whole job
    bool collated = true;                    // copies come as whole sets (else each sheet n times)
    std::size_t firstPage = 0, lastPage = 0; // the range, 0-based, as printed
};

// printerCopies: whether the printer can make copies itself (a system printer can; the PDF
// printer cannot, so for it "the printer's copies" are each sheet repeated). ReportFailure
// (PrintFailed) when the range holds no page of the report.
SheetPlan PlanSheets(const PrintRequest& request, std::size_t pageCount, std::int32_t panelsAcross,
                     bool printerMakesCopies);

// The panels a page of that width needs across the paper.
std::int32_t PanelsAcross(std::int32_t pageWidth, std::int32_t paperWidth);

} // namespace paradox::report
