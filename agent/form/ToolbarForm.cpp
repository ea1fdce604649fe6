#include "agent/form/ToolbarForm.h"

#include "agent/AgentProtocol.h"
#include "agent/form/ToolbarDesign.h"
#include "platform/paradox/api/Description.h"

namespace agent {

namespace {
constexpr auto ByValue = pal::Pass::ByValue;
} // namespace

ToolbarForm::ToolbarForm(pal::Host& host) : Instance(host) {
    RegisterMethods();
    RegisterFormEvents();
    RegisterMouseEvents();
}

void ToolbarForm::RegisterMethods() {
    pal::Host& h = host();
    Method("MXTBInit", {ByValue},
           [this, &h](pal::Args& a) { return pal::Value(MXTBInit(h.String(a[0]))); });
    Method("MXTBSetTitleBarColor", {ByValue, ByValue}, [this, &h](pal::Args& a) {
        return pal::Value(MXTBSetTitleBarColor(h.LongInt(a[0]), h.LongInt(a[1])));
    });
    Method("MXTBSetTitleBarColorAuto", {},
           [this](pal::Args&) { return pal::Value(MXTBSetTitleBarColorAuto()); });
    Method("MXTBRegister", {ByValue},
           [this, &h](pal::Args& a) { return pal::Value(MXTBRegister(h.String(a[0]))); });
    Method("MXTBClose", {}, [this](pal::Args&) {
        MXTBClose();
        return pal::Value();
    });
    Method("ViewSingleReport", {}, [this](pal::Args&) { return pal::Value(ViewSingleReport()); });
    Method("PrintSingleReport", {}, [this](pal::Args&) { return pal::Value(PrintSingleReport()); });
}

// The form's own events act only in the pass meant for the form itself, not in the one
// that shows it the events of its objects first.
void ToolbarForm::RegisterFormEvents() {
    On("", pal::EventKind::Timer, [this](pal::Event& event) {
        if (!event.IsPrefilter())
            Tick();
    });
    On("", pal::EventKind::Close, [this](pal::Event& event) {
        if (!event.IsPrefilter())
            Closing();
    });
    On("", pal::EventKind::KeyPhysical, [this](pal::Event& event) {
        if (!event.IsPrefilter() && event.Char() == "~")
            TildePressed();
    });
}

bool ToolbarForm::MXTBInit(const std::string& dir) {
    dragging_ = false;
    // From here on every close of the toolbar ends the run, even when a later step fails.
    toolbarState_.canClose = true;
    if (!MXTBSetTitleBarColorAuto())
        return false;
    try {
        agentDir_ = dir;
        // Its own opening of the library, apart from the start-up script's.
        if (!host().GetObjects().OpenLibrary(agentLib_, agentDir_ + "VANDREL",
                                             pal::Objects::PrivateToOpener))
            return false;
        if (!host().Logical(CallLibrary("Init", {})))
            return false;
        CallLibrary("ClearErrors", {});
        const pal::Rect position = forms_.Position(Self());
        formWidth_ = position.width;
        formHeight_ = position.height;
    } catch (const pal::Failure&) {
        return false;
    }
    return true;
}

bool ToolbarForm::MXTBRegister(const std::string& title) {
    return forms_.Attach(toolbarState_.owner, title);
}

void ToolbarForm::MXTBClose() {
    forms_.StopTimer(Self());
    host().GetObjects().CloseForm(Self());
}

// Whoever closes the toolbar: the owner hears of it, and the report and Paradox close
// with it. Without an open library (MXTBInit failed before it, or "~" closed it) there is
// nobody to tell the component, and whoever closed the toolbar ends Paradox.
void ToolbarForm::Closing() {
    if (host().IsAssigned(toolbarState_.owner))
        host().GetObjects().Call(toolbarState_.owner, "TBClosed", {});
    if (!toolbarState_.canClose || !host().IsAssigned(agentLib_))
        return;
    if (host().IsAssigned(previewReport_))
        CallLibrary("CloseReport", {pal::Arg::Ref(previewReport_)});
    CallLibrary("CloseParadox", {});
}

// The developer's way out of a run: the report, the library and the toolbar close and
// Paradox ends with them, so that no Paradox is left behind that the component no longer
// follows. A report that would not close leaves the host's error, which is shown first.
void ToolbarForm::TildePressed() {
    forms_.StopTimer(Self());
    if (host().IsAssigned(previewReport_) && !reports_.Close(previewReport_))
        host().GetErrors().Show();
    if (host().IsAssigned(agentLib_))
        host().GetObjects().CloseLibrary(agentLib_);
    forms_.BringToFront(Self()); // the toolbar is seen to close
    host().GetObjects().CloseForm(Self());
    host().ExitParadox();
}

pal::Value ToolbarForm::CallLibrary(std::string_view method, std::vector<pal::Arg> args) {
    return host().GetObjects().Call(agentLib_, method, std::move(args));
}

void ToolbarForm::SendQuillonMessage(std::int16_t offset, std::int16_t wParam) {
    CallLibrary("SendQuillonMessage",
                {pal::Value(offset), pal::Value(wParam), pal::Value(std::int32_t{0})});
}

} // namespace agent

PAL_DELIVERED_FORM(agent::ToolbarForm, agent::toolbar::ToolbarDesign)
