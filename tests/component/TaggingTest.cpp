// Tagging Paradox through PDOXWIN.INI and WIN.INI, and undoing it.

#include "ComponentFixture.h"

#include "platform/win/WindowStation.h"

#include <cstring>
#include <filesystem>

namespace quillon_test {
namespace {

// Checks the marks Execute leaves in the two profile files and how destruction takes them back.
// Execute saves the current title as OldTitle, writes its own tag as Title and points the splash
// entries at a bitmap it creates. Destroying the component writes the saved title back, or a fixed
// fallback if there is none. The tests seed PDOXWIN.INI with different starting states, run or
// destroy the component, and read the files again.
class TaggingTest : public ComponentTest {
protected:
    void ExecuteWithoutParadox() {
        // With both editions gone the run still does its tagging, and no process is left that
        // could end it and undo the tags early.
        RemoveParadox("PDOXWIN.EXE");
        RemoveParadox("PDXRWIN.EXE");
        quillon->Execute();
    }
    void DestroyComponent() {
        // The form owns the component, so this runs its destructor. Both pointers are cleared
        // because neither object exists any more.
        delete form;
        form = nullptr;
        quillon = nullptr;
    }
    void TearDown() override {
        // A test may already have deleted the form, and the fixture's own tear-down is given a new
        // one to work with.
        if (form == nullptr)
            form = new vcl::TForm(vcl::Application);
        ComponentTest::TearDown();
    }
};

TEST_F(TaggingTest, ExecuteTagsTitleAndSplashAndDestructionRestoresThem) {
    ExecuteWithoutParadox();
    // Holds the title as it was read before the tag replaced it.
    EXPECT_EQ(quillon->ParadoxTitle(), "Paradox for Windows");
    EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "Quillon for Paradox");
    EXPECT_EQ(Profile("PDOXWIN.INI", "Quillon", "OldTitle"), "Paradox for Windows");
    EXPECT_EQ(Profile("WIN.INI", "PDOXWIN", "MyOwnSplashScreen"), "C:\\WINDOWS\\ALT.BMP");
    EXPECT_EQ(Profile("WIN.INI", "PFWRuntime", "MyOwnSplashScreen"), "C:\\WINDOWS\\ALT.BMP");

    const std::string splash = ReadFile("drive_c/windows/ALT.BMP");
    // A bitmap's file header takes 14 bytes and its info header 40. The reads below reach up to
    // byte 30, so a shorter file must stop the test here.
    ASSERT_GE(splash.size(), 54u);
    std::int32_t width = 0, height = 0;
    std::uint16_t bitsPerPixel = 0;
    // Width, height and bits per pixel sit at offsets 18, 22 and 28 of the file. Copying the bytes
    // avoids reading integers from unaligned addresses.
    std::memcpy(&width, splash.data() + 18, 4);
    std::memcpy(&height, splash.data() + 22, 4);
    std::memcpy(&bitsPerPixel, splash.data() + 28, 2);
    EXPECT_EQ(splash.substr(0, 2), "BM");
    EXPECT_EQ(width, 240);
    EXPECT_EQ(height, 260);
    EXPECT_EQ(bitsPerPixel, 4);

    DestroyComponent();
    EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "Paradox for Windows");
    // Cleared, not removed: the keys stay with empty values, and the bitmap stays.
    EXPECT_EQ(Profile("WIN.INI", "PDOXWIN", "MyOwnSplashScreen"), "");
    EXPECT_EQ(Profile("WIN.INI", "PFWRuntime", "MyOwnSplashScreen"), "");
    // Looks at the raw file, because an empty value alone does not show that the key's line is
    // still there.
    EXPECT_NE(ReadFile("drive_c/windows/WIN.INI").find("MyOwnSplashScreen="), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Host("drive_c/windows/ALT.BMP")));
}

