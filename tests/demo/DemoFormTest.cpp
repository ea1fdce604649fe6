// The demo's main form: its start values, the copy into the component with the class
// library's conversion, the window commands and the event texts.

#include "TestMachine.h"

#include "demo/DemoForm.h"

#include "platform/vcl/SysUtils.h"
#include "platform/win/Machine.h"
#include "platform/win/WindowStation.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace quillon_test {
namespace {

using demo::TDemoForm;

// Gives each test a reset machine and a form of its own. TestMachine::Create must have run and
// vcl::Application must exist before the first SetUp. The base is protected, so test bodies call
// Boxes, PumpUntil and the other static helpers by their bare names.
class DemoFormTest : public ::testing::Test, protected TestMachine {
protected:
    void SetUp() override {
        Reset();
        form = new TDemoForm(vcl::Application);
    }
    void TearDown() override {
        // The form goes before the leftover fakes are killed, and both happen before the next
        // Reset deletes the log with their pids. The short pump lets events still queued run here
        // instead of in the following test.
        delete form;
        KillLeftoverParadoxes();
        PumpFor(10);
    }
    // Presses Execute as the event loop would: an error goes to the error box.
    void PressExecute() {
        vcl::CallSafely([&] { form->PrintButton->Click(); });
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const Box& box : Boxes())
            texts.push_back(box.text);
        return texts;
    }
    TDemoForm* form = nullptr;
};

// Every caption fits the room its group gives it, and no control sits on a group's frame
// or its title: the stand-in fonts are wider than the ones the design was made for.
TEST_F(DemoFormTest, EveryControlFitsInsideItsGroup) {
    form->Show();
    for (QGroupBox* group : form->Widget()->findChildren<QGroupBox*>()) {
        SCOPED_TRACE(group->title().toStdString());
        const int titleHeight = group->fontMetrics().height();
        // A child's geometry is relative to its direct parent, so widgets nested deeper cannot be
        // measured against this group's size.
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            SCOPED_TRACE(child->metaObject()->className());
            const QRect place = child->geometry();
            int needed = place.width();
            // A button's set width says nothing about whether its caption is cut off, so the width
            // it asks for counts instead. In a group 100 wide, a button at 8 that asks for 95 ends
            // at 103 and fails the limit of 98, even if its own frame is narrower.
            if (auto* button = qobject_cast<QAbstractButton*>(child))
                needed = button->sizeHint().width();
            EXPECT_GE(place.left(), 2);
            EXPECT_LE(place.left() + needed, group->width() - 2);
            EXPECT_GE(place.top(), titleHeight);
            // QRect::bottom() is top + height - 1: a child at 20 with height 17 has its bottom at
            // 36, which just passes in a group 38 high.
            EXPECT_LE(place.bottom(), group->height() - 2);
        }
    }
    for (vcl::TComponent* component : form->Components())
        if (auto* label = qobject_cast<vcl::TLabel*>(component)) {
            SCOPED_TRACE(label->Caption().str());
            // The ampersand marks the shortcut letter and is not drawn, so it must not add to the
            // measured width.
            const QString text = QString::fromStdString(label->Caption().str()).remove('&');
            EXPECT_LE(label->Widget()->fontMetrics().horizontalAdvance(text), label->Width());
        }
    form->Close();
}

