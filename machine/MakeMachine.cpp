// mkmachine [DIR]: makes a machine folder (default: the one QUILLON_MACHINE or the XDG
// data folder names). Whatever exists already is left as it is, so running it again is
// harmless and never overwrites a file; only a program link that points into another
// build is pointed into this one.

#include "machine/MachineContents.h"
#include "machine/MachineFiles.h"
#include "machine/SampleReport.h"
#include "platform/win/Machine.h"
#include "platform/win/Profile.h"
#include "platform/win/SystemColors.h"
#include "platform/win/qt/MachineFonts.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// The [windows] lines and the printer, then the fresh install's colour scheme.
std::string WinIniText() {
    std::string text = std::string(machine::kWinIni.text) + "device=" + machine::kDefaultPrinter +
                       "\n\n[colors]\n";
    for (const win::SystemColorEntry& entry : win::kSystemColors)
        text += std::string(entry.key) + '=' + std::to_string(entry.standard.red) + ' ' +
                std::to_string(entry.standard.green) + ' ' + std::to_string(entry.standard.blue) +
                '\n';
    return text;
}

// A program link points at this build's program. A link that another build left (another
// checkout, a build folder since moved) is pointed here, in one rename so the program is
// always there; a file of the user's own is never replaced.
void LinkProgram(const fs::path& built, const fs::path& host) {
    std::error_code error;
    if (!fs::is_regular_file(built, error))
        return;
    if (fs::is_symlink(host, error)) {
        if (fs::read_symlink(host, error) == built)
            return;
        const fs::path temporary = host.parent_path() / ("." + host.filename().string() + ".link");
        fs::remove(temporary, error);
        fs::create_symlink(built, temporary);
        fs::rename(temporary, host);
        return;
    }
    if (Exists(host))
        return;
    fs::create_symlink(built, host, error);
    if (error && error != std::errc::file_exists)
        throw fs::filesystem_error("cannot link", built, host, error);
}

void MakeMachine(const fs::path& programFolder) {
    fs::create_directories(win::MachineRoot() / "drive_c");
    for (const char* folder : machine::kFolders) {
        if (const fs::path host = machine::HostPathOf(folder); !Exists(host))
            fs::create_directory(host);
    }
    if (const fs::path host = machine::HostPathOf(machine::kWinIni.dosPath); !Exists(host))
        machine::CreateFileOnce(host, machine::WithDosLineEnds(WinIniText()));
    for (const auto& file : machine::kProfileFiles) {
        if (const fs::path host = machine::HostPathOf(file.dosPath); !Exists(host))
            machine::CreateFileOnce(host, machine::WithDosLineEnds(file.text));
    }
    // A machine made before it had a printer gets the one a new machine has.
    char device[256];
    if (win::GetProfileString("windows", "device", "", device, sizeof device) == 0 &&
        !win::WriteProfileString("windows", "device", machine::kDefaultPrinter))
        throw std::runtime_error("cannot write the printer into WIN.INI");
    if (const fs::path fonts = win::MachineRoot() / win::qt::kMachineFontsName; !Exists(fonts))
        machine::CreateFileOnce(fonts, win::qt::MachineFontsText());
    machine::InstallSampleReport();
    for (const auto& link : machine::kProgramLinks)
        LinkProgram((programFolder / link.builtName).lexically_normal(),
                    machine::HostPathOf(link.dosPath));
}

constexpr const char* kUsage =
    "Usage: mkmachine [DIR]\n"
    "Makes a Windows 3.1 machine folder in DIR (default $QUILLON_MACHINE, else\n"
    "~/.local/share/quillon/machine): drive C: with the Windows directory, Paradox, the\n"
    "agent, the demo and the sample report. What exists already is left as it is, so\n"
    "making it again is harmless. A DIR that begins with '-' is given as ./-DIR.\n";

} // namespace

int main(int argc, char** argv) {
    const std::string_view argument = argc == 2 ? argv[1] : "";
    if (argument == "-h" || argument == "--help") {
        std::cout << kUsage;
        return 0;
    }
    // An option it does not know is refused rather than taken for a folder's name.
    if (argc > 2 || (argc == 2 && (argument.empty() || argument.front() == '-'))) {
        std::cerr << "mkmachine: "
                  << (argc > 2 ? "one DIR at most"
                               : "unknown option '" + std::string(argument) + "'")
                  << "\n"
                  << kUsage;
        return 2;
    }
    try {
        // The machine being made is this program's machine: DOS paths resolve inside it.
        if (argc == 2)
            setenv("QUILLON_MACHINE", fs::absolute(argv[1]).c_str(), 1);
        MakeMachine(fs::canonical("/proc/self/exe").parent_path());
        std::cout << "Machine folder ready: " << win::MachineRoot().string() << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "mkmachine: " << error.what() << "\n";
        return 1;
    }
}
