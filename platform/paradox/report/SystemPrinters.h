#pragma once
// The system's printers, reached through Qt's print support. The library that holds it is
// loaded only when a printer of the system is first asked for: linked into Paradox, it cost
// every start the time to load it, and most runs preview, or print to the PDF printer. The
// module (SystemPrintersModule.cpp) lies beside the program and is loaded by its file name.

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace paradox::report {

// A job on a printer of the system; destroyed before Finish, it prints nothing.
class SystemPrintJob {
public:
    virtual ~SystemPrintJob() = default;
    virtual QPagedPaintDevice& Device() = 0;
    // Once the painter has ended: false when the printer failed the job.
    virtual bool Finish() = 0;
};

struct SystemPrintSettings {
    QPageLayout layout;
    int copies = 1;
    QString title;
};

// What the module offers.
class SystemPrinterAccess {
public:
    virtual ~SystemPrinterAccess() = default;
    virtual std::vector<std::string> Names() const = 0;
    // nullptr when the system has no printer of that name.
    virtual std::unique_ptr<SystemPrintJob> Open(const std::string& name,
                                                 const SystemPrintSettings& settings) const = 0;
};

// The module's entry point, a function without arguments returning its one access.
inline constexpr char kSystemPrintersEntry[] = "quillon_system_printers";
using SystemPrintersEntry = const SystemPrinterAccess* (*)();

// The access, the module loaded at the first call; nullptr when it cannot be loaded, with
// `why` saying so.
const SystemPrinterAccess* SystemPrinters(std::string& why);

} // namespace paradox::report
