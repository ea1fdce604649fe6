#pragma once
// The vectors execve(2) takes, made before fork(2) so that the child only executes.

#include <unistd.h> // environ

#include <string>
#include <vector>

namespace quillon::test {

// This process's environment with `extra` ("NAME=value" each) after it.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

// Pointers to the strings, then a null pointer; valid while the strings are unchanged.
inline std::vector<char*> ExecPointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace quillon::test