TEST_F(DemoFormTest, TheFieldsStartWithTheStoredDesign) {
    const std::pair<vcl::TEdit*, const char*> fields[] = {
        {form->QuillonDirField, "c:\\vandrel\\"},
        {form->ParadoxPathField, "c:\\pdoxwin5\\"},
        {form->ParadoxPrivDirField, ""},
        {form->ParadoxWorkDirField, ""},
        {form->ReportNameField, "test.rsl"},
        {form->ReportPathField, "c:\\vandrel\\"},
        {form->ScriptNameField, "test.ssl"},
        {form->ScriptPathField, "c:\\vandrel\\"},
        {form->QueryStringField, ""},
        {form->MasterTableField, ""},
        {form->PollFreqField, "1000"},
        {form->PollTimeoutField, "15"},
        {form->StartPageField, "1"},
        {form->EndPageField, "0"},
        {form->StartPageNumField, "1"},
        {form->PageIncrementField, "1"},
        {form->XOffsetField, "0"},
        {form->YOffsetField, "0"},
        {form->NumberOfCopiesField, "1"},
    };
    for (const auto& [field, text] : fields) {
        SCOPED_TRACE(field->Name().str());
        EXPECT_EQ(field->Text(), text);
    }
    EXPECT_TRUE(form->MakeCopiesCB->Checked());
    EXPECT_FALSE(form->PrintBackwardsCB->Checked());
    EXPECT_FALSE(form->RunQuietCB->Checked());
    EXPECT_FALSE(form->RunMinimizedCB->Checked());
    EXPECT_EQ(form->OrientationRG->ItemIndex(), 0);
    EXPECT_EQ(form->PanelOptionsRG->ItemIndex(), 0);
    // Index 4 is the last entry, "Return on changes"; the other groups start at their first.
    EXPECT_EQ(form->RestartOptionsRG->ItemIndex(), 4);
    EXPECT_EQ(form->QuillonModeRG->ItemIndex(), 0) << "Preview";
    // No Execute has run yet, so this value was not put there by the copy from PollFreqField.
    EXPECT_EQ(form->Quillon2->PollFrequency(), 1000);
}

TEST_F(DemoFormTest, TheFormCarriesItsPagesGroupsAndDefaults) {
    EXPECT_EQ(form->Caption(), "Quillon v0.94b Demo");
    EXPECT_EQ(form->ClientWidth(), 487);
    EXPECT_EQ(form->ClientHeight(), 367);
    EXPECT_EQ(form->BorderStyle(), vcl::bsDialog);
    EXPECT_EQ(form->Position(), vcl::poScreenCenter);
    EXPECT_EQ(form->TabbedNotebook1->Pages(),
              (std::vector<vcl::ShortString>{"Configuration", "Report"}));
    EXPECT_EQ(form->TabbedNotebook1->PageIndex(), 0);
    // The order is part of the behaviour: the copy turns the item's index into a mode, as
    // TheModeGroupMapsBothWays checks, so moving a caption would change what it starts.
    EXPECT_EQ(form->QuillonModeRG->Items(),
              (std::vector<vcl::ShortString>{"Preview", "Print", "Open Paradox (Full)",
                                             "Open Paradox (Runtime)"}));
    EXPECT_EQ(form->RestartOptionsRG->Items(),
              (std::vector<vcl::ShortString>{"Run report from copy", "Lock report tables",
                                             "Don't lock report tables", "Restart on changes",
                                             "Return on changes"}));
    EXPECT_TRUE(form->PrintButton->Default());
    EXPECT_TRUE(form->Button5->Default());
    EXPECT_EQ(form->PrintButton->Caption(), "&Execute");
    EXPECT_EQ(form->Button6->Caption(), "E&xit");
}

// The copy takes one field after another and keeps what it has already stored when one fails.
// EndPage, MakeCopies and MasterTable come before NumberOfCopies and hold their new values;
// PageIncrement and ReportName come after it and keep their old ones. Fields are changed on both
// sides of the bad one to pin down that order.
TEST_F(DemoFormTest, ABadNumberStopsTheCopyAtItsField) {
    form->EndPageField->SetText("12");
    form->MakeCopiesCB->SetChecked(false);
    form->MasterTableField->SetText("orders.db");
    form->NumberOfCopiesField->SetText("abc");
    form->PageIncrementField->SetText("3");
    form->ReportNameField->SetText("other.rsl");
    PressExecute();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].type, "error");
    EXPECT_EQ(Boxes()[0].text, "'abc' is not a valid integer value.");
    // The error box carries the application's title, unlike the message boxes of the event
    // handlers, which carry the program's file name.
    EXPECT_EQ(Boxes()[0].caption, vcl::Application->Title().str());
    EXPECT_EQ(form->Quillon2->EndPage(), 12);
    EXPECT_FALSE(form->Quillon2->MakeCopies());
    EXPECT_EQ(form->Quillon2->MasterTable(), "orders.db");
    EXPECT_EQ(form->Quillon2->NumberOfCopies(), 1);
    EXPECT_EQ(form->Quillon2->PageIncrement(), 1);
    EXPECT_EQ(form->Quillon2->ReportName(), "test.rsl");
    EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), "Paradox for Windows")
        << "no run started";
}

