// mkmachine [DIR]: makes a machine folder (default: the one QUILLON_MACHINE or the XDG
// data folder names). Whatever exists already is left as it is, so running it again is
// harmless and never overwrites a file; only a program link that points into another
// build is pointed into this one.

#include "machine/MachineContents.h"
#include "platform/win/Machine.h"
#include "platform/win/SystemColors.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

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

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Written beside the file and hard-linked into place, which fails rather than overwrite
// a file that appeared meanwhile; a reader never sees it half written. The temporary file
// is this process's own and made afresh, so what is linked into place is a file, never a
// link that lay at its name.
void CreateFileOnce(const fs::path& file, const std::string& text) {
    const fs::path temporary = file.parent_path() / ("." + file.filename().string() + "." +
                                                     std::to_string(::getpid()) + ".new");
    ::unlink(temporary.c_str()); // left by a run that died
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw fs::filesystem_error("cannot create", temporary,
                                   std::error_code(errno, std::generic_category()));
    const bool written = WriteAll(fd, text);
    const bool closed = ::close(fd) == 0;
    std::error_code error;
    if (written && closed)
        fs::create_hard_link(temporary, file, error);
    fs::remove(temporary);
    if (!written || !closed)
        throw std::runtime_error("cannot write " + temporary.string());
    if (error && error != std::errc::file_exists)
        throw fs::filesystem_error("cannot create", file, error);
}

// The [windows] lines, then the fresh install's colour scheme.
std::string WinIniText() {
    std::string text = std::string(machine::kWinIni.text) + "\n[colors]\n";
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
        if (const fs::path host = HostPathOf(folder); !Exists(host))
            fs::create_directory(host);
    }
    if (const fs::path host = HostPathOf(machine::kWinIni.dosPath); !Exists(host))
        CreateFileOnce(host, WithDosLineEnds(WinIniText()));
    for (const auto& file : machine::kProfileFiles) {
        if (const fs::path host = HostPathOf(file.dosPath); !Exists(host))
            CreateFileOnce(host, WithDosLineEnds(file.text));
    }
    for (const auto& link : machine::kProgramLinks)
        LinkProgram(programFolder / link.builtName, HostPathOf(link.dosPath));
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
