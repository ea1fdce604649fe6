// mkmachine [DIR]: makes a machine folder (default: the one QUILLON_MACHINE or the XDG
// data folder names). Whatever exists already is left as it is, so running it again is
// harmless and never overwrites a file.

#include "machine/MachineContents.h"
#include "platform/win/Machine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

std::string WithDosLineEnds(std::string_view text) {
    std::string dos;
    for (const char c : text) {
        if (c == '\n')
            dos += '\r';
        dos += c;
    }
    return dos;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

fs::path HostPathOf(const char* dosPath) {
    const auto host = win::ToHostPath(dosPath);
    if (!host)
        throw std::runtime_error(std::string("no host path for ") + dosPath);
    return *host;
}

// Written beside the file and hard-linked into place, which fails rather than overwrite
// a file that appeared meanwhile; a reader never sees it half written.
void CreateFileOnce(const fs::path& file, const std::string& text) {
    const fs::path temporary = file.parent_path() / ("." + file.filename().string() + ".new");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::error_code error;
    fs::create_hard_link(temporary, file, error);
    fs::remove(temporary);
    if (error && error != std::errc::file_exists)
        throw fs::filesystem_error("cannot create", file, error);
}

void MakeMachine(const fs::path& programFolder) {
    fs::create_directories(win::MachineRoot() / "drive_c");
    for (const char* folder : machine::kFolders) {
        if (const fs::path host = HostPathOf(folder); !Exists(host))
            fs::create_directory(host);
    }
    for (const auto& file : machine::kProfileFiles) {
        if (const fs::path host = HostPathOf(file.dosPath); !Exists(host))
            CreateFileOnce(host, WithDosLineEnds(file.text));
    }
    for (const auto& link : machine::kProgramLinks) {
        const fs::path built = programFolder / link.builtName;
        const fs::path host = HostPathOf(link.dosPath);
        std::error_code error;
        if (fs::is_regular_file(built, error) && !Exists(host)) {
            fs::create_symlink(built, host, error);
            if (error && error != std::errc::file_exists)
                throw fs::filesystem_error("cannot link", built, host, error);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && *argv[1] == '\0')) {
        std::cerr << "usage: mkmachine [DIR]\n";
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
