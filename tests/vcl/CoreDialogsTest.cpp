// The message dialogs and the application's error box: captions, icons, buttons and their
// order, the default answer, and the Qt box shown when nobody is unattended.

#include "tests/vcl/support/TestApplication.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Machine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using quillon::test::JournalEntry;
using quillon::test::TestApplication;

// Checks the message dialogs in two modes. With QUILLON_UNATTENDED set, a dialog is answered at
// once with its default button and leaves an entry in the journal, which TheOnlyBox fetches for
// comparison; a test that opens several dialogs must clear the journal before each. AttendedDialog
// unsets the variable, so a real QMessageBox opens and a timer presses a button in it. The error
// box raised by HandleException is checked through the journal as well.
JournalEntry TheOnlyBox() {
    const auto boxes = TestApplication::Journal({{"kind", "box"}});
    // A gtest assertion that returns early can't be used in a function with a result, so the count
    // is only expected and an empty list yields a blank entry.
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.empty() ? JournalEntry{} : boxes.front();
}

// The type and buttons go into MessageDlg; the other fields are what the journal entry and the
// result must show.
struct DialogCase {
    vcl::TMsgDlgType type;
    vcl::TMsgDlgButtons buttons;
    std::string boxType, caption, icon;
    std::vector<std::string> captions;
    std::string answer;
    vcl::Word result;
};

TEST(MessageDlg, IsCaptionedByItsTypeAndAnsweredWithItsDefaultButton) {
    using vcl::TMsgDlgButtons;
    // All nine buttons at once, to show their full order and that OK is the default when both Yes
    // and OK are there.
    const TMsgDlgButtons every = TMsgDlgButtons(vcl::mbYes) | vcl::mbNo | vcl::mbOK |
                                 vcl::mbCancel | vcl::mbHelp | vcl::mbAbort | vcl::mbRetry |
                                 vcl::mbIgnore | vcl::mbAll;
    const std::string title = vcl::Application->Title().str();
    // A set of flags holds no order, so the buttons come in a fixed one: No | Yes | Cancel still
    // gives Yes, No, Cancel. OK is the default where present, otherwise Yes; Abort, Retry, Ignore
    // defaults to Retry, and Ignore with All to Ignore. An empty set still gets an OK button, so
    // the dialog can be answered.
    const DialogCase cases[] = {
        {vcl::mtWarning,
         TMsgDlgButtons(vcl::mbYes) | vcl::mbNo,
         "warning",
         "Warning",
         "warning",
         {"&Yes", "&No"},
         "&Yes",
         vcl::mrYes},
        {vcl::mtError, vcl::mbOK, "error", "Error", "stop", {"OK"}, "OK", vcl::mrOk},
        {vcl::mtInformation,
         TMsgDlgButtons(vcl::mbHelp) | vcl::mbCancel | vcl::mbOK,
         "information",
         "Information",
         "information",
         {"OK", "Cancel", "&Help"},
         "OK",
         vcl::mrOk},
        {vcl::mtConfirmation,
         every,
         "confirmation",
         "Confirm",
         "question",
         {"&Yes", "&No", "OK", "Cancel", "&Help", "&Abort", "&Retry", "&Ignore", "&All"},
         "OK",
         vcl::mrOk},
        {vcl::mtConfirmation,
         TMsgDlgButtons(vcl::mbNo) | vcl::mbYes | vcl::mbCancel,
         "confirmation",
         "Confirm",
         "question",
         {"&Yes", "&No", "Cancel"},
         "&Yes",
         vcl::mrYes},
        {vcl::mtCustom,
         TMsgDlgButtons(vcl::mbAbort) | vcl::mbRetry | vcl::mbIgnore,
         "message",
         title,
         "",
         {"&Abort", "&Retry", "&Ignore"},
         "&Retry",
         vcl::mrRetry},
        {vcl::mtWarning,
         TMsgDlgButtons(vcl::mbAll) | vcl::mbIgnore,
         "warning",
         "Warning",
         "warning",
         {"&Ignore", "&All"},
         "&Ignore",
         vcl::mrIgnore},
        {vcl::mtError, TMsgDlgButtons(), "error", "Error", "stop", {"OK"}, "OK", vcl::mrOk},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.caption + " " + std::to_string(c.buttons.toInt()));
        // Without this the entries of earlier cases would remain and TheOnlyBox would count more
        // than one.
        TestApplication::ClearJournal();
        EXPECT_EQ(vcl::MessageDlg("Report not found", c.type, c.buttons, 0), c.result);
        const JournalEntry box = TheOnlyBox();
        EXPECT_EQ(box.Field("type"), c.boxType);
        EXPECT_EQ(box.Field("caption"), c.caption);
        EXPECT_EQ(box.Field("icon"), c.icon);
        EXPECT_EQ(box.Field("text"), "Report not found");
        EXPECT_EQ(box.List("buttons"), c.captions);
        EXPECT_EQ(box.Field("answer"), c.answer);
    }
}

