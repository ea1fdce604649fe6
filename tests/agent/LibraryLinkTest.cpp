// The library's link to the component: the component's handle, single rows, the messages
// and the errors reported to the component and into the link table.

#include "AgentFixture.h"

#include "platform/bde/FileFaults.h"

#include <cerrno>

namespace agent_test {
namespace {

using Dialogs = std::vector<std::vector<ErrorEntry>>;

// The disk is full while it lives: every write of the table engine fails.
class FullDisk {
public:
    // The fault is armed for the object's lifetime, so a test puts it in an inner block: tables
    // and libraries are set up before it, and results are read back after it.
    FullDisk() { bde::faults::Arm(bde::faults::FileCall::Write, ENOSPC); }
    ~FullDisk() { bde::faults::Disarm(); }
    // A copy's destructor would disarm the fault while the first object still stands for a full
    // disk.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

class LibraryLinkTest : public AgentTest {};

// Each case gets its own link table and a newly opened library, then compares all that Init leaves
// behind: its result, the rows, the dialogs, the posted messages and the open cursors.
TEST_F(LibraryLinkTest, InitReadsTheComponentsHandleAndReportsWhatKeepsItFromIt) {
    const std::string finding = "There has been an error finding the Quillon window handle.";
    const std::string invalid = "The Quillon handle is invalid.";
    const std::string notANumber = "Cannot convert '12ab' to LongInt.";
    const std::string noTable = "There has been an error opening the Quillon with Paradox.  "
                                "Could not locate the Quillon master table.";
    struct Case {
        const char* name;
        std::optional<std::vector<LinkRow>> table; // nullopt: no link table
        bool result;
        std::vector<LinkRow> rowsAfter;
        Dialogs dialogs;
    };
    const LinkRow mode{"QuillonMode", "System", "ViewSingle", ""};
    // The code in the link table is one less than the code on the error stack: row 110 goes with
    // 111 in the dialog, row 8000 with 8001, and 105 with 106. A dialog lists the newest entry
    // first, so the cause, pushed before the attempt to tell the component, stands below the
    // communication error.
    const Case cases[] = {
        {"handle", std::vector{HandleRow(), mode}, true, {HandleRow(), mode}, {}},
        {"stored 0 is no window, and nothing is reported",
         std::vector{HandleRow("0"), mode},
         false,
         {HandleRow("0"), mode},
         {}},
        {"no row: 110, which cannot reach a component of handle 0",
         std::vector{mode},
         false,
         {mode, ErrorRow(110, finding)},
         {{{1, CommunicationError}, {1, invalid}, {111, finding}}}},
        {"not a number: the host's conversion failure, as its code minus 1",
         std::vector{HandleRow("12ab"), mode},
         false,
         {HandleRow("12ab"), mode, ErrorRow(8000, notANumber)},
         {{{1, CommunicationError}, {1, invalid}, {8001, notANumber}}}},
        {"no link table: 105, and no row can be written",
         std::nullopt,
         false,
         {},
         {{{1, CommunicationError},
           {1, invalid},
           {106, noTable},
           {pal::hostcode::TableMissing,
            "Table C:\\WINDOWS\\__VANDRL.DB: the table does not exist"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost& h = host;
        // All cases run against one host, so what the case before recorded has to go first, or the
        // comparisons below would count it too.
        h.errors.Clear();
        h.dialogs.clear();
        h.posted.clear();
        // The file of the case before would otherwise still be there for the case that needs no
        // table at all.
        std::filesystem::remove(h.LinkTablePath());
        if (c.table)
            WriteLinkTable(*c.table);
        // Opened without Init, because the result of that very call is under test.
        const pal::Value library = OpenLibrary();
        EXPECT_EQ(Call(library, "Init"), pal::Value(c.result));
        EXPECT_TRUE(h.posted.empty());
        // In the case without a table there is no file to read the rows from.
        if (c.table) {
            EXPECT_EQ(LinkTableRows(), c.rowsAfter);
        }
        EXPECT_EQ(h.dialogs, c.dialogs);
        // Holds for the failing cases as well: each way out of Init has to close the cursor it
        // opened.
        EXPECT_EQ(h.Cursors().OpenCount(), 0u);
    }
}

TEST_F(LibraryLinkTest, GetQuillonHandleGivesTheHandleToTheCallersVariable) {
    WriteLinkTable({HandleRow()});
    // No Init comes first: the call reads the link table by itself.
    const pal::Value library = OpenLibrary();
    pal::Value handle;
    EXPECT_EQ(Call(library, "GetQuillonHandle", {pal::Arg::Ref(handle)}), pal::Value(true));
    // The row holds text, but the caller's variable receives a 32-bit number.
    EXPECT_EQ(handle, pal::Value(std::int32_t{ComponentWindow}));
}

// A handle read before stays no longer than the row it came from: a look-up that fails
// leaves no window to talk to, so nothing reaches the component it named.
TEST_F(LibraryLinkTest, GetQuillonHandleForgetsTheOldHandleBeforeItReads) {
    WriteLinkTable(PreviewRows());
    // Init succeeds with the handle row present, so the library holds a valid handle before the
    // row disappears.
    const pal::Value library = InitedLibrary();
    WriteLinkTable(Without(PreviewRows(), "QuillonComponentHandle"));
    // Cleared before the look-up, not after it, so the check below covers both the look-up's own
    // error report and the message sent afterwards.
    host.posted.clear();
    pal::Value handle;
    EXPECT_EQ(Call(library, "GetQuillonHandle", {pal::Arg::Ref(handle)}), pal::Value(false));
    Call(library, "SendQuillonMessage",
         {pal::Value(std::int16_t{0}), pal::Value(std::int16_t{0}), pal::Value(std::int32_t{0})});
    EXPECT_TRUE(host.posted.empty());
    ASSERT_FALSE(host.dialogs.empty());
    // The last dialog belongs to the message, the latest call. Its entry 1 is the one under the
    // communication error, and the size check makes that index valid.
    const auto& newestFirst = host.dialogs.back();
    ASSERT_GE(newestFirst.size(), 2u);
    // The text is "invalid", not the "unassigned" of a library that never looked for a handle: the
    // failed look-up has replaced the old value.
    EXPECT_EQ(newestFirst[1], (ErrorEntry{1, "The Quillon handle is invalid."}));
}

TEST_F(LibraryLinkTest, AMessageBeforeInitShowsTheUnassignedHandleAndPostsNothing) {
    WriteLinkTable(PreviewRows());
    // The table does hold a good handle row, but without Init the library has not read it. The
    // handle kept in the library decides, not the one in the table.
    const pal::Value library = OpenLibrary();
    Call(library, "SendQuillonMessage",
         {pal::Value(std::int16_t{11}), pal::Value(std::int16_t{0}), pal::Value(0)});
    EXPECT_TRUE(host.posted.empty());
    EXPECT_EQ(host.dialogs,
              (Dialogs{{{1, CommunicationError}, {1, "The Quillon handle is unassigned."}}}));
}

TEST_F(LibraryLinkTest, MessagesGoToTheComponentAsWmUserPlusTheOffset) {
    WriteLinkTable(PreviewRows());
    const pal::Value library = InitedLibrary();
    Call(library, "SendQuillonMessage",
         {pal::Value(std::int16_t{0}), pal::Value(std::int16_t(-32000)), pal::Value(7)});
    ASSERT_EQ(host.posted.size(), 1u);
    // Offset 0 gives 1024 + 0 = 1024. The second argument is a signed 16-bit value that arrives as
    // the unsigned number with the same bits: -32000 becomes 65536 - 32000 = 33536. The third, 7,
    // passes unchanged.
    EXPECT_EQ(host.posted[0], (Posted{ComponentWindow, 1024, 33536, 7}));
}

// The component's window is gone: each message shows the communication error once; the
// error is still recorded in the link table, and nothing loops.
TEST_F(LibraryLinkTest, AComponentWindowThatIsGoneShowsTheCommunicationErrorOnce) {
    WriteLinkTable(PreviewRows());
    const pal::Value library = InitedLibrary();
    // The window goes only after Init, so the library still holds a handle and just the posting
    // fails.
    host.liveWindows.clear();
    Call(library, "WriteError", {pal::Value(std::int16_t{105}), pal::Value("lost")});
    // One dialog with a single entry: unlike the cases of a zero or unassigned handle, there is
    // nothing to say about the handle itself.
    EXPECT_EQ(host.dialogs, (Dialogs{{{1, CommunicationError}}}));
    EXPECT_EQ(LinkTableRows().back(), ErrorRow(105, "lost"));
}

TEST_F(LibraryLinkTest, WriteErrorPostsFirstThenInsertsTheRowWithTheCodeAsTag) {
    WriteLinkTable(PreviewRows());
    const pal::Value library = InitedLibrary();
    // Turns the stop box off; the check of the log for "stop" entries below relies on it.
    Call(library, "ShowErrors", {pal::Value(false)});
    std::optional<std::vector<LinkRow>> rowsAtThePost;
    // Runs while the message is being posted and so catches the table as it is at that moment. The
    // optional stays empty if nothing is posted, which makes the comparison below fail.
    host.onPost = [&] { rowsAtThePost = LinkTableRows(); };
    Call(library, "WriteError", {pal::Value(std::int16_t{105}), pal::Value("Lost.")});
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 105}}));
    EXPECT_EQ(rowsAtThePost, PreviewRows()) << "the message goes out before the row";
    EXPECT_TRUE(host.LogOf("stop").empty());
    std::vector<LinkRow> expected = PreviewRows();
    expected.push_back(ErrorRow(105, "Lost."));
    // Compares the whole table in order, so the error row has to come last and the run's own rows
    // have to be unchanged.
    EXPECT_EQ(LinkTableRows(), expected);
    EXPECT_TRUE(host.dialogs.empty());
}

// Texts are counted strings: a message longer than 255 characters reaches the link table
// as its first 255, and still as a row of its own.
TEST_F(LibraryLinkTest, WriteErrorKeepsTheFirst255CharactersOfALongMessage) {
    WriteLinkTable(PreviewRows());
    const pal::Value library = InitedLibrary();
    Call(library, "ShowErrors", {pal::Value(false)});
    // 250 + 10 = 260 characters. The first 255 are the 250 x and "01234", so the cut falls inside
    // the digits, where a wrong length would show.
    const std::string message = std::string(250, 'x') + "0123456789";
    Call(library, "WriteError", {pal::Value(std::int16_t{105}), pal::Value(message)});
    EXPECT_EQ(LinkTableRows().back(), ErrorRow(105, message.substr(0, 255)));
    EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(LibraryLinkTest, ShowErrorsTrueShowsTheStopBoxBeforeAnythingElse) {
    WriteLinkTable(PreviewRows());
    const pal::Value library = InitedLibrary();
    Call(library, "ShowErrors", {pal::Value(true)});
    Call(library, "ShowErrors", {pal::Value()}); // without a value: unchanged
    // Drops the entries made by opening and Init, so the searches below see only what GetProperty
    // causes.
    host.log.clear();
    EXPECT_EQ(Call(library, "GetProperty", {pal::Value("Missing")}), pal::Value(""));
    const std::string message = "There has been an error setting the property Missing.";
    const auto box = std::find(host.log.begin(), host.log.end(), "stop Error 114: " + message);
    const auto post = std::find(host.log.begin(), host.log.end(), "post 1044 114 0");
    ASSERT_NE(box, host.log.end());
    // Both iterators point into the one ordered log, so the smaller one is the earlier event: the
    // user sees the box before the component gets the message.
    EXPECT_LT(box, post);
    EXPECT_EQ(LinkTableRows().back(), ErrorRow(114, message));
}

TEST_F(LibraryLinkTest, GetPropertyGivesTheValueOrEmptyText) {
    std::vector<LinkRow> rows = PreviewRows();
    rows.push_back({"Blank", "String", "", ""});
    rows.push_back({"QuillonDir", "System", "C:\\SECOND\\", ""}); // only the first counts
    WriteLinkTable(rows);
    const pal::Value library = InitedLibrary();
    EXPECT_EQ(Call(library, "GetProperty", {pal::Value("QuillonDir")}),
              pal::Value("C:\\VANDREL\\"));
    EXPECT_EQ(Call(library, "GetProperty", {pal::Value("Blank")}), pal::Value(""));
    // Checked between the two calls that both return empty text: a row with an empty value is no
    // error, while a missing row is reported with 114. The returned text alone does not tell them
    // apart.
    EXPECT_TRUE(host.posted.empty());
    EXPECT_EQ(Call(library, "GetProperty", {pal::Value("Missing")}), pal::Value(""));
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 114}}));
    EXPECT_EQ(host.Cursors().OpenCount(), 0u);
}

