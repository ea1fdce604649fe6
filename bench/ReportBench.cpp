// The report engine on a long listing: 25,000 rows (about 400 pages) read from a table,
// the first page of its preview on the screen, and the whole listing printed to a PDF
// file through the PDF printer, in pages per second. When LibreOffice is installed, the
// same listing as plain text is converted to PDF by it, headless, in the same run, and
// the ratio of its time to ours is printed last ("ratio N.NN").
//
//   report_bench [--rows N]

#include "platform/bde/Table.h"
#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/ReportPrintInfo.h"
#include "platform/paradox/report/ReportDocument.h"
#include "platform/paradox/report/ReportService.h"
#include "platform/paradox/report/ReportWindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QProcess>
#include <QScrollArea>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kDesign = R"(RSL 1
TITLE "Order Listing"
TABLE LISTING.DB
PAPER LETTER
MARGINS 0.5in 0.5in 0.5in 0.5in
BAND PAGEHEADER 0.45in
  TEXT 0 0 4in 0.25in "Order Listing" BOLD
  TEXT 4in 0 3.5in 0.25in "Page {PAGE} of {PAGES}" RIGHT
  LINE 0 0.3in 7.5in 0.3in
END
BAND RECORD 0.15in
  FIELD 0 0 0.7in 0.15in OrderNo FONT "Arial" 8
  FIELD 0.8in 0 2.4in 0.15in Customer FONT "Arial" 8
  FIELD 3.3in 0 2.2in 0.15in Item FONT "Arial" 8
  FIELD 5.5in 0 0.6in 0.15in Quantity FONT "Arial" 8 RIGHT
  FIELD 6.2in 0 1.3in 0.15in Amount FONT "Arial" 8 RIGHT DECIMALS 2
END
)";

// The error stack the service pushes on: a failure ends the benchmark.
class BenchErrors : public pal::Errors {
public:
    void Push(std::int16_t code, std::string_view text) override {
        code_ = code;
        text_ = text;
    }
    [[noreturn]] void Fail() override { throw pal::Failure(); }
    std::int16_t Code() const override { return code_; }
    std::string Message() const override { return text_; }
    void Clear() override { code_ = 0; }
    void Show() override {}

private:
    std::int16_t code_ = 0;
    std::string text_;
};

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A scratch machine, preferably in memory: the table's many small writes then cost
// nothing that would blur the figures.
fs::path MakeScratch() {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "quillon-report-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder");
    return pattern;
}

struct Order {
    std::string no, customer, item, quantity, amount;
};

Order OrderOf(int i) {
    static const char* customers[] = {"Alder Supply Co.", "Bramwell & Sons", "Castlegate Printers",
                                      "Dunmore Office Goods", "Elmstead School Board"};
    static const char* items[] = {"Fountain pen", "Ledger book",    "Desk lamp",
                                  "Stapler",      "Envelopes, 500", "Typewriter ribbon"};
    return {std::to_string(100000 + i), customers[i % 5], items[(i * 7) % 6],
            std::to_string(1 + i % 24),
            std::to_string(i % 997) + "." + std::to_string(10 + i % 90)};
}

void WriteTable(const fs::path& file, int rows) {
    bde::Table table(file);
    table.Create({{"OrderNo", bde::FieldType::Long, 0},
                  {"Customer", bde::FieldType::Alpha, 30},
                  {"Item", bde::FieldType::Alpha, 30},
                  {"Quantity", bde::FieldType::Short, 0},
                  {"Amount", bde::FieldType::Number, 0}});
    table.Open();
    for (int i = 0; i < rows; ++i) {
        const Order order = OrderOf(i);
        table.Append();
        table.SetFieldAsString("OrderNo", order.no);
        table.SetFieldAsString("Customer", order.customer);
        table.SetFieldAsString("Item", order.item);
        table.SetFieldAsString("Quantity", order.quantity);
        table.SetFieldAsString("Amount", order.amount);
        table.Post();
    }
}