TEST(ShowMessage, HasOneOkButtonNoIconAndTheProgramFileAsCaption) {
    vcl::ShowMessage("Paradox is open");
    const JournalEntry box = TheOnlyBox();
    EXPECT_EQ(box.Field("type"), "message");
    EXPECT_EQ(box.Field("caption"), win::ProgramFileName());
    EXPECT_EQ(box.Field("text"), "Paradox is open");
    EXPECT_EQ(box.Field("icon"), "");
    EXPECT_EQ(box.List("buttons"), (std::vector<std::string>{"OK"}));
}

TEST(ErrorBox, ShowsTheMessageWithAPeriodUnderTheTitle) {
    struct Case {
        const char* message;
        const char* text;
    };
    // Only a period at the end keeps another from being added, so "Is it?" becomes "Is it?." while
    // an empty message stays empty.
    for (const Case& c :
         {Case{"Not enough timers available", "Not enough timers available."},
          Case{"Already said.", "Already said."}, Case{"Is it?", "Is it?."}, Case{"", ""}}) {
        SCOPED_TRACE(c.message);
        TestApplication::ClearJournal();
        vcl::Application->HandleException(vcl::Exception(c.message));
        const JournalEntry box = TheOnlyBox();
        EXPECT_EQ(box.Field("type"), "error");
        EXPECT_EQ(box.Field("caption"), vcl::Application->Title().str());
        EXPECT_EQ(box.Field("text"), c.text);
        EXPECT_EQ(box.Field("icon"), "stop");
        EXPECT_EQ(box.List("buttons"), (std::vector<std::string>{"OK"}));
    }
}

// Without the journal the box is a real Qt message box; a timer plays the user.
class AttendedDialog : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("QUILLON_UNATTENDED"); }
    void TearDown() override {
        // Puts the journal's path back, so that tests running after this one are answered
        // unattended again and don't wait for a user.
        setenv("QUILLON_UNATTENDED", TestApplication::JournalPath().c_str(), 1);
    }
};

TEST_F(AttendedDialog, IsAQtMessageBoxAndAnswersWithTheButtonPressed) {
    // The box's properties are copied out while it is open, because it can no longer be asked once
    // MessageDlg has returned.
    QString title, text, defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        // The timer fires inside the dialog's own event loop. Until the box is up there is no
        // active modal widget, the cast gives null, and the next tick 5 ms later tries again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        // Stopped before the click so that no later tick handles the box a second time.
        user.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        modality = box->windowModality();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        QAbstractButton* no = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
            if (button->text() == "&No")
                no = button;
        }
        ASSERT_NE(no, nullptr);
        no->click();
    });
    user.start(5);
    const vcl::TMsgDlgButtons choice = vcl::TMsgDlgButtons(vcl::mbYes) | vcl::mbNo | vcl::mbCancel;
    // The call blocks until the timer's click. No is pressed although Yes is the default, so mrNo
    // can only come from the button itself.
    EXPECT_EQ(vcl::MessageDlg("Close Paradox?", vcl::mtConfirmation, choice, 0), vcl::mrNo);
    EXPECT_EQ(title, "Confirm");
    EXPECT_EQ(text, "Close Paradox?");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(defaultButton, "&Yes");
    // Sorted because the order in which QMessageBox lists its buttons isn't what is being checked
    // here.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"&No", "&Yes", "Cancel"}));
    EXPECT_TRUE(TestApplication::Journal().empty());
}

} // namespace
