#pragma once
// Paradox's command line, read as Win16 passed it: words split at runs of blanks, after
// the program's own name.
//   -q        no splash            -p DIR   the private directory
//   -m        desktop minimized    -w DIR   the working directory
//   a word that is no switch names a delivered script to play once the desktop is up
//   (the last such word counts). A switch Paradox does not know is ignored, and so is
//   -p or -w without a directory after it. Switches take either case.

#include <string>
#include <string_view>
#include <vector>

namespace paradox {

struct StartOptions {
    bool quiet = false;
    bool minimized = false;
    std::string privateDirectory;
    std::string workingDirectory;
    std::string script;
    friend bool operator==(const StartOptions&, const StartOptions&) = default;
};

// The words after the program's name.
StartOptions ParseCommandLine(const std::vector<std::string>& arguments);

// The words of a whole command line (program first) at runs of blanks.
std::vector<std::string> CommandLineWords(std::string_view commandLine);

// The program's arguments: those of the raw command line WinExec handed over, when it
// matches the argument vector the program got; else (started another way, or an
// inherited line of another program) the argument vector's.
std::vector<std::string> ProgramArguments(const char* rawCommandLine, int argc, char** argv);

} // namespace paradox
