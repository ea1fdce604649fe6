#pragma once
// The fonts of a Windows 3.1 machine on the host. A font is asked for by its Windows name;
// a host without a font of that name gets a family of the same kind, first one drawn to
// the Windows fonts' widths (so that captions fit the room their forms give them), then
// fontconfig's generic family. Any other name is asked for as it is.

#include <QFont>

#include <string_view>

namespace win::qt {

// `name` at a character height of `pixels` (0: the default size).
QFont WindowsFont(std::string_view name, int pixels);

// What dialogs and their controls are written in: MS Sans Serif, 8 points (11 pixels).
QFont DialogFont();

} // namespace win::qt
