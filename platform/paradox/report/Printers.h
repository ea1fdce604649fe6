#pragma once
// The printers of the machine. WIN.INI [windows] device= names the default one as
// "name,driver,port", as Windows 3.1 does. The driver PDF is the PDF printer, which writes
// each job as a PDF file into the folder its port names ("PDF Printer,PDF,C:\PRINTS\");
// any other driver names a printer of the system by its name, printed to through Qt.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paradox::report {

struct PrinterDevice {
    std::string name, driver, port;

    bool IsPdfPrinter() const;
    // A PDF file holds one copy; the PDF printer cannot make copies itself.
    bool MakesCopies() const { return !IsPdfPrinter(); }
    std::string DeviceString() const { return name + "," + driver + "," + port; }
    friend bool operator==(const PrinterDevice&, const PrinterDevice&) = default;
};

// "name,driver,port" (blanks around each part dropped); nothing without a name.
std::optional<PrinterDevice> ParseDevice(std::string_view device);

// The printer WIN.INI names; nothing when there is none.
std::optional<PrinterDevice> DefaultPrinter();

// What printer setup offers: the default printer first, then the system's printers.
std::vector<PrinterDevice> AvailablePrinters();

} // namespace paradox::report
