#pragma once
// The fonts of a Windows 3.1 machine on the host. A 3.1 font is asked for by one installed
// family, chosen once per process: its Windows name when the host has it, else a family of
// the same kind drawn to the Windows fonts' widths (so that captions fit the room their
// forms give them); with neither installed, by both and fontconfig's generic family. Any
// other name is asked for as it is.

#include <QFont>

#include <string>
#include <string_view>
#include <vector>

namespace win::qt {

// `name` at a character height of `pixels` (0: the default size).
QFont WindowsFont(std::string_view name, int pixels);

// What dialogs and their controls are written in: MS Sans Serif, 8 points (11 pixels).
QFont DialogFont();

// For each 3.1 font, the families it may be asked for by, in the order they are tried: its
// own name, its stand-in, the generic family of its kind.
std::vector<std::vector<std::string>> WindowsFontCandidates();

} // namespace win::qt
