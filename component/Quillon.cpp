// TQuillon's construction, destruction, accessors with side effects and design-time face.

#include "component/Vandrel.h"

#include "platform/vcl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "platform/win/WindowStation.h"

namespace Vandrel {

namespace {

constexpr Word kInitialPollInterval = 5000;

const ShortString& AboutText() {
    static const ShortString text =
        "Quillon 0.94b: a reporting component that previews and prints Paradox for Windows "
        "reports from desktop applications.";
    return text;
}

} // namespace

TQuillon::TQuillon(vcl::TComponent* AOwner) : vcl::TCustomControl(AOwner) {
    ApplyPublishedDefaults();
    paradoxHandle_ = 0;
    isParadoxOpen_ = false;
    isLinkTable_ = false;
    pollCount_ = 0;
    inTimeout_ = false;
    waitingForAgent_ = false;
    paradoxTitle_ = ShortString();

    // A null owner is no form either: refuse it the same way rather than fail later.
    vcl::TForm* form = AOwner ? vcl::As<vcl::TForm>(AOwner) : nullptr;
    if (form == nullptr)
        throw vcl::EInvalidCast("Invalid class typecast");
    form->Handle();

    Logo = std::make_unique<vcl::TPicture>();
    SetAbout(ShortString());
    SetWidth(28);
    SetHeight(28);
    SetVisible(true);
    if (InState(vcl::csDesigning))
        ShowAbout();
    else
        SetVisible(false);

    LinkTable = new vcl::TTable(this);
    PollTimer = new TPollTimer(this);

    SetEnablePoll(false);
    PollTimer->SetOnTimer(vcl::TNotifyEvent([this](vcl::TObject* sender) { PollTick(sender); }));
    SetPollFrequency(kInitialPollInterval);
}

TQuillon::~TQuillon() {
    // The close handling may run a nested event loop (a box in OnParadoxClose): ticks leave
    // a component being destroyed alone, and its messages no longer start the close handling.
    Destroying();
    // A destructor cannot let an error escape: what the close handling or the profile
    // raises is shown like any error of the event loop.
    vcl::CallSafely([this] {
        if (paradoxHandle_ != 0 && win::IsWindow(paradoxHandle_))
            ParadoxClosed();
    });
    vcl::CallSafely([this] { RestoreParadox(); });
    vcl::CallSafely([this] { LinkTable->Close(); });
    delete LinkTable;
    delete PollTimer;
    Logo.reset();
}

Word TQuillon::PollFrequency() const {
    return PollTimer ? PollTimer->Interval() : 0;
}

void TQuillon::SetPollFrequency(Word value) {
    // The defaults are applied before the timer exists; the constructor sets it later.
    if (PollTimer)
        PollTimer->SetInterval(value);
}

bool TQuillon::EnablePoll() const {
    return PollTimer && PollTimer->Enabled();
}

void TQuillon::SetEnablePoll(bool value) {
    if (PollTimer)
        PollTimer->SetEnabled(value);
}

void TQuillon::SetAbout(const ShortString&) {
    about_ = AboutText();
}

void TQuillon::Paint() {
    Logo->Bitmap().LoadFromResourceName("DESIGN_LOGO");
    Canvas().Draw(0, 0, Logo->Bitmap());
}

void RegisterVandrel() {
    static const bool registered = [] {
        vcl::RegisterClass<TQuillon>();
        vcl::RegisterClass<TPollTimer>();
        vcl::RegisterEventType<vcl::TObject*, Word, const ShortString&>();
        return true;
    }();
    (void)registered;
}

} // namespace Vandrel
