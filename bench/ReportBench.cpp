// The report engine on long listings, each figure on a line of its own:
// - the first page of a preview on the screen (it shows "Page 1 of N") at a thousand and at
//   a million rows, in-process; the aim is under 100 ms at any length;
// - the peak memory (RSS) of a real PDOXWIN.EXE printing the listing of a thousand and of a
//   million rows to the PDF printer; the aim is at most twice as much at a million;
// - the whole listing of 25,000 rows (about 400 pages) printed to a PDF file, in pages per
//   second (listing_bench compares the whole process with LibreOffice).
// An aim's line ends "ratio N.NN (aim X)", ours over the reference: met when N.NN <= X.
// The tables are made in bulk by the table engine, in a scratch folder.
//
//   report_bench [--rows N] [--small N] [--big N]   (25000, 1000, 1000000)

#include "OrderListing.h"
#include "platform/bde/Table.h"
#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/ReportPrintInfo.h"
#include "platform/paradox/report/ReportDocument.h"
#include "platform/paradox/report/ReportService.h"
#include "platform/paradox/report/ReportWindow.h"
#include "tests/support/ExecVectors.h"

#include <QApplication>
#include <QMdiArea>
#include <QScrollArea>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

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

using bench::Order;
using bench::OrderOf;

// The listing's table, made by the engine in bulk: rows appended many to a change.
void WriteTable(const fs::path& file, int rows) {
    bde::Table table(file);
    table.Create({{"OrderNo", bde::FieldType::Long, 0},
                  {"Customer", bde::FieldType::Alpha, 30},
                  {"Item", bde::FieldType::Alpha, 30},
                  {"Quantity", bde::FieldType::Short, 0},
                  {"Amount", bde::FieldType::Number, 0}});
    table.Open();
    constexpr int kBatch = 50000;
    std::vector<std::vector<std::string>> batch;
    for (int i = 0; i < rows; ++i) {
        Order order = OrderOf(i);
        batch.push_back({std::move(order.no), std::move(order.customer), std::move(order.item),
                         std::move(order.quantity), std::move(order.amount)});
        if (batch.size() == kBatch || i + 1 == rows) {
            table.AppendRows(batch);
            batch.clear();
        }
    }
}

fs::path ListingTable(const fs::path& scratch, int rows) {
    return scratch / "tables" / ("LISTING-" + std::to_string(rows) + ".DB");
}

// The listings of those lengths, made in a process of their own: a process forked later to
// start PDOXWIN.EXE then has little memory, whose high-water mark the new program's would
// take over.
void MakeListings(const fs::path& scratch, const std::vector<int>& lengths) {
    fs::create_directories(scratch / "tables");
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            for (const int rows : lengths)
                if (!fs::exists(ListingTable(scratch, rows)))
                    WriteTable(ListingTable(scratch, rows), rows);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "report_bench: %s\n", error.what());
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error("the listings' tables could not be made");
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void MakeMachine(const fs::path& machine) {
    const fs::path c = machine / "drive_c";
    WriteFile(c / "windows" / "WIN.INI", "[windows]\r\ndevice=PDF Printer,PDF,C:\\PRINTS\\\r\n");
    WriteFile(c / "windows" / "PDOXWIN.INI", "[Properties]\r\nTitle=Paradox for Windows\r\n");
    fs::create_directories(c / "prints");
    WriteFile(c / "work" / "LISTING.RSL", bench::kListingDesign);
    fs::create_directories(c / "pdoxwin5");
    fs::create_symlink(PDOXWIN_PATH, c / "pdoxwin5" / "PDOXWIN.EXE");
    fs::create_directories(c / "bench");
    fs::create_symlink(LISTING_SCRIPT_PATH, c / "bench" / "LISTING.SDL");
}

// The design's table, C:\WORK\LISTING.DB, becomes the listing of that many rows.
void UseListing(const fs::path& machine, const fs::path& scratch, int rows) {
    const fs::path work = machine / "drive_c" / "work";
    fs::remove(work / "LISTING.LCK");
    fs::copy_file(ListingTable(scratch, rows), work / "LISTING.DB",
                  fs::copy_options::overwrite_existing);
}

pal::Record ListingInfo() {
    pal::Record info = pal::NewReportPrintInfo();
    info[pal::printinfo::Name] = pal::Value("C:\\WORK\\LISTING.RSL");
    return info;
}

