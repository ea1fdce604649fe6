/*
 * Puts the style, the palettes and the font on the application in one call.
 */
#include "platform/win/qt/WindowsLook.h"

#include "platform/win/qt/ClassicStyle.h"
#include "platform/win/qt/WindowsFonts.h"
#include "platform/win/qt/WindowsPalette.h"

#include <QApplication>

namespace win::qt {

void ApplyWindowsLook(QApplication& application) {
    const ColorScheme scheme = ColorScheme::FromWinIni();
    application.setStyle(new ClassicStyle); // the application takes it
    application.setPalette(WindowsPalette(scheme));
    // These follow the general palette, because setting a palette without a class name overrides
    // those set for classes before it.
    for (const char* menus : {"QMenu", "QMenuBar"})
        application.setPalette(MenuPalette(scheme), menus);
    application.setFont(DialogFont());
}

} // namespace win::qt
