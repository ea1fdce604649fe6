#pragma once
// A child window of the desktop with a menu bar of its own (a report window with the
// menu a delivered object installed): the menu bar is the active child's. The child's
// QMdiSubWindow holds its menu bar as a hidden child named kChildMenuBarName; while the
// child is active the desktop's bar shows that bar's menus instead of its own.

#include <QMdiSubWindow>
#include <QMenuBar>

namespace paradox {

inline constexpr char kChildMenuBarName[] = "paradoxChildMenuBar";

// Gives the child its menu bar (which it then owns), replacing any it had.
inline void SetChildMenuBar(QMdiSubWindow& child, QMenuBar* menuBar) {
    if (QMenuBar* old = child.findChild<QMenuBar*>(kChildMenuBarName, Qt::FindDirectChildrenOnly))
        delete old;
    menuBar->setObjectName(kChildMenuBarName);
    menuBar->setParent(&child);
    menuBar->hide();
}

// The child's menu bar; null when it shows the desktop's.
inline QMenuBar* ChildMenuBar(const QMdiSubWindow& child) {
    return child.findChild<QMenuBar*>(kChildMenuBarName, Qt::FindDirectChildrenOnly);
}

} // namespace paradox
