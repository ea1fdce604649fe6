#pragma once
// What a new machine holds, as a fresh Windows 3.1 install would: folders, profile files
// and the built programs linked in under their DOS names.

namespace machine {

// Folders are made in lower case (drive_c/windows); DOS paths find them in any case.
inline constexpr const char* kFolders[] = {
    "C:\\windows",
    "C:\\pdoxwin5",
    "C:\\vandrel",
};

struct ProfileFile {
    const char* dosPath;
    const char* text; // one "\n" per line; written with DOS line ends
};

inline constexpr ProfileFile kProfileFiles[] = {
    {"C:\\windows\\WIN.INI", R"([windows]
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

[colors]
Background=192 192 192
AppWorkspace=255 255 255
Window=255 255 255
WindowText=0 0 0
Menu=255 255 255
MenuText=0 0 0
ActiveTitle=0 0 128
InactiveTitle=255 255 255
TitleText=255 255 255
ActiveBorder=192 192 192
InactiveBorder=192 192 192
WindowFrame=0 0 0
Scrollbar=192 192 192
ButtonFace=192 192 192
ButtonShadow=128 128 128
ButtonText=0 0 0
GrayText=128 128 128
Hilight=0 0 128
HilightText=255 255 255
InactiveTitleText=0 0 0
ButtonHilight=255 255 255
)"},
    {"C:\\windows\\PDOXWIN.INI", R"([Properties]
Title=Paradox for Windows
)"},
};

// A program built beside mkmachine, linked into the machine when it is there.
struct ProgramLink {
    const char* builtName; // in mkmachine's own folder
    const char* dosPath;
};

inline constexpr ProgramLink kProgramLinks[] = {
    {"qldemo2", "C:\\vandrel\\QLDEMO2.EXE"},
};

} // namespace machine
