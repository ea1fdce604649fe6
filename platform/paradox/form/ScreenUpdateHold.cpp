/*
 * Only the outermost Hold and Release touch the widget, and neither does once it is destroyed, as
 * the QPointer is then null.
 */
#include "platform/paradox/form/ScreenUpdateHold.h"

namespace paradox {

void ScreenUpdateHold::Hold() {
    if (depth_++ == 0 && screen_)
        screen_->setUpdatesEnabled(false);
}

void ScreenUpdateHold::Release() {
    if (depth_ == 0)
        return;
    if (--depth_ == 0 && screen_)
        screen_->setUpdatesEnabled(true);
}

} // namespace paradox
