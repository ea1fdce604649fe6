#pragma once
// A stand-in for Paradox that runs the agent's delivered objects in the test process and
// records what they ask of it: messages posted, dialogs and boxes shown, report and form
// calls, in one ordered log. The error stack, the table cursors and the conversions of
// values are Paradox's own (the runtime's), over the link table in the test machine's
// Windows directory. The objects are
// the built files, loaded with dlopen and called by name as Paradox calls them; they are
// kept here because Paradox's end, which a test must see, ends the real runtime's process.

#include "platform/paradox/api/Paradox.h"
#include "platform/paradox/runtime/ErrorStack.h"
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
struct ParadoxExited {};

struct Posted {
    pal::WindowHandle window;
    std::uint16_t message;
    std::uint16_t wParam;
    std::int32_t lParam;
    friend bool operator==(const Posted&, const Posted&) = default;
};

using ErrorEntry = std::pair<std::int16_t, std::string>;

class FakeHost;

struct FakeReport {
    std::string title;
    pal::Record info;
    bool open = true;
    pal::WindowState state = pal::WindowState::Normal;
    std::int32_t page = 1;
    std::optional<pal::MenuBar> menu;
};

class FakeReports : public pal::Reports {
public:
    explicit FakeReports(FakeHost& host) : host_(host) {}
    bool OpenPreview(pal::Value& report, const pal::Record& info) override;
    bool Print(pal::Value& report, const pal::Record& info) override;
    bool Close(const pal::Value& report) override;
    bool Action(const pal::Value& report, std::int32_t command) override;
    std::int32_t CurrentPage(const pal::Value& report) override;
    std::string Title(const pal::Value& report) override;
    bool Attach(pal::Value& report, std::string_view title) override;
    pal::WindowState State(const pal::Value& report) override;
    bool SetState(const pal::Value& report, pal::WindowState state) override;
    void BringToFront(const pal::Value& report) override;
    bool SetMenu(const pal::Value& report, const pal::MenuBar& menu) override;

    bool IsOpen(const pal::Value& report) const;
    FakeReport& Get(const pal::Value& report);
    FakeReport* Last(); // the report opened last, if any

    bool failOpen = false;
    bool failPrint = false;
    bool failClose = false;
    std::vector<pal::Record> printed;

private:
    FakeHost& host_;
    std::map<std::uint32_t, FakeReport> reports_;
    std::uint32_t nextId_ = 1;
};

struct FakeForm {
    pal::Instance* instance = nullptr;
    pal::FormDesign design;
    pal::Rect position;
    std::map<std::string, pal::Color> colors; // by upper-case path
    std::map<std::string, pal::Color> fontColors;
    std::map<std::string, std::string> texts;
    std::int32_t timerPeriod = 0; // 0: stopped
    bool closing = false;
    bool open = true;
};

class FakeForms : public pal::Forms {
public:
    explicit FakeForms(FakeHost& host) : host_(host) {}
    bool Attach(pal::Value& form, std::string_view title) override;
    std::string Title(const pal::Value& form) override;
    pal::Rect Position(const pal::Value& form) override;
    void SetPosition(const pal::Value& form, const pal::Rect& rect) override;
    pal::Color ObjectColor(const pal::Value& form, std::string_view path) override;
    void SetObjectColor(const pal::Value& form, std::string_view path, pal::Color color) override;
    void SetObjectFontColor(const pal::Value& form, std::string_view path,
                            pal::Color color) override;
    std::string ObjectText(const pal::Value& form, std::string_view path) override;
    void SetObjectText(const pal::Value& form, std::string_view path,
                       std::string_view text) override;
    void StartTimer(const pal::Value& form, std::int32_t periodMs) override;
    void StopTimer(const pal::Value& form) override;
    pal::Point MouseOnScreen() override { return mouseOnScreen; }
    pal::Point Convert(const pal::Value& form, std::string_view from, std::string_view to,
                       pal::Point point) override;
    std::optional<std::string> PopUp(const std::vector<std::string>& items) override;
    pal::WindowState State(const pal::Value& form) override;
    bool SetState(const pal::Value& form, pal::WindowState state) override;
    void BringToFront(const pal::Value& form) override;

    // Opens a form window for the instance; the handle's id is the window's.
    pal::Value Add(pal::Instance* instance, pal::FormDesign design);
    bool IsOpen(const pal::Value& form) const;
    FakeForm& Get(const pal::Value& form);
    std::vector<pal::Value> OpenForms() const;

    pal::Point mouseOnScreen;
    std::optional<std::string> popUpChoice;
    std::vector<std::vector<std::string>> popUps; // the items of each pop-up shown

private:
    const pal::FormObject* Object(FakeForm& form, std::string_view path);
    pal::Point Offset(FakeForm& form, std::string_view path); // of the object in the form
    FakeHost& host_;
    std::map<std::uint32_t, FakeForm> forms_;
    std::uint32_t nextId_ = 1;
};

class FakeObjects : public pal::Objects {
public:
    FakeObjects(FakeHost& host, std::filesystem::path objectDir);
    ~FakeObjects() override;
    bool OpenLibrary(pal::Value& library, std::string_view name, int option) override;
    bool CloseLibrary(pal::Value& library) override;
    bool OpenForm(pal::Value& form, std::string_view name) override;
    bool CloseForm(const pal::Value& form) override;
    pal::Value Call(const pal::Value& target, std::string_view method,
                    std::vector<pal::Arg> args) override;
    void PlayScript(std::string_view name) override;

    bool IsLibraryOpen(const pal::Value& library) const;
    // Runs an event of an open form as Paradox would dispatch it to the object at path.
    void Fire(const pal::Value& form, std::string_view path, pal::EventKind kind,
              pal::Point mouse = {}, std::string keyChar = {}, bool prefilter = false);
    // Plays a script as Paradox's command line does: a failure that leaves it is shown.
    void RunStartupScript(std::string_view name);

    std::set<std::string> missing; // object files (VANDREL.LDL) that cannot be found
    int libraryInstances() const { return static_cast<int>(libraries_.size()); }

private:
    const pal::Description& Load(std::string_view name, const char* extension);
    pal::Instance& Target(const pal::Value& target);
    FakeHost& host_;
    std::filesystem::path objectDir_;
    std::map<std::string, void*> modules_;
    std::map<std::string, std::weak_ptr<pal::Instance>> globalLibraries_;
    std::map<std::uint32_t, std::shared_ptr<pal::Instance>> libraries_;
    std::map<std::uint32_t, std::unique_ptr<pal::Instance>> forms_; // kept after closing
    std::uint32_t nextLibrary_ = 1;
};

class FakeHost : public pal::Host {
public:
    // windowsDir is the host folder that C:\WINDOWS stands for; objectDir holds the built
    // delivered objects, which C:\VANDREL stands for.
    FakeHost(std::filesystem::path windowsDir, std::filesystem::path objectDir);

    pal::Errors& GetErrors() override { return errors; }
    pal::Tables& GetTables() override { return tables; }
    pal::Reports& GetReports() override { return reports; }
    pal::Forms& GetForms() override { return forms; }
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
    FakeReports reports{*this};
    FakeForms forms{*this};
    FakeObjects objects;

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
