// The services a form's methods use: position, objects' colours and text, timers, the mouse
// on the screen, pop-up menus, screen-update holds, window states.

#include "tests/paradox/form/FormFixture.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/api/Failure.h"
#include "platform/win/qt/SystemTimer.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

namespace formtest {
namespace {

using pal::EventKind;
using paradox::formmsg::FM_MOUSEDOWN;
using paradox::formmsg::FM_MOUSEMOVE;
using paradox::formmsg::FM_MOUSERIGHTUP;
using paradox::formmsg::FM_MOUSEUP;
using paradox::formmsg::FM_POPUPCHOICE;
using paradox::formmsg::PackPoint;
using FormServices = FormFixture;

// The title bar's drag as the agent's toolbar does it: where the mouse went down, in the
// form's coordinates, stays under the mouse.
struct Drag {
    // Taken at mouse down and left alone during the drag. The handlers keep this object's address,
    // so it must stay in place while mouse events can reach the form.
    pal::Point grab;
    bool dragging = false;
    // SetPosition takes a whole rectangle; passing the size from mouse down keeps each move from
    // changing it.
    pal::Rect size;

    std::vector<Handler> Handlers() {
        return {{TitleBar, EventKind::MouseDown,
                 [this](RecordingForm& form, pal::Event& event) {
                     pal::Forms& forms = form.Host().GetForms();
                     // The event's point is relative to the title bar. The short name resolves
                     // because this runs inside a method of the form; outside one, the full path
                     // is needed.
                     grab = forms.Convert(form.Self(), "TITLEBAR", "", event.Mouse());
                     size = forms.Position(form.Self());
                     dragging = true;
                 }},
                {TitleBar, EventKind::MouseMove,
                 [this](RecordingForm& form, pal::Event&) {
                     pal::Forms& forms = form.Host().GetForms();
                     // The event's own point would be relative to a title bar that the drag itself
                     // moves, so the position is worked out from the mouse on the screen: new left
                     // is screen.x less grab.x.
                     const pal::Point screen = forms.MouseOnScreen();
                     // Moves also arrive with no button down, before a press or after the release,
                     // and must leave the form where it is.
                     if (dragging)
                         forms.SetPosition(form.Self(), {screen.x - grab.x, screen.y - grab.y,
                                                         size.width, size.height});
                 }},
                {TitleBar, EventKind::MouseUp,
                 [this](RecordingForm&, pal::Event&) { dragging = false; }}};
    }
};

// Where the mouse lies in the title bar's coordinates.
pal::Point MouseInTitleBar(paradox::FormService& service, const pal::Value& form) {
    // Goes the opposite way to the drag: taking off the form's position turns the screen point
    // into a form point, which Convert then turns into one of the title bar.
    const pal::Rect at = service.Position(form);
    const pal::Point mouse = service.MouseOnScreen();
    return service.Convert(form, "", TitleBar, {mouse.x - at.left, mouse.y - at.top});
}

TEST_F(FormServices, DraggingTheTitleBarThroughTheStationKeepsTheGrabbedPointUnderTheMouse) {
    Drag drag;
    const pal::Value form = Open(drag.Handlers());
    service.SetPosition(form, {1500, 1200, 2655, 780});
    // Later checks compare with the position read back, not with the numbers set.
    const pal::Rect start = service.Position(form);

    Post(FM_MOUSEDOWN, TitleBar, PackPoint(600, 150));
    // The title bar begins 300 twips from the form's left edge and at its top, so 600,150 in the
    // bar is 900,150 in the form.
    EXPECT_EQ(drag.grab, (pal::Point{900, 150}));
    // Each point is relative to the title bar where it lies by then. The first move takes the form
    // 450 right and 300 down, from 1500,1200 to 1950,1500. The second goes 750 left and 150 down
    // to 1200,1650, which is 300 left and 450 down of the start.
    Post(FM_MOUSEMOVE, TitleBar, PackPoint(600 + 450, 150 + 300));
    Post(FM_MOUSEMOVE, TitleBar, PackPoint(600 - 750, 150 + 150));
    EXPECT_EQ(Tuple(service.Position(form)),
              Tuple({start.left - 300, start.top + 450, start.width, start.height}));
    EXPECT_EQ(MouseInTitleBar(service, form), (pal::Point{600, 150}));

    Post(FM_MOUSEUP, TitleBar, PackPoint(600, 150));
    Post(FM_MOUSEMOVE, TitleBar, PackPoint(900, 450));
    EXPECT_EQ(service.Position(form).left, start.left - 300); // no longer dragging
}

TEST_F(FormServices, DraggingTheTitleBarWithQtsMouseKeepsTheGrabbedPointUnderTheMouse) {
    Drag drag;
    const pal::Value form = Open(drag.Handlers());
    QMdiSubWindow* window = desktop.subWindowList().front();
    window->move(100, 80);
    QWidget* canvas = window->widget();
    const QPoint grab(40, 10);
    // Fixed in screen coordinates before the drag, because the canvas moves with the form and
    // local points would move with it.
    const QPoint pressedAt = canvas->mapToGlobal(grab);
    // Works out the local point anew at each call, since the last event may have moved the canvas.
    // Qt names no button for a move and gives those held in the buttons argument. sendEvent
    // returns after handling, so no Settle is needed.
    const auto send = [canvas](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        const QPoint local = canvas->mapFromGlobal(global);
        QMouseEvent event(type, local, global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, pressedAt, Qt::LeftButton);
    send(QEvent::MouseMove, pressedAt + QPoint(70, 35), Qt::LeftButton);

    // The window lay at 100,80 and the mouse went 70,35, which gives 170,115.
    EXPECT_EQ(window->pos(), QPoint(170, 115));
    EXPECT_EQ(window->size(), Scale().ToPixels(pal::Rect{0, 0, 2655, 773}).size());
    // The same spot of the canvas is under the mouse as at the press.
    EXPECT_EQ(canvas->mapFromGlobal(pressedAt + QPoint(70, 35)), grab);
    send(QEvent::MouseButtonRelease, pressedAt + QPoint(70, 35), Qt::NoButton);
    EXPECT_FALSE(drag.dragging);
}

TEST_F(FormServices, NamesResolveAsTheFormsCodeUsesThem) {
    std::map<std::string, std::string> seen; // name -> the text of what it names
    // Runs as the title bar's method, so SELF is the title bar and plain names can reach its
    // neighbours. Each name has its own try, so that one failure does not end the round.
    const auto look = [&seen](RecordingForm& form, pal::Event&) {
        for (const char* name : {"SELF", "titlebar", "ControlBox", "TOOLBAROBJECT.TITLEBAR",
                                 "TestForm", "", "SELF.NOTHING"})
            try {
                seen[name] = form.Host().GetForms().ObjectText(form.Self(), name);
            } catch (const pal::Failure&) {
                seen[name] = "(none)";
            }
    };
    const pal::Value form = Open({{TitleBar, EventKind::MouseDown, look}});
    // Gives the close box a text of its own; otherwise a name resolved to the wrong object might
    // not show.
    service.SetObjectText(form, CloseBox, "x");
    Post(FM_MOUSEDOWN, TitleBar, PackPoint(600, 150));

    const std::map<std::string, std::string> expected = {
        {"SELF", "Quillon"},       {"titlebar", "Quillon"},
        {"ControlBox", "x"},       {"TOOLBAROBJECT.TITLEBAR", "Quillon"},
        {"TestForm", FormTitle},   {"", FormTitle},
        {"SELF.NOTHING", "(none)"}};
    EXPECT_EQ(seen, expected);
    // Outside the form's methods a name is a path from the page.
    EXPECT_EQ(service.ObjectText(form, "SELF"), FormTitle);
    // With no method running there is no object to search from: SELF falls back to the form, but a
    // short name finds nothing.
    EXPECT_THROW(service.ObjectText(form, "TITLEBAR"), pal::Failure);
    EXPECT_EQ(errors.Code(), pal::hostcode::NoSuchFormObject);
}

TEST_F(FormServices, ObjectsAreDrawnFromTwipsAtTheScreensResolution) {
    const pal::Value form = Open({});
    QWidget* canvas = desktop.subWindowList().front()->widget();
    ASSERT_EQ(canvas->size(), Scale().ToPixels(pal::Rect{0, 0, 2655, 773}).size());
    // Renders the canvas afresh at each call, so a colour just set shows without waiting for a
    // paint event. Points are in twips, as in the design.
    const auto colourAt = [&](pal::Point twips) {
        return canvas->grab().toImage().pixelColor(Scale().ToPixels(twips));
    };
    EXPECT_EQ(colourAt({150, 150}), QColor(192, 192, 192)); // the close box
    EXPECT_EQ(colourAt({2600, 30}), QColor(0, 0, 128));     // the title bar's right end

    service.SetObjectColor(form, CloseBox, pal::Rgb(128, 128, 128));
    service.SetObjectColor(form, TitleBar, pal::Rgb(0, 128, 0));
    EXPECT_EQ(service.ObjectColor(form, CloseBox), pal::Rgb(128, 128, 128));
    EXPECT_EQ(colourAt({150, 150}), QColor(128, 128, 128));
    EXPECT_EQ(colourAt({2600, 30}), QColor(0, 128, 0));
}

TEST_F(FormServices, TextIsCountedAndTheFormsTextIsItsTitle) {
    const pal::Value form = Open({});
    service.SetObjectText(form, TitleBar, "Quillon:  Page 3");
    EXPECT_EQ(service.ObjectText(form, TitleBar), "Quillon:  Page 3");
    service.SetObjectText(form, TitleBar, std::string(300, 'x'));
    // The 300 characters are cut to 255 without an error.
    EXPECT_EQ(service.ObjectText(form, TitleBar), std::string(255, 'x'));

    // The empty path names the form itself. Its title has to change in the service, the station
    // and the desktop together, and the old title must find nothing.
    service.SetObjectText(form, "", "Renamed");
    EXPECT_EQ(service.Title(form), "Renamed");
    EXPECT_NE(Window("Renamed"), 0);
    EXPECT_EQ(Window(), 0);
    EXPECT_EQ(desktop.subWindowList().front()->windowTitle(), "Renamed");
}

TEST_F(FormServices, AFormIsAttachedByItsTitle) {
    const pal::Value form = Open({});
    pal::Value attached;
    EXPECT_TRUE(service.Attach(attached, "FORM TEST"));
    EXPECT_EQ(attached, form);
    // A title that matches no window is answered by false and a code, not by a throw.
    EXPECT_FALSE(service.Attach(attached, "No Such Form"));
    EXPECT_EQ(errors.Code(), pal::hostcode::NoSuchWindow);
}

TEST_F(FormServices, PositionIsInTwipsOfTheDesktopsClientArea) {
    const pal::Value form = Open({});
    // At 96 dots an inch a pixel is 15 twips, so this is 100,50 and 200 by 60 pixels: whole
    // pixels, which come back as the same twips.
    const pal::Rect rect{1500, 750, 3000, 900};
    service.SetPosition(form, rect);
    EXPECT_EQ(desktop.subWindowList().front()->geometry(), Scale().ToPixels(rect));
    EXPECT_EQ(Tuple(service.Position(form)), Tuple(rect));
}

TEST_F(FormServices, WindowStatesAndTheFrontWindow) {
    const pal::Value first = Open({});
    pal::FormDesign design = TestDesign();
    // Windows are looked up by title, so the two forms need different ones.
    design.title = "Second";
    const pal::Value second = Open({}, {}, design);
    for (pal::WindowState state :
         {pal::WindowState::Maximized, pal::WindowState::Minimized, pal::WindowState::Normal}) {
        EXPECT_TRUE(service.SetState(first, state));
        EXPECT_EQ(service.State(first), state);
    }
    // The loop ended with Normal, so finding Maximized afterwards shows that the posted command
    // worked.
    ASSERT_TRUE(win::PostMessage(Window(), win::WM_SYSCOMMAND, win::SC_MAXIMIZE, 0));
    Settle();
    EXPECT_EQ(service.State(first), pal::WindowState::Maximized);

    service.BringToFront(second);
    EXPECT_EQ(desktop.activeSubWindow()->windowTitle(), "Second");
    service.BringToFront(first);
    EXPECT_EQ(desktop.activeSubWindow()->windowTitle(), FormTitle);
}

TEST_F(FormServices, ScreenUpdateHoldsNest) {
    const pal::Value form = Open({});
    QWidget* canvas = desktop.subWindowList().front()->widget();
    host.HoldScreenUpdates();
    host.HoldScreenUpdates();
    host.ReleaseScreenUpdates();
    // Two holds and one release leave one hold, so the canvas still may not update; the next
    // release frees it.
    EXPECT_FALSE(canvas->updatesEnabled());
    host.ReleaseScreenUpdates();
    EXPECT_TRUE(canvas->updatesEnabled());
    host.ReleaseScreenUpdates(); // one too many does nothing
    // If the extra release had been counted, this hold would only bring the count back to zero and
    // updates would stay on.
    host.HoldScreenUpdates();
    EXPECT_FALSE(canvas->updatesEnabled());
    host.ReleaseScreenUpdates();
    EXPECT_TRUE(desktop.updatesEnabled());
}

TEST_F(FormServices, APopUpIsJournaledAndAnsweredUnattended) {
    const std::vector<std::string> items = {"Handle", "Paradox open", "Paradox close"};
    std::vector<std::optional<std::string>> answers;
    const pal::Value form =
        Open({{TitleBar, EventKind::MouseRightUp, [&](RecordingForm& form, pal::Event&) {
                   answers.push_back(form.Host().GetForms().PopUp(items));
               }}});
    // The order matters: the third case queues nothing and so shows that the choice of the second
    // was used up. Items count from 1, so 3 is "Paradox close", while 9 and 0 pick nothing.
    const struct {
        const char* name;
        std::optional<int> queued;
        std::optional<std::string> answer;
    } cases[] = {
        {"nobody answers", std::nullopt, std::nullopt},
        {"the third item was chosen", 3, "Paradox close"},
        {"the choice answered the menu before", std::nullopt, std::nullopt},
        {"an item the menu lacks", 9, std::nullopt},
        {"no item was chosen", 0, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ClearJournal();
        answers.clear();
        if (test.queued) {
            // Only queued here; the Settle inside Post handles it before the right click, so the
            // answer is waiting when the menu opens.
            ASSERT_TRUE(win::PostMessage(Window(), FM_POPUPCHOICE, *test.queued, 0));
        }
        Post(FM_MOUSERIGHTUP, TitleBar, PackPoint(600, 150));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers.front(), test.answer);
        // A menu left without a choice is journaled too, with an empty answer.
        const auto popUps = Journal({{"kind", "popup"}, {"answer", test.answer.value_or("")}});
        ASSERT_EQ(popUps.size(), 1u);
        EXPECT_EQ(popUps.front().List("items"), items);
    }
}

TEST_F(FormServices, EachFormsTimerTicksUntilStopped) {
    int ticks[2] = {0, 0};
    const auto counter = [&ticks](int which) {
        return Handler{"", EventKind::Timer, [&ticks, which](RecordingForm&, pal::Event& event) {
                           // Timer events go straight to the form, not through it on the way to an
                           // object.
                           EXPECT_FALSE(event.IsPrefilter());
                           ++ticks[which];
                       }};
    };
    const pal::Value first = Open({counter(0)});
    pal::FormDesign design = TestDesign();
    design.title = "Second";
    const pal::Value second = Open({counter(1)}, {}, design);

    const auto started = std::chrono::steady_clock::now();
    service.StartTimer(first, 200);
    service.StartTimer(second, 50);
    ASSERT_TRUE(ProcessEventsUntil([&] { return ticks[0] >= 3; }));
    // Three ticks of 200 ms take about 600 ms; the limit of 500 leaves room for early ticks. By
    // then the 50 ms timer should have ticked about twelve times.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_GT(ticks[1], ticks[0]);

    service.StopTimer(first);
    const int stoppedAt = ticks[0];
    const int secondAt = ticks[1];
    // Longer than two periods of the stopped timer, so a tick still to come would show, while the
    // other form's timer must go on.
    ProcessEventsFor(std::chrono::milliseconds(500));
    EXPECT_EQ(ticks[0], stoppedAt);
    EXPECT_GT(ticks[1], secondAt);

    service.Close(second);
    // Read after Close, with no StopTimer before it: closing alone has to end the timer. The 200
    // ms that follow would hold four more ticks.
    const int closedAt = ticks[1];
    ProcessEventsFor(std::chrono::milliseconds(200));
    EXPECT_EQ(ticks[1], closedAt);
    EXPECT_THROW(service.StartTimer(first, 0), pal::Failure);
    EXPECT_EQ(errors.Code(), pal::hostcode::BadArguments);

    // A form's timer is one of the process's system timers.
    std::vector<std::unique_ptr<win::qt::SystemTimer>> others;
    // Fills whatever room is left, without assuming how many timers run already. The ASSERT also
    // ends the loop if one fails to start, and 60 seconds keeps them from firing during the test.
    while (win::qt::SystemTimer::RunningCount() < win::qt::kMaxSystemTimers) {
        others.push_back(std::make_unique<win::qt::SystemTimer>([] {}));
        ASSERT_TRUE(others.back()->Start(60000));
    }
    // The interval is the one accepted earlier, so only the lack of a free system timer can refuse
    // it now.
    EXPECT_THROW(service.StartTimer(first, 200), pal::Failure);
    EXPECT_EQ(errors.Code(), pal::hostcode::NoTimers);
    EXPECT_EQ(errors.Message(), win::qt::kNoTimersText);
}

} // namespace
} // namespace formtest