// The engine writes its whole file at each change, so a table of 25,000 rows takes a
// while to make row by row: it is made once and kept beside this program.
fs::path ListingTable(int rows) {
    const fs::path kept = fs::canonical("/proc/self/exe").parent_path() / "report_bench.data" /
                          ("LISTING-" + std::to_string(rows) + ".DB");
    if (fs::exists(kept))
        return kept;
    std::fprintf(stderr, "report_bench: making the %d-row table once, kept as %s\n", rows,
                 kept.c_str());
    fs::create_directories(kept.parent_path());
    const fs::path workshop = kept.parent_path() / ("making-" + std::to_string(rows));
    fs::remove_all(workshop);
    fs::create_directory(workshop);
    WriteTable(workshop / "LISTING.DB", rows);
    fs::rename(workshop / "LISTING.DB", kept);
    fs::remove_all(workshop);
    return kept;
}

void MakeMachine(const fs::path& machine, int rows) {
    const fs::path c = machine / "drive_c";
    fs::create_directories(c / "windows");
    fs::create_directories(c / "prints");
    fs::create_directories(c / "work");
    std::ofstream(c / "windows" / "WIN.INI")
        << "[windows]\r\ndevice=PDF Printer,PDF,C:\\PRINTS\\\r\n";
    std::ofstream(c / "work" / "LISTING.RSL") << kDesign;
    fs::copy_file(ListingTable(rows), c / "work" / "LISTING.DB");
}

// The same listing as plain text, for LibreOffice.
void WriteText(const fs::path& file, int rows) {
    std::ofstream out(file);
    out << "Order Listing\n\n";
    for (int i = 0; i < rows; ++i) {
        const Order order = OrderOf(i);
        out << order.no << "  " << order.customer << "  " << order.item << "  " << order.quantity
            << "  " << order.amount << "\n";
    }
}

pal::Record ListingInfo() {
    pal::Record info = pal::NewReportPrintInfo();
    info[pal::printinfo::Name] = pal::Value("C:\\WORK\\LISTING.RSL");
    return info;
}

} // namespace

int main(int argc, char** argv) {
    int rows = 25000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--rows")
            rows = std::max(1, std::atoi(argv[i + 1]));
    const fs::path scratch = MakeScratch();
    const fs::path runtime = scratch / "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("QUILLON_MACHINE", (scratch / "machine").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QUILLON_UNATTENDED", (scratch / "journal.jsonl").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 0;
    try {
        MakeMachine(scratch / "machine", rows);
        QApplication application(argc, argv);
        QMdiArea desktop;
        desktop.resize(1024, 768);
        desktop.show();
        BenchErrors errors;
        paradox::ReportService service(desktop, errors);
        std::printf("rows %d\n", rows);

        // The first page on the screen: open, lay out (it shows "Page 1 of N", so every
        // page is laid out first) and draw.
        pal::Value report;
        auto start = Clock::now();
        if (!service.OpenPreview(report, ListingInfo()))
            throw std::runtime_error(errors.Message());
        paradox::report::ReportWindow* window = service.WindowOf(*report.IfHandle());
        window->findChild<QScrollArea*>()->widget()->grab();
        const double firstPage = Seconds(start);
        const std::size_t pages = window->Document().Pages().Count();
        std::printf("pages %zu\n", pages);
        std::printf("first page on screen %.1f ms\n", firstPage * 1000);
        service.Close(report);

        start = Clock::now();
        if (!service.Print(report, ListingInfo()))
            throw std::runtime_error(errors.Message());
        const double printed = Seconds(start);
        std::printf("print to PDF %.2f s, %.1f pages/s\n", printed, pages / printed);

        const QString office = !QStandardPaths::findExecutable("soffice").isEmpty()
                                   ? QStringLiteral("soffice")
                                   : QStandardPaths::findExecutable("libreoffice");
        if (office.isEmpty()) {
            std::printf("LibreOffice is not installed: no comparison\n");
        } else {
            WriteText(scratch / "listing.txt", rows);
            QProcess convert;
            start = Clock::now();
            convert.start(office, {QString("-env:UserInstallation=file://%1")
                                       .arg(QString::fromStdString((scratch / "office").string())),
                                   "--headless", "--convert-to", "pdf", "--outdir",
                                   QString::fromStdString(scratch.string()),
                                   QString::fromStdString((scratch / "listing.txt").string())});
            if (!convert.waitForFinished(600000) || !fs::exists(scratch / "listing.pdf"))
                throw std::runtime_error("LibreOffice did not convert the listing");
            const double office_seconds = Seconds(start);
            std::printf("LibreOffice plain text to PDF %.2f s\n", office_seconds);
            std::printf("ratio %.2f\n", office_seconds / printed);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "report_bench: %s\n", error.what());
        result = 1;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return result;
}
