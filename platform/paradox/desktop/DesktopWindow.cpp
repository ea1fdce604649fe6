#include "platform/paradox/desktop/DesktopWindow.h"

#include "platform/paradox/report/ChildMenuBar.h"
#include "platform/paradox/runtime/MenuBars.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

namespace paradox {

DesktopWindow::DesktopWindow(Edition edition, const std::string& title,
                             std::function<void(DesktopCommand)> onCommand)
    : edition_(edition), title_(title),
      station_(std::make_unique<win::qt::StationWindow>(*this, kClassName, title)),
      onCommand_(std::move(onCommand)) {
    setCentralWidget(&area_);
    // A form brought in front of a maximized report (a toolbar) keeps its own size.
    area_.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    resize(800, 600);
    station_->SetOnClose([this] { RunCommand(DesktopCommand::Exit); });
    station_->SetOnCommand([this](win::WPARAM command, win::LPARAM) {
        RunCommand(static_cast<DesktopCommand>(command));
    });
    connect(&area_, &QMdiArea::subWindowActivated, this, &DesktopWindow::ShowMenusOf);
}

DesktopWindow::~DesktopWindow() {
    // The children go after the menus: their going must not show menus that are gone.
    disconnect(&area_, nullptr, this, nullptr);
    if (watchedChild_)
        watchedChild_->removeEventFilter(this);
}

void DesktopWindow::ShowDesktop(bool minimized) {
    if (ownMenus_.empty())
        BuildMenus();
    if (minimized)
        showMinimized();
    else
        show();
}

void DesktopWindow::BuildMenus() {
    const pal::MenuBar menu = DesktopMenu(edition_);
    ownMenus_ = MakeMenus(menu, *this, [this](std::int32_t command) {
        RunCommand(static_cast<DesktopCommand>(command));
    });
    for (QMenu* own : ownMenus_)
        menuBar()->addMenu(own);
    JournalMenuBar(kClassName, title_, menu);
}

void DesktopWindow::RunCommand(DesktopCommand command) {
    switch (command) {
    case DesktopCommand::Cascade:
        area_.cascadeSubWindows();
        return;
    case DesktopCommand::Tile:
        area_.tileSubWindows();
        return;
    case DesktopCommand::CloseAll:
        area_.closeAllSubWindows();
        return;
    case DesktopCommand::OpenReport:
    case DesktopCommand::PlayScript:
    case DesktopCommand::WorkingDirectory:
    case DesktopCommand::Exit:
    case DesktopCommand::About:
        if (onCommand_)
            onCommand_(command);
        return;
    }
    // Any other number is no command of the desktop's.
}

void DesktopWindow::CloseForEnd() {
    ending_ = true;
    close();
    // The process ends without another pass of the event loop: the binding says now that
    // the window closed, and takes the station window with it.
    station_.reset();
}

void DesktopWindow::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    // Closing the desktop ends Paradox, which closes it in turn.
    event->ignore();
    RunCommand(DesktopCommand::Exit);
}

void DesktopWindow::ShowMenusOf(QMdiSubWindow* child) {
    if (watchedChild_ != child) {
        if (watchedChild_)
            watchedChild_->removeEventFilter(this);
        watchedChild_ = child;
        if (child)
            child->installEventFilter(this);
    }
    QMenuBar* bar = menuBar();
    bar->clear();
    if (const QMenuBar* childBar = MenuBarInView(child)) {
        bar->addActions(childBar->actions());
        return;
    }
    for (QMenu* menu : ownMenus_)
        bar->addMenu(menu);
}

// The active child's menu bar; when it has none (a toolbar form in front of a report), that
// of the maximized child filling the desktop behind it.
const QMenuBar* DesktopWindow::MenuBarInView(QMdiSubWindow* active) const {
    if (const QMenuBar* bar = active ? ChildMenuBar(*active) : nullptr)
        return bar;
    for (const QMdiSubWindow* child : area_.subWindowList())
        if (child->isMaximized() && child->isVisible())
            if (const QMenuBar* bar = ChildMenuBar(*child))
                return bar;
    return nullptr;
}

bool DesktopWindow::eventFilter(QObject* watched, QEvent* event) {
    // The active child may get or lose its menu bar while it is active.
    if (watched == watchedChild_ &&
        (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
        ShowMenusOf(watchedChild_);
    return QMainWindow::eventFilter(watched, event);
}

} // namespace paradox
