#pragma once
// What the echo program reports about how it was started, one "name value" line each, and
// the reader the tests use. The file appears whole (written aside, then renamed).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace wintest {

// The environment variable naming the report file.
inline constexpr char kEchoFileVariable[] = "QUILLON_ECHO_FILE";
// When set, names a file the program waits for (at most 20 s) after reporting, so a test
// sees it still running; the program removes it as it leaves.
inline constexpr char kEchoHoldVariable[] = "QUILLON_ECHO_HOLD";

struct EchoReport {
    std::vector<std::string> argv;
    std::string hostDirectory;
    std::string dosDirectory;
    std::string programFileName;
    std::string show;
    bool stdinIsDevNull = false;
    int inheritedDescriptors = 0; // open beyond stdin, stdout and stderr
    int ignoredSignals = 0;       // of the standard signals, those ignored
    int blockedSignals = 0;       // and those blocked
    long pid = 0;
    long parent = 0;
    long session = 0;
};

inline void WriteEchoReport(const std::filesystem::path& file, const EchoReport& report) {
    std::ostringstream text;
    for (const auto& argument : report.argv)
        text << "argv " << argument << "\n";
    text << "cwd " << report.hostDirectory << "\n"
         << "doscwd " << report.dosDirectory << "\n"
         << "program " << report.programFileName << "\n"
         << "show " << report.show << "\n"
         << "stdinnull " << report.stdinIsDevNull << "\n"
         << "inherited " << report.inheritedDescriptors << "\n"
         << "ignored " << report.ignoredSignals << "\n"
         << "blocked " << report.blockedSignals << "\n"
         << "pid " << report.pid << "\n"
         << "ppid " << report.parent << "\n"
         << "sid " << report.session << "\n";
    const auto temporary = file.string() + ".part";
    std::ofstream(temporary) << text.str();
    std::filesystem::rename(temporary, file);
}

inline EchoReport ParseEchoReport(std::istream& in) {
    EchoReport report;
    std::string line;
    while (std::getline(in, line)) {
        const auto blank = line.find(' ');
        const std::string name = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (name == "argv")
            report.argv.push_back(value);
        else if (name == "cwd")
            report.hostDirectory = value;
        else if (name == "doscwd")
            report.dosDirectory = value;
        else if (name == "program")
            report.programFileName = value;
        else if (name == "show")
            report.show = value;
        else if (name == "stdinnull")
            report.stdinIsDevNull = value == "1";
        else if (name == "inherited")
            report.inheritedDescriptors = std::stoi(value);
        else if (name == "ignored")
            report.ignoredSignals = std::stoi(value);
        else if (name == "blocked")
            report.blockedSignals = std::stoi(value);
        else if (name == "pid")
            report.pid = std::stol(value);
        else if (name == "ppid")
            report.parent = std::stol(value);
        else if (name == "sid")
            report.session = std::stol(value);
    }
    return report;
}

// Waits for the report of a detached program; nothing after a generous deadline.
inline std::optional<EchoReport> AwaitEchoReport(const std::filesystem::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::ifstream in(file); in)
            return ParseEchoReport(in);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

} // namespace wintest
