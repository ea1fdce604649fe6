/*
 * Asks for a file or directory through Qt's dialogs and returns a DOS path, or nothing. Both
 * questions take the same path: SomeoneAnswers decides whether a dialog may open, Here gives its
 * starting folder, and InsideTheMachine translates the host path chosen.
 */
#include "platform/paradox/desktop/FileQuestion.h"

#include "platform/paradox/runtime/Boxes.h"
#include "platform/win/AsciiCase.h"
#include "platform/win/Journal.h"
#include "platform/win/Machine.h"

#include <QFileDialog>

namespace paradox {
namespace {

// Unattended: journalled and cancelled. True when a person is there to answer.
bool SomeoneAnswers(const std::string& caption, const char* what) {
    if (!win::Unattended())
        return true;
    win::ModalBox box;
    box.type = "message";
    box.caption = caption;
    box.text = what;
    box.buttons = {"OK", "Cancel"};
    box.defaultButton = 1;
    // The box's result is not used: returning false makes the caller give up before a Qt dialog
    // opens.
    win::ShowModalBox(box, nullptr);
    return false;
}

QString Here() {
    const auto host = win::ToHostPath(win::CurrentDosDirectory());
    // Without a host path for the current directory, the empty string leaves the starting folder
    // to Qt.
    return host ? QString::fromStdString(host->string()) : QString();
}

std::optional<std::string> InsideTheMachine(const QString& chosen) {
    // Qt returns an empty string when the dialog is cancelled, which is no error and gets no box.
    if (chosen.isEmpty())
        return std::nullopt;
    if (auto dosPath = win::ToDosPath(chosen.toStdString()))
        return dosPath;
    ShowStopBox("Paradox", "Only files of this machine's drives can be opened.");
    return std::nullopt;
}

} // namespace

std::optional<std::string> AskForFile(QWidget* parent, const std::string& caption,
                                      const std::string& extension) {
    if (!SomeoneAnswers(caption, "File name:"))
        return std::nullopt;
    // ".RSL" becomes "*.RSL *.rsl", so that both spellings are offered where the host's file names
    // are case-sensitive.
    const QString pattern =
        QString::fromStdString("*" + extension + " *" + win::AsciiLowerCase(extension));
    return InsideTheMachine(
        QFileDialog::getOpenFileName(parent, QString::fromStdString(caption), Here(), pattern));
}

std::optional<std::string> AskForDirectory(QWidget* parent, const std::string& caption) {
    if (!SomeoneAnswers(caption, "Directory:"))
        return std::nullopt;
    return InsideTheMachine(
        QFileDialog::getExistingDirectory(parent, QString::fromStdString(caption), Here()));
}

} // namespace paradox
