/*
 * Checks that in unattended mode boxes, windows, menus and print jobs become lines of a JSON
 * journal, and that without it a box goes to its presenter and is answered there. The fixture
 * points QUILLON_UNATTENDED at a file in a scratch folder; the calls under test append to it, and
 * the tests then parse it with the support reader or look at its raw bytes. Escaping is followed
 * in both directions, two child processes write to one journal at the same time, and the reader is
 * also given lines it must refuse.
 */
#include "platform/win/Journal.h"

#include "platform/win/JsonString.h"
#include "platform/win/Machine.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/JournalReader.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quillon::test::ChildProcess;
using quillon::test::JournalEntry;
using quillon::test::Matching;
using quillon::test::ReadJournal;
using quillon::test::ScratchFolder;

// Unattended mode with a journal of the test's own.
class UnattendedJournal : public ::testing::Test {
protected:
    // The variable's value is the journal's path. The writer processes started further down get no
    // path among their arguments, so they depend on it too.
    void SetUp() override {
        ASSERT_FALSE(scratch_.Path().empty());
        setenv("QUILLON_UNATTENDED", journal_.c_str(), 1);
    }
    void TearDown() override { unsetenv("QUILLON_UNATTENDED"); }
    std::string RawJournal() const {
        std::ifstream in(journal_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    ScratchFolder scratch_{"journal-test"};
    // Built from scratch_, so it must stay declared after it.
    const fs::path journal_ = scratch_.Path() / "journal.jsonl";
};

// Unattended boxes must be answered without their presenter, so calling this one fails the test;
// the 0 only satisfies the signature.
const win::ModalBoxPresenter kNobody = [](const win::ModalBox&) -> std::size_t {
    ADD_FAILURE() << "a box waited for a person";
    return 0;
};

TEST_F(UnattendedJournal, BoxIsJournalledAndAnsweredWithItsDefault) {
    ASSERT_TRUE(win::Unattended());
    // The default is 1, Cancel, so that the expected answer differs from the first button, which
    // is the fallback for a bad default.
    const win::ModalBox box{"error",          "Quillon", "Line one\nline \"two\"",
                            {"OK", "Cancel"}, "stop",    1};
    EXPECT_EQ(win::ShowModalBox(box, kNobody), 1u);

    const auto entries = ReadJournal(journal_);
    ASSERT_EQ(entries.size(), 1u);
    // The whole map is compared, so an extra field fails as surely as a missing one. Numbers come
    // back as text, and the list of buttons is kept apart from these fields.
    const std::map<std::string, std::string> expected{{"process", std::to_string(getpid())},
                                                      {"program", win::ProgramFileName()},
                                                      {"kind", "box"},
                                                      {"type", "error"},
                                                      {"caption", "Quillon"},
                                                      {"text", "Line one\nline \"two\""},
                                                      {"icon", "stop"},
                                                      {"answer", "Cancel"}};
    EXPECT_EQ(entries[0].fields, expected);
    EXPECT_EQ(entries[0].List("buttons"), (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(Matching(entries, {{"kind", "box"}, {"type", "error"}}).size(), 1u);
    EXPECT_EQ(Matching(entries, {{"type", "warning"}}).size(), 0u);
}

// Two buttons have the indexes 0 and 1, so a default of 2 falls back to 0 and "Yes". Without
// buttons the index is still 0, but the journalled answer is empty.
TEST_F(UnattendedJournal, DefaultBeyondTheButtonsCountsAsTheFirst) {
    struct Row {
        const char* name;
        std::vector<std::string> buttons;
        std::size_t defaultButton;
        std::size_t index;
        const char* answer;
    };
    const Row rows[] = {
        {"last button", {"Yes", "No", "Cancel"}, 2, 2, "Cancel"},
        {"past the last", {"Yes", "No"}, 2, 0, "Yes"},
        {"no buttons", {}, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const win::ModalBox box{"confirmation", "c",        "t",
                                row.buttons,    "question", row.defaultButton};
        EXPECT_EQ(win::ShowModalBox(box, kNobody), row.index);
        const auto entries = ReadJournal(journal_);
        ASSERT_FALSE(entries.empty());
        // The journal grows with each row, so the last entry is the one this row wrote.
        EXPECT_EQ(entries.back().Field("answer"), row.answer);
        EXPECT_EQ(entries.back().List("buttons"), row.buttons);
    }
}

TEST_F(UnattendedJournal, RecordCarriesItsFieldsAfterProcessProgramAndKind) {
    win::JournalRecord("window", {{"event", "shown"}, {"title", "Preview"}});
    // Compared as raw text because looking fields up by name would not show their order. The
    // program's name goes through JsonString since it may hold characters that need escaping.
    const std::string expectedStart = "{\"process\":" + std::to_string(getpid()) +
                                      ",\"program\":" + win::JsonString(win::ProgramFileName()) +
                                      ",\"kind\":\"window\",\"event\":\"shown\"";
    const std::string raw = RawJournal();
    // A search from position 0 backwards can match only at the very start of the journal.
    EXPECT_EQ(raw.rfind(expectedStart, 0), 0u) << raw;
    EXPECT_EQ(raw.back(), '\n');
    EXPECT_EQ(ReadJournal(journal_).at(0).Field("title"), "Preview");
}

TEST_F(UnattendedJournal, EachKindOfLineReadsBackWithTheFieldsItsHeaderGives) {
    win::JournalWindow({true, "PDOXWINDESKTOP", "Paradox for Windows"});
    win::JournalMenuBar({"PDOXREPORT", "Report", {"&File/&Print...=3001", "&Window/&Close=3002"}});
    // The numbers 3 and 2 read back as the texts "3" and "2", and false as the word "no".
    win::JournalPrintJob({"TEST.RSL", "PDF", "C:\\PRINTED\\TEST.PDF", 3, 2, "2-4", false,
                          "landscape", "printed", ""});
    const auto entries = ReadJournal(journal_);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Field("kind"), "window");
    EXPECT_EQ(entries[0].Field("event"), "shown");
    EXPECT_EQ(entries[0].Field("class"), "PDOXWINDESKTOP");
    EXPECT_EQ(entries[0].Field("title"), "Paradox for Windows");
    EXPECT_EQ(entries[1].Field("kind"), "menu");
    EXPECT_EQ(entries[1].Field("title"), "Report");
    EXPECT_EQ(entries[1].List("items"),
              (std::vector<std::string>{"&File/&Print...=3001", "&Window/&Close=3002"}));
    EXPECT_EQ(entries[2].Field("kind"), "print");
    EXPECT_EQ(entries[2].Field("report"), "TEST.RSL");
    EXPECT_EQ(entries[2].Field("file"), "C:\\PRINTED\\TEST.PDF");
    EXPECT_EQ(entries[2].Field("pages"), "3");
    EXPECT_EQ(entries[2].Field("copies"), "2");
    EXPECT_EQ(entries[2].Field("range"), "2-4");
    EXPECT_EQ(entries[2].Field("collated"), "no");
    EXPECT_EQ(entries[2].Field("orientation"), "landscape");
    EXPECT_EQ(entries[2].Field("result"), "printed");
    EXPECT_EQ(entries[2].Field("error"), "");
}

TEST(AttendedJournal, BoxGoesToThePresenterAndNothingIsWritten) {
    // An empty variable must count the same as an unset one. The cast gives both list elements one
    // type, without which the loop would not compile.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(value ? "empty QUILLON_UNATTENDED" : "no QUILLON_UNATTENDED");
        if (value)
            setenv("QUILLON_UNATTENDED", value, 1);
        else
            unsetenv("QUILLON_UNATTENDED");
        EXPECT_FALSE(win::Unattended());
        std::vector<std::string> shown;
        // The default is 0 while the presenter answers 1, so the result can only have come from
        // the presenter.
        const win::ModalBox box{"warning", "c", "Sure?", {"Yes", "No"}, "warning", 0};
        EXPECT_EQ(win::ShowModalBox(box,
                                    [&](const win::ModalBox& b) -> std::size_t {
                                        shown.push_back(b.text);
                                        return 1;
                                    }),
                  1u);
        EXPECT_EQ(shown, (std::vector<std::string>{"Sure?"}));
        win::JournalRecord("window", {{"event", "shown"}}); // must not fail without a journal
    }
    // There is no fixture here to clean up, and the last pass leaves the variable set to an empty
    // string.
    unsetenv("QUILLON_UNATTENDED");
}

struct EscapeRow {
    const char* name;
    std::string bytes;
    std::string escaped; // between the quotes
};

const EscapeRow kEscapeRows[] = {
    {"plain", "Report 1.RSL", "Report 1.RSL"},
    {"quote and backslash", "say \"C:\\VANDREL\"", "say \\\"C:\\\\VANDREL\\\""},
    {"named controls", "a\nb\tc\rd\be\ff", "a\\nb\\tc\\rd\\be\\ff"},
    {"other controls", std::string("\x01\x1f\0z", 4), "\\u0001\\u001f\\u0000z"},
    {"delete is not a control", "\x7f", "\x7f"},
    {"UTF-8 kept", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
     "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
    {"lone high byte", "caf\xe9", "caf\\u00e9"},
    {"truncated sequence", "\xe2\x82", "\\u00e2\\u0082"},
    {"stray continuation", "\x80x", "\\u0080x"},
    {"overlong slash", "\xc0\xaf", "\\u00c0\\u00af"},
    {"surrogate", "\xed\xa0\x80", "\\u00ed\\u00a0\\u0080"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\u00f4\\u0090\\u0080\\u0080"},
};

TEST_F(UnattendedJournal, EscapingRoundTripsEveryByte) {
    for (const EscapeRow& row : kEscapeRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(win::JsonString(row.bytes), '"' + row.escaped + '"');
        // The bytes serve as field name and as value, so names have to be escaped and read back in
        // the same way.
        win::JournalRecord("escape", {{row.bytes, row.bytes}});
        const auto entries = ReadJournal(journal_);
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.back().Field(row.bytes), row.bytes);
    }
}

TEST_F(UnattendedJournal, TwoProcessesAppendWholeLines) {
    const std::vector<std::string> tags{"first", "second"};
    // Both writers are started before either is waited for, so that their appends can overlap.
    std::vector<ChildProcess> writers;
    for (const auto& tag : tags)
        writers.emplace_back(std::vector<std::string>{JOURNAL_WRITER, "500", tag});
    for (auto& writer : writers)
        ASSERT_EQ(writer.Wait(), 0);

    const std::string raw = RawJournal();
    // Two writers of 500 lines each.
    EXPECT_EQ(std::count(raw.begin(), raw.end(), '\n'), 1000);
    EXPECT_EQ(raw.back(), '\n');
    const auto entries = ReadJournal(journal_); // throws at a torn line
    for (const auto& tag : tags) {
        SCOPED_TRACE(tag);
        const auto lines = Matching(entries, {{"tag", tag}, {"program", "journal_writer"}});
        ASSERT_EQ(lines.size(), 500u);
        // Lines of the two writers may alternate, but those of one writer must keep their order,
        // with none lost or doubled.
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(lines[i].Field("seq"), std::to_string(i));
        // All 500 lines of a tag must name the same process as its first line.
        EXPECT_EQ(Matching(lines, {{"process", lines[0].Field("process")}}).size(), 500u);
    }
}

TEST(JournalReader, RefusesWhatIsNotAJournalLine) {
    // Most of these are broken JSON, but the last two are well formed and still refused: a list
    // under a name other than buttons, and a number inside the buttons.
    const char* const lines[] = {
        "",
        "{\"kind\":\"box\"",
        "{\"kind\":\"box\"} trailing",
        "{\"kind\":box}",
        "{\"text\":\"raw\nnewline\"}",
        "{\"text\":\"\\x\"}",
        "{\"text\":\"\\u00\"}",
        "{\"process\":-}",
        "{\"other\":[\"a\"]}",
        "{\"buttons\":[1]}",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(quillon::test::ParseJournalLine(line));
    }
    const auto entry = quillon::test::ParseJournalLine(
        "{\"process\":12,\"buttons\":[],\"text\":\"\\u00e9\\u00E9\\u20ac\\/\"}");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Field("process"), "12");
    EXPECT_EQ(entry->Field("text"), "\xe9\xe9\xe2\x82\xac/");
    EXPECT_TRUE(entry->List("buttons").empty());
}

} // namespace
