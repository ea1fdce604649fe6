#pragma once
// The program: the desktop, the services and the host composed, started from its
// command line. The desktop's window exists from construction on, so another program
// finds it before this one first waits for messages; Start shows it (with the splash)
// and plays the start-up script once the event loop runs.

#include "platform/paradox/desktop/CommandLine.h"
#include "platform/paradox/desktop/DesktopWindow.h"
#include "platform/paradox/desktop/Edition.h"
#include "platform/paradox/runtime/ErrorStack.h"
#include "platform/paradox/runtime/ProgramHost.h"
#include "platform/paradox/runtime/ServicePlugIns.h"

#include <memory>
#include <string>

namespace paradox {

class ParadoxProgram {
public:
    ParadoxProgram(StartOptions options, Edition edition);

    void Start();

    DesktopWindow& Desktop() { return desktop_; }
    ProgramHost& Host() { return host_; }

private:
    void RunCommand(DesktopCommand command);
    // As Paradox ends, after its forms and reports: every window left, the desktop last.
    void CloseWindows();
    // Plays a script as Paradox does of its own accord: a failure shows the error dialog
    // and Paradox goes on.
    void PlayFromDesktop(const std::string& name, bool startup);
    void OpenReportFromDesktop(const std::string& file);
    void ChooseWorkingDirectory();
    void ShowAbout();

    StartOptions options_;
    Edition edition_;
    ErrorStack errors_;
    DesktopWindow desktop_;
    std::unique_ptr<ReportPlugIn> reports_;
    std::unique_ptr<FormPlugIn> forms_;
    ProgramHost host_;
};

} // namespace paradox
