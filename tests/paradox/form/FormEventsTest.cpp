// Events as Paradox dispatches them: the prefilter passes before the target, the default
// handling after the method, and a method that fails.

#include "tests/paradox/form/FormFixture.h"

#include "platform/paradox/api/ErrorCodes.h"

#include <stdexcept>

namespace formtest {
namespace {

using pal::EventKind;
using paradox::formmsg::FM_KEY;
using paradox::formmsg::FM_MOUSEDOWN;
using paradox::formmsg::FM_MOUSEMOVE;
using paradox::formmsg::FM_MOUSEUP;
using paradox::formmsg::PackKey;
using paradox::formmsg::PackPoint;
using FormEvents = FormFixture;

TEST_F(FormEvents, PassTheFormAndEachBoxAsPrefiltersBeforeTheTarget) {
    Open({{"", EventKind::MouseDown},
          {Toolbar, EventKind::MouseDown},
          {TitleBar, EventKind::MouseDown}});
    // The point is given in the title bar's coordinates. The form and the toolbar see 900 where
    // the title bar sees 600, since it begins 300 further right; the vertical 150 is the same for
    // all three.
    Post(FM_MOUSEDOWN, TitleBar, PackPoint(600, 150));

    ASSERT_EQ(log.size(), 3u);
    const struct {
        const char* object;
        bool prefilter;
        pal::Point mouse; // in the coordinates of the object whose method runs
    } expected[] = {
        {"", true, {900, 150}}, {Toolbar, true, {900, 150}}, {TitleBar, false, {600, 150}}};
    // The object changes from call to call while the target stays the title bar, so a prefilter
    // can tell whom the event is for.
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].object, expected[i].object);
        EXPECT_TRUE(pal::SameName(log[i].target, TitleBar)) << log[i].target;
        EXPECT_EQ(log[i].prefilter, expected[i].prefilter);
        EXPECT_EQ(log[i].mouse, expected[i].mouse);
    }
}

TEST_F(FormEvents, OpenReachesTheFormFirstThenEachObjectWithSelfBound) {
    std::string titleInOpen;
    // The form's method also runs as a prefilter for every object's open, so the title is read
    // only when the event is the form's own.
    Open({{"", EventKind::Open,
           [&](RecordingForm& form, pal::Event& event) {
               if (!event.IsPrefilter())
                   titleInOpen = form.Host().GetForms().Title(form.Self());
           }},
          {Toolbar, EventKind::Open},
          {CloseBox, EventKind::Open},
          {TitleBar, EventKind::Open},
          {Button, EventKind::Open}});

    std::vector<std::string> own;
    int prefilters = 0;
    // Prefilter calls are counted and left out of the list. What remains is the order of the
    // objects' own opens, with the toolbar before the three objects inside it.
    for (const Reached& reached : log) {
        if (reached.prefilter)
            ++prefilters;
        else
            own.push_back(reached.object);
    }
    EXPECT_EQ(own, (std::vector<std::string>{"", Toolbar, CloseBox, TitleBar, Button}));
    EXPECT_EQ(prefilters, 4 + 3); // the form sees four objects, the toolbar its three
    EXPECT_EQ(titleInOpen, FormTitle);
}

// Which methods ran, in order, after a press and a release on the button.
struct DefaultCase {
    const char* name;
    std::vector<Handler> handlers;
    std::vector<std::pair<std::string, EventKind>> expected;
};

