/*
 * Keeps the window open and passes each close request to a callback.
 */
#include "platform/paradox/form/FormSubWindow.h"

#include <QCloseEvent>

namespace paradox {

void FormSubWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    closeAsked_();
}

} // namespace paradox
