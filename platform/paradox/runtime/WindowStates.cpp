/*
 * Translates between Qt's window states and the three of pal::WindowState, in both directions.
 */
#include "platform/paradox/runtime/WindowStates.h"

#include <QWidget>

namespace paradox {

pal::WindowState WindowStateOf(const QWidget& window) {
    // Minimized is asked first because Qt can keep a window's maximized flag while it is
    // minimized; such a window counts as Minimized.
    if (window.isMinimized())
        return pal::WindowState::Minimized;
    return window.isMaximized() ? pal::WindowState::Maximized : pal::WindowState::Normal;
}

void ShowInState(QWidget& window, pal::WindowState state) {
    switch (state) {
    case pal::WindowState::Minimized:
        window.showMinimized();
        break;
    case pal::WindowState::Maximized:
        window.showMaximized();
        break;
    case pal::WindowState::Normal:
        window.showNormal();
        break;
    }
}

} // namespace paradox
