#pragma once
// Paradox's own host (paradox::ProgramHost) for the agent's delivered objects in the test
// process: the runtime's error stack, table cursors, conversions, profiles, loader of
// delivered objects and end of Paradox, over the link table in the test machine's
// C:\WINDOWS and the built objects in its C:\VANDREL. Where Paradox has windows it
// records instead, in one ordered log: reports and forms are recording plug-ins, the
// boxes and the error dialog are logged (boxes are also journalled, the machine being
// unattended), messages reach a component window that exists only as a handle, and a
// sleep yields once without waiting. Paradox's end unwinds (ProgramEnded) after closing
// what it closes, where the program's exits the process.

#include "HostRecord.h"
#include "RecordingForms.h"
#include "RecordingObjects.h"
#include "RecordingReports.h"
#include "platform/paradox/api/Paradox.h"
#include "platform/paradox/runtime/ProgramEnded.h"
#include "platform/paradox/runtime/ProgramHost.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace agent_test {

// Thrown by ExitParadox: Paradox ends, so nothing after it runs.
using ParadoxExited = paradox::ProgramEnded;

struct Posted {
    pal::WindowHandle window;
    std::uint16_t message;
    std::uint16_t wParam;
    std::int32_t lParam;
    friend bool operator==(const Posted&, const Posted&) = default;
};

// What a test gives the program's host to be made of, made before it.
struct HostParts : HostRecord {
    RecordingReports reports{*this};
    RecordingForms forms{*this};
    QWidget desktopWindow; // never shown but by a change of its state
};

class RecordingHost : public HostParts, public paradox::ProgramHost {
public:
    static constexpr pal::WindowHandle Desktop = 0x8123; // above 32767: a SmallInt bit for bit

    // windowsDir is the host folder that C:\WINDOWS stands for.
    explicit RecordingHost(std::filesystem::path windowsDir);

    pal::Objects& GetObjects() override { return objects; }
    void MsgStop(std::string_view caption, std::string_view text) override;
    void MsgInfo(std::string_view caption, std::string_view text) override;
    bool PostMessage(pal::WindowHandle window, std::uint16_t message, std::uint16_t wParam,
                     std::int32_t lParam) override;
    void Yield() override;
    void Sleep(std::int32_t milliseconds) override;
    void HoldScreenUpdates() override;
    void ReleaseScreenUpdates() override;

    std::filesystem::path LinkTablePath() const { return windowsDir_ / "__VANDRL.DB"; }
    const std::filesystem::path& WindowsFolder() const { return windowsDir_; }

    RecordingObjects objects{*this, Delivered()};
    std::vector<Posted> posted;
    std::function<void()> onPost; // runs at each post that reaches its window
    std::set<pal::WindowHandle> liveWindows;
    long yields = 0;
    int screenHolds = 0;
    bool exited = false;

private:
    std::filesystem::path windowsDir_;
};

} // namespace agent_test
