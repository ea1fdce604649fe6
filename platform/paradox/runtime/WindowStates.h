#pragma once
// A window's state as delivered objects see it, and showing a window in a state: the one
// mapping between pal::WindowState and Qt's, for the desktop, forms and reports.

#include "platform/paradox/api/Host.h"

class QWidget;

namespace paradox {

pal::WindowState WindowStateOf(const QWidget& window);
void ShowInState(QWidget& window, pal::WindowState state);

} // namespace paradox
