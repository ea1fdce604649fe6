/*
 * Builds one-button modal boxes and hands them to win::qt::ShowModalBox; the stop box, the
 * information box and the error dialog differ just in the strings they pass to Show.
 */
#include "platform/paradox/runtime/Boxes.h"

#include "platform/win/qt/ModalBox.h"

namespace paradox {
namespace {

void Show(std::string type, std::string icon, std::string_view caption, std::string_view text) {
    win::ModalBox box;
    box.type = std::move(type);
    box.icon = std::move(icon);
    box.caption = caption;
    box.text = text;
    box.buttons = {"OK"};
    win::qt::ShowModalBox(box);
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
    // An entry adds at least its code and a colon, so text is empty just before the first line and
    // no newline leads. No entries give an empty text.
    for (const ErrorEntry& entry : newestFirst)
        text += (text.empty() ? "" : "\n") + std::to_string(entry.code) + ": " + entry.text;
    return text;
}

void ShowErrorDialog(const std::vector<ErrorEntry>& newestFirst) {
    Show("error", "stop", "Error", ErrorDialogText(newestFirst));
}

} // namespace paradox
