/*
 * Tells the edition from the program's file name and gives the texts that differ between editions.
 */
#include "platform/paradox/desktop/Edition.h"

#include "platform/win/AsciiCase.h"

namespace paradox {

// The whole name must match, so a path in front of it gives Full.
Edition EditionOf(std::string_view programFileName) {
    return win::EqualsIgnoringCase(programFileName, "PDXRWIN.EXE") ? Edition::Runtime
                                                                   : Edition::Full;
}

std::string_view SplashSection(Edition edition) {
    return edition == Edition::Runtime ? "PFWRuntime" : "PDOXWIN";
}

std::string_view EditionName(Edition edition) {
    return edition == Edition::Runtime ? "Paradox for Windows Runtime" : "Paradox for Windows";
}

} // namespace paradox
