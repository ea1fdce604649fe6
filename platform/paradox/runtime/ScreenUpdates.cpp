/*
 * Turns painting off for the top-level windows at the outermost hold and on again at the matching
 * release, but just for windows that it turned off itself.
 */
#include "platform/paradox/runtime/ScreenUpdates.h"

#include <QApplication>

namespace paradox {

void ScreenUpdates::Hold() {
    if (holds_++ > 0)
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->updatesEnabled()) {
            window->setUpdatesEnabled(false);
            held_.emplace_back(window);
        }
}

void ScreenUpdates::Release() {
    if (holds_ == 0 || --holds_ > 0)
        return;
    // A window destroyed during the hold leaves a null QPointer here, which is skipped.
    for (const QPointer<QWidget>& window : held_)
        if (window)
            window->setUpdatesEnabled(true);
    held_.clear();
}

} // namespace paradox