TEST_F(DemoFormTest, NumberFieldsFollowTheConversionRules) {
    // With neither program installed, Execute still does the copy but then fails to start
    // anything, so the rows can run quickly one after another without a fake process.
    RemoveParadox("PDOXWIN.EXE");
    RemoveParadox("PDXRWIN.EXE");
    struct Case {
        vcl::TEdit* field;
        const char* text;
        std::optional<long> stored;
    };
    // An empty `stored` means the text must be refused. EndPage keeps 16 unsigned bits: -1 becomes
    // 65535, 65536 becomes 0 and 70000 becomes 70000 - 65536 = 4464. A leading blank is accepted
    // and a trailing one is not, and $ introduces hexadecimal, so $1F is 31. The offsets are
    // signed 32-bit: -2147483648 is the lowest value that fits, while 2147483648 is one too many.
    const Case cases[] = {
        {form->EndPageField, "-1", 65535},      {form->EndPageField, "65536", 0},
        {form->EndPageField, "70000", 4464},    {form->EndPageField, " 12", 12},
        {form->EndPageField, "12 ", {}},        {form->EndPageField, "$1F", 31},
        {form->EndPageField, "", {}},           {form->XOffsetField, "-5", -5},
        {form->XOffsetField, "2147483648", {}}, {form->YOffsetField, "-2147483648", -2147483648L},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.field->Name().str() + " '" + row.text + "'");
        // Valid texts go into all three fields first, since a bad one left by the row before would
        // stop this row's copy as well.
        form->EndPageField->SetText("7");
        form->XOffsetField->SetText("0");
        form->YOffsetField->SetText("0");
        PressExecute();
        // No row expects 99, so finding it after the second press shows that the refused text
        // never reached the component.
        form->Quillon2->SetEndPage(99);
        form->Quillon2->SetXOffset(99);
        form->Quillon2->SetYOffset(99);
        // The first press has already left a box about the failed start; without clearing it,
        // Boxes()[0] below would not be the conversion error.
        ClearJournal();
        row.field->SetText(row.text);
        PressExecute();
        const long endPage = form->Quillon2->EndPage();
        // For an EndPage row this holds YOffset, which the next statement ignores.
        const long offset =
            row.field == form->XOffsetField ? form->Quillon2->XOffset() : form->Quillon2->YOffset();
        const long stored = row.field == form->EndPageField ? endPage : offset;
        if (row.stored) {
            EXPECT_EQ(stored, *row.stored);
        } else {
            // Must be an ASSERT, because indexing an empty vector on the next line would be
            // undefined. Rows that convert skip the box check, as they still get the box about the
            // missing program.
            ASSERT_FALSE(Boxes().empty());
            EXPECT_EQ(Boxes()[0].text, "'" + std::string(row.text) +
                                           "' is not a valid integer "
                                           "value.");
            EXPECT_EQ(stored, 99) << "left as it was";
        }
    }
}

TEST_F(DemoFormTest, TheModeGroupMapsBothWays) {
    RemoveParadox("PDOXWIN.EXE");
    RemoveParadox("PDXRWIN.EXE");
    const Vandrel::TQuillonMode byItem[] = {Vandrel::rmViewSingle, Vandrel::rmPrintSingle,
                                            Vandrel::rmOpenFullParadox,
                                            Vandrel::rmOpenRuntimeParadox};
    // Each item goes through Execute into the component's mode, and ModeToItem must lead from that
    // mode back to the same index.
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(item);
        form->QuillonModeRG->SetItemIndex(item);
        PressExecute();
        EXPECT_EQ(form->Quillon2->QuillonMode(), byItem[item]);
        EXPECT_EQ(demo::ModeToItem(byItem[item]), item);
    }
    form->Quillon2->SetQuillonMode(Vandrel::rmPrintSingle);
    // FormCreate is called by hand to bring the component's mode into the group again. The loop
    // left item 3 selected, so the 1 expected below is no leftover.
    form->FormCreate(form);
    EXPECT_EQ(form->QuillonModeRG->ItemIndex(), 1) << "Print";
}

