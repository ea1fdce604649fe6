#pragma once
// The two editions of the one program: started as PDXRWIN.EXE it is the run-time edition,
// which runs delivered objects but has no development commands; under any other name
// (PDOXWIN.EXE) the full edition.

#include <string_view>

namespace paradox {

enum class Edition { Full, Runtime };

Edition EditionOf(std::string_view programFileName);

// The WIN.INI section naming the edition's splash bitmap.
std::string_view SplashSection(Edition edition);
// The edition's name, as its About box says it.
std::string_view EditionName(Edition edition);

} // namespace paradox
