#pragma once
// The font configuration of the machine's programs. Reading the host's (its many rule
// files above all) costs a program several milliseconds at every start, before its first
// window can show a caption. A machine keeps its own instead, written once when the
// machine is made: the host's font and cache folders as they were then, and the host's
// usual rendering (antialiased, slightly hinted), without the rules. Every installed font
// stays available; the 3.1 names are mapped to installed families by WindowsFonts, not
// by fontconfig's rules. A machine without the file uses the host's configuration.

#include <filesystem>
#include <string>

namespace win::qt {

// The file in the machine folder.
inline constexpr char kMachineFontsName[] = "fonts.conf";

// The machine's configuration, from the host's as it is now.
std::string MachineFontsText();

// Makes `file`'s configuration the process's own; false, leaving the host's in use, when
// it cannot be read (fontconfig says why on stderr). Call before the QApplication exists.
bool UseFontConfiguration(const std::filesystem::path& file);

// UseFontConfiguration of the machine's file when the machine has one; true when it is used.
bool UseMachineFonts();

} // namespace win::qt
