/*
 * Ties a Qt window to a station window in both directions. Posted messages come in through the
 * station procedure to Deliver, which hands them to the program's procedure or to
 * DefaultProcedure, and that acts on the Qt window. Qt's show, hide and state events come through
 * the event filter and become journal lines, with shown_ keeping openings and closings paired.
 */
#include "platform/win/qt/StationWindow.h"

#include "platform/win/Journal.h"
#include "platform/win/WindowStation.h"
#include "platform/win/qt/StationNotifier.h"

#include <QEvent>
#include <QTimer>

namespace win::qt {

StationWindow::StationWindow(QWidget& window, std::string className, std::string title)
    : window_(&window), className_(std::move(className)), title_(std::move(title)) {
    window.setWindowTitle(QString::fromStdString(title_));
    window.installEventFilter(this);
    // By now the QPointer window_ is already null, so this uses only the binding's own fields.
    connect(&window, &QObject::destroyed, this, [this] {
        NoteClosed();
        DestroyStationWindow();
    });
    if (window.isVisible())
        NoteShown();
}

StationWindow::~StationWindow() {
    if (window_)
        window_->removeEventFilter(this);
    NoteClosed();
    DestroyStationWindow();
}

// The procedure holds a QPointer to the binding, not a bare `this`, so a message that comes after
// the binding is gone is dropped. Once the Qt window is destroyed no new station window is made.
HWND StationWindow::Handle() {
    if (hwnd_ == 0 && window_) {
        InstallStationNotifier();
        QPointer<StationWindow> self(this);
        hwnd_ = CreateWindow(className_.c_str(), title_.c_str(),
                             [self](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
                                 if (self)
                                     self->Deliver(message, wParam, lParam);
                             });
    }
    return hwnd_;
}

void StationWindow::SetTitle(std::string title) {
    title_ = std::move(title);
    if (hwnd_ != 0)
        SetWindowText(hwnd_, title_.c_str());
    if (window_)
        window_->setWindowTitle(QString::fromStdString(title_));
}

void StationWindow::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!procedure_) {
        DefaultProcedure(message, wParam, lParam);
        return;
    }
    // A copy: the procedure may replace itself or free this binding.
    const Procedure procedure = procedure_;
    procedure(message, wParam, lParam);
}

void StationWindow::DefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        Close();
        break;
    case WM_SYSCOMMAND:
        // Clears the low four bits before comparing: 0xF063 becomes 0xF060.
        ApplySystemCommand(static_cast<WPARAM>(wParam & 0xFFF0));
        break;
    case WM_COMMAND:
        if (onCommand_) {
            const auto onCommand = onCommand_;
            onCommand(wParam, lParam);
        }
        break;
    default:
        break;
    }
}

void StationWindow::Close() {
    if (onClose_) {
        // Called through a copy, since the action may replace itself or free this binding.
        const auto onClose = onClose_;
        onClose();
    } else if (window_) {
        window_->close();
    }
}

void StationWindow::ApplySystemCommand(WPARAM command) {
    if (command == SC_CLOSE) {
        // Sent through Deliver, so a program's own procedure sees the WM_CLOSE; it comes before
        // the visibility test, so a hidden window can be closed too.
        Deliver(WM_CLOSE, 0, 0);
        return;
    }
    // The show calls below would bring a hidden window into view, so they are skipped for one.
    QWidget* window = window_ && window_->isVisible() ? window_.data() : nullptr;
    if (window == nullptr)
        return;
    switch (command) {
    case SC_MINIMIZE:
        window->showMinimized();
        break;
    case SC_MAXIMIZE:
        window->showMaximized();
        break;
    case SC_RESTORE:
        window->showNormal();
        break;
    default:
        break;
    }
}

bool StationWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->spontaneous())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // Qt hides and shows a window again while it changes its state (an MDI child being
        // maximized): that is no closing. What is still hidden afterwards was closed.
        if (!changingState_) {
            changingState_ = true;
            // With `this` as context the call is dropped if the binding goes first. A hide
            // followed by a show leaves hiddenMeanwhile_ false and shown_ true, so nothing is
            // journalled; a hide alone is journalled here as a closing.
            QTimer::singleShot(0, this, [this] {
                changingState_ = false;
                if (hiddenMeanwhile_ && !(window_ && window_->isVisible()))
                    NoteClosed();
                hiddenMeanwhile_ = false;
            });
        }
        break;
    case QEvent::Show:
        hiddenMeanwhile_ = false;
        NoteShown();
        break;
    case QEvent::Hide:
        if (changingState_)
            hiddenMeanwhile_ = true;
        else
            NoteClosed();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void StationWindow::NoteShown() {
    if (shown_)
        return;
    shown_ = true;
    // Made before the journal line, so that a reader of that line can already find the window when
    // the station is available.
    Handle();
    JournalWindow({true, className_, title_});
}

void StationWindow::NoteClosed() {
    if (!shown_)
        return;
    shown_ = false;
    JournalWindow({false, className_, title_});
}

void StationWindow::DestroyStationWindow() {
    if (hwnd_ != 0)
        DestroyWindow(hwnd_);
    // Zeroed because both the Qt window's destruction and the destructor come here; the second
    // call then does nothing.
    hwnd_ = 0;
}

} // namespace win::qt
