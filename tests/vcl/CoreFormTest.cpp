// Forms: modal showing and its result, closing, the frame and placement, colour and font,
// the journal of shown windows, and OnCreate after the stored design.

#include "tests/vcl/support/TestApplication.h"

#include "platform/vcl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "platform/win/WindowStation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quillon_test {

// Drives forms as a program would, through window messages, properties and design text, then
// checks both the form's own state and the Qt widget behind it. ShowModal has two modes, chosen by
// the QUILLON_UNATTENDED environment variable: the AttendedShowModal fixture removes it to get a
// real modal loop, while the plain ShowModal tests need it set. Since ShowModal blocks, its tests
// queue a message or a timer beforehand, and TModalProbe turns the queued message into a modal
// result. Tests on showing and closing also read the journal, whose entries WindowEvents flattens
// into strings.
constexpr win::UINT WM_SETRESULT = win::WM_USER + 3;

// Takes its modal result from a message, noting the window's modality at that moment.
class TModalProbe : public vcl::TForm {
    Q_OBJECT

public:
    using TForm::TForm;
    // Starts as NonModal so that a message that never arrives fails the check for
    // ApplicationModal.
    Qt::WindowModality modalityMeanwhile = Qt::NonModal;

protected:
    void Dispatch(vcl::TMessage& message) override {
        if (message.Msg == WM_SETRESULT) {
            // Must be read here, while ShowModal is still running: the modality is back to
            // NonModal once it has returned.
            modalityMeanwhile = Widget()->windowModality();
            SetModalResult(message.WParam);
            return;
        }
        // Everything else, WM_CLOSE and WM_SYSCOMMAND included, needs the form's own handling,
        // which the closing tests rely on.
        TForm::Dispatch(message);
    }
};

// What makes a button the form's default, as far as the form can tell.
class TButtonLike : public vcl::TWinControl {
    Q_OBJECT
    Q_PROPERTY(bool Default MEMBER isDefault)
    Q_PROPERTY(int ModalResult MEMBER modalResult)

public:
    using TWinControl::TWinControl;
    // Exposed as the property "Default", so it can be found by name through the meta-object
    // without knowing this class.
    bool isDefault = false;
    int modalResult = vcl::mrNone;
};

// A designed form whose OnCreate sees the design already read.
class TDesignedForm : public vcl::TForm {
    Q_OBJECT

public:
    explicit TDesignedForm(vcl::TComponent* owner, std::string_view design) : TForm(owner) {
        // Read in the constructor body because FormCreate runs during the reading and writes
        // createdWithCaption, a member that does not exist yet while the TForm base is being
        // built.
        ReadDesign(design);
    }
    // Q_INVOKABLE puts the method into the meta-object, where the design's line "OnCreate =
    // FormCreate" can be resolved by name.
    Q_INVOKABLE void FormCreate(vcl::TObject* sender) {
        // Recorded before the throw below, so the failing case can also prove that the caption was
        // already read.
        createdWithCaption = Caption().str();
        EXPECT_EQ(sender, this);
        if (Caption() == "Failing")
            throw vcl::Exception("Cannot create the form");
    }
    std::string createdWithCaption;
};

} // namespace quillon_test

namespace {

using namespace quillon_test;
using quillon::test::TestApplication;

// Gives one string per entry, such as "shown TModalProbe Settings", in journal order. Callers
// compare the whole list, so a window journalled by anything else would fail them.
std::vector<std::string> WindowEvents() {
    std::vector<std::string> events;
    for (const auto& entry : TestApplication::Journal({{"kind", "window"}}))
        events.push_back(entry.Field("event") + " " + entry.Field("class") + " " +
                         entry.Field("title"));
    return events;
}

// A real modal loop, as when a person sits before the screen.
class AttendedShowModal : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("QUILLON_UNATTENDED"); }
    void TearDown() override {
        // Puts the variable back for tests outside this fixture; without it their ShowModal would
        // enter a real loop and wait for input.
        setenv("QUILLON_UNATTENDED", TestApplication::JournalPath().c_str(), 1);
    }
};

TEST_F(AttendedShowModal, ReturnsTheModalResultSetMeanwhile) {
    TModalProbe form(nullptr);
    // Posted before ShowModal because nothing after that call runs until it returns; the message
    // waits in the queue for the modal loop. mrRetry differs from the mrCancel that a plain close
    // gives, so the two cannot be confused.
    ASSERT_TRUE(win::PostMessage(form.Handle(), WM_SETRESULT, vcl::mrRetry, 0));
    EXPECT_EQ(form.ShowModal(), vcl::mrRetry);
    EXPECT_EQ(form.ModalResult(), vcl::mrRetry);
    EXPECT_EQ(form.modalityMeanwhile, Qt::ApplicationModal);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Widget()->isVisible());
    EXPECT_EQ(form.Widget()->windowModality(), Qt::NonModal);
}

