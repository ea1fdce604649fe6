#pragma once
// The font configuration of the machine's programs. Reading the host's (its many rule
// files) and every font it lists costs a program several milliseconds at every start,
// before its first window can show a caption. A machine keeps its own instead, written
// once when the machine is made: the folders of the families the 3.1 fonts are shown in
// on this host (each 3.1 name the host has, the stand-ins WindowsFonts chooses among, and
// what the host's rules make of the generic families, which also serves the characters
// the others lack), the host's caches, and its usual rendering (antialiased, slightly
// hinted), without the rules. A machine without the file uses the host's configuration.

#include <string>

namespace win::qt {

// The file in the machine folder.
inline constexpr char kMachineFontsName[] = "fonts.conf";

// The machine's configuration, from the host's as it is now; when the host finds none of
// the families, with every font folder the host has.
std::string MachineFontsText();

// Makes the machine's file, when the machine has one, the process's font configuration;
// false, leaving the host's in use, without the file or when it cannot be read (fontconfig
// says why on stderr). Call before the QApplication exists.
bool UseMachineFonts();

} // namespace win::qt
