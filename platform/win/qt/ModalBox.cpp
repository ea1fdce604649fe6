/*
 * Turns a ModalBox description into an answer, the index of one of its captions. ShowModalBox
 * picks how to answer at the time of the call: with the default at once when the application is
 * ending, else through a QMessageBox. Buttons are added in the order of the captions, and that
 * shared index links the two lists throughout.
 */
#include "platform/win/qt/ModalBox.h"

#include "platform/win/qt/ApplicationEnding.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <string>
#include <vector>

namespace win::qt {
namespace {

QMessageBox::Icon IconOf(const std::string& icon) {
    if (icon == "stop")
        return QMessageBox::Critical;
    if (icon == "warning")
        return QMessageBox::Warning;
    if (icon == "information")
        return QMessageBox::Information;
    if (icon == "question")
        return QMessageBox::Question;
    return QMessageBox::NoIcon;
}

// Captions must match exactly, ampersand included, and Cancel wins wherever it stands: {"&No",
// "Cancel"} gives the second button. With several buttons and no match the result is null.
QAbstractButton* EscapeButton(const ModalBox& box, const std::vector<QAbstractButton*>& buttons) {
    for (const char* caption : {"Cancel", "&No"})
        for (std::size_t i = 0; i < box.buttons.size(); ++i)
            if (box.buttons[i] == caption)
                return buttons[i];
    return buttons.size() == 1 ? buttons.front() : nullptr;
}

std::size_t Present(const ModalBox& box) {
    QMessageBox dialog(IconOf(box.icon), QString::fromStdString(box.caption),
                       QString::fromStdString(box.text));
    dialog.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton*> buttons;
    for (const std::string& caption : box.buttons)
        buttons.push_back(
            dialog.addButton(QString::fromStdString(caption), QMessageBox::AcceptRole));
    if (box.defaultButton < buttons.size())
        dialog.setDefaultButton(static_cast<QPushButton*>(buttons[box.defaultButton]));
    dialog.setEscapeButton(EscapeButton(box, buttons));
    // Without a parent, a Qt dialog centres itself on the screen.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
    // The buttons are our own, so the choice is found by pointer rather than from exec's result;
    // when none matches, the default index stands in.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (dialog.clickedButton() == buttons[i])
            return i;
    return box.defaultButton;
}

std::size_t AnswerAtOnce(const ModalBox& box) {
    return box.defaultButton;
}

} // namespace

std::size_t ShowModalBox(const ModalBox& box) {
    return win::ShowModalBox(box, ApplicationEnding() ? AnswerAtOnce : Present);
}

} // namespace win::qt
