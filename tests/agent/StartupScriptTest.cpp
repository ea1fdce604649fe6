// The start-up script: the road from Paradox's start to the run on the toolbar, its six
// checks, and Paradox ended after every failure.

#include "AgentFixture.h"

namespace agent_test {
namespace {

// The window handle that WmParadoxOpen must carry as its parameter. The other messages carry an
// error code or 0 there.
constexpr std::uint16_t Paradox = RecordingHost::Desktop;

// Runs the start-up script against the recording host. The helpers are public because the table of
// failed checks calls RowsWithout from lambdas that are not members.
class StartupScriptTest : public AgentTest {
public:
    // Returns normally even when the script ends Paradox, so these tests look at host.exited where
    // the tests of the library and the toolbar expect ParadoxExited.
    void Run() { host.objects.RunStartupScript("C:\\VANDREL\\VANDREL.SDL"); }
    std::vector<LinkRow> RowsWithout(const std::string& property) {
        return Without(PreviewRows(), property);
    }
    // The qualified name is needed: inside the class the plain name would find this member, which
    // takes no argument.
    std::vector<std::string> ErrorTags() { return agent_test::ErrorTags(LinkTableRows()); }
    bool AnyFormOpen() const { return !host.forms.OpenForms().empty(); }
};

// One failed check: what the component receives, the error rows it leaves, the dialog
// shown last (newest first; none when empty).
struct FailedCheck {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Runs after the normal link table has been written, so it states just the one thing that is
    // wrong, and may replace the table.
    std::function<void(StartupScriptTest&)> arrange;
    MessageList messages;
    std::vector<std::string> errorRows; // their codes, sorted
    std::vector<ErrorEntry> lastDialog;
};

// GoogleTest finds this through the parameter's namespace and prints the name in place of the
// object's raw bytes.
void PrintTo(const FailedCheck& check, std::ostream* out) {
    *out << check.name;
}

class StartupScriptCheckTest : public StartupScriptTest,
                               public ::testing::WithParamInterface<FailedCheck> {};

TEST_P(StartupScriptCheckTest, IsReportedAndEndsParadox) {
    const FailedCheck& check = GetParam();
    WriteLinkTable(PreviewRows());
    // The order matters: a table written after this step would undo the cases that leave out a
    // row.
    check.arrange(*this);
    Run();
    EXPECT_EQ(Messages(), check.messages);
    EXPECT_EQ(ErrorTags(), check.errorRows);
    // An empty expectation is a check as well: no dialog may have appeared at any time.
    if (check.lastDialog.empty()) {
        EXPECT_TRUE(host.dialogs.empty());
    } else {
        ASSERT_FALSE(host.dialogs.empty());
        EXPECT_EQ(host.dialogs.back(), check.lastDialog);
    }
    // Whatever the check, the end is the same: Paradox has exited with no form, library or cursor
    // left open.
    EXPECT_TRUE(host.exited);
    EXPECT_FALSE(AnyFormOpen());
    EXPECT_EQ(host.objects.libraryInstances(), 0);
    EXPECT_EQ(host.Cursors().OpenCount(), 0u);
}

// The host's own error text, expected in the dialog directly beneath the library's communication
// error.
constexpr const char* Invalid = "The Quillon handle is invalid.";

// Once the library is initialised, WmParadoxOpen comes before the error. A missing directory or
// mode leaves two errors: 114 for the row that was not found, then 116 or 117 for the check that
// needed it.
INSTANTIATE_TEST_SUITE_P(
    SixChecks, StartupScriptCheckTest,
    ::testing::Values(
        // Nobody to tell but the user.
        FailedCheck{"LibraryCannotBeOpened",
                    [](StartupScriptTest& t) { t.RemoveObject("VANDREL.LDL"); },
                    {},
                    {},
                    {{106, "There has been an error opening the main Quillon form.  Cannot "
                           "continue."},
                     {pal::hostcode::ObjectNotFound, "The library VANDREL was not found."}}},
        // The library cannot tell a component of handle 0: both reports end in the dialog.
        FailedCheck{
            "InitFails",
            [](StartupScriptTest& t) { t.WriteLinkTable(t.RowsWithout("QuillonComponentHandle")); },
            {},
            {"110", "110"},
            {{1, AgentTest::CommunicationError},
             {1, Invalid},
             {111, "There has been an error determining the Quillon window handle."},
             {1, AgentTest::CommunicationError},
             {1, Invalid},
             {111, "There has been an error finding the Quillon window handle."}}},
        FailedCheck{"NoDirectory",
                    [](StartupScriptTest& t) { t.WriteLinkTable(t.RowsWithout("QuillonDir")); },
                    {{WmParadoxOpen, Paradox}, {WmParadoxError, 114}, {WmParadoxError, 116}},
                    {"114", "116"},
                    {}},
        FailedCheck{"NoMode",
                    [](StartupScriptTest& t) { t.WriteLinkTable(t.RowsWithout("QuillonMode")); },
                    {{WmParadoxOpen, Paradox}, {WmParadoxError, 114}, {WmParadoxError, 117}},
                    {"114", "117"},
                    {}},
        FailedCheck{"FormCannotBeOpened",
                    [](StartupScriptTest& t) { t.RemoveObject("VANDREL.FDL"); },
                    {{WmParadoxOpen, Paradox}, {WmParadoxError, 100}},
                    {"100"},
                    {}},
        // The toolbar never opened its library: closing it sends nothing more.
        FailedCheck{"MXTBInitFails",
                    [](StartupScriptTest& t) {
                        // ActiveTitle is left out, so the toolbar cannot read its title bar
                        // colours and MXTBInit returns false.
                        t.WriteColors({{"TitleText", "255 255 255"}});
                    },
                    {{WmParadoxOpen, Paradox}, {WmParadoxError, 118}},
                    {"118"},
                    {}}),
    [](const ::testing::TestParamInfo<FailedCheck>& info) { return info.param.name; });

TEST_F(StartupScriptTest, APreviewRunLeavesTheToolbarShowingTheReport) {
    WriteLinkTable(PreviewRows());
    Run();
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxOpen, Paradox}, {WmReportOpen, 0}}));
    EXPECT_FALSE(host.exited);
    // Asserted because the next line takes the first open form.
    ASSERT_TRUE(AnyFormOpen());
    // A running timer shows that the preview was taken up by the toolbar; it stays at 0 when the
    // preview fails.
    EXPECT_EQ(host.forms.Get(host.forms.OpenForms()[0]).timerPeriod, 200);
    // The script's library is closed; the toolbar's own stays open.
    EXPECT_EQ(host.objects.libraryInstances(), 1);
    EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(StartupScriptTest, APrintRunPrintsAndEndsParadoxThroughTheToolbar) {
    WriteLinkTable(PreviewRows("PrintSingle"));
    Run();
    // No report message appears between the two, since a print run opens no preview window.
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxOpen, Paradox}, {WmParadoxClose, 0}}));
    EXPECT_EQ(host.reports.printed.size(), 1u);
    EXPECT_TRUE(host.exited);
    EXPECT_FALSE(AnyFormOpen());
}

