/*
 * Supplies the text conversion, path lookup and file creation for a new machine, turning failures
 * into exceptions.
 */
#include "machine/MachineFiles.h"

#include "platform/win/FileWrites.h"
#include "platform/win/Machine.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace machine {

std::string WithDosLineEnds(std::string_view text) {
    std::string dos;
    for (const char c : text) {
        // Expects bare "\n" input: "a\nb" becomes "a\r\nb", but an existing "\r\n" would gain a
        // second "\r".
        if (c == '\n')
            dos += '\r';
        dos += c;
    }
    return dos;
}

void CreateFileOnce(const fs::path& file, const std::string& text) {
    // The exception takes its reason from errno, so nothing may run between.
    if (!win::CreateFileOnce(file, text))
        throw fs::filesystem_error("cannot create", file,
                                   std::error_code(errno, std::generic_category()));
}

fs::path HostPathOf(const char* dosPath) {
    const auto host = win::ToHostPath(dosPath);
    if (!host)
        throw std::runtime_error(std::string("no host path for ") + dosPath);
    return *host;
}

} // namespace machine