// With no title to save, the run stops, although the tag has already been written. The older
// OldTitle must not be overwritten with an empty one, since destruction still needs it to restore
// "My Paradox".
TEST_F(TaggingTest, AMissingTitleStopsTheRunAndLeavesTheSavedTitleAlone) {
    WriteFile("drive_c/windows/PDOXWIN.INI", "[Quillon]\nOldTitle=My Paradox\n");
    quillon->Execute();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "There has been an error tagging Paradox so that Quillon can "
                               "find it.  Cannot continue.");
    EXPECT_EQ(quillon->ParadoxTitle(), "");
    EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "Quillon for Paradox");
    EXPECT_EQ(Profile("PDOXWIN.INI", "Quillon", "OldTitle"), "My Paradox");
    EXPECT_TRUE(ParadoxLog().empty());

    DestroyComponent();
    EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "My Paradox");
}

// The two profile files are written beside the link table; either one failing still
// fails Execute, with no Paradox started.
TEST_F(TaggingTest, AProfileThatCannotBeWrittenFailsTheRun) {
    for (const char* profile : {"WIN.INI", "PDOXWIN.INI"}) {
        SCOPED_TRACE(profile);
        // Its writers' lock cannot be taken: a folder stands where the lock file goes.
        const std::filesystem::path lock =
            Host(std::string("drive_c/windows/.") + profile + ".lock");
        // Clears away a lock file left by earlier writes, which would stand in the way of the
        // folder.
        std::filesystem::remove(lock);
        std::filesystem::create_directory(lock);
        // This failure leaves Execute as an exception, unlike the refusals that show a box and
        // return.
        EXPECT_THROW(quillon->Execute(), vcl::Exception);
        EXPECT_TRUE(ParadoxLog().empty());
        EXPECT_FALSE(quillon->IsParadoxOpen());
        // Removed again so that the next round fails on the other profile alone, and so that the
        // component can still restore both files when it is destroyed.
        std::filesystem::remove(lock);
    }
}

// Destruction rewrites the title even if nothing was tagged, so "Something" is lost to the
// fallback.
TEST_F(TaggingTest, RestoringWithoutASavedTitleWritesTheFallback) {
    WriteFile("drive_c/windows/PDOXWIN.INI", "[Properties]\nTitle=Something\n");
    DestroyComponent(); // never ran: the title is still rewritten
    EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "Paradox for Windows");
}

// The title found is the tag itself. Saving it as OldTitle would lose "My Paradox" for good, so
// the earlier saved value has to survive the new run.
TEST_F(TaggingTest, ATitleLeftTaggedByALostRunKeepsTheRealSavedTitle) {
    WriteFile("drive_c/windows/PDOXWIN.INI",
              "[Properties]\nTitle=Quillon for Paradox\n[Quillon]\nOldTitle=My Paradox\n");
    ExecuteWithoutParadox();
    EXPECT_EQ(Profile("PDOXWIN.INI", "Quillon", "OldTitle"), "My Paradox");
    DestroyComponent();
    EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "My Paradox");
}

TEST_F(TaggingTest, AKnownParadoxWindowRefusesTheRunAndWritesNothing) {
    // The message makes 77 the known window. Polling is not running, so no tick notices that there
    // is no such window.
    win::PostMessage(quillon->Handle(), Vandrel::WM_PARADOXOPEN, 77, 0);
    ASSERT_TRUE(PumpUntil([&] { return quillon->ParadoxHandle() == 77; }));
    const std::string winIni = ReadFile("drive_c/windows/WIN.INI");
    const std::string pdoxWinIni = ReadFile("drive_c/windows/PDOXWIN.INI");
    // Drops the event raised by the open message, so that the list shows what the refused run did.
    events.clear();

    quillon->Execute();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].type, "error");
    EXPECT_EQ(Boxes()[0].text, "A session of Paradox is already open.  Please close the current "
                               "session and try again.");
    // Comparing the whole files shows that the check for an open session comes before any tagging,
    // and the missing bitmap and table show the same for the later steps.
    EXPECT_EQ(ReadFile("drive_c/windows/WIN.INI"), winIni);
    EXPECT_EQ(ReadFile("drive_c/windows/PDOXWIN.INI"), pdoxWinIni);
    EXPECT_FALSE(std::filesystem::exists(Host("drive_c/windows/ALT.BMP")));
    EXPECT_FALSE(std::filesystem::exists(Host("drive_c/windows/__VANDRL.DB")));
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace quillon_test
