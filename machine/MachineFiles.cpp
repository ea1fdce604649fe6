#include "machine/MachineFiles.h"

#include "platform/win/FileWrites.h"
#include "platform/win/Machine.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace machine {

std::string WithDosLineEnds(std::string_view text) {
    std::string dos;
    for (const char c : text) {
        if (c == '\n')
            dos += '\r';
        dos += c;
    }
    return dos;
}

void CreateFileOnce(const fs::path& file, const std::string& text) {
    const fs::path temporary = win::PrivateTemporaryBeside(file);
    ::unlink(temporary.c_str()); // left by a run that died
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw fs::filesystem_error("cannot create", temporary,
                                   std::error_code(errno, std::generic_category()));
    const bool written = win::WriteAll(fd, text);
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

fs::path HostPathOf(const char* dosPath) {
    const auto host = win::ToHostPath(dosPath);
    if (!host)
        throw std::runtime_error(std::string("no host path for ") + dosPath);
    return *host;
}

} // namespace machine
