// qlrun DOSPATH [ARGS...]: runs a program of the machine in the foreground, in this
// process's place, with argv[0] its host path inside the machine, so that the program
// reports its DOS name.

#include "platform/win/WinExec.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const char* const usage = "usage: qlrun DOSPATH [ARGS...]\n";
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        std::cout << usage;
        return 0;
    }
    if (first.empty() || first[0] == '-') { // no DOS path begins with '-'
        std::cerr << usage;
        return 2;
    }
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    const int error = win::ExecInPlace(argv[1], arguments);
    std::cerr << "qlrun: cannot run " << argv[1] << ": " << std::strerror(error) << "\n";
    return 127;
}
