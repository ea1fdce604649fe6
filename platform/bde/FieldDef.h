#pragma once
// A field of a table: name, type, size, required.

#include <cstdint>
#include <string>

namespace bde {

// The field types and their text forms (what FieldAsString gives and SetFieldAsString takes;
// "" is blank for every type):
//   Alpha   1-255 bytes, stored byte for byte (code page 437); longer text is cut
//   Short   -32767..32767, decimal ("-5")
//   Long    -2147483647..2147483647, decimal
//   Number  a finite double; written in its shortest exact form ("1.5", "-0.25", "1e+300")
//   Logical "True" / "False" (also taken: "1" / "0", any case)
//   Date    "YYYY-MM-DD", 0001-01-01 to 9999-12-31 (also taken: "M/D/YYYY")
// Read only, as another program wrote them (their text forms: the table engine's contract):
//   Currency, Bcd, Time, Timestamp, AutoIncrement, Memo, FormattedMemo, Binary, Graphic,
//   Ole, Bytes
enum class FieldType : std::uint8_t {
    Alpha,
    Short,
    Long,
    Number,
    Logical,
    Date,
    Currency,
    Bcd,
    Time,
    Timestamp,
    AutoIncrement,
    Memo,
    FormattedMemo,
    Binary,
    Graphic,
    Ole,
    Bytes,
};

struct FieldDef {
    std::string name; // 1-25 characters, unique ignoring case
    FieldType type = FieldType::Alpha;
    int size = 0; // Alpha: 1-255; ignored for the others, whose size is fixed
    // The .DB file has no place for this flag (Paradox keeps validity checks in a file of
    // their own), so Create refuses a required field rather than forget it.
    bool required = false;
};

// The bytes a field of this definition takes in a record.
int StorageSize(const FieldDef& field);

} // namespace bde
