// Components: ownership, names, component state, class names, casts, published defaults
// and the safe running of callbacks.

#include "tests/vcl/support/TestApplication.h"

#include "platform/vcl/Classes.h"
#include "platform/vcl/Forms.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quillon_test {

// Records its destruction, and may free a sibling on the way.
class TProbe : public vcl::TComponent {
    Q_OBJECT

public:
    // The list is held by reference and written to by the destructor, so it must outlive the
    // probe.
    TProbe(vcl::TComponent* owner, std::string label, std::vector<std::string>& freed)
        : TComponent(owner), label_(std::move(label)), freed_(freed) {}
    ~TProbe() override {
        // The label goes in before the sibling is freed, so the list shows the order in which
        // destructors began.
        freed_.push_back(label_);
        delete sibling;
    }
    // Null unless a test sets it, and deleting null does nothing. The probe frees it although the
    // owner has it in its list as well.
    TComponent* sibling = nullptr;

private:
    std::string label_;
    std::vector<std::string>& freed_;
};

// Declares defaults, one of them overriding its base's; counts the setter's calls.
class TDefaults : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(int Level READ Level WRITE SetLevel)
    Q_CLASSINFO("default:Level", "7")
    Q_PROPERTY(vcl::ShortString Label READ Label WRITE SetLabel)
    Q_PROPERTY(vcl::Longint Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "-3")

public:
    // The defaults are applied in the constructor's body, when level_ and label_ already have
    // their initial values. Any earlier and those initial values would overwrite them.
    explicit TDefaults(vcl::TComponent* owner) : TComponent(owner) { ApplyPublishedDefaults(); }
    int Level() const { return level_; }
    void SetLevel(int level) {
        level_ = level;
        ++levelSets;
    }
    const vcl::ShortString& Label() const { return label_; }
    void SetLabel(const vcl::ShortString& label) { label_ = label; }
    // Tells a default given through SetLevel from one written straight to the field: only the
    // setter raises it.
    int levelSets = 0;

private:
    int level_ = 0;
    // Label declares no default, so this text must survive ApplyPublishedDefaults.
    vcl::ShortString label_ = "untouched";
};

class TMoreDefaults : public TDefaults {
    Q_OBJECT
    Q_CLASSINFO("default:Level", "9")

public:
    // The base constructor has already applied its own defaults while the object was still a
    // TDefaults. The call is repeated here so that the 9 declared by this class takes hold.
    explicit TMoreDefaults(vcl::TComponent* owner) : TDefaults(owner) { ApplyPublishedDefaults(); }
};

class TBadDefault : public vcl::TComponent {
    Q_OBJECT
    Q_PROPERTY(int Level MEMBER level)
    Q_CLASSINFO("default:Level", "seven")

public:
    // Level is an int and "seven" can't be turned into one, so the constructor raises and no
    // object comes to exist.
    explicit TBadDefault(vcl::TComponent* owner) : TComponent(owner) { ApplyPublishedDefaults(); }
    int level = 0;
};

} // namespace quillon_test