TEST_F(FormEvents, DefaultHandlingRunsAfterTheMethodUnlessDisabled) {
    const auto disable = [](RecordingForm&, pal::Event& event) { event.DisableDefault(); };
    // The marker goes into the same log as the methods. Its place after PushButton shows that the
    // default ran inside DoDefault, not once the method had returned.
    std::vector<Reached>* logged = &log;
    const auto doDefaultFirst = [logged](RecordingForm&, pal::Event& event) {
        event.DoDefault();
        logged->push_back({"after DoDefault", event.GetKind(), "", false, {}, "", 0});
    };
    // Only events with a handler are logged, so the press shows up in the last case alone. In the
    // second case the button's MouseUp still runs: disabling the default in the prefilter stops
    // the push, not the target's method. In the last case the release goes undisturbed, yet
    // nothing is pushed, because the push also needs the default handling of the press.
    const std::vector<DefaultCase> cases = {
        {"the release pushes the button",
         {{Button, EventKind::MouseUp}, {Button, EventKind::PushButton}},
         {{Button, EventKind::MouseUp}, {Button, EventKind::PushButton}}},
        {"the form's prefilter disables it",
         {{"", EventKind::MouseUp, disable},
          {Button, EventKind::MouseUp},
          {Button, EventKind::PushButton}},
         {{"", EventKind::MouseUp}, {Button, EventKind::MouseUp}}},
        {"DoDefault runs it at once, and only once",
         {{Button, EventKind::MouseUp, doDefaultFirst}, {Button, EventKind::PushButton}},
         {{Button, EventKind::MouseUp},
          {Button, EventKind::PushButton},
          {"after DoDefault", EventKind::MouseUp}}},
        {"a press whose default was disabled never pushes",
         {{Button, EventKind::MouseDown, disable}, {Button, EventKind::PushButton}},
         {{Button, EventKind::MouseDown}}},
    };
    for (const DefaultCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The log is shared by all cases, so it is emptied before each form opens, and the form is
        // closed at the end so that the next case starts with its own.
        log.clear();
        const pal::Value form = Open(test.handlers);
        Post(FM_MOUSEDOWN, Button, PackPoint(100, 100));
        Post(FM_MOUSEUP, Button, PackPoint(100, 100));
        std::vector<std::pair<std::string, EventKind>> ran;
        for (const Reached& reached : log)
            ran.emplace_back(reached.object, reached.kind);
        EXPECT_EQ(ran, test.expected);
        service.Close(form);
    }
}

TEST_F(FormEvents, ReleasingBeyondTheButtonDoesNotPushIt) {
    // PushButton is the only handler, so an empty log means exactly that no push took place. The
    // release still names the button as its target, and only the point, 1000 down, lies beyond it.
    Open({{Button, EventKind::PushButton}});
    Post(FM_MOUSEDOWN, Button, PackPoint(100, 100));
    Post(FM_MOUSEMOVE, Button, PackPoint(100, 1000));
    Post(FM_MOUSEUP, Button, PackPoint(100, 1000));
    EXPECT_TRUE(log.empty());
}

TEST_F(FormEvents, TheMouseIsCapturedByTheObjectItWentDownOn) {
    // The title bar has a MouseUp method too. It must not run, which is why four entries are
    // expected from five handlers.
    const std::vector<Handler> handlers = {{CloseBox, EventKind::MouseDown},
                                           {CloseBox, EventKind::MouseExit},
                                           {CloseBox, EventKind::MouseUp},
                                           {TitleBar, EventKind::MouseEnter},
                                           {TitleBar, EventKind::MouseUp}};
    Open(handlers);
    Post(FM_MOUSEDOWN, CloseBox, PackPoint(150, 150));
    Post(FM_MOUSEMOVE, TitleBar, PackPoint(600, 150));
    // Released at 600 in the title bar, which is 900 for the close box: the point is converted to
    // the coordinates of the object that holds the capture.
    Post(FM_MOUSEUP, TitleBar, PackPoint(600, 150));

    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(Kinds(), (std::vector<EventKind>{EventKind::MouseDown, EventKind::MouseExit,
                                               EventKind::MouseEnter, EventKind::MouseUp}));
    EXPECT_EQ(log[3].object, CloseBox); // not the title bar it was released over
    EXPECT_EQ(log[3].mouse, (pal::Point{900, 150}));
}

