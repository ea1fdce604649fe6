#pragma once
// Where a print job's sheets go: a PDF file of the PDF printer, or a printer of the
// system. Nothing of a job is kept until Commit: a target destroyed before (a job
// cancelled or failed) leaves no file behind and prints nothing.

#include "platform/paradox/report/Pagination.h"
#include "platform/paradox/report/Printers.h"

#include <QPagedPaintDevice>

#include <memory>
#include <string>

namespace paradox::report {

class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual QPagedPaintDevice& Device() = 0;
    // Keeps the output, once the painter has ended; ReportFailure when it cannot.
    virtual void Commit() = 0;
    // ReportFailure for a device that refused to go on: what went wrong with the output
    // when the target knows (a full disk), else `otherwise`.
    [[noreturn]] virtual void Refused(const std::string& otherwise) = 0;
    // For the journal: the file written (a DOS path), or empty for a system printer.
    virtual std::string File() const = 0;
};

struct TargetJob {
    std::string baseName; // the report's name: the PDF file is named after it
    std::string title;    // the document's title
    Paper paper;
    std::int32_t printerCopies = 1;
};

// ReportFailure (PrintFailed) when the printer cannot take the job: no such printer, a
// folder that is missing or cannot be written.
std::unique_ptr<PrintTarget> OpenPrintTarget(const PrinterDevice& printer, const TargetJob& job);

} // namespace paradox::report
