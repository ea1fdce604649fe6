#include "platform/paradox/runtime/TableErrorCode.h"

#include "platform/paradox/api/ErrorCodes.h"

namespace paradox {

// The engine's errors say what went wrong in words only, so every one is a table error
// here; the cursors tell the kinds they can see for themselves (a missing table or field,
// a value the field cannot store, a cursor not editing) by their own codes.
std::int16_t TableErrorCode(const bde::DatabaseError&) {
    return pal::hostcode::TableError;
}

} // namespace paradox
