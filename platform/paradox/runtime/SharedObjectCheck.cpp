/*
 * Reads a file's ELF header, then its program header table, and returns the first reason found
 * against loading it. The order matters: the layout of Header fits just files of this program's
 * own class, so the class is compared before any offset or count from the header is used, and the
 * table must fit in the file before it is read.
 */
#include "platform/paradox/runtime/SharedObjectCheck.h"

#include "platform/win/FileReads.h"

#include <elf.h>
#include <link.h>

#include <cstring>
#include <vector>

// The ELF header of this very program as loaded, which the linker provides: the kind a
// loadable object must be of.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace paradox {
namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// Whether [offset, offset + length) lies within a file of `size` bytes, without overflow.
bool Within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    // The subtraction runs only once offset <= size holds, so it cannot wrap: with size 100,
    // offset 90 and length 20, the test 20 <= 10 fails.
    return offset <= size && length <= size - offset;
}

} // namespace

std::optional<std::string> SharedObjectProblem(const std::filesystem::path& file) {
    const win::FileReader in(file);
    Header header{};
    if (!in.IsOpen() || !in.ReadAt(0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return "it is no shared object";
    const std::uint64_t size = in.Size();
    const Header& own = __ehdr_start;
    if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] ||
        header.e_ident[EI_DATA] != own.e_ident[EI_DATA] || header.e_machine != own.e_machine)
        return "it was built for another kind of machine";
    if (header.e_type != ET_DYN)
        return "it is a program or an object file, not a shared object";
    if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0 ||
        !Within(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(ProgramHeader), size))
        return "its program headers are damaged or cut off";
    std::vector<ProgramHeader> segments(header.e_phnum);
    if (!in.ReadAt(header.e_phoff, segments.data(), segments.size() * sizeof(ProgramHeader)))
        return "its program headers are damaged or cut off";
    // The size in the file counts, not the size in memory, which may be larger because the loader
    // fills the rest with zeros.
    for (const ProgramHeader& segment : segments)
        if ((segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC) &&
            !Within(segment.p_offset, segment.p_filesz, size))
            return "it is cut off: a part it loads lies beyond its end";
    return std::nullopt;
}

} // namespace paradox
