/*
 * Finds the printers a report can go to. DefaultPrinter reads the WIN.INI entry afresh on each
 * call and has ParseDevice split it into name, driver and port; AvailablePrinters puts that
 * printer ahead of those the system lists. The driver decides later whether a job becomes a PDF
 * file or goes to the system.
 */
#include "platform/paradox/report/Printers.h"

#include "platform/paradox/api/Value.h"
#include "platform/paradox/report/SystemPrinters.h"
#include "platform/win/Profile.h"

#include <cstdio>

namespace paradox::report {
namespace {

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

bool PrinterDevice::IsPdfPrinter() const {
    return pal::SameName(driver, "PDF");
}

std::optional<PrinterDevice> ParseDevice(std::string_view device) {
    PrinterDevice printer;
    std::string* parts[] = {&printer.name, &printer.driver, &printer.port};
    std::size_t start = 0;
    // A text that runs out early leaves the remaining parts empty: "Laser" yields a name alone. In
    // "Laser," the start equals the size, which substr still accepts.
    for (std::size_t i = 0; i < 3 && start <= device.size(); ++i) {
        // The port is the rest: a folder may hold a comma.
        const std::size_t comma = i == 2 ? std::string_view::npos : device.find(',', start);
        *parts[i] =
            Trimmed(device.substr(start, comma == std::string_view::npos ? comma : comma - start));
        start = comma == std::string_view::npos ? device.size() + 1 : comma + 1;
    }
    if (printer.name.empty())
        return std::nullopt;
    return printer;
}

std::optional<PrinterDevice> DefaultPrinter() {
    char device[256];
    win::GetProfileString("windows", "device", "", device, sizeof device);
    return ParseDevice(device);
}

std::vector<PrinterDevice> AvailablePrinters() {
    std::vector<PrinterDevice> printers;
    if (auto printer = DefaultPrinter())
        printers.push_back(*printer);
    std::string why;
    const SystemPrinterAccess* access = SystemPrinters(why);
    if (access == nullptr) {
        // Failing to list the system's printers is not fatal: the default one, if there is any, is
        // still offered.
        std::fprintf(stderr, "quillon: the system's printers cannot be listed: %s\n", why.c_str());
        return printers;
    }
    for (const std::string& name : access->Names()) {
        PrinterDevice system{name, "SYSTEM", name};
        // A system printer that is also the default is left out, so the WIN.INI entry with its own
        // driver and port stands for it.
        if (printers.empty() || !pal::SameName(printers.front().name, system.name))
            printers.push_back(system);
    }
    return printers;
}

} // namespace paradox::report
