#pragma once
// What the report tests share: one application on Qt's offscreen platform, a machine
// folder made by mkmachine (with the sample report and the PDF printer) and a journal,
// all under a temporary folder removed at the end; an error stack to hand the service;
// and reading back the PDF files that the PDF printer writes.

#include "platform/bde/FieldDef.h"
#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/ReportPrintInfo.h"
#include "tests/support/JournalReader.h"
#include "tests/support/ProcessEvents.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace paradox::test {

class ReportTestWorld {
public:
    static void Start(int& argc, char** argv);
    static void Stop();
    static const std::filesystem::path& JournalPath();
};

// The host path of a DOS path of the test machine.
std::filesystem::path HostPath(const std::string& dosPath);

// The journal's entries since the test began, or those matching `wanted`.
std::vector<quillon::test::JournalEntry>
Journal(const std::map<std::string, std::string>& wanted = {});

// The error stack the service pushes on; Fail throws pal::Failure, Show counts.
class TestErrors : public pal::Errors {
public:
    void Push(std::int16_t code, std::string_view text) override {
        stack.emplace_back(code, std::string(text));
    }
    [[noreturn]] void Fail() override { throw pal::Failure(); }
    std::int16_t Code() const override { return stack.empty() ? 0 : stack.back().first; }
    std::string Message() const override { return stack.empty() ? "" : stack.back().second; }
    void Clear() override { stack.clear(); }
    void Show() override { ++shown; }

    std::vector<std::pair<std::int16_t, std::string>> stack;
    int shown = 0;
};

// Reads and writes a file of the test machine (folders made as needed).
std::string ReadMachineFile(const std::string& dosPath);
void WriteMachineFile(const std::string& dosPath, const std::string& text);

// Makes a table of the test machine with these fields and rows (each row's fields as
// text), replacing one that is there.
void WriteTable(const std::string& dosPath, const std::vector<bde::FieldDef>& fields,
                const std::vector<std::vector<std::string>>& rows);

// A print-info record naming the report, with the fields given.
pal::Record PrintInfo(const std::string& name,
                      const std::vector<std::pair<const char*, pal::Value>>& fields = {});

struct PdfFile {
    int pages = 0;
    double width = 0, height = 0;   // points, of the first page
    std::vector<std::string> texts; // each page's text, as pdftotext lays it out
};

// Reads a PDF through poppler's pdfinfo and pdftotext; fails the test when it cannot.
PdfFile ReadPdf(const std::filesystem::path& file);

// Each word of a page with its position (points from the top left), by pdftotext -bbox.
struct PdfWord {
    std::string text;
    double x = 0, y = 0;
};
std::vector<PdfWord> PdfWords(const std::filesystem::path& file, int page);

// The host paths of the PDF files in C:\PRINTS.
std::vector<std::filesystem::path> PrintedFiles();

// The file of the newest "print" journal line that printed.
std::filesystem::path LastPrintedFile();

// Lets events through until `done` holds or the time is up (then false).
inline bool WaitUntil(const std::function<bool()>& done) {
    return quillon::test::ProcessEventsUntil(done, std::chrono::seconds(5));
}

} // namespace paradox::test
