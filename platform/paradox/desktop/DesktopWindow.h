#pragma once
// Paradox's desktop: the main window, an MDI area whose children are the forms and
// report windows, bound to the station as class PDOXWINDESKTOP so that other programs
// find it by its title and post to it. WM_SYSCOMMAND minimizes, maximizes and restores
// it; WM_CLOSE, closing it by hand and File > Exit end Paradox (the program decides how);
// WM_COMMAND runs a menu command by its number. The menu bar is the active child's when
// that child has one (report/ChildMenuBar.h), else the maximized child's, else the desktop's own.

#include "platform/paradox/desktop/DesktopMenus.h"
#include "platform/paradox/desktop/Edition.h"
#include "platform/win/qt/StationWindow.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QMenuBar;

namespace paradox {

class DesktopWindow : public QMainWindow {
public:
    static constexpr const char* kClassName = "PDOXWINDESKTOP";

    // onCommand runs the commands the desktop leaves to the program: opening a report,
    // playing a script, the working directory, exit and about.
    DesktopWindow(Edition edition, const std::string& title,
                  std::function<void(DesktopCommand)> onCommand);
    ~DesktopWindow() override;

    QMdiArea& Area() { return area_; }
    // The station window, made at once so that it exists before the first wait for messages.
    win::HWND Handle() { return station_ ? station_->Handle() : 0; }
    const std::string& Title() const { return title_; }

    // Shows the desktop, normal or minimized; its menus are made the first time.
    void ShowDesktop(bool minimized);
    void RunCommand(DesktopCommand command);
    // Closes the window and its station window for good, as Paradox ends.
    void CloseForEnd();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void ShowMenusOf(QMdiSubWindow* child);
    const QMenuBar* MenuBarInView(QMdiSubWindow* active) const;

    QMdiArea area_;
    Edition edition_;
    std::string title_;
    std::unique_ptr<win::qt::StationWindow> station_;
    std::function<void(DesktopCommand)> onCommand_;
    std::vector<QMenu*> ownMenus_;
    QPointer<QMdiSubWindow> watchedChild_;
    bool ending_ = false;
};

} // namespace paradox