TEST_F(AttendedShowModal, GivesCancelWhenTheFormIsClosed) {
    // Both pairs must have the same type for the braced list to be deduced, hence the explicit
    // win::WPARAM(0).
    for (const auto& [message, wParam] :
         {std::pair{win::WM_CLOSE, win::WPARAM(0)}, std::pair{win::WM_SYSCOMMAND, win::SC_CLOSE}}) {
        SCOPED_TRACE(message);
        TModalProbe form(nullptr);
        ASSERT_TRUE(win::PostMessage(form.Handle(), message, wParam, 0));
        EXPECT_EQ(form.ShowModal(), vcl::mrCancel);
        EXPECT_TRUE(form.HandleAllocated()); // a form's close is not DestroyWindow
    }
}

TEST_F(AttendedShowModal, EndsWhenTheWindowIsClosedFromOutside) {
    TModalProbe form(nullptr);
    // A zero timer fires only once an event loop runs, so the close lands inside ShowModal. It
    // goes through QWidget::close, not through a posted window message.
    QTimer::singleShot(0, [&] { form.Widget()->close(); });
    EXPECT_EQ(form.ShowModal(), vcl::mrCancel);
}

TEST(ShowModal, UnattendedHandlesWhatWaitsAndIsJournalled) {
    TModalProbe form(nullptr);
    form.SetCaption("Settings");
    // No person answers here, yet a message already waiting still decides the result before the
    // unattended answer is needed.
    ASSERT_TRUE(win::PostMessage(form.Handle(), WM_SETRESULT, vcl::mrRetry, 0));
    EXPECT_EQ(form.ShowModal(), vcl::mrRetry);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(WindowEvents(), (std::vector<std::string>{"shown TModalProbe Settings",
                                                        "closed TModalProbe Settings"}));
}

TEST(ShowModal, UnattendedIsAnsweredByTheDefaultButton) {
    TModalProbe form(nullptr);
    EXPECT_EQ(form.ShowModal(), vcl::mrCancel); // none there
    // The button sits inside a panel, so looking only at the form's direct children would miss it.
    // The controls are declared after the form and so are destroyed before their owner.
    vcl::TWinControl panel(&form);
    panel.SetParent(&form);
    TButtonLike other(&form), chosen(&form);
    other.SetParent(&panel);
    // Comes first and has a result but is not the default: taking the first button with a result
    // would give mrAbort.
    other.modalResult = vcl::mrAbort;
    chosen.SetParent(&panel);
    chosen.isDefault = true;
    chosen.modalResult = vcl::mrOk;
    EXPECT_EQ(form.ShowModal(), vcl::mrOk);
}

TEST(ShowModal, RefusesAFormThatShows) {
    TModalProbe form(nullptr);
    form.Show();
    try {
        form.ShowModal();
        ADD_FAILURE() << "no EInvalidOperation";
    } catch (const vcl::EInvalidOperation& error) {
        EXPECT_EQ(error.Message(), "Cannot make a visible window modal");
    }
    // The refusal leaves the form usable: it still closes in the ordinary way.
    form.Close();
    EXPECT_FALSE(form.Visible());
}

TEST(FormMessages, SystemCommandsActOnTheWindow) {
    TModalProbe form(nullptr);
    form.SetBounds(10, 10, 100, 80);
    form.Show();
    QWidget* window = form.Widget();
    // Perform hands the message straight to the form, so each effect can be checked at once
    // without running a loop.
    auto command = [&](win::WPARAM which) {
        vcl::TMessage message{win::WM_SYSCOMMAND, which, 0, 0};
        form.Perform(message);
    };
    command(win::SC_MINIMIZE);
    EXPECT_TRUE(window->isMinimized());
    command(win::SC_MAXIMIZE);
    EXPECT_TRUE(window->isMaximized());
    command(win::SC_RESTORE);
    // Restoring must clear both states, since the window was minimized before it was maximized.
    EXPECT_FALSE(window->isMaximized() || window->isMinimized());
    command(win::SC_CLOSE);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(window->isVisible());
}

