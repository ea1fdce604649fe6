// The component's defaults, owner rules, run-time invisibility and stored form.

#include "ComponentFixture.h"

#include "platform/vcl/FormFile.h"
#include "platform/win/WindowStation.h"

namespace quillon_test {
namespace {

using Vandrel::TQuillon;

using ComponentModelTest = ComponentTest;

// These values also decide what a stored form contains: a property still at its default is left
// out of the text, as the PollFrequency checks further down show with 5000. Changing a default
// therefore changes what existing forms mean when they leave the property out.
TEST_F(ComponentModelTest, AFreshComponentHoldsItsDefaults) {
    TQuillon fresh(form);
    EXPECT_EQ(fresh.PollFrequency(), 5000);
    EXPECT_FALSE(fresh.EnablePoll());
    EXPECT_EQ(fresh.PollsBeforeTimeout(), 15);
    EXPECT_EQ(fresh.QuillonMode(), Vandrel::rmViewSingle);
    EXPECT_EQ(fresh.RestartOptions(), Vandrel::roReturn);
    EXPECT_EQ(fresh.ParadoxMessage(), Vandrel::pmMaximize);
    EXPECT_EQ(fresh.Orientation(), Vandrel::orDefault);
    EXPECT_EQ(fresh.PanelOptions(), Vandrel::poClipToWidth);
    EXPECT_TRUE(fresh.AutoUnload());
    EXPECT_TRUE(fresh.MakeCopies());
    EXPECT_EQ(fresh.NumberOfCopies(), 1);
    EXPECT_EQ(fresh.PageIncrement(), 1);
    EXPECT_EQ(fresh.StartPage(), 1);
    EXPECT_EQ(fresh.StartPageNum(), 1);
    EXPECT_EQ(fresh.EndPage(), 0);
    EXPECT_EQ(fresh.XOffset(), 0);
    EXPECT_EQ(fresh.ParadoxHandle(), 0);
    EXPECT_FALSE(fresh.IsParadoxOpen());
    EXPECT_FALSE(fresh.IsLinkTable());
    EXPECT_EQ(fresh.ParadoxTitle(), "");
    EXPECT_EQ(fresh.Width(), 28);
    EXPECT_EQ(fresh.Height(), 28);
    // A prefix test: rfind with position 0 can match at the very start and nowhere else.
    EXPECT_TRUE(fresh.About().str().rfind("Quillon", 0) == 0);
}

TEST_F(ComponentModelTest, TheAboutTextCannotBeChanged) {
    const vcl::ShortString about = quillon->About();
    // The write is ignored rather than refused: no exception comes, and the text stays as it was.
    // The second attempt goes by property name through Qt, so both ways in are covered.
    quillon->SetAbout("something else");
    EXPECT_EQ(quillon->About(), about);
    quillon->setProperty("About", QVariant::fromValue(vcl::ShortString("x")));
    EXPECT_EQ(quillon->About(), about);
}

TEST_F(ComponentModelTest, TheOwnerMustBeAForm) {
    vcl::TComponent notAForm(nullptr);
    EXPECT_THROW(TQuillon{&notAForm}, vcl::EInvalidCast);
    EXPECT_THROW(TQuillon{nullptr}, vcl::EInvalidCast);
    // A component joins its owner's list while it is being constructed, so a constructor that
    // throws has to leave that list again. Otherwise the owner would keep a pointer to an object
    // that never came to be.
    EXPECT_TRUE(notAForm.Components().empty()) << "the failed component is not left behind";
}

TEST_F(ComponentModelTest, AtRunTimeItIsInvisibleYetHasAWindow) {
    EXPECT_FALSE(quillon->Visible());
    EXPECT_NE(quillon->Handle(), 0);
    EXPECT_TRUE(win::IsWindow(quillon->Handle()));
    EXPECT_TRUE(Boxes().empty()) << "no About box at run time";
}

// Being owned by the form is not the same as sitting on it. The orphan gets an owner through its
// constructor but no SetParent call, so it has no parent window to create its own in, and Execute
// raises the error with the component's name in it.
TEST_F(ComponentModelTest, WithoutAParentExecuteRaisesThePlatformError) {
    TQuillon orphan(form);
    orphan.SetName("Orphan");
    orphan.SetReportPath("c:\\vandrel\\");
    orphan.SetReportName("test.rsl");
    RemoveParadox("PDOXWIN.EXE");
    try {
        orphan.Execute();
        FAIL() << "no error";
    } catch (const vcl::EInvalidOperation& error) {
        EXPECT_EQ(error.Message(), "Control 'Orphan' has no parent window");
    }
}

TEST_F(ComponentModelTest, TheStoredFormKeepsOnlyWhatDiffers) {
    quillon->SetPollFrequency(1000);
    quillon->SetReportName("x.rsl");
    const std::string stored = vcl::WriteComponentText(*form);
    EXPECT_NE(stored.find("PollFrequency = 1000"), std::string::npos) << stored;
    EXPECT_NE(stored.find("ReportName = 'x.rsl'"), std::string::npos) << stored;
    EXPECT_NE(stored.find("About = 'Quillon"), std::string::npos) << stored;
    // The first three tell of the running state and the rest are still at their defaults, so none
    // may show up in the text.
    for (const char* absent : {"ParadoxHandle", "IsParadoxOpen", "IsLinkTable", "EnablePoll",
                               "PollsBeforeTimeout", "QuillonMode", "MasterTable"})
        EXPECT_EQ(stored.find(absent), std::string::npos) << absent << " in\n" << stored;

    // Back at the default, the property vanishes from the text again: what counts is the present
    // value, not whether a setter was ever called.
    quillon->SetPollFrequency(5000);
    EXPECT_EQ(vcl::WriteComponentText(*form).find("PollFrequency"), std::string::npos);
}

// Reads its design from a string in the constructor, so a test can load any form text, and an
// error in that text comes out of the construction itself.
class LoadedForm : public vcl::TForm {
public:
    explicit LoadedForm(vcl::TComponent* owner, std::string_view text) : vcl::TForm(owner) {
        ReadDesign(text);
    }
};

// About is written into stored forms, so a form may bring along a text that differs from the
// present one. Loading has to accept that line and still keep the component's own text. The second
// form names no PollFrequency and so ends up with 5000.
TEST_F(ComponentModelTest, ALoadedFormSetsThePollIntervalAndKeepsTheAboutText) {
    LoadedForm loaded(vcl::Application, "object LoadedForm: TForm\n"
                                        "  object Quillon9: TQuillon\n"
                                        "    PollFrequency = 1000\n"
                                        "    About = 'Some older text'\n"
                                        "  end\n"
                                        "end\n");
    auto* loadedQuillon = loaded.FindComponentAs<TQuillon>("Quillon9");
    EXPECT_EQ(loadedQuillon->PollFrequency(), 1000);
    EXPECT_EQ(loadedQuillon->About(), quillon->About());
    LoadedForm defaults(vcl::Application, "object LoadedForm: TForm\n"
                                          "  object Quillon8: TQuillon\n"
                                          "  end\n"
                                          "end\n");
    EXPECT_EQ(defaults.FindComponentAs<TQuillon>("Quillon8")->PollFrequency(), 5000);
}

TEST_F(ComponentModelTest, VisibleIsNotPublished) {
    // Invisible at run time, yet a form written then does not store that.
    EXPECT_EQ(vcl::WriteComponentText(*form).find("Visible"), std::string::npos);
    // Both spellings are tried because the error has to repeat the name as the text wrote it, not
    // in one fixed case.
    for (const char* line : {"    Visible = True\n", "    visible = False\n"}) {
        SCOPED_TRACE(line);
        const std::string text = std::string("object LoadedForm: TForm\n"
                                             "  object Quillon9: TQuillon\n") +
                                 line + "  end\nend\n";
        try {
            LoadedForm loaded(vcl::Application, text);
            ADD_FAILURE() << "a stored Visible was taken";
        } catch (const vcl::EFilerError& error) {
            const std::string name(line + 4, 7);
            EXPECT_EQ(error.Message(), "Line 3: property '" + name + "' does not exist");
        }
    }
}

} // namespace
} // namespace quillon_test
