/*
 * Ties the desktop, the report and form services and the host together, and carries out start-up
 * and the commands the desktop passes on. Start queues the first showing for the event loop; later
 * commands arrive at RunCommand through the callback given to the desktop. Scripts and reports
 * share errors_, which is cleared before each run and shown if the run fails.
 */
#include "platform/paradox/desktop/ParadoxProgram.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/ReportPrintInfo.h"
#include "platform/paradox/desktop/FileQuestion.h"
#include "platform/paradox/desktop/Services.h"
#include "platform/paradox/desktop/Splash.h"
#include "platform/paradox/desktop/WorkingDirectory.h"
#include "platform/paradox/runtime/Boxes.h"
#include "platform/win/Profile.h"

#include <QApplication>
#include <QTimer>

#include <exception>

namespace paradox {
namespace {

std::string DesktopTitle() {
    // Room for the longest Paradox string, 255 characters, and its terminating zero.
    char title[pal::MaxStringLength + 1];
    win::GetPrivateProfileString("Properties", "Title", "Paradox for Windows", title, sizeof title,
                                 "PDOXWIN.INI");
    return title;
}

} // namespace

// The services use the desktop's area and errors_, and host_ uses all of these, so they must be
// constructed first. The order of the member declarations decides that, not the order of this
// list.
ParadoxProgram::ParadoxProgram(StartOptions options, Edition edition)
    : options_(std::move(options)), edition_(edition), errors_(ShowErrorDialog),
      desktop_(edition, DesktopTitle(), [this](DesktopCommand command) { RunCommand(command); }),
      reports_(MakeReportService(desktop_.Area(), errors_)),
      forms_(MakeFormService(desktop_.Area(), errors_)),
      host_(errors_, *reports_, *forms_, desktop_, desktop_.Handle(), [this] { CloseWindows(); }) {}

void ParadoxProgram::CloseWindows() {
    // What still shows beside the desktop (the splash) closes first, each journalled so.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &desktop_ && window->isVisible())
            window->close();
    // The loop leaves the desktop out because a plain close() on it would be refused and turned
    // into another Exit command. CloseForEnd first sets the flag that lets the window go.
    desktop_.CloseForEnd();
}

void ParadoxProgram::Start() {
    // The directory is changed at once, but a failure is only remembered, so that its box comes
    // after the desktop shows. An empty name asks for no change and counts as found. The queued
    // lambda copies both values because it runs after Start has returned.
    const std::string workingDirectory = WantedWorkingDirectory(options_);
    const bool workingDirectoryFound =
        workingDirectory.empty() || ChangeWorkingDirectory(workingDirectory);
    // The desktop's window exists already, on the station too; the splash, then the
    // desktop with its menus, show at the event loop's first pass, right after the program
    // said it waits for messages (as a Win16 program painted in its message loop), so
    // whoever waits for Paradox's start goes on without waiting for its pictures and fonts.
    // The start-up script follows.
    QTimer::singleShot(0, &desktop_, [this, workingDirectory, workingDirectoryFound] {
        if (!options_.quiet)
            ShowSplash(edition_);
        desktop_.ShowDesktop(options_.minimized);
        if (!workingDirectoryFound)
            ShowStopBox("Paradox",
                        "The working directory " + workingDirectory + " does not exist.");
        if (!options_.script.empty())
            PlayFromDesktop(options_.script, true);
    });
}

void ParadoxProgram::RunCommand(DesktopCommand command) {
    switch (command) {
    case DesktopCommand::OpenReport:
        // No file means the question was cancelled or InsideTheMachine has already shown its box,
        // so nothing more is said here.
        if (const auto file = AskForFile(&desktop_, "Open Report", ".RSL"))
            OpenReportFromDesktop(*file);
        break;
    case DesktopCommand::PlayScript:
        if (const auto file = AskForFile(&desktop_, "Play Script", ".SDL"))
            PlayFromDesktop(*file, false);
        break;
    case DesktopCommand::WorkingDirectory:
        ChooseWorkingDirectory();
        break;
    case DesktopCommand::Exit:
        host_.ExitParadox();
    case DesktopCommand::About:
        ShowAbout();
        break;
    // Cascade, Tile and CloseAll are carried out by the desktop window itself and are not passed
    // on.
    default:
        break;
    }
}

void ParadoxProgram::PlayFromDesktop(const std::string& name, bool startup) {
    // Errors left from an earlier run would otherwise show up in this one's box.
    errors_.Clear();
    try {
        if (startup)
            host_.Delivered().PlayStartupScript(name);
        else
            host_.Delivered().PlayScript(name);
    } catch (const pal::Failure&) {
        errors_.Show();
    } catch (const std::exception& error) {
        // Unlike a pal::Failure, which is shown with what errors_ already holds, another exception
        // brings only its text, so that is pushed first to give the dialog something to show.
        errors_.Push(pal::hostcode::MethodError, error.what());
        errors_.Show();
    }
}

void ParadoxProgram::OpenReportFromDesktop(const std::string& file) {
    errors_.Clear();
    // Only Name is filled in; the fields left unassigned keep the design's own settings.
    pal::Record info = pal::NewReportPrintInfo();
    info[pal::printinfo::Name] = file;
    pal::Value report;
    if (!host_.GetReports().OpenPreview(report, info))
        errors_.Show();
}

void ParadoxProgram::ChooseWorkingDirectory() {
    const auto directory = AskForDirectory(&desktop_, "Working Directory");
    // A cancelled question ends here silently; only a directory that was chosen and could not be
    // entered brings up the box.
    if (directory && !ChangeWorkingDirectory(*directory))
        ShowStopBox("Paradox", "The working directory " + *directory + " does not exist.");
}

void ParadoxProgram::ShowAbout() {
    // The name is a string_view, which has to become a string before text can be appended with +.
    ShowInfoBox("About Paradox", std::string(EditionName(edition_)) + "\nVersion 5.0");
}

} // namespace paradox