TEST_F(StartupScriptTest, AnotherModeStartsNothingAndLeavesParadoxUp) {
    WriteLinkTable(PreviewRows("Design"));
    Run();
    EXPECT_EQ(Messages(), (MessageList{{WmParadoxOpen, Paradox}}));
    EXPECT_FALSE(host.exited);
    EXPECT_TRUE(AnyFormOpen());
    // The toolbar is open and initialised, but no report was ever loaded and no error recorded.
    EXPECT_EQ(host.reports.Last(), nullptr);
    EXPECT_TRUE(ErrorTags().empty());
}

// The library has reported why the preview failed; the script closes the toolbar, which
// ends Paradox through the library.
TEST_F(StartupScriptTest, AFailedPreviewClosesTheToolbarAndEndsParadox) {
    WriteLinkTable(PreviewRows());
    host.reports.failOpen = true;
    Run();
    // Unlike the six checks, this failure is followed by WmParadoxClose, because the toolbar has
    // its library open by now and ends Paradox through it.
    EXPECT_EQ(Messages(),
              (MessageList{{WmParadoxOpen, Paradox}, {WmParadoxError, 101}, {WmParadoxClose, 0}}));
    EXPECT_TRUE(host.exited);
    EXPECT_FALSE(AnyFormOpen());
}

TEST_F(StartupScriptTest, TheScriptYieldsBeforeItsFirstStep) {
    WriteLinkTable(PreviewRows());
    Run();
    ASSERT_GE(host.log.size(), 2u);
    // The first entry is the host's record of starting the script; the script's own steps begin
    // with the second.
    EXPECT_EQ(host.log[0], "play C:\\VANDREL\\VANDREL.SDL");
    EXPECT_EQ(host.log[1], "yield");
}

TEST_F(StartupScriptTest, TheTestScriptShowsItsBoxAndTouchesNothingElse) {
    WriteLinkTable(PreviewRows());
    host.objects.RunStartupScript("C:\\VANDREL\\TEST.SDL");
    // The whole log is compared, so a yield, an opened library or a message would make this fail.
    EXPECT_EQ(host.log, (std::vector<std::string>{"play C:\\VANDREL\\TEST.SDL",
                                                  "info Script Test: This is the test script."}));
    EXPECT_FALSE(host.exited);
}

} // namespace
} // namespace agent_test
