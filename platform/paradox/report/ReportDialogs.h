#pragma once
// The dialogs of a report window: print (range, copies), printer setup (printer,
// orientation) and go to page. Unattended, each is written to the journal (kind "dialog",
// platform/win/JournalLines.h) and answered with OK and what it showed.

#include "platform/paradox/report/Printers.h"
#include "platform/paradox/report/ReportDesign.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace paradox::report {

struct PrintChoice {
    std::int32_t startPage = 1;
    std::int32_t endPage = 0; // 0: to the end
    std::int32_t copies = 1;
};

// Nothing when cancelled.
std::optional<PrintChoice> AskPrint(QWidget* parent, const std::string& printer,
                                    std::size_t pageCount, const PrintChoice& shown);

struct SetupChoice {
    PrinterDevice printer;
    Orientation orientation = Orientation::Portrait;
};

std::optional<SetupChoice> AskPrinterSetup(QWidget* parent,
                                           const std::vector<PrinterDevice>& printers,
                                           const SetupChoice& shown);

// The pages of a report counted so far, and whether that is all of them.
struct PagesKnown {
    std::size_t count = 1;
    bool complete = true;
};

// A page number from 1 to the pages counted; while they are still counted, the range
// follows the count as long as the dialog is open.
std::optional<std::int32_t> AskPageNumber(QWidget* parent, std::int32_t shown,
                                          const std::function<PagesKnown()>& pages);

} // namespace paradox::report
