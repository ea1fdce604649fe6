#pragma once
// What a new machine holds, as a fresh Windows 3.1 install would: folders, profile files
// and the built programs linked in under their DOS names.

namespace machine {

// Folders are made in lower case (drive_c/windows); DOS paths find them in any case.
inline constexpr const char* kFolders[] = {
    "C:\\windows",
    "C:\\pdoxwin5",
    "C:\\vandrel",
    "C:\\prints",
};

// The printer of a new machine, as WIN.INI [windows] device= names it ("name,driver,port"):
// the PDF printer, writing one PDF file per print job into C:\PRINTS.
inline constexpr const char* kDefaultPrinter = "PDF Printer,PDF,C:\\PRINTS\\";

struct ProfileFile {
    const char* dosPath;
    const char* text; // one "\n" per line; written with DOS line ends
};

// WIN.INI gets its [colors] section from the platform's table of the 3.1 scheme
// (platform/win/SystemColors.h), after these lines.
inline constexpr ProfileFile kWinIni = {"C:\\windows\\WIN.INI", R"([windows]
load=
run=
Beep=yes
Spooler=yes
NullPort=None
BorderWidth=3
CursorBlinkRate=530
DoubleClickSpeed=452
Programs=com exe bat pif
Documents=
DeviceNotSelectedTimeout=15
TransmissionRetryTimeout=45
KeyboardDelay=2
KeyboardSpeed=31
ScreenSaveActive=0
ScreenSaveTimeOut=120
)"};

inline constexpr ProfileFile kProfileFiles[] = {
    {"C:\\windows\\PDOXWIN.INI", R"([Properties]
Title=Paradox for Windows
)"},
};

// A file built beside mkmachine (a program, or one of the agent's delivered objects),
// linked into the machine when it is there.
struct ProgramLink {
    const char* builtName; // relative to mkmachine's own folder
    const char* dosPath;
};

inline constexpr ProgramLink kProgramLinks[] = {
    {"qldemo2", "C:\\vandrel\\QLDEMO2.EXE"},
    // One program, two editions: the name it runs under decides.
    {"pdoxwin", "C:\\pdoxwin5\\PDOXWIN.EXE"},
    {"pdoxwin", "C:\\pdoxwin5\\PDXRWIN.EXE"},
    {"../agent/VANDREL.SDL", "C:\\vandrel\\VANDREL.SDL"},
    {"../agent/VANDREL.LDL", "C:\\vandrel\\VANDREL.LDL"},
    {"../agent/VANDREL.FDL", "C:\\vandrel\\VANDREL.FDL"},
    {"../agent/TEST.SDL", "C:\\vandrel\\TEST.SDL"},
};

} // namespace machine