TEST_F(DemoFormTest, WindowCommandsWithoutAWindowChangeNothingVisible) {
    const std::pair<vcl::TButton*, Vandrel::TParadoxMessages> buttons[] = {
        {form->Button3, Vandrel::pmMinimize},
        {form->Button4, Vandrel::pmRestore},
        {form->Button2, Vandrel::pmMaximize},
    };
    // A click stores its command in the component even though there is no Paradox window to act
    // on.
    for (const auto& [button, command] : buttons) {
        button->Click();
        EXPECT_EQ(form->Quillon2->ParadoxMessage(), command);
    }
    // Button2 was clicked last, so pmMaximize is the stored command, and Button1 must leave it
    // alone. The pump gives a late box time to appear before the journal is checked.
    form->Button1->Click();
    PumpFor(50);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(form->Quillon2->ParadoxMessage(), Vandrel::pmMaximize);
}

TEST_F(DemoFormTest, TheComponentsEventsShowTheirTexts) {
    const std::string caption = win::ProgramFileName();
    form->Quillon2ParadoxError(form->Quillon2, 3, "x");
    const win::HWND component = form->Quillon2->Handle();
    // Posted messages wait for the event loop, so their boxes appear only once PumpUntil runs.
    // Four events lead to three boxes, because the design leaves the open event unbound. The error
    // message carries just its code, 107, and the box shows a general text with it.
    win::PostMessage(component, Vandrel::WM_PARADOXERROR, 107, 0);
    win::PostMessage(component, Vandrel::WM_PARADOXOPEN, 77, 0);
    win::PostMessage(component, Vandrel::WM_PARADOXCLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Boxes().size() == 3; }));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Paradox error 3: x",
                                                    "Paradox error 107: A Paradox error has "
                                                    "occurred.",
                                                    "Paradox close."}));
    for (const Box& box : Boxes()) {
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.type, "message");
    }
}

// The handlers of the four events the stored design leaves unbound: each shows its text
// when called, as it would once bound, and the design binds none of them.
TEST_F(DemoFormTest, TheUnboundHandlersShowTheirTextsWhenCalled) {
    Vandrel::TQuillon& q = *form->Quillon2;
    // Each row pairs a handler, called directly, with the component's event it would serve, so one
    // pass checks both the text and that the event is unassigned.
    const struct {
        const char* text;
        std::function<void()> call;
        const vcl::TNotifyEvent& event;
    } handlers[] = {
        {"Paradox open.", [&] { form->Quillon2ParadoxOpen(&q); }, q.OnParadoxOpen()},
        {"Report open.", [&] { form->Quillon2ReportOpen(&q); }, q.OnReportOpen()},
        {"Report change.", [&] { form->Quillon2ReportChange(&q); }, q.OnReportChange()},
        {"Report close.", [&] { form->Quillon2ReportClose(&q); }, q.OnReportClose()},
    };
    for (const auto& handler : handlers) {
        SCOPED_TRACE(handler.text);
        EXPECT_FALSE(handler.event.Assigned());
        // Boxes pile up in the journal over the rows, so each row counts from here and looks at
        // the last one. No pumping is needed, as the box is journalled before the handler returns.
        const std::size_t before = Boxes().size();
        handler.call();
        ASSERT_EQ(Boxes().size(), before + 1);
        EXPECT_EQ(Boxes().back().text, handler.text);
        EXPECT_EQ(Boxes().back().type, "message");
        EXPECT_EQ(Boxes().back().caption, win::ProgramFileName());
    }
}

TEST_F(DemoFormTest, AFailedStartShowsTheLaunchText) {
    // Both names go, so the start fails whichever of the two is tried. The failure arrives through
    // the Paradox error event with code 0, and comparing the whole list also proves that just one
    // box was shown.
    RemoveParadox("PDOXWIN.EXE");
    RemoveParadox("PDXRWIN.EXE");
    PressExecute();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Paradox error 0: Paradox for Windows was "
                                                   "not found.  Quillon cannot run the report."});
}

TEST_F(DemoFormTest, ATimeOutShowsItsText) {
    // Set before Execute, because the fake reads its actions when it starts; "nowindow" must stand
    // first, the only place the fake looks for it. It then idles for 3000 ms without a window, so
    // the component waits for one in vain. The small poll values bring the time-out within
    // PumpUntil's default of 5000 ms, and TearDown kills the fake if it is still idling.
    SetFakeActions("nowindow,sleep:3000");
    form->PollFreqField->SetText("20");
    form->PollTimeoutField->SetText("2");
    PressExecute();
    ASSERT_TRUE(PumpUntil([&] { return !Boxes().empty(); }));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Paradox timed out."});
}

} // namespace
} // namespace quillon_test
