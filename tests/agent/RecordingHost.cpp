/*
 * Puts a recording layer over the program's host: calls are logged or counted, and most are then
 * passed to ProgramHost. HostParts is the first base, so the error stack, reports, forms and
 * desktop window exist before ProgramHost's constructor receives them.
 */
#include "RecordingHost.h"

namespace agent_test {

RecordingHost::RecordingHost(std::filesystem::path windowsDir)
    : paradox::ProgramHost(errors, reports, forms, desktopWindow, Desktop, {},
                           [this] {
                               Log("exit");
                               exited = true;
                               // Thrown so that the code that asked for the exit does not carry
                               // on.
                               throw ParadoxExited();
                           }),
      windowsDir_(std::move(windowsDir)) {}

void RecordingHost::MsgStop(std::string_view caption, std::string_view text) {
    Log("stop " + std::string(caption) + ": " + std::string(text));
    ProgramHost::MsgStop(caption, text);
}

void RecordingHost::MsgInfo(std::string_view caption, std::string_view text) {
    Log("info " + std::string(caption) + ": " + std::string(text));
    ProgramHost::MsgInfo(caption, text);
}

bool RecordingHost::PostMessage(pal::WindowHandle window, std::uint16_t message,
                                std::uint16_t wParam, std::int32_t lParam) {
    if (!liveWindows.contains(window)) {
        Log("post failed " + std::to_string(window));
        return false;
    }
    // Stored before onPost runs, so the callback can find the message; whatever it logs comes
    // before the "post" line.
    posted.push_back({window, message, wParam, lParam});
    if (onPost)
        onPost();
    Log("post " + std::to_string(message) + " " + std::to_string(wParam) + " " +
        std::to_string(lParam));
    return true;
}

void RecordingHost::Yield() {
    ++yields;
    // A run of yields makes one log line: three in a row add one "yield" but raise yields by 3.
    if (log.empty() || log.back() != "yield")
        Log("yield");
    ProgramHost::Yield();
}

void RecordingHost::Sleep(std::int32_t milliseconds) {
    Log("sleep " + std::to_string(milliseconds));
    // Calls the base directly, so a sleep does not raise yields.
    ProgramHost::Yield();
}

void RecordingHost::HoldScreenUpdates() {
    ++screenHolds;
    ProgramHost::HoldScreenUpdates();
}

void RecordingHost::ReleaseScreenUpdates() {
    --screenHolds;
    ProgramHost::ReleaseScreenUpdates();
}

} // namespace agent_test
