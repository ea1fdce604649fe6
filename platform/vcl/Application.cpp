/*
 * Sets up Qt behind the VCL application object and runs the event loop until Terminate. The
 * constructor makes the QApplication if there is none yet and publishes the object in the global
 * Application; the destructor deletes the owned components and withdraws it. Run and Terminate
 * meet in terminated_, which decides whether the loop goes on.
 */
#include "platform/vcl/Forms.h"

#include "platform/win/AsciiCase.h"
#include "platform/win/Machine.h"
#include "platform/win/qt/ApplicationEnding.h"
#include "platform/win/qt/MachineFonts.h"
#include "platform/win/qt/ModalBox.h"
#include "platform/win/qt/QtMessages.h"
#include "platform/win/qt/StationNotifier.h"
#include "platform/win/qt/WindowsLook.h"

#include <QApplication>

namespace vcl {

TApplication* Application = nullptr;

namespace {

// The program as it was started when argv[0] names it (so that a link inside the machine
// counts as inside), else the file that runs.
std::filesystem::path ProgramPath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path running = std::filesystem::read_symlink("/proc/self/exe", error);
    // A name without a slash was found through the search path and does not tell where the program
    // lies. With a slash, equivalent compares the files behind both paths, so a link to the
    // running program matches and its own path is kept, as lexically_normal resolves no links.
    if (argv0 != nullptr && std::string_view(argv0).find('/') != std::string_view::npos) {
        const std::filesystem::path started = std::filesystem::absolute(argv0, error);
        if (!error && std::filesystem::equivalent(started, running, error))
            return started.lexically_normal();
    }
    return running;
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr), argc_(argc), argv_(argv, argv + argc),
      programPath_(ProgramPath(argc > 0 ? argv[0] : nullptr)) {
    // QApplication keeps referring to argc and argv, so both are members, and the array ends in a
    // null pointer as C's argv does.
    argv_.push_back(nullptr);
    win::qt::QuietHarmlessQtMessages();
    if (QCoreApplication::instance() == nullptr) {
        win::qt::UseMachineFonts();
        qtApplication_ = std::make_unique<QApplication>(argc_, argv_.data());
    }
    // The main form's Close ends Run, not the last window that Qt sees go.
    QApplication::setQuitOnLastWindowClosed(false);
    // The instance may be one made elsewhere, even a plain QCoreApplication without widgets, for
    // which the cast gives null and no look is applied.
    if (auto* qtApplication = qobject_cast<QApplication*>(QCoreApplication::instance()))
        win::qt::ApplyWindowsLook(*qtApplication);
    Application = this;
    win::qt::SetApplicationEnding(false);
    win::qt::InstallStationNotifier();
    title_ = DefaultTitle(win::ProgramFileName());
}

TApplication::~TApplication() {
    Destroying();
    // The forms' widgets must go while Qt's application still exists.
    while (!Components().empty())
        delete Components().back();
    // Another TApplication may have taken the global since; it is left in place.
    if (Application == this)
        Application = nullptr;
}

// Drops directory and extension and lowers all but the first letter, which stays as it is:
// "C:\APPS\ORDERS.EXE" becomes "Orders". A dot in first place is no extension, so ".tool" keeps
// its name.
ShortString TApplication::DefaultTitle(std::string_view programFileName) {
    std::string_view name = programFileName;
    if (const std::size_t slash = name.find_last_of("\\/"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = win::AsciiLower(title[i]);
    return ShortString(title);
}

ShortString TApplication::ExeName() const {
    if (const auto dosPath = win::ToDosPath(programPath_))
        return ShortString(*dosPath);
    return ShortString(programPath_.string());
}

void TApplication::Run() {
    if (mainForm_ != nullptr && !terminated_)
        mainForm_->Show();
    // Qt's loop can return without Terminate, for instance after a quit, and is then entered
    // again. The flag also covers a Terminate before Run, since exit has no effect on a loop not
    // yet started.
    while (!terminated_)
        QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    win::qt::SetApplicationEnding(true);
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TApplication::HandleMessage() {
    // Blocks until an event arrives, unlike ProcessMessages, which returns at once when there is
    // none.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TApplication::HandleException(const Exception& exception) {
    win::ModalBox box;
    box.type = "error";
    box.caption = title_.str();
    box.text = exception.Message().str();
    if (!box.text.empty() && box.text.back() != '.')
        box.text += '.';
    box.buttons = {"OK"};
    box.icon = "stop";
    win::qt::ShowModalBox(box);
}

bool DisplayAvailable() {
    // A variable that is set but empty counts as missing.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void UseNoDisplay() {
    // Through the environment, so that the programs started later inherit it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace vcl
