#pragma once
// The POSIX file calls the engine's files share: each rides out EINTR, and a failure is
// said as a Problem of the errno's kind with the system's words for it. They are the
// engine's file layer, where tests inject faults (FileFaults.h).

#include "platform/bde/Problem.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace bde {

// what, then the system's message for error.
std::string SystemError(const std::string& what, int error = errno);
// A Problem of the kind ErrorKindOfErrno gives, said as SystemError.
Problem SystemProblem(const std::string& what, int error = errno);

// open(2) with O_CLOEXEC; -1 with errno set when it fails.
int OpenRetrying(const char* path, int flags, mode_t mode = 0);

// Up to count bytes from offset at, fewer when the file ends; Problem(whatFor) when a read
// fails.
std::string ReadAt(int fd, std::uint64_t at, std::size_t count, const char* whatFor);

// All of bytes at offset at; Problem(whatFor) when a write fails.
void WriteAt(int fd, std::uint64_t at, std::string_view bytes, const char* whatFor);

// fdatasync(2), fsync(2) and ftruncate(2); Problem(whatFor) when they fail.
void SyncData(int fd, const char* whatFor);
void SyncAll(int fd, const char* whatFor);
void Truncate(int fd, std::uint64_t size, const char* whatFor);

} // namespace bde