TEST_F(LibraryLinkTest, SetPropertyChangesTypeAndValueOfTheFirstRowOrAddsOne) {
    // The row has a tag so that the test can see SetProperty leave that field alone while it
    // replaces type and value.
    WriteLinkTable({HandleRow(), {"Kept", "String", "old", "tag"}});
    const pal::Value library = InitedLibrary();
    EXPECT_EQ(
        Call(library, "SetProperty", {pal::Value("Kept"), pal::Value("LongInt"), pal::Value("42")}),
        pal::Value(true));
    EXPECT_EQ(
        Call(library, "SetProperty", {pal::Value("New"), pal::Value("System"), pal::Value("7")}),
        pal::Value(true));
    const std::vector<LinkRow> rows = LinkTableRows();
    // Looks for the rows wherever they are, since the place of an inserted row is up to the table
    // cursor.
    EXPECT_NE(std::find(rows.begin(), rows.end(), LinkRow{"Kept", "LongInt", "42", "tag"}),
              rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), LinkRow{"New", "System", "7", ""}), rows.end());
    // The handle row, Kept and New: changing Kept has not added a second row of that name.
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_TRUE(host.posted.empty());
}

TEST_F(LibraryLinkTest, SetPropertyThatCannotPostReportsTheNameWithoutAFullStop) {
    WriteLinkTable({HandleRow()});
    const pal::Value library = InitedLibrary();
    {
        // Armed only around the call. The table and the library before it need working writes.
        const FullDisk full;
        EXPECT_EQ(Call(library, "SetProperty",
                       {pal::Value("New"), pal::Value("System"), pal::Value("7")}),
                  pal::Value(false));
    }
    // The component is sent 104 while the error stack holds 105, again one more than the code
    // reported.
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 104}}));
    const ErrorEntry recorded{105, "There has been an error setting the property New"};
    // Searched rather than compared as a whole, because the failure may leave other entries on the
    // stack.
    const std::vector<ErrorEntry> stack = host.ErrorsNewestFirst();
    EXPECT_NE(std::find(stack.begin(), stack.end(), recorded), stack.end());
    // Neither the new property nor the row for its error has reached the table, since both writes
    // met the full disk.
    EXPECT_EQ(LinkTableRows(), (std::vector<LinkRow>{HandleRow()}));
}

