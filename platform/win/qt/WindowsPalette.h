#pragma once
// The Windows 3.1 colour scheme as a Qt palette, so that Qt's own widgets (message boxes,
// menus, MDI areas) wear the machine's colours.

#include "platform/win/SystemColors.h"

#include <QColor>
#include <QPalette>

namespace win::qt {

QColor ToQColor(Rgb rgb);

// Dialog faces and buttons in ButtonFace, edit fields in Window, text in WindowText and
// ButtonText, bevels in ButtonHilight and ButtonShadow with WindowFrame outside, selections
// in Hilight and HilightText, disabled text in GrayText.
QPalette WindowsPalette(const ColorScheme& scheme);

// Menus and the menu bar: their face in Menu, their text in MenuText, the chosen item in
// Hilight and HilightText, the frame of a drop-down in WindowFrame.
QPalette MenuPalette(const ColorScheme& scheme);

} // namespace win::qt
