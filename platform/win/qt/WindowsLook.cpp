#include "platform/win/qt/WindowsLook.h"

#include "platform/win/qt/ClassicStyle.h"
#include "platform/win/qt/WindowsFonts.h"
#include "platform/win/qt/WindowsPalette.h"

#include <QApplication>

namespace win::qt {

void ApplyWindowsLook(QApplication& application) {
    application.setStyle(new ClassicStyle); // the application takes it
    application.setPalette(WindowsPalette(ColorScheme::FromWinIni()));
    application.setFont(DialogFont());
}

} // namespace win::qt
