/*
 * Holds the scratch machine and the Qt application that the report tests share, and the helpers
 * that put files on that machine and read back what was printed. Start must run before any helper
 * and Stop after the last test, because paths and the journal depend on the machine. A test writes
 * its tables, prints, finds the job's file through the journal and reads the PDF with the poppler
 * command line tools.
 */
#include "tests/paradox/report/ReportTestWorld.h"

#include "platform/bde/Table.h"
#include "platform/win/Machine.h"
#include "tests/support/ScratchMachine.h"

#include <QApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace paradox::test {
namespace {

struct World {
    std::unique_ptr<quillon::test::ScratchMachine> machine;
    std::unique_ptr<QApplication> application;
};

// The world is built on first use and stays empty until Start fills it.
World& TheWorld() {
    static World world;
    return world;
}

// Runs a program to its end (at most 20 s) and gives what it wrote to stdout.
std::string RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that does not start, runs out of time or exits with an error throws, so a test
    // stops there instead of judging empty output.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput().toStdString();
}

// Truncates the journal before each test, so that a search for the last print job cannot find one
// from an earlier test. Once appended, the listener belongs to googletest, which deletes it.
class EmptyJournalPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::ofstream(TheWorld().machine->JournalPath(), std::ios::trunc);
    }
};

} // namespace

// The platform has to be set before the application is constructed, since Qt reads it then;
// offscreen needs no display. The argument count is a reference because QApplication keeps
// referring to it.
void ReportTestWorld::Start(int& argc, char** argv) {
    World& world = TheWorld();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    world.machine = std::make_unique<quillon::test::ScratchMachine>("quillon-report");
    RunProgram(MKMACHINE_PROGRAM, {QString::fromStdString(world.machine->Root().string())});
    world.application = std::make_unique<QApplication>(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyJournalPerTest);
}

// The application goes first, while the machine it worked on still exists.
void ReportTestWorld::Stop() {
    World& world = TheWorld();
    world.application.reset();
    world.machine.reset();
}

const std::filesystem::path& ReportTestWorld::JournalPath() {
    return TheWorld().machine->JournalPath();
}

std::filesystem::path HostPath(const std::string& dosPath) {
    const auto host = win::ToHostPath(dosPath);
    if (!host)
        throw std::runtime_error("no host path for " + dosPath);
    return *host;
}

std::vector<quillon::test::JournalEntry> Journal(const std::map<std::string, std::string>& wanted) {
    return quillon::test::Matching(quillon::test::ReadJournal(ReportTestWorld::JournalPath()),
                                   wanted);
}

// A file that cannot be opened reads as empty text, not as an error.
std::string ReadMachineFile(const std::string& dosPath) {
    std::ifstream in(HostPath(dosPath), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binary mode keeps the line ends exactly as given.
void WriteMachineFile(const std::string& dosPath, const std::string& text) {
    const auto path = HostPath(dosPath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Values go to fields by position. A row may be shorter than the field list, which leaves the rest
// unset, but must not be longer.
void WriteTable(const std::string& dosPath, const std::vector<bde::FieldDef>& fields,
                const std::vector<std::vector<std::string>>& rows) {
    const auto path = HostPath(dosPath);
    std::filesystem::create_directories(path.parent_path());
    bde::Table table(path, dosPath);
    table.Create(fields);
    table.Open();
    for (const auto& row : rows) {
        table.Append();
        for (std::size_t i = 0; i < row.size(); ++i)
            table.SetFieldAsString(fields[i].name, row[i]);
        table.Post();
    }
}

pal::Record PrintInfo(const std::string& name,
                      const std::vector<std::pair<const char*, pal::Value>>& fields) {
    pal::Record info = pal::NewReportPrintInfo();
    info[pal::printinfo::Name] = pal::Value(name);
    // These are applied after the name, so an entry for the name would replace it.
    for (const auto& [field, value] : fields)
        info[field] = value;
    return info;
}

PdfFile ReadPdf(const std::filesystem::path& file) {
    PdfFile pdf;
    const QString path = QString::fromStdString(file.string());
    std::istringstream info(RunProgram("pdfinfo", {path}));
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("Pages:", 0) == 0)
            pdf.pages = std::stoi(line.substr(6));
        // The size follows the 10 characters of "Page size:", as width x height in points.
        if (line.rfind("Page size:", 0) == 0)
            std::sscanf(line.c_str() + 10, " %lf x %lf", &pdf.width, &pdf.height);
    }
    const std::string text = RunProgram("pdftotext", {"-layout", path, "-"});
    std::size_t start = 0;
    // pdftotext ends each page with a form feed, so "A\fB\f" gives two texts, A and B, and nothing
    // after the last feed is taken.
    for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
        pdf.texts.push_back(text.substr(start, feed - start));
    return pdf;
}

// Reads the words of one page, counted from 1, with the left and top edge of each. The text stays
// as the HTML has it, so an ampersand reads as &amp;.
std::vector<PdfWord> PdfWords(const std::filesystem::path& file, int page) {
    const std::string html =
        RunProgram("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page),
                                 QString::fromStdString(file.string()), "-"});
    std::vector<PdfWord> words;
    for (std::size_t at = 0; (at = html.find("<word ", at)) != std::string::npos;) {
        PdfWord word;
        std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\"", &word.x, &word.y);
        const std::size_t open = html.find('>', at) + 1;
        const std::size_t close = html.find("</word>", open);
        word.text = html.substr(open, close - open);
        words.push_back(word);
        // Going on from the closing tag ensures the next search finds the following word.
        at = close;
    }
    return words;
}

std::vector<std::filesystem::path> PrintedFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(HostPath("C:\\PRINTS")))
        files.push_back(entry.path());
    // A directory is listed in no particular order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// Goes by the journal, not by file names, so it gives the latest job of the current test that was
// printed.
std::filesystem::path LastPrintedFile() {
    const auto printed = Journal({{"kind", "print"}, {"result", "printed"}});
    if (printed.empty())
        throw std::runtime_error("no print job printed");
    return HostPath(printed.back().Field("file"));
}

} // namespace paradox::test