TEST(FormFrame, FollowsBorderStyleAndBorderIcons) {
    struct Case {
        vcl::TBorderStyle style;
        vcl::TBorderIcons icons;
        bool close, minimize, maximize, fixed;
    };
    const vcl::TBorderIcons all =
        vcl::TBorderIcons(vcl::biSystemMenu) | vcl::biMinimize | vcl::biMaximize;
    // Minimize and maximize buttons need biSystemMenu as well: biMinimize alone gives no button at
    // all. A dialog shows neither of them even when all icons are asked for.
    const Case cases[] = {
        {vcl::bsSizeable, all, true, true, true, false},
        {vcl::bsSizeable, vcl::biSystemMenu, true, false, false, false},
        {vcl::bsSizeable, vcl::TBorderIcons(vcl::biMinimize), false, false, false, false},
        {vcl::bsSingle, all, true, true, true, true},
        {vcl::bsDialog, all, true, false, false, true},
        {vcl::bsDialog, vcl::biSystemMenu, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.icons.toInt()));
        vcl::TForm form(nullptr);
        // Set before the style, so the size check below also proves that changing the frame keeps
        // the size.
        form.SetBounds(0, 0, 301, 211);
        form.SetBorderStyle(c.style);
        form.SetBorderIcons(c.icons);
        const QWidget* window = form.Widget();
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimize);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximize);
        EXPECT_EQ(window->windowType() == Qt::Dialog, c.style == vcl::bsDialog);
        // A fixed frame is expressed as equal minimum and maximum sizes, which leaves no room for
        // dragging.
        EXPECT_EQ(window->minimumSize() == window->maximumSize(), c.fixed);
        EXPECT_EQ(window->size(), QSize(301, 211));
    }
    vcl::TForm frameless(nullptr);
    frameless.SetBorderStyle(vcl::bsNone);
    EXPECT_TRUE(frameless.Widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(FormFrame, AFixedFormTakesANewSize) {
    vcl::TForm form(nullptr);
    form.SetBorderStyle(vcl::bsDialog);
    form.SetClientWidth(301);
    form.SetClientHeight(211);
    EXPECT_EQ(form.Widget()->size(), QSize(301, 211));
    // The fixed size pins the widget's limits at 301 by 211, so they must move with the new width
    // or Qt would hold it at 301.
    form.SetWidth(400);
    EXPECT_EQ(form.Widget()->size(), QSize(400, 211));
    EXPECT_EQ(form.ClientWidth(), 400);
}

TEST(FormPlacement, ScreenCenterCentresTheFormWhenShown) {
    vcl::TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    form.SetPosition(vcl::poScreenCenter);
    form.Show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The available area may not start at zero, so its origin is added. On an area of 1920 by 1080
    // at the origin, Left is (1920 - 300) / 2 = 810 and Top is (1080 - 200) / 2 = 440.
    EXPECT_EQ(form.Left(), screen.x() + (screen.width() - 300) / 2);
    EXPECT_EQ(form.Top(), screen.y() + (screen.height() - 200) / 2);
    EXPECT_EQ(form.Widget()->pos(), QPoint(form.Left(), form.Top()));
    form.Close();
}

TEST(FormLook, ColourAndFontReachTheWindowAndTheControlsWithoutTheirOwn) {
    vcl::TForm form(nullptr);
    vcl::TWinControl control(&form);
    // Parented before the font changes, so the change has to reach a child that already exists.
    control.SetParent(&form);
    form.SetColor(vcl::clNavy);
    form.Font()->SetStyle(vcl::fsBold);
    form.Font()->SetSize(12);
    const QWidget* window = form.Widget();
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 0, 0x80));
    EXPECT_TRUE(window->font().bold());
    EXPECT_TRUE(control.Widget()->font().bold());
    EXPECT_EQ(control.Widget()->font(), window->font());
}

TEST(FormClose, HidesAFormThatIsNotModalAndJournalsIt) {
    // On the heap so that it can be deleted while shown and the journal read afterwards.
    auto* form = new TModalProbe(nullptr);
    form->SetCaption("Plain");
    form->Show();
    form->Close();
    EXPECT_FALSE(form->Visible());
    form->Show();
    delete form; // a window that goes while shown is closed too
    EXPECT_EQ(WindowEvents(),
              (std::vector<std::string>{"shown TModalProbe Plain", "closed TModalProbe Plain",
                                        "shown TModalProbe Plain", "closed TModalProbe Plain"}));
}

TEST(FormDesign, OnCreateRunsAfterTheDesignIsRead) {
    TDesignedForm form(nullptr, "object DesignedForm: TDesignedForm\n"
                                "  Caption = 'Designed'\n"
                                "  OnCreate = FormCreate\n"
                                "end\n");
    EXPECT_EQ(form.createdWithCaption, "Designed");
    EXPECT_EQ(form.Name(), "DesignedForm");
}

TEST(FormDesign, AFailingOnCreateShowsTheErrorBoxAndTheFormStands) {
    TDesignedForm form(nullptr, "object DesignedForm: TDesignedForm\n"
                                "  Caption = 'Failing'\n"
                                "  OnCreate = FormCreate\n"
                                "end\n");
    EXPECT_EQ(form.createdWithCaption, "Failing");
    // The box text is the exception's message with a full stop added. The exception does not leave
    // the constructor, or this line would not be reached.
    const auto boxes =
        TestApplication::Journal({{"kind", "box"}, {"text", "Cannot create the form."}});
    EXPECT_EQ(boxes.size(), 1u);
}

} // namespace

#include "CoreFormTest.moc"
