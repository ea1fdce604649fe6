#pragma once
// A stand-in for Paradox that runs the agent's delivered objects in the test process and
// records what they ask of it: messages posted, dialogs and boxes shown, report and form
// calls, in one ordered log. The error stack, the table cursors, the conversions of values
// and the loader of delivered objects are Paradox's own (the runtime's), over the link
// table in the test machine's Windows directory and the built objects in its C:\VANDREL;
// reports and forms are recording plug-ins where Paradox has windows. Paradox's end
// unwinds (paradox::ProgramEnded) where the program's exits the process.

#include "RecordingForms.h"
#include "RecordingObjects.h"
#include "RecordingReports.h"
#include "platform/paradox/api/Paradox.h"
#include "platform/paradox/runtime/ErrorStack.h"
#include "platform/paradox/runtime/ProgramEnded.h"
#include "platform/paradox/runtime/TableCursors.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

using ErrorEntry = std::pair<std::int16_t, std::string>;

class FakeHost : public pal::Host {
public:
    // windowsDir is the host folder that C:\WINDOWS stands for.
    explicit FakeHost(std::filesystem::path windowsDir);

    pal::Errors& GetErrors() override { return errors; }
    pal::Tables& GetTables() override { return tables; }
    pal::Reports& GetReports() override { return reports.Service(); }
    pal::Forms& GetForms() override { return forms.Service(); }
    pal::Objects& GetObjects() override { return objects; }

    std::int16_t SmallInt(const pal::Value& value) override;
    std::int32_t LongInt(const pal::Value& value) override;
    double Number(const pal::Value& value) override;
    std::string String(const pal::Value& value) override;
    bool Logical(const pal::Value& value) override;
    bool IsAssigned(const pal::Value& value) override;

    void MsgStop(std::string_view caption, std::string_view text) override;
    void MsgInfo(std::string_view caption, std::string_view text) override;
    std::string WindowsDirectory() override { return "C:\\WINDOWS"; }
    pal::WindowHandle DesktopHandle() override { return desktopHandle; }
    pal::WindowState DesktopState() override { return desktopState; }
    bool SetDesktopState(pal::WindowState state) override;
    bool PostMessage(pal::WindowHandle window, std::uint16_t message, std::uint16_t wParam,
                     std::int32_t lParam) override;
    std::string ProfileString(std::string_view file, std::string_view section,
                              std::string_view key) override;
    void Yield() override;
    void Sleep(std::int32_t milliseconds) override;
    void HoldScreenUpdates() override;
    void ReleaseScreenUpdates() override;
    [[noreturn]] void ExitParadox() override;

    // A host failure: the host's code and text pushed, then the failure thrown.
    [[noreturn]] void HostFailure(std::int16_t code, const std::string& text);
    void Log(std::string entry);
    // The log entries that start with prefix, in order.
    std::vector<std::string> LogOf(std::string_view prefix) const;
    // What the error stack holds, newest first.
    std::vector<ErrorEntry> ErrorsNewestFirst() const;
    std::filesystem::path LinkTablePath() const { return windowsDir_ / "__VANDRL.DB"; }
    const std::filesystem::path& WindowsFolder() const { return windowsDir_; }

    // Each dialog as shown, newest first.
    std::vector<std::vector<ErrorEntry>> dialogs;
    paradox::ErrorStack errors{[this](const std::vector<paradox::ErrorEntry>& shown) {
        std::vector<ErrorEntry>& dialog = dialogs.emplace_back();
        for (const paradox::ErrorEntry& entry : shown)
            dialog.emplace_back(entry.code, entry.text);
        Log("dialog");
    }};
    paradox::TableCursors tables{errors};
    RecordingReports reports{*this};
    RecordingForms forms{*this};
    RecordingObjects objects{*this, forms};

    std::vector<std::string> log;
    std::vector<Posted> posted;
    std::function<void()> onPost; // runs at each post that reaches its window
    std::set<pal::WindowHandle> liveWindows;
    pal::WindowHandle desktopHandle = 0x8123; // above 32767: carried in a SmallInt bit for bit
    pal::WindowState desktopState = pal::WindowState::Normal;
    std::map<std::string, std::string> colors; // WIN.INI [colors]
    std::function<void()> onYield;             // runs at each yield
    long yields = 0;
    int screenHolds = 0;
    bool exited = false;

private:
    std::filesystem::path windowsDir_;
};

} // namespace agent_test
