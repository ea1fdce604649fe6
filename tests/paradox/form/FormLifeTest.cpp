// A form's life: opening it from its design, calling its methods by name, closing it
// whoever closes it.

#include "tests/paradox/form/FormFixture.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/api/Failure.h"

namespace formtest {
namespace {

using pal::EventKind;
using FormLife = FormFixture;

// One way a form can end. The test runs the same expectations over each entry of its table, and
// the name goes into the trace, so a failure tells which way it was.
struct Closer {
    const char* name;
    // Gets the fixture and the handle from Open; a closer that works through the station needs
    // neither, because Window and Settle are static.
    std::function<void(FormLife&, const pal::Value&)> close;
};

TEST_F(FormLife, CloseRunsOnceWhoeverClosesTheForm) {
    // Both flags start with the failing value and only CloseMe writes them, so the checks after
    // the loop also fail if that method never ran.
    bool destroyedInsideTheMethod = true;
    bool openInsideTheMethod = true;
    const std::vector<Closer> closers = {
        {"its own method",
         [&](FormLife& test, const pal::Value& form) {
             std::vector<pal::Arg> none;
             test.service.Call(form, "CloseMe", none);
         }},
        {"another process, by WM_CLOSE to its window",
         [](FormLife&, const pal::Value&) {
             // PostMessage only queues the message; the close itself runs in Settle, when this
             // process dispatches what the station holds for it.
             EXPECT_TRUE(win::PostMessage(Window(), win::WM_CLOSE, 0, 0));
             Settle();
         }},
        {"the close box of its window",
         [](FormLife& test, const pal::Value&) { test.SubWindow()->close(); }},
        {"Paradox ending", [](FormLife& test, const pal::Value&) { test.service.CloseAll(); }},
        {"its close method, once more",
         [](FormLife& test, const pal::Value& form) { EXPECT_TRUE(test.service.Close(form)); }},
    };
    for (const Closer& closer : closers) {
        SCOPED_TRACE(closer.name);
        // The rounds share one fixture and the checks below count exact numbers, so log, flag and
        // journal start empty each time. The service is kept: a form must open again after
        // CloseAll.
        log.clear();
        destroyed = false;
        ClearJournal();
        // The form's own close asks to close it again, then ends Paradox (as the agent's
        // toolbar does), which takes its window away at once.
        const auto closeAgain = [this](RecordingForm& form, pal::Event& event) {
            // The form's method also runs as a prefilter for the close of each object in it.
            // Without this return the nested closing would start at the first of those, before the
            // objects had their own close.
            if (event.IsPrefilter())
                return;
            EXPECT_TRUE(service.Close(form.Self())); // under way already
            service.CloseAll();
            // The window must be gone from the desktop and the station, and its end journaled,
            // before CloseAll returns into this method. The same count is checked again at the end
            // of the round, so the outer close may not journal a second time.
            EXPECT_EQ(SubWindow(), nullptr);
            EXPECT_EQ(Window(), 0);
            EXPECT_EQ(
                Journal({{"kind", "window"}, {"event", "closed"}, {"title", FormTitle}}).size(),
                1u);
        };
        std::vector<pal::MethodSpec> methods = {
            {"CloseMe", {}, [&, this](pal::Args&) -> pal::Value {
                 pal::Value form;
                 // The handle from Open does not exist yet when this method is defined, so the
                 // method finds its own form by title.
                 service.Attach(form, FormTitle);
                 service.Close(form);
                 // The method goes on with its form closed but not yet gone.
                 openInsideTheMethod = service.IsOpen(*form.IfHandle());
                 // The form object owns the code now running, so it has to outlive this call; the
                 // same flag is expected to be true only once the closer has returned and Settle
                 // has run.
                 destroyedInsideTheMethod = destroyed;
                 return {};
             }}};
        const pal::Value form = Open({{"", EventKind::Close, closeAgain},
                                      {Toolbar, EventKind::Close},
                                      {TitleBar, EventKind::Close}},
                                     std::move(methods));
        ASSERT_EQ(Journal({{"kind", "window"}, {"event", "shown"}, {"title", FormTitle}}).size(),
                  1u);

        closer.close(*this, form);
        // Handles messages still queued and deletions put off, so that the checks see the end
        // state whichever way the closing began.
        Settle();

        // Each object's close, innermost first, and the form's own last; the form saw each
        // object's as a prefilter before.
        EXPECT_EQ(Of("").size(), 1u + 4u);
        // Of the five entries four are prefilter calls, one for each object of the form; leaving
        // those out, the form's own close remains, and it ran once.
        EXPECT_EQ(Of("", true).size(), 1u);
        EXPECT_FALSE(log.back().prefilter);
        EXPECT_EQ(log.back().object, "");
        EXPECT_EQ(Of(Toolbar, true).size(), 1u);
        EXPECT_EQ(Of(TitleBar, true).size(), 1u);
        // Index of the object's own entry in the log, or the log's size when it has none. The
        // counts above already require one entry each, so a missing entry cannot pass as a late
        // one.
        const auto own = [this](const char* object) {
            for (std::size_t i = 0; i < log.size(); ++i)
                if (log[i].object == object && !log[i].prefilter)
                    return i;
            return log.size();
        };
        EXPECT_LT(own(TitleBar), own(Toolbar));
        EXPECT_FALSE(service.IsOpen(*form.IfHandle()));
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(Window(), 0);
        EXPECT_EQ(Journal({{"kind", "window"}, {"event", "closed"}, {"title", FormTitle}}).size(),
                  1u);
        // A close still under way answers true, as in closeAgain; once the form is gone the same
        // call answers false and leaves an error.
        EXPECT_FALSE(service.Close(form));
        EXPECT_EQ(errors.Code(), pal::hostcode::ClosedObject);
    }
    EXPECT_FALSE(openInsideTheMethod);
    EXPECT_FALSE(destroyedInsideTheMethod);
}

TEST_F(FormLife, CanCloseMayKeepTheFormOpenUntilParadoxEnds) {
    const pal::Value form =
        Open({{"", EventKind::CanClose,
               [](RecordingForm&, pal::Event& event) { event.DisableDefault(); }},
              {"", EventKind::Close}});
    // The handler disables the default, which is the refusal. Close then reports it by false and a
    // code, while the posted WM_CLOSE has no answer, so there only IsOpen shows it.
    EXPECT_FALSE(service.Close(form));
    EXPECT_EQ(errors.Code(), pal::hostcode::CloseRefused);
    ASSERT_TRUE(win::PostMessage(Window(), win::WM_CLOSE, 0, 0));
    Settle();
    EXPECT_TRUE(service.IsOpen(*form.IfHandle()));

    service.CloseAll();
    EXPECT_FALSE(service.IsOpen(*form.IfHandle()));
    // CloseAll does not ask: the two CanClose entries come from the two refused attempts. The five
    // Close entries are four prefilter calls and the form's own.
    EXPECT_EQ(Kinds(), (std::vector<EventKind>{EventKind::CanClose, EventKind::CanClose,
                                               EventKind::Close, EventKind::Close, EventKind::Close,
                                               EventKind::Close, EventKind::Close}));
}

// What names no open form is refused as every service of the host refuses a handle: the
// same codes whether the service answers false or throws.
TEST_F(FormLife, WhatIsNoOpenFormIsRefusedWithTheHostsCodes) {
    const pal::Value closed = Open({});
    ASSERT_TRUE(service.Close(closed));
    // Three kinds of refusal: no value at all, a value that is no form handle, and a form handle
    // whose form has gone.
    const struct {
        const char* name;
        pal::Value value;
        std::int16_t code;
    } cases[] = {
        {"unassigned", pal::Value(), pal::hostcode::UnassignedValue},
        {"a number", pal::Value(std::int32_t{7}), pal::hostcode::BadArguments},
        {"a library", pal::Value(pal::Handle{pal::Kind::Library, 1}), pal::hostcode::BadArguments},
        {"a closed form", closed, pal::hostcode::ClosedObject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(service.Close(c.value));
        EXPECT_EQ(errors.Code(), c.code);
        EXPECT_THROW(service.Title(c.value), pal::Failure);
        EXPECT_EQ(errors.Code(), c.code);
    }
}

TEST_F(FormLife, ADesignWithAFaultOpensNothing) {
    const auto withObject = [](pal::FormObject object) {
        pal::FormDesign design = TestDesign();
        // Puts the object beside the title bar inside the first box, so the "titlebar" case
        // repeats a name there that differs at most in case.
        design.objects.front().children.push_back(std::move(object));
        return design;
    };
    pal::FormObject text = MakeObject("Label", pal::ObjectType::Text, {0, 0, 100, 100});
    text.children = {MakeObject("Inner", pal::ObjectType::Box, {0, 0, 10, 10})};
    const auto box = [](const char* name) {
        return MakeObject(name, pal::ObjectType::Box, {0, 0, 100, 100});
    };
    const struct {
        const char* name;
        pal::FormDesign design;
        std::vector<Handler> handlers;
    } cases[] = {
        {"an object without a name", withObject(box("")), {}},
        {"a name with a dot", withObject(box("A.B")), {}},
        {"two objects of one name in a box", withObject(box("titlebar")), {}},
        {"a text object holding an object", withObject(text), {}},
        {"a method for an object the form lacks",
         TestDesign(),
         {{"TOOLBAROBJECT.NONE", EventKind::Open}}},
        {"two methods for one event", TestDesign(), {{"", EventKind::Open}, {"", EventKind::Open}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Errors stay on the stack between cases; without clearing it, a case that reported
        // nothing could pass on the code of the one before.
        errors.stack.clear();
        const pal::Value form = Open(test.handlers, {}, test.design);
        EXPECT_FALSE(form.HasValue());
        EXPECT_EQ(errors.Code(), pal::hostcode::BadObject);
        EXPECT_FALSE(errors.Message().empty());
        EXPECT_TRUE(desktop.subWindowList().isEmpty());
        // The last two cases have methods for the open event, so an empty log shows that the fault
        // was found before any event was sent.
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(FormLife, MethodsAreCalledByNameWithValuesAndReferences) {
    std::vector<pal::MethodSpec> methods = {
        {"AddTo", {pal::Pass::ByReference, pal::Pass::ByValue}, [](pal::Args& args) {
             const std::int32_t sum = *args[0].IfLongInt() + *args[1].IfLongInt();
             args[0] = pal::Value(sum);
             args[1] = pal::Value(std::int32_t(0)); // a copy: the caller's value stays
             return pal::Value(true);
         }}};
    const pal::Value form = Open({}, std::move(methods));
    pal::Value total(std::int32_t(40));
    pal::Value two(std::int32_t(2));
    // The name is matched without regard to case. The method adds 40 and 2 and writes 42 through
    // the reference into total; its 0 for the second argument reaches only the copy, so two stays
    // 2.
    EXPECT_EQ(service.Call(form, "addto", {pal::Arg::Ref(total), pal::Arg(two)}), pal::Value(true));
    EXPECT_EQ(total, pal::Value(std::int32_t(42)));
    EXPECT_EQ(two, pal::Value(std::int32_t(2)));

    const struct {
        const char* name;
        const char* method;
        // A function, so that each call gets arguments built for it. AddTo takes two arguments,
        // the first by reference: one argument is too few, and two copies leave it nothing to
        // write to.
        std::function<std::vector<pal::Arg>()> args;
        std::int16_t code;
    } failures[] = {
        {"no such method", "Subtract", [] { return std::vector<pal::Arg>{}; },
         pal::hostcode::NoSuchMethod},
        {"a wrong count", "AddTo", [] { return std::vector<pal::Arg>{pal::Arg(pal::Value())}; },
         pal::hostcode::BadArguments},
        {"a copy for a reference", "AddTo",
         [] {
             return std::vector<pal::Arg>{pal::Arg(pal::Value(std::int32_t(1))),
                                          pal::Arg(pal::Value(std::int32_t(1)))};
         },
         pal::hostcode::BadArguments},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        EXPECT_THROW(service.Call(form, failure.method, failure.args()), pal::Failure);
        EXPECT_EQ(errors.Code(), failure.code);
    }
    service.Close(form);
    // The arguments are those that worked above, so only the closing can be the cause.
    EXPECT_THROW(service.Call(form, "AddTo", {pal::Arg::Ref(total), pal::Arg(two)}), pal::Failure);
    EXPECT_EQ(errors.Code(), pal::hostcode::ClosedObject);
}

} // namespace
} // namespace formtest
