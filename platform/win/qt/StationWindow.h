#pragma once
// A top-level Qt window (a QWidget window, or a QMdiSubWindow) bound to a window of the
// station, so that another process finds it by class and title and posts to it. Every
// message posted to it goes to its procedure; what a program leaves to the default (as a
// Windows program leaves it to DefWindowProc) acts on the Qt window:
//   WM_CLOSE       the close action: QWidget::close() unless the program gives its own
//   WM_SYSCOMMAND  SC_MINIMIZE, SC_MAXIMIZE and SC_RESTORE show a shown window so;
//                  SC_CLOSE goes to the procedure as WM_CLOSE (the low four bits of a
//                  system command are the system's own)
//   WM_COMMAND     the command action, with the command number in wParam
// and every other message is ignored. The journal gets a "window" line when the Qt
// window is shown and one when it is closed: hidden by the program, or gone while shown.
// Hiding that the window system does (minimizing) is no closing.
//
//   StationWindow desktop(*mainWindow, "PDOXWINDESKTOP", "Paradox for Windows");
//   desktop.SetOnCommand([&](WPARAM command, LPARAM) { RunMenuCommand(command); });
//   desktop.Handle(); // findable before the event loop starts
//
// The station window lives until the binding goes or the Qt window is destroyed.

#include "platform/win/Types.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

namespace win::qt {

class StationWindow : public QObject {
public:
    using Procedure = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

    // Binds `window` (which the binding does not own) under that class; the Qt window takes
    // the title too. The station window is made on the first Handle() or when the Qt
    // window first shows (a window shown already counts as shown now).
    StationWindow(QWidget& window, std::string className, std::string title);
    ~StationWindow() override; // destroys the station window
    StationWindow(const StationWindow&) = delete;
    StationWindow& operator=(const StationWindow&) = delete;

    // The station window's handle; 0 while the station cannot be used (it said why on
    // stderr once), and asked for again at the next call.
    HWND Handle();
    QWidget* Window() const { return window_; }
    const std::string& ClassName() const { return className_; }
    const std::string& Title() const { return title_; }
    // Retitles the station window and the Qt window.
    void SetTitle(std::string title);

    // Receives every message posted to the window; unset, DefaultProcedure does.
    void SetProcedure(Procedure procedure) { procedure_ = std::move(procedure); }
    // What the window does with a message its program leaves alone (above).
    void DefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam);
    // What WM_CLOSE does; unset, the Qt window is closed (its closeEvent may refuse).
    void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    // What WM_COMMAND does; unset, nothing.
    void SetOnCommand(std::function<void(WPARAM command, LPARAM)> onCommand) {
        onCommand_ = std::move(onCommand);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Deliver(UINT message, WPARAM wParam, LPARAM lParam);
    void Close();
    void ApplySystemCommand(WPARAM command);
    void NoteShown();
    void NoteClosed();
    void DestroyStationWindow();

    QPointer<QWidget> window_;
    std::string className_;
    std::string title_;
    HWND hwnd_ = 0;
    bool shown_ = false;           // journalled as shown, not yet as closed
    bool changingState_ = false;   // until the event loop's next turn after a state change
    bool hiddenMeanwhile_ = false; // hidden during the state change, not shown again
    Procedure procedure_;
    std::function<void()> onClose_;
    std::function<void(WPARAM, LPARAM)> onCommand_;
};

} // namespace win::qt
