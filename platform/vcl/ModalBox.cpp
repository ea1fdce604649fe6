#include "platform/vcl/ModalBox.h"

#include "platform/vcl/Forms.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace vcl {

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

// Escape answers as a Cancel button does, or No, or the only button there is.
QAbstractButton* EscapeButton(const win::ModalBox& box,
                              const std::vector<QAbstractButton*>& buttons) {
    for (const char* caption : {"Cancel", "&No"})
        for (std::size_t i = 0; i < box.buttons.size(); ++i)
            if (box.buttons[i] == caption)
                return buttons[i];
    return buttons.size() == 1 ? buttons.front() : nullptr;
}

std::size_t Present(const win::ModalBox& box) {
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
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (dialog.clickedButton() == buttons[i])
            return i;
    return box.defaultButton;
}

} // namespace

std::size_t ShowModalBox(const win::ModalBox& box) {
    // Once the application is ending, a box closes by itself at once, as a Windows message
    // box does with the quit message in its queue: nobody is left to answer it.
    if (Application != nullptr && Application->Terminated())
        return win::ShowModalBox(box,
                                 [](const win::ModalBox& ending) { return ending.defaultButton; });
    return win::ShowModalBox(box, Present);
}

} // namespace vcl
