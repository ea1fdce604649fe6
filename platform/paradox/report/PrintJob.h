#pragma once
// Print jobs: the sheets of a report drawn onto a printer's pages, with a progress window
// for long jobs, kept only when whole, and one journal line for each job however it ends
// (kind "print", platform/win/JournalLines.h).

#include "platform/paradox/report/PrintInfo.h"
#include "platform/paradox/report/Printers.h"
#include "platform/paradox/report/ReportDocument.h"

#include <optional>

namespace paradox::report {

// Jobs of more sheets than this show the progress window.
constexpr std::size_t kQuietSheets = 5;

// Prints the document's pages as the request asks, to the printer (nothing: the one
// WIN.INI names). ReportFailure when the job fails or is cancelled (PrintCancelled),
// leaving no file behind.
void PrintDocument(ReportDocument& document, const PrintRequest& request,
                   const std::optional<PrinterDevice>& printer);

// Prints a report read afresh for the job on the printer WIN.INI names, keeping to its
// RestartOptions: Lock holds the table for the job; Restart prints again (up to three
// times) when the table changed meanwhile, Return gives up then; FromCopy and NoLock
// print what they read.
void PrintReport(const ReportRequest& report, const PrintRequest& request);

} // namespace paradox::report
