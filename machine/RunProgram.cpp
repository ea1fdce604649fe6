// qlrun DOSPATH [ARGS...]: runs a program of the machine in the foreground, in this
// process's place, with argv[0] its host path inside the machine, so that the program
// reports its DOS name.

#include "platform/win/WinExec.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: qlrun DOSPATH [ARGS...]\n";
        return 2;
    }
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    const int error = win::ExecInPlace(argv[1], arguments);
    std::cerr << "qlrun: cannot run " << argv[1] << ": " << std::strerror(error) << "\n";
    return 127;
}
