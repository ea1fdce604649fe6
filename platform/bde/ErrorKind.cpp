/*
 * Turns an error kind into its enumerator's spelling and a failed system call's errno into a kind,
 * through two independent switches without shared state.
 */
#include "platform/bde/ErrorKind.h"

#include <cerrno>

namespace bde {

std::string_view ErrorKindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::TableMissing:
        return "TableMissing";
    case ErrorKind::TableLocked:
        return "TableLocked";
    case ErrorKind::ChangedElsewhere:
        return "ChangedElsewhere";
    case ErrorKind::Corrupt:
        return "Corrupt";
    case ErrorKind::Unsupported:
        return "Unsupported";
    case ErrorKind::TableFull:
        return "TableFull";
    case ErrorKind::IoError:
        return "IoError";
    case ErrorKind::DiskFull:
        return "DiskFull";
    case ErrorKind::AccessDenied:
        return "AccessDenied";
    case ErrorKind::ValueNotStorable:
        return "ValueNotStorable";
    case ErrorKind::FieldMissing:
        return "FieldMissing";
    case ErrorKind::BadDefinition:
        return "BadDefinition";
    case ErrorKind::InvalidRequest:
        return "InvalidRequest";
    }
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a new kind; a value outside the enumeration ends up here.
    return "Unknown";
}

ErrorKind ErrorKindOfErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return ErrorKind::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorKind::AccessDenied;
    // ENOTDIR means that a parent in the path is no folder, so no table can be there either.
    case ENOENT:
    case ENOTDIR:
        return ErrorKind::TableMissing;
    default:
        return ErrorKind::IoError;
    }
}

} // namespace bde
