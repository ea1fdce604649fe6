#pragma once
// An icon made only when it is first drawn, measured or changed. Qt's widgets ask the
// style for icons when they are made (the menu bar's overflow button, the entries of an
// MDI child's control menu) that are seldom shown; reading the first icon file makes Qt
// load each of its image plugins, which costs a start milliseconds.

#include <QIcon>

#include <functional>

namespace win::qt {

QIcon DeferredIcon(std::function<QIcon()> make);

} // namespace win::qt
