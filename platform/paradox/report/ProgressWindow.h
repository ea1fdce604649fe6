#pragma once
// The window a long print job shows: "Printing page 37 of 404" and Cancel. The job is
// cancelled by the button, by Escape or closing the window, and by WM_CLOSE or WM_COMMAND
// IDCANCEL posted to its station window (class "#32770", title "Printing").

#include "platform/win/qt/StationWindow.h"

#include <QDialog>

#include <cstddef>
#include <memory>
#include <string>

class QLabel;

namespace paradox::report {

class ProgressWindow : public QDialog {
public:
    ProgressWindow(const std::string& reportTitle, std::size_t sheets);
    ~ProgressWindow() override;

    // Says the sheet (1-based) is being printed and lets waiting events through; false
    // once the job is cancelled.
    bool Printing(std::size_t sheet);
    bool Cancelled() const { return cancelled_; }

protected:
    void reject() override; // Cancel, Escape, the close box

private:
    std::size_t sheets_;
    QLabel* progress_ = nullptr;
    bool cancelled_ = false;
    std::unique_ptr<win::qt::StationWindow> station_;
};

} // namespace paradox::report
