/*
 * Maps the errno of a failed program start to a WinExec result through one switch, in which
 * several errnos share a result; one without a case is printed and becomes kExecFailed.
 */
#include "platform/win/ErrnoToWinExec.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace win {

UINT ErrnoToWinExec(int error) {
    switch (error) {
    case ENOENT:
        return kExecFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return kExecPathNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY:
        return kExecAccessDenied;
    case ENOMEM:
    case EAGAIN:
    case EMFILE:
    case ENFILE:
    case E2BIG:
        return kExecOutOfMemory;
    case ENOEXEC:
    case ELIBBAD:
        return kExecInvalidExecutable;
    default:
        std::fprintf(stderr, "WinExec: unexpected error %d (%s)\n", error,
                     std::generic_category().message(error).c_str());
        return kExecFailed;
    }
}

} // namespace win
