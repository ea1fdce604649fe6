#pragma once
// What went wrong with a table, as a value: every failure of the engine carries one, so a
// host with error codes of its own maps the kind to its code instead of reading the text.

#include <cstdint>
#include <string_view>

namespace bde {

enum class ErrorKind : std::uint8_t {
    TableMissing,     // no such table, or no such folder for it
    TableLocked,      // open, locked or being changed by another session
    ChangedElsewhere, // the current row, or the table's fields, changed in another session
    Corrupt,          // the file is no sound table
    Unsupported,      // a sound table of a kind the engine does not keep (keyed, encrypted)
    TableFull,        // the file format holds no more rows
    IoError,          // the system could not read or write
    DiskFull,         // no room left on the disk
    AccessDenied,     // the file or its folder may not be read or written
    ValueNotStorable, // a value the field cannot hold
    FieldMissing,     // the table has no field of that name
    BadDefinition,    // field definitions that no table can have
    InvalidRequest,   // asked of a table in the wrong state (closed, not editing, no row)
};

// The kind's name as written here ("DiskFull").
std::string_view ErrorKindName(ErrorKind kind);

// The kind of a failed system call's errno: DiskFull for ENOSPC and EDQUOT, AccessDenied
// for EACCES, EPERM and EROFS, TableMissing for ENOENT and ENOTDIR, IoError otherwise.
ErrorKind ErrorKindOfErrno(int error);

} // namespace bde
