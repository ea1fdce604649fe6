// The loadable half of SystemPrinters.h: printers of the system through QPrinter.

#include "platform/paradox/report/SystemPrinters.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace paradox::report {
namespace {

// One job on a QPrinter. The caller paints on Device(), ends the painter and calls Finish(); a job
// dropped before that is aborted by the destructor.
class QtPrintJob : public SystemPrintJob {
public:
    QtPrintJob(const QPrinterInfo& info, const SystemPrintSettings& settings)
        : printer_(info, QPrinter::HighResolution) {
        printer_.setFullPage(true);
        printer_.setPageLayout(settings.layout);
        printer_.setCopyCount(settings.copies);
        // Uncollated copies repeat each sheet in turn, which is what PlanSheets reports as
        // collated = false when it leaves copies to the printer.
        printer_.setCollateCopies(false);
        printer_.setDocName(settings.title);
    }
    ~QtPrintJob() override {
        if (!finished_)
            printer_.abort();
    }

    QPagedPaintDevice& Device() override { return printer_; }
    bool Finish() override {
        // Set whatever the printer's state, so the destructor does not abort a job whose failure
        // has already been reported.
        finished_ = true;
        return printer_.printerState() != QPrinter::Error;
    }

private:
    QPrinter printer_;
    bool finished_ = false;
};

class QtSystemPrinters : public SystemPrinterAccess {
public:
    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
            names.push_back(info.printerName().toStdString());
        return names;
    }
    std::unique_ptr<SystemPrintJob> Open(const std::string& name,
                                         const SystemPrintSettings& settings) const override {
        // An unknown name gives a null info, which must be caught here, before a QPrinter is built
        // from it.
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
        if (info.isNull())
            return nullptr;
        return std::make_unique<QtPrintJob>(info, settings);
    }
};

} // namespace
} // namespace paradox::report

// C linkage keeps the name unmangled, so that dlsym finds it by the string in
// kSystemPrintersEntry; default visibility exports it even if the module is built with hidden
// symbols.
extern "C" [[gnu::visibility("default")]] const paradox::report::SystemPrinterAccess*
quillon_system_printers() {
    // Static, so the returned pointer outlives the call; the caller does not own it.
    static const paradox::report::QtSystemPrinters access;
    return &access;
}