// The peak RSS, in MB, of a PDOXWIN.EXE that prints the listing and ends.
double PrintingPeakMegabytes(const fs::path& machine) {
    const std::string program = (machine / "drive_c" / "pdoxwin5" / "PDOXWIN.EXE").string();
    std::vector<std::string> arguments{program, "-q", "C:\\BENCH\\LISTING.SDL"};
    std::vector<std::string> environment = quillon::test::EnvironmentWith(
        {"QUILLON_COMMAND_LINE=C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\BENCH\\LISTING.SDL"});
    std::vector<char*> argv = quillon::test::ExecPointers(arguments);
    std::vector<char*> envp = quillon::test::ExecPointers(environment);
    const std::size_t printed = std::distance(
        fs::directory_iterator(machine / "drive_c" / "prints"), fs::directory_iterator());
    const pid_t child = ::fork();
    if (child == 0) {
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw std::runtime_error("PDOXWIN.EXE did not print the listing and end cleanly");
    if (std::distance(fs::directory_iterator(machine / "drive_c" / "prints"),
                      fs::directory_iterator()) != static_cast<std::ptrdiff_t>(printed + 1))
        throw std::runtime_error("PDOXWIN.EXE printed no PDF file");
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

void ProcessDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Milliseconds from asking for the preview to its first page drawn; the window is closed
// after.
double FirstPageMilliseconds(paradox::ReportService& service, BenchErrors& errors) {
    pal::Value report;
    const auto start = Clock::now();
    if (!service.OpenPreview(report, ListingInfo()))
        throw std::runtime_error(errors.Message());
    paradox::report::ReportWindow* window = service.WindowOf(*report.IfHandle());
    window->findChild<QScrollArea*>()->widget()->grab();
    const double milliseconds = Seconds(start) * 1000;
    service.Close(report);
    ProcessDeferredDeletes();
    return milliseconds;
}

int Option(int argc, char** argv, const char* name, int otherwise) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == name)
            return std::max(1, std::atoi(argv[i + 1]));
    return otherwise;
}

} // namespace

int main(int argc, char** argv) {
    const int rows = Option(argc, argv, "--rows", 25000);
    const int small = Option(argc, argv, "--small", 1000);
    const int big = Option(argc, argv, "--big", 1000000);
    const fs::path scratch = MakeScratch();
    const fs::path runtime = scratch / "run";
    const fs::path machine = scratch / "machine";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("QUILLON_MACHINE", machine.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QUILLON_UNATTENDED", (scratch / "journal.jsonl").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int result = 0;
    try {
        MakeMachine(machine);
        const auto made = Clock::now();
        MakeListings(scratch, {small, big, rows});
        std::printf("tables of %d, %d and %d rows made in bulk in %.1f s\n", small, big, rows,
                    Seconds(made));

        // Before this process grows: PDOXWIN.EXE is forked from it.
        UseListing(machine, scratch, small);
        const double rssSmall = PrintingPeakMegabytes(machine);
        UseListing(machine, scratch, big);
        const double rssBig = PrintingPeakMegabytes(machine);
        std::printf("peak RSS of PDOXWIN.EXE printing %d rows: %.1f MB; %d rows: %.1f MB\n", small,
                    rssSmall, big, rssBig);
        std::printf("RSS printing %d rows over %d rows: ratio %.2f (aim 2.00)\n", big, small,
                    rssBig / rssSmall);

        QApplication application(argc, argv);
        QMdiArea desktop;
        desktop.resize(1024, 768);
        desktop.show();
        BenchErrors errors;
        paradox::ReportService service(desktop, errors);

        UseListing(machine, scratch, small);
        FirstPageMilliseconds(service, errors); // fonts and code warmed up
        const double firstSmall = FirstPageMilliseconds(service, errors);
        UseListing(machine, scratch, big);
        const double firstBig = FirstPageMilliseconds(service, errors);
        std::printf("first page on screen, %d rows: %.1f ms; %d rows: %.1f ms\n", small, firstSmall,
                    big, firstBig);
        std::printf("first page at %d rows over 100 ms: ratio %.2f (aim 1.00)\n", big,
                    firstBig / 100.0);

        UseListing(machine, scratch, rows);
        std::printf("rows %d\n", rows);
        const double firstPage = FirstPageMilliseconds(service, errors);
        std::printf("first page on screen %.1f ms\n", firstPage);
        pal::Value report;
        const auto start = Clock::now();
        if (!service.Print(report, ListingInfo()))
            throw std::runtime_error(errors.Message());
        const double printed = Seconds(start);
        const auto jobs = std::distance(fs::directory_iterator(machine / "drive_c" / "prints"),
                                        fs::directory_iterator());
        paradox::report::ReportRequest request;
        request.name = "C:\\WORK\\LISTING.RSL";
        const std::size_t pages = paradox::report::ReportDocument(request, false).Pages().Count();
        std::printf("pages %zu\n", pages);
        std::printf("print to PDF %.2f s, %.1f pages/s (%ld files)\n", printed, pages / printed,
                    static_cast<long>(jobs));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "report_bench: %s\n", error.what());
        result = 1;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return result;
}
