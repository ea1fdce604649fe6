// Following a run: the agent's messages become events, the poll timer watches Paradox's
// window and counts towards the time-out, and the close handling undoes the tagging.

#include "component/Vandrel.h"

#include "platform/win/Instances.h"
#include "platform/win/WindowStation.h"

namespace Vandrel {

namespace {

constexpr const char* kAgentErrorText = "A Paradox error has occurred.";

} // namespace

void TQuillon::Dispatch(vcl::TMessage& message) {
    switch (message.Msg) {
    case WM_PARADOXOPEN:
        WMParadoxOpen(message);
        break;
    case WM_PARADOXCLOSE:
        // A component being destroyed has its close handled by its destructor: a close
        // that comes meanwhile must not start a second.
        if (!InState(vcl::csDestroying))
            ParadoxClosed();
        break;
    case WM_REPORTCHANGE:
        onReportChange_(this);
        break;
    case WM_REPORTOPEN:
        onReportOpen_(this);
        break;
    case WM_REPORTCLOSE:
        WMReportClose();
        break;
    case WM_PARADOXERROR:
        WMParadoxError(message);
        break;
    case win::WM_SYSCOMMAND:
        // Dropped: system commands never move, resize or close the component's window.
        return;
    default:
        break;
    }
    vcl::TCustomControl::Dispatch(message);
}

void TQuillon::WMParadoxOpen(const vcl::TMessage& message) {
    paradoxHandle_ = message.WParam;
    waitingForAgent_ = false;
    onParadoxOpen_(this);
}

void TQuillon::WMParadoxError(const vcl::TMessage& message) {
    onParadoxError_(this, message.WParam, kAgentErrorText);
}

void TQuillon::WMReportClose() {
    if (paradoxHandle_ != 0)
        onReportClose_(this);
}

void TQuillon::PollTick(vcl::TObject*) {
    if (pollsBeforeTimeout_ != 0) {
        ++pollCount_;
        if (pollCount_ > pollsBeforeTimeout_ && !inTimeout_ && waitingForAgent_)
            ParadoxTimedOut();
    }
    if (paradoxHandle_ != 0 && !win::IsWindow(paradoxHandle_))
        ParadoxClosed();
    // Before its window is known, a Paradox that died (at once, or killed) would leave the
    // run waiting out its time-out: the instance says that it is gone.
    else if (paradoxHandle_ == 0 && isParadoxOpen_ && paradoxInstance_ != 0 &&
             win::GetModuleUsage(paradoxInstance_) == 0)
        ParadoxEnded();
}

void TQuillon::ParadoxTimedOut() {
    inTimeout_ = true;
    waitingForAgent_ = false;
    try {
        onParadoxTimeout_(this);
    } catch (...) {
        // The rest of the handling is skipped, but a stuck flag would keep every later
        // run from timing out.
        inTimeout_ = false;
        throw;
    }
    inTimeout_ = false;
    ParadoxClosed();
}

void TQuillon::ParadoxClosed() {
    SetEnablePoll(false);
    RestoreParadox();
    if (paradoxHandle_ == 0)
        return;
    isParadoxOpen_ = false;
    paradoxHandle_ = 0; // before the event: a second path here raises nothing
    waitingForAgent_ = false;
    onParadoxClose_(this);
}

// The close handling of a Paradox whose instance ended before its window was known: the
// same as for a window that vanished.
void TQuillon::ParadoxEnded() {
    SetEnablePoll(false);
    RestoreParadox();
    isParadoxOpen_ = false;
    waitingForAgent_ = false;
    onParadoxClose_(this);
}

void TQuillon::SendParadoxMessage() {
    if (paradoxHandle_ == 0)
        return;
    switch (paradoxMessage_) {
    case pmClose:
        CloseParadoxWindow();
        break;
    case pmMaximize:
        win::PostMessage(paradoxHandle_, win::WM_SYSCOMMAND, win::SC_MAXIMIZE, 0);
        break;
    case pmMinimize:
        win::PostMessage(paradoxHandle_, win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
        break;
    case pmRestore:
        win::PostMessage(paradoxHandle_, win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
        break;
    }
}

void TQuillon::CloseParadoxWindow() {
    if (paradoxHandle_ != 0)
        win::PostMessage(paradoxHandle_, win::WM_CLOSE, 0, 0);
    ParadoxClosed();
}

} // namespace Vandrel
