// The two runs the start-up script starts on the toolbar, and the timer that follows the
// preview until its report window closes.

#include "agent/AgentProtocol.h"
#include "agent/form/ScreenUpdateHold.h"
#include "agent/form/ToolbarDesign.h"
#include "agent/form/ToolbarForm.h"
#include "platform/paradox/api/ReportPrintInfo.h"

namespace agent {

namespace {
constexpr std::int32_t TimerPeriodMs = 200;
constexpr std::int32_t ReportWaitYields = 100000;
constexpr const char* CaptionPrefix = "Quillon:  Page ";
} // namespace

// Paradox may have been started minimized; the preview needs its desktop in view.
void ToolbarForm::ShowDesktop() {
    if (host().DesktopState() == pal::WindowState::Minimized)
        host().SetDesktopState(pal::WindowState::Normal);
    forms_.BringToFront(Self());
    host().Yield();
}

// The report fills the desktop, active, with the toolbar in front of it.
void ToolbarForm::KeepReportInFront() {
    reports_.SetState(previewReport_, pal::WindowState::Maximized);
    reports_.BringToFront(previewReport_);
    forms_.BringToFront(Self());
}

// The errors recorded here stay on the error stack: the library has reported what went
// wrong inside it, and a false result makes the start-up script close the toolbar, which
// ends Paradox.
bool ToolbarForm::ViewSingleReport() {
    bool failed = false;
    ShowDesktop();
    try {
        if (!host().Logical(CallLibrary("PlayScript", {})))
            FailWith(host(), 0, "There has been an error playing the specified script.");
        pal::Value info = pal::NewReportPrintInfo();
        if (!host().Logical(CallLibrary("GetReportPrintInfo", {pal::Arg::Ref(info)})))
            FailWith(host(), 0, "There has been an error getting the ReportPrintInfo structure.");
        CallLibrary("LoadReport", {pal::Arg::Ref(info), pal::Arg::Ref(previewReport_)});
        for (std::int32_t yields = 0;
             !host().IsAssigned(previewReport_) && yields < ReportWaitYields; ++yields)
            host().Yield();
        if (!host().IsAssigned(previewReport_))
            FailWith(host(), 0, "There has been an error loading the specified report.");
        {
            const ScreenUpdateHold hold(host());
            KeepReportInFront();
        }
        forms_.StartTimer(Self(), TimerPeriodMs);
    } catch (const pal::Failure&) {
        failed = true;
    }
    return !failed;
}

// Without a failure handler: the library reports its own failures, and closing the
// toolbar ends Paradox.
bool ToolbarForm::PrintSingleReport() {
    if (!host().Logical(CallLibrary("PlayScript", {})))
        return false;
    pal::Value info = pal::NewReportPrintInfo();
    if (!host().Logical(CallLibrary("GetReportPrintInfo", {pal::Arg::Ref(info)})))
        return false;
    CallLibrary("PrintReport", {pal::Arg::Ref(info)});
    MXTBClose();
    return true;
}

void ToolbarForm::Tick() {
    try {
        if (!host().IsAssigned(previewReport_)) { // its window was closed
            SendQuillonMessage(offset::ReportClose, 0);
            host().Yield();
            forms_.StopTimer(Self());
            MXTBClose();
            return;
        }
        if (reports_.State(previewReport_) != pal::WindowState::Maximized) {
            reports_.SetState(previewReport_, pal::WindowState::Maximized);
            forms_.BringToFront(Self());
        }
        const std::string caption =
            CaptionPrefix + std::to_string(reports_.CurrentPage(previewReport_));
        if (forms_.ObjectText(Self(), toolbar::TitleBar) != caption)
            forms_.SetObjectText(Self(), toolbar::TitleBar, caption);
    } catch (const pal::Failure&) {
        try {
            reports_.Close(previewReport_);
        } catch (const pal::Failure&) {
        }
    }
}

} // namespace agent
