// PDOXWIN.EXE and PDXRWIN.EXE: the Paradox stand-in, one program under two names.

#include "platform/paradox/desktop/CommandLine.h"
#include "platform/paradox/desktop/Edition.h"
#include "platform/paradox/desktop/ParadoxProgram.h"
#include "platform/win/Machine.h"
#include "platform/win/qt/MachineFonts.h"
#include "platform/win/qt/QtMessages.h"
#include "platform/win/qt/WindowsLook.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
    const paradox::StartOptions options = paradox::ParseCommandLine(
        paradox::ProgramArguments(std::getenv("QUILLON_COMMAND_LINE"), argc, argv));
    // Paradox's switches are its own: Qt sees none of them.
    int qtArgc = 1;
    win::qt::QuietHarmlessQtMessages();
    win::qt::UseMachineFonts();
    QApplication application(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    win::qt::ApplyWindowsLook(application);
    paradox::ParadoxProgram program(options, paradox::EditionOf(win::ProgramFileName()));
    program.Start();
    return QApplication::exec();
}
