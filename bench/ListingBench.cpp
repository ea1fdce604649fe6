// A 25,000-row order listing (about 400 Letter pages: a page header with the title and
// "Page N of M" over a rule, one line of five fields a row) to PDF, whole processes as a
// user runs them: `quillon print` of the listing's design in a fresh machine, beside
// LibreOffice headless converting the same listing laid out as a formatted document
// (.fodt: the same page, header, fonts, tab stops and line height) to PDF. Cold is the
// median of each side's first runs (each in a fresh machine; with a fresh LibreOffice
// profile), warm the median of the runs after them; the two sides take turns. One line
// each, ours over LibreOffice's.
//   listing_bench [--rows N] [--starts N] [--runs N] [--no-office]   (3 starts, 3 runs)
// Without LibreOffice (soffice on the PATH), or with --no-office, only ours runs.

#include "OrderListing.h"
#include "platform/bde/Table.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The same page for LibreOffice: Letter, half-inch margins, a header of 0.45in (its
// spacing below included) with the title, "Page N of M" at the right and a rule under it,
// and a paragraph of 0.15in a row with tab stops where the design's fields stand.
constexpr const char* kDocumentHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="Arial" svg:font-family="Arial"/>
 </office:font-face-decls>
 <office:styles>
  <style:style style:name="Header" style:family="paragraph">
   <style:paragraph-properties fo:padding-bottom="0.05in" fo:border-bottom="0.5pt solid #000000">
    <style:tab-stops><style:tab-stop style:position="7.5in" style:type="right"/></style:tab-stops>
   </style:paragraph-properties>
   <style:text-properties style:font-name="Arial" fo:font-size="10pt"/>
  </style:style>
  <style:style style:name="Row" style:family="paragraph">
   <style:paragraph-properties fo:line-height="0.15in" fo:margin-top="0in" fo:margin-bottom="0in">
    <style:tab-stops>
     <style:tab-stop style:position="0.8in"/>
     <style:tab-stop style:position="3.3in"/>
     <style:tab-stop style:position="6.1in" style:type="right"/>
     <style:tab-stop style:position="7.5in" style:type="right"/>
    </style:tab-stops>
   </style:paragraph-properties>
   <style:text-properties style:font-name="Arial" fo:font-size="8pt"/>
  </style:style>
  <style:style style:name="Title" style:family="text">
   <style:text-properties fo:font-weight="bold"/>
  </style:style>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="Letter">
   <style:page-layout-properties fo:page-width="8.5in" fo:page-height="11in"
    fo:margin-top="0.5in" fo:margin-bottom="0.5in" fo:margin-left="0.5in" fo:margin-right="0.5in"/>
   <style:header-style>
    <style:header-footer-properties fo:min-height="0.45in" fo:margin-bottom="0.15in"/>
   </style:header-style>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Letter">
   <style:header>
    <text:p text:style-name="Header"><text:span text:style-name="Title">Order Listing</text:span><text:tab/>Page <text:page-number text:select-page="current"/> of <text:page-count/></text:p>
   </style:header>
  </style:master-page>
 </office:master-styles>
 <office:body>
  <office:text>
)";
constexpr const char* kDocumentTail = "  </office:text>\n </office:body>\n</office:document>\n";

using bench::Order;
using bench::OrderOf;

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text)
        out += c == '&' ? std::string("&amp;") : c == '<' ? std::string("&lt;") : std::string(1, c);
    return out;
}

void WriteTable(const fs::path& file, int rows) {
    bde::Table table(file);
    table.Create({{"OrderNo", bde::FieldType::Long, 0, false},
                  {"Customer", bde::FieldType::Alpha, 30, false},
                  {"Item", bde::FieldType::Alpha, 30, false},
                  {"Quantity", bde::FieldType::Short, 0, false},
                  {"Amount", bde::FieldType::Number, 0, false}});
    table.Open();
    std::vector<std::vector<std::string>> all;
    for (int i = 0; i < rows; ++i) {
        const Order order = OrderOf(i);
        all.push_back({order.no, order.customer, order.item, order.quantity, order.amount});
    }
    table.AppendRows(all);
}

