#pragma once
// A form's window in the desktop. Closing it (its close box, the desktop closing its
// subwindows) asks the form, which decides whether and when the window goes.

#include <QMdiSubWindow>

#include <functional>

namespace paradox {

class FormSubWindow : public QMdiSubWindow {
public:
    explicit FormSubWindow(std::function<void()> closeAsked) : closeAsked_(std::move(closeAsked)) {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> closeAsked_;
};

} // namespace paradox