TEST_F(FormEvents, AKeyReachesItsTargetAndItsCharacterFollowsAsKeyChar) {
    // The first key goes to the form itself and the second to the title bar. With the default
    // handling the log has five entries: two for the first key, then the prefilter, the title
    // bar's method and one for the character. Disabled, the two characters drop out and three
    // remain.
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "disabled" : "default");
        log.clear();
        // Stays empty in the first round, so the form's method then only records the event.
        std::function<void(RecordingForm&, pal::Event&)> then;
        if (disabled)
            then = [](RecordingForm&, pal::Event& event) { event.DisableDefault(); };
        const pal::Value form = Open({{"", EventKind::KeyPhysical, then},
                                      {"", EventKind::KeyChar},
                                      {TitleBar, EventKind::KeyPhysical}});
        Post(FM_KEY, "", PackKey(0xC0, '~'));
        Post(FM_KEY, TitleBar, PackKey('A', 'a'));

        ASSERT_GE(log.size(), 1u);
        EXPECT_EQ(log[0].kind, EventKind::KeyPhysical);
        EXPECT_EQ(log[0].character, "~");
        EXPECT_EQ(log[0].virtualKey, 0xC0);
        EXPECT_FALSE(log[0].prefilter);
        // Index of the second key's first entry: 2 when a KeyChar followed the first key, 1 when
        // it was disabled.
        std::size_t next = 1;
        if (!disabled) {
            // Checked before the second entry is read, since reading past the end of the log would
            // be undefined.
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(log[1].kind, EventKind::KeyChar);
            EXPECT_EQ(log[1].character, "~");
            next = 2;
        }
        // The form sees the title bar's key first, as a prefilter.
        ASSERT_EQ(log.size(), next + 2 + (disabled ? 0 : 1));
        EXPECT_TRUE(log[next].prefilter);
        EXPECT_EQ(log[next].object, "");
        EXPECT_EQ(log[next + 1].object, TitleBar);
        EXPECT_EQ(log[next + 1].character, "a");
        service.Close(form);
    }
}

TEST_F(FormEvents, AFailingMethodShowsTheErrorDialogAndTheFormGoesOn) {
    // A method can fail through Paradox's own error stack or through a C++ exception that knows
    // nothing of it. Both must end in the dialog and not leave the dispatch of the event.
    const std::vector<std::pair<const char*, std::function<void(RecordingForm&, pal::Event&)>>>
        failures = {
            {"a failure of its own",
             [](RecordingForm& form, pal::Event&) {
                 form.Host().GetErrors().Push(7, "failed on purpose");
                 form.Host().GetErrors().Fail();
             }},
            {"a C++ exception",
             [](RecordingForm&, pal::Event&) { throw std::runtime_error("out of range"); }},
        };
    for (const auto& [name, fail] : failures) {
        SCOPED_TRACE(name);
        log.clear();
        // The recorded errors outlive a round, so they are cleared for the count of one dialog to
        // hold in each.
        errors.stack.clear();
        errors.shown = 0;
        const pal::Value form = Open({{"", EventKind::MouseDown, fail},
                                      {TitleBar, EventKind::MouseDown},
                                      {TitleBar, EventKind::MouseUp}});
        Post(FM_MOUSEDOWN, TitleBar, PackPoint(600, 150));
        Post(FM_MOUSEUP, TitleBar, PackPoint(600, 150));

        EXPECT_EQ(errors.shown, 1);
        ASSERT_FALSE(errors.stack.empty());
        // The method pushes 7 itself; MethodError is the host's code. Both rounds share this
        // check, so it accepts either one.
        EXPECT_TRUE(errors.stack.back().first == 7 ||
                    errors.stack.back().first == pal::hostcode::MethodError);
        // The prefilter failed, so the target never saw that press; the form still runs.
        EXPECT_EQ(Kinds(), (std::vector<EventKind>{EventKind::MouseDown, EventKind::MouseUp}));
        // The release has already been handled by now, so the form both stayed open and kept
        // taking events after the failure.
        EXPECT_TRUE(service.IsOpen(*form.IfHandle()));
        service.Close(form);
    }
}

} // namespace
} // namespace formtest