void WriteDocument(const fs::path& file, int rows) {
    std::ofstream out(file);
    out << kDocumentHead;
    for (int i = 0; i < rows; ++i) {
        const Order order = OrderOf(i);
        out << "   <text:p text:style-name=\"Row\">" << order.no << "<text:tab/>"
            << Escaped(order.customer) << "<text:tab/>" << Escaped(order.item) << "<text:tab/>"
            << order.quantity << "<text:tab/>" << order.amount << "</text:p>\n";
    }
    out << kDocumentTail;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Seconds from a program's start to its exit, and to the end of every process it left
// behind that still holds its output (Paradox ending after quillon returned).
constexpr double kLeftBehindSeconds = 60;

struct Run {
    double exited = 0;
    double allGone = 0;
};

// Runs `argv` with its output into `output`; nothing when it did not end with 0.
std::optional<Run> TimedRun(const std::vector<std::string>& argv, const fs::path& output) {
    std::vector<char*> pointers;
    for (const std::string& arg : argv)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    const auto start = Clock::now();
    pid_t child = 0;
    const int error =
        posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (error != 0) {
        ::close(ends[0]);
        return std::nullopt;
    }
    // The output is read as it comes, so that no writer ever waits on a full pipe.
    const auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::string said;
    Run run;
    int status = 0;
    bool exited = false;
    for (char chunk[4096];;) {
        if (!exited && ::waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            run.exited = since();
        }
        // A process left behind gets a minute to end; the timing does not wait longer.
        if (exited && since() - run.exited > kLeftBehindSeconds)
            break;
        pollfd ready{ends[0], POLLIN, 0};
        if (::poll(&ready, 1, exited ? 100 : 1) <= 0)
            continue;
        const ssize_t got = ::read(ends[0], chunk, sizeof chunk);
        if (got > 0)
            said.append(chunk, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break; // every writer is gone
    }
    if (!exited) {
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        run.exited = since();
    }
    run.allGone = since();
    ::close(ends[0]);
    std::ofstream(output) << said;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return run;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page count pdfinfo reads from the file; 0 when it cannot tell.
int PageCount(const fs::path& pdf) {
    const fs::path info = pdf.string() + ".info";
    if (!TimedRun({"pdfinfo", pdf.string()}, info))
        return 0;
    const std::string text = Contents(info);
    const auto at = text.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 6);
}

// Cold: the median of the first runs, each in a fresh setting; warm: the median of the runs
// after them. Each till the program's exit, and till every process it left holding its
// output is gone too.
struct Timings {
    double cold = 0, warm = 0;
    double coldAllGone = 0, warmAllGone = 0;
};

Timings Summary(const std::vector<Run>& cold, const std::vector<Run>& warm) {
    const auto median = [](const std::vector<Run>& runs, double Run::*part) {
        std::vector<double> values;
        for (const Run& run : runs)
            values.push_back(run.*part);
        return Median(values);
    };
    Timings timings;
    timings.cold = median(cold, &Run::exited);
    timings.coldAllGone = median(cold, &Run::allGone);
    timings.warm = warm.empty() ? timings.cold : median(warm, &Run::exited);
    timings.warmAllGone = warm.empty() ? timings.coldAllGone : median(warm, &Run::allGone);
    return timings;
}

// One side of the comparison: a fresh setting for each cold start, and runs in the latest.
class Side {
public:
    virtual ~Side() = default;
    virtual void Fresh(int start) = 0;
    virtual Run Once() = 0;
    virtual int Pages() const = 0;
};

// quillon print of the listing; a fresh machine for each cold start.
class OursSide : public Side {
public:
    OursSide(fs::path scratch, int rows) : scratch_(std::move(scratch)), rows_(rows) {}

    void Fresh(int start) override {
        const fs::path machine = scratch_ / ("machine-" + std::to_string(start));
        if (!TimedRun({MKMACHINE_PATH, machine.string()}, scratch_ / "mkmachine.out"))
            throw std::runtime_error("mkmachine failed");
        fs::create_directories(machine / "drive_c" / "work");
        std::ofstream(machine / "drive_c" / "work" / "LISTING.RSL") << bench::kListingDesign;
        WriteTable(machine / "drive_c" / "work" / "LISTING.DB", rows_);
        ::setenv("QUILLON_MACHINE", machine.c_str(), 1);
    }

    Run Once() override {
        const auto timed =
            TimedRun({QUILLON_PATH, "print", "--quiet", "C:\\WORK\\LISTING.RSL"}, Output());
        if (!timed)
            throw std::runtime_error("quillon print failed:\n" + Contents(Output()));
        return *timed;
    }

    int Pages() const override {
        const std::string said = Contents(Output());
        const auto printed = said.find("Printed ");
        if (printed == std::string::npos)
            throw std::runtime_error("quillon printed no file:\n" + said);
        return PageCount(said.substr(printed + 8, said.find('\n', printed) - printed - 8));
    }

private:
    fs::path Output() const { return scratch_ / "quillon.out"; }

    fs::path scratch_;
    int rows_;
};

// LibreOffice converting the listing's document; a fresh profile for each cold start.
class OfficeSide : public Side {
public:
    OfficeSide(fs::path scratch, std::string office, int rows)
        : scratch_(std::move(scratch)), office_(std::move(office)) {
        WriteDocument(Document(), rows);
    }

    void Fresh(int start) override {
        profile_ = scratch_ / ("office-profile-" + std::to_string(start));
    }

    Run Once() override {
        fs::remove(Converted());
        const std::vector<std::string> convert{office_,
                                               "-env:UserInstallation=file://" + profile_.string(),
                                               "--headless",
                                               "--norestore",
                                               "--convert-to",
                                               "pdf",
                                               "--outdir",
                                               Converted().parent_path().string(),
                                               Document().string()};
        const auto timed = TimedRun(convert, Output());
        if (!timed || !fs::exists(Converted()))
            throw std::runtime_error("LibreOffice did not convert the listing:\n" +
                                     Contents(Output()));
        return *timed;
    }

    int Pages() const override { return PageCount(Converted()); }

private:
    fs::path Document() const { return scratch_ / "listing.fodt"; }
    fs::path Converted() const { return scratch_ / "office-out" / "listing.pdf"; }
    fs::path Output() const { return scratch_ / "office.out"; }

    fs::path scratch_;
    std::string office_;
    fs::path profile_;
};

// The sides' cold starts and then their warm runs, taken in turn, so that a machine that
// slows down for a while slows both alike.
std::vector<Timings> TimeInTurn(const std::vector<Side*>& sides, int starts, int runs) {
    std::vector<std::vector<Run>> cold(sides.size()), warm(sides.size());
    for (int start = 0; start < starts; ++start)
        for (std::size_t side = 0; side < sides.size(); ++side) {
            sides[side]->Fresh(start);
            cold[side].push_back(sides[side]->Once());
        }
    for (int run = 0; run < runs; ++run)
        for (std::size_t side = 0; side < sides.size(); ++side)
            warm[side].push_back(sides[side]->Once());
    std::vector<Timings> timings;
    for (std::size_t side = 0; side < sides.size(); ++side)
        timings.push_back(Summary(cold[side], warm[side]));
    return timings;
}

// The LibreOffice program on the PATH, or nothing.
std::optional<std::string> FindOffice() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        for (const char* name : {"soffice", "libreoffice"})
            if (!folder.empty() && ::access((fs::path(folder) / name).c_str(), X_OK) == 0)
                return (fs::path(folder) / name).string();
    return std::nullopt;
}

void PrintAim(const char* what, int rows, double ours, double theirs) {
    const std::string count =
        rows % 1000 == 0 ? std::to_string(rows / 1000) + "k" : std::to_string(rows);
    std::printf("%s-row listing to PDF, %-5s  quillon print %7.2f s   beside LibreOffice "
                "%7.2f s   ratio %.2f (aim 0.10)\n",
                count.c_str(), what, ours, theirs, ours / theirs);
}

} // namespace