TEST_F(LibraryLinkTest, TheApplicationHandleRowIsWrittenAndCleared) {
    WriteLinkTable({HandleRow()});
    const pal::Value library = InitedLibrary();
    EXPECT_EQ(Call(library, "WriteApplicationHandle"), pal::Value(true));
    // The new row follows the handle row and has an empty tag; clearing it later brings the table
    // back to exactly what it was.
    EXPECT_EQ(LinkTableRows(),
              (std::vector<LinkRow>{HandleRow(), {"ParadoxWindowHandle", "System", "33059", ""}}));
    EXPECT_EQ(Call(library, "ClearApplicationHandle"), pal::Value(true));
    EXPECT_EQ(Call(library, "ClearApplicationHandle"), pal::Value(true)); // no row: no failure
    EXPECT_EQ(LinkTableRows(), (std::vector<LinkRow>{HandleRow()}));
    EXPECT_TRUE(host.posted.empty());
}

TEST_F(LibraryLinkTest, WithoutTheTableTheHandleRowOperationsReportTheirCodes) {
    WriteLinkTable({HandleRow()});
    const pal::Value library = InitedLibrary();
    // Removed only after Init: the library keeps its handle and can still post the codes, though
    // there is no table left to record them in.
    std::filesystem::remove(host.LinkTablePath());
    EXPECT_EQ(Call(library, "WriteApplicationHandle"), pal::Value(false));
    EXPECT_EQ(Call(library, "ClearApplicationHandle"), pal::Value(false));
    EXPECT_EQ(Call(library, "ClearErrors"), pal::Value(false));
    // SetProperty's 105, then WriteApplicationHandle's own 104.
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 105},
                                       {WmParadoxError, 104},
                                       {WmParadoxError, 106},
                                       {WmParadoxError, 108}}));
    // The posts reach a live window, so no communication error is shown, even though the error
    // rows could not be written.
    EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(LibraryLinkTest, ClearErrorsRemovesEveryErrorRowAndNothingElse) {
    WriteLinkTable(PreviewRows());
    const pal::Value library = InitedLibrary();
    Call(library, "WriteError", {pal::Value(std::int16_t{1}), pal::Value("one")});
    Call(library, "WriteError", {pal::Value(std::int16_t{2}), pal::Value("two")});
    // Makes sure both error rows exist first; without them the comparison after ClearErrors would
    // pass even if it removed nothing.
    EXPECT_EQ(LinkTableRows().size(), PreviewRows().size() + 2);
    EXPECT_EQ(Call(library, "ClearErrors"), pal::Value(true));
    EXPECT_EQ(LinkTableRows(), PreviewRows());
    EXPECT_EQ(host.Cursors().OpenCount(), 0u);
}

