#pragma once
// One run of the component TQuillon on a form that is never shown: the request becomes
// the component's settings, Execute starts the run, each event is written as it comes,
// and the message loop runs until the run ends. Whichever way it ends, the Paradox it
// started is gone when Run returns, and a failed run ends with its reason.

#include "cli/Arguments.h"
#include "cli/Event.h"
#include "cli/ExitCode.h"
#include "cli/JournalFollower.h"
#include "cli/RunFailure.h"

#include "platform/win/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace vcl {
class TForm;
class TTimer;
} // namespace vcl
namespace Vandrel {
class TQuillon;
} // namespace Vandrel

namespace cli {

class ComponentRun {
public:
    // `request` holds full DOS paths for its report and script. Needs the application object.
    ComponentRun(const RunRequest& request, const EventWriter& writer);
    ~ComponentRun();
    ComponentRun(const ComponentRun&) = delete;
    ComponentRun& operator=(const ComponentRun&) = delete;

    // Runs to the end; the platform's errors out of Execute propagate.
    ExitCode Run();

private:
    void Configure(const RunRequest& request);
    void BindEvents();
    void Report(const Event& event);
    void ReportJournal();
    void Learn(const Event& event);
    void CheckInterruption();
    void AskParadoxToClose();
    void End();
    ExitCode Outcome() const;
    std::string Reason(ExitCode code) const;
    std::string LookedFor() const;
    ExitCode Finish();

    const EventWriter& writer_;
    RunRequest request_;
    bool openOnly_ = false;
    std::optional<JournalFollower> journal_; // when unattended
    vcl::TForm* form_ = nullptr;
    Vandrel::TQuillon* quillon_ = nullptr;     // owned by the form
    vcl::TTimer* journalTimer_ = nullptr;      // owned by the form
    vcl::TTimer* interruptionTimer_ = nullptr; // owned by the form
    win::UINT instance_ = 0;                   // of the run's Paradox, once started
    win::HWND desktop_ = 0;                    // its desktop, once known
    bool executing_ = false;
    bool ended_ = false;
    bool launchFailed_ = false;
    bool paradoxError_ = false;
    bool timedOut_ = false;
    bool interrupted_ = false;
    bool printed_ = false;
    std::vector<std::string> componentTexts_; // its boxes and failed starts
    std::vector<std::string> hostErrors_;     // Paradox's failed jobs and error boxes
};

} // namespace cli
