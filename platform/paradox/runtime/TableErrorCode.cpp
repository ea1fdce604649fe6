/*
 * Maps the engine's error kinds onto the host's codes, several kinds sharing one code where the
 * host draws no finer line. TableCursors passes each engine error it catches through here.
 */
#include "platform/paradox/runtime/TableErrorCode.h"

#include "platform/paradox/api/ErrorCodes.h"

namespace paradox {

std::int16_t TableErrorCode(bde::ErrorKind kind) {
    namespace hostcode = pal::hostcode;
    switch (kind) {
    case bde::ErrorKind::TableMissing:
        return hostcode::TableMissing;
    case bde::ErrorKind::TableLocked:
    case bde::ErrorKind::ChangedElsewhere: // another session holds what was asked for
        return hostcode::TableLocked;
    case bde::ErrorKind::Corrupt:
        return hostcode::TableCorrupt;
    case bde::ErrorKind::IoError:
        return hostcode::TableIo;
    case bde::ErrorKind::DiskFull:
        return hostcode::DiskFull;
    case bde::ErrorKind::ValueNotStorable:
        return hostcode::ValueNotStorable;
    case bde::ErrorKind::FieldMissing:
        return hostcode::FieldMissing;
    case bde::ErrorKind::InvalidRequest:
        return hostcode::CursorState;
    // These have no code of their own here and get the general one. Naming them instead of using a
    // default lets a compiler that checks enum switches report a kind added later.
    case bde::ErrorKind::Unsupported:
    case bde::ErrorKind::TableFull:
    case bde::ErrorKind::AccessDenied:
    case bde::ErrorKind::BadDefinition:
        break;
    }
    return hostcode::TableError;
}

} // namespace paradox
