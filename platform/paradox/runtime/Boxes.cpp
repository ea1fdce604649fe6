#include "platform/paradox/runtime/Boxes.h"

#include "platform/win/Journal.h"

#include <QMessageBox>
#include <QString>

namespace paradox {
namespace {

QMessageBox::Icon IconOf(const std::string& icon) {
    return icon == "stop" ? QMessageBox::Critical : QMessageBox::Information;
}

std::size_t Present(const win::ModalBox& box) {
    QMessageBox dialog(IconOf(box.icon), QString::fromStdString(box.caption),
                       QString::fromStdString(box.text), QMessageBox::Ok);
    dialog.setTextFormat(Qt::PlainText);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
    return 0;
}

void Show(std::string type, std::string icon, std::string_view caption, std::string_view text) {
    win::ModalBox box;
    box.type = std::move(type);
    box.icon = std::move(icon);
    box.caption = caption;
    box.text = text;
    box.buttons = {"OK"};
    win::ShowModalBox(box, Present);
}

} // namespace

void ShowStopBox(std::string_view caption, std::string_view text) {
    Show("error", "stop", caption, text);
}

void ShowInfoBox(std::string_view caption, std::string_view text) {
    Show("information", "information", caption, text);
}

std::string ErrorDialogText(const std::vector<ErrorEntry>& newestFirst) {
    std::string text;
    for (const ErrorEntry& entry : newestFirst)
        text += (text.empty() ? "" : "\n") + std::to_string(entry.code) + ": " + entry.text;
    return text;
}

void ShowErrorDialog(const std::vector<ErrorEntry>& newestFirst) {
    Show("error", "stop", "Error", ErrorDialogText(newestFirst));
}

} // namespace paradox