namespace {

using namespace quillon_test;
using quillon::test::TestApplication;

TEST(Ownership, TheOwnerFreesWhatItOwnsLastFirst) {
    std::vector<std::string> freed;
    auto* owner = new vcl::TComponent(nullptr);
    new TProbe(owner, "a", freed);
    new TProbe(owner, "b", freed);
    new TProbe(owner, "c", freed);
    EXPECT_EQ(owner->Components().size(), 3u);
    delete owner;
    EXPECT_EQ(freed, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(Ownership, AComponentFreedFirstLeavesItsOwner) {
    // Declared ahead of the owner so that it is destroyed after it: the owner still frees b at the
    // end of the test, and b's destructor writes here.
    std::vector<std::string> freed;
    vcl::TComponent owner(nullptr);
    auto* a = new TProbe(&owner, "a", freed);
    auto* b = new TProbe(&owner, "b", freed);
    delete a;
    EXPECT_EQ(owner.Components(), (std::vector<vcl::TComponent*>{b}));
    EXPECT_EQ(b->Owner(), &owner);
}

TEST(Ownership, ADestructorThatFreesASiblingLeavesTheListSound) {
    std::vector<std::string> freed;
    auto* owner = new vcl::TComponent(nullptr);
    auto* first = new TProbe(owner, "first", freed);
    auto* second = new TProbe(owner, "second", freed);
    // The owner frees the last component first, so second goes first and frees first on its way.
    // That takes an entry out of the owner's list while the owner is working through it, and first
    // must not be freed again afterwards.
    second->sibling = first;
    delete owner;
    EXPECT_EQ(freed, (std::vector<std::string>{"second", "first"}));
}

TEST(ComponentState, DesigningComesFromTheOwnerAndReachesWhatItOwns) {
    vcl::TComponent designer(nullptr);
    // Owned before the switch and so reached by SetDesigning itself; "after" is made later and
    // takes the state from its owner on construction.
    vcl::TComponent before(&designer);
    designer.SetDesigning(true);
    EXPECT_TRUE(before.InState(vcl::csDesigning));
    vcl::TComponent after(&designer);
    EXPECT_TRUE(after.InState(vcl::csDesigning));
    EXPECT_FALSE(after.InState(vcl::csLoading));
    designer.SetDesigning(false);
    EXPECT_FALSE(after.InState(vcl::csDesigning));
    // Made once designing is over, it must not pick up the earlier state.
    vcl::TComponent runTime(&designer);
    EXPECT_FALSE(runTime.InState(vcl::csDesigning));
}

TEST(ComponentNames, AreFoundInAnyCaseAmongTheOwnersComponents) {
    vcl::TComponent owner(nullptr);
    auto* timer = new vcl::TComponent(&owner);
    timer->SetName("PollTimer");
    EXPECT_EQ(owner.FindComponent("polltimer"), timer);
    EXPECT_EQ(owner.FindComponent("Other"), nullptr);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    EXPECT_EQ(owner.FindComponentAs<vcl::TComponent>("POLLTIMER"), timer);
    // The name is found but the component is no form, which is a different error from a name that
    // isn't there: EInvalidCast here, EInvalidOperation below.
    EXPECT_THROW(owner.FindComponentAs<vcl::TForm>("PollTimer"), vcl::EInvalidCast);
    try {
        owner.FindComponentAs<vcl::TComponent>("Missing");
        ADD_FAILURE() << "no EInvalidOperation";
    } catch (const vcl::EInvalidOperation& error) {
        EXPECT_EQ(error.Message(), "Component 'Missing' not found");
    }
}

TEST(ComponentNames, MustBeIdentifiersAndUniqueInTheOwner) {
    vcl::TComponent owner(nullptr);
    vcl::TComponent first(&owner);
    vcl::TComponent second(&owner);
    vcl::TComponent elsewhere(nullptr);
    first.SetName("Button1");
    // The same name is free here because uniqueness holds within one owner, and this component has
    // none.
    elsewhere.SetName("Button1");
    first.SetName("BUTTON1"); // its own name in another case
    EXPECT_EQ(first.Name(), "BUTTON1");
    struct Case {
        const char* name;
        const char* message;
    };
    // The three refusals are a leading digit, a space, and a name that differs from first's
    // BUTTON1 only in case.
    for (const Case& c : {Case{"1Button", "'1Button' is not a valid component name"},
                          Case{"Button 1", "'Button 1' is not a valid component name"},
                          Case{"button1", "A component named button1 already exists"}}) {
        SCOPED_TRACE(c.name);
        try {
            second.SetName(c.name);
            ADD_FAILURE() << "no EComponentError";
        } catch (const vcl::EComponentError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        // A refused name leaves the old one in place, here still empty, so each case starts from
        // the same state.
        EXPECT_EQ(second.Name(), "");
    }
    second.SetName("_Button2");
    // Clearing the name is allowed, although an empty text is no identifier.
    second.SetName("");
    EXPECT_EQ(second.Name(), "");
}

TEST(ComponentClass, IsNamedWithoutNamespace) {
    std::vector<std::string> freed;
    EXPECT_EQ(vcl::TComponent(nullptr).ClassName(), "TComponent");
    EXPECT_EQ(TProbe(nullptr, "x", freed).ClassName(), "TProbe");
}

TEST(ComponentClass, AsRefusesAnObjectOfTheWrongClass) {
    vcl::TComponent plain(nullptr);
    vcl::TForm form(nullptr);
    EXPECT_EQ(vcl::As<vcl::TComponent>(&form), &form);
    // Null passes through the cast as null; only an actual object of another class raises.
    EXPECT_EQ(vcl::As<vcl::TForm>(nullptr), nullptr);
    try {
        vcl::As<vcl::TForm>(&plain);
        ADD_FAILURE() << "no EInvalidCast";
    } catch (const vcl::EInvalidCast& error) {
        EXPECT_EQ(error.Message(), "Invalid class typecast");
    }
}

TEST(PublishedDefaults, AreGivenThroughTheSettersAndADerivedClassMayChangeThem) {
    TDefaults defaults(nullptr);
    EXPECT_EQ(defaults.Level(), 7);
    // One call in all, made by the constructor, shows that the 7 came through SetLevel.
    EXPECT_EQ(defaults.levelSets, 1);
    EXPECT_EQ(defaults.Tag(), -3);
    EXPECT_EQ(defaults.Label(), "untouched"); // no default declared
    TMoreDefaults more(nullptr);
    EXPECT_EQ(more.Level(), 9);
}

TEST(PublishedDefaults, AnInvalidDeclarationIsRefusedLoudly) {
    try {
        TBadDefault bad(nullptr);
        ADD_FAILURE() << "no EInvalidOperation";
    } catch (const vcl::EInvalidOperation& error) {
        EXPECT_EQ(error.Message(), "Invalid default seven of TBadDefault.Level");
    }
}

TEST(CallSafely, HandsEveryExceptionToTheErrorBoxAndLetsNothingEscape) {
    EXPECT_NO_THROW(
        vcl::CallSafely([] { throw vcl::EConvertError("'x' is not a valid integer value"); }));
    EXPECT_NO_THROW(vcl::CallSafely([] { throw std::runtime_error("disk on fire"); }));
    // An int is no std::exception, so it carries no message and is reported as "Unknown
    // exception".
    EXPECT_NO_THROW(vcl::CallSafely([] { throw 42; }));
    bool ran = false;
    // The callback runs before CallSafely returns, so the flag can be checked at once. It raises
    // nothing and adds no box to the three below.
    vcl::CallSafely([&] { ran = true; });
    EXPECT_TRUE(ran);
    std::vector<std::string> texts;
    for (const auto& box : TestApplication::Journal({{"kind", "box"}, {"type", "error"}}))
        texts.push_back(box.Field("text"));
    EXPECT_EQ(texts, (std::vector<std::string>{"'x' is not a valid integer value.", "disk on fire.",
                                               "Unknown exception."}));
}

} // namespace

#include "CoreComponentTest.moc"