int main(int argc, char** argv) {
    int rows = 25000;
    int starts = 3;
    int runs = 3;
    bool withOffice = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rows" && i + 1 < argc)
            rows = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--starts" && i + 1 < argc)
            starts = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--no-office")
            withOffice = false;
    }
    std::string pattern = (fs::temp_directory_path() / "listing-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 1;
    const fs::path scratch = pattern;
    fs::create_directory(scratch / "run");
    fs::permissions(scratch / "run", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (scratch / "run").c_str(), 1);
    int result = 0;
    try {
        const auto office = withOffice ? FindOffice() : std::nullopt;
        OursSide ours(scratch, rows);
        std::optional<OfficeSide> theirs;
        if (office)
            theirs.emplace(scratch, *office, rows);
        std::vector<Side*> sides{&ours};
        if (theirs)
            sides.push_back(&*theirs);
        const std::vector<Timings> timings = TimeInTurn(sides, starts, runs);
        const Timings& our = timings.front();
        std::printf("quillon print: %d rows, %d pages, cold %.2f s, warm %.2f s (all its "
                    "processes gone: %.2f s, %.2f s)\n",
                    rows, ours.Pages(), our.cold, our.warm, our.coldAllGone, our.warmAllGone);
        if (!theirs) {
            std::printf("LibreOffice %s: no comparison\n",
                        withOffice ? "is not installed" : "left out");
        } else {
            const Timings& their = timings.back();
            std::printf("LibreOffice: %d rows, %d pages, cold %.2f s, warm %.2f s (all its "
                        "processes gone: %.2f s, %.2f s)\n",
                        rows, theirs->Pages(), their.cold, their.warm, their.coldAllGone,
                        their.warmAllGone);
            PrintAim("cold", rows, our.cold, their.cold);
            if (runs > 0)
                PrintAim("warm", rows, our.warm, their.warm);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "listing_bench: %s\n", error.what());
        result = 1;
    }
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return result;
}