// The row cannot be deleted (the disk is full): ClearErrors ends at once, reports 108,
// which cannot be written either, and leaves the rows.
TEST_F(LibraryLinkTest, ClearErrorsEndsWhenARowCannotBeDeleted) {
    WriteLinkTable(PreviewRows());
    const pal::Value library = InitedLibrary();
    Call(library, "WriteError", {pal::Value(std::int16_t{1}), pal::Value("one")});
    // Forgets the message for error 1, so only what ClearErrors sends is counted.
    host.posted.clear();
    {
        const FullDisk full;
        EXPECT_EQ(Call(library, "ClearErrors"), pal::Value(false));
    }
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxError, 108}}));
    // Tag 1 is the row that could not be deleted. A recorded 108 would appear here as a second
    // tag.
    EXPECT_EQ(ErrorTags(LinkTableRows()), std::vector<std::string>{"1"});
    // Ending early must not leave the cursor open.
    EXPECT_EQ(host.Cursors().OpenCount(), 0u);
}

TEST_F(LibraryLinkTest, TheLinkTableLiesInTheWindowsDirectory) {
    // Neither a table nor Init is set up here: the library gives the name without either.
    const pal::Value library = OpenLibrary();
    EXPECT_EQ(Call(library, "GetLinkTableName"), pal::Value("C:\\WINDOWS\\__VANDRL.DB"));
}

TEST_F(LibraryLinkTest, EachOpeningHasItsOwnModuleState) {
    WriteLinkTable(PreviewRows());
    const pal::Value inited = InitedLibrary();
    pal::Value own;
    // Opened as private while the initialised library is still held. If the two shared their
    // handle, the message below would go out through this one as well.
    ASSERT_TRUE(
        host.objects.OpenLibrary(own, "C:\\VANDREL\\VANDREL", pal::Objects::PrivateToOpener));
    Call(own, "SendQuillonMessage",
         {pal::Value(std::int16_t{12}), pal::Value(std::int16_t{0}), pal::Value(0)});
    EXPECT_TRUE(host.posted.empty()); // its handle is still unassigned
    EXPECT_EQ(host.dialogs.size(), 1u);
}

} // namespace
} // namespace agent_test
