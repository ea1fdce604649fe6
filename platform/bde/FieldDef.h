#pragma once
// A field of a table: name, type, size, required.

#include <cstdint>
#include <string>
#include <string_view>

namespace bde {

// The field types and their text forms (what FieldAsString gives and SetFieldAsString takes;
// "" is blank for every type):
//   Alpha   1-255 bytes in the table's code page, read and written as UTF-8; longer text
//           is cut
//   Short   -32767..32767, decimal ("-5")
//   Long    -2147483647..2147483647, decimal
//   Number  a finite double; written in its shortest exact form ("1.5", "-0.25", "1e+300")
//   Logical "True" / "False" (also taken: "1" / "0", any case)
//   Date    "YYYY-MM-DD", 0001-01-01 to 9999-12-31 (also taken: "M/D/YYYY")
// Read only (tables of other programs):
//   Currency       as Number
//   Bcd            the exact decimal with `size` decimals ("12.3400", "-0.50", "7")
//   Time           "HH:MM:SS", ".mmm" appended when the milliseconds are not zero
//   Timestamp      "YYYY-MM-DD HH:MM:SS", ".mmm" likewise
//   AutoIncrement  as Long
//   Memo, FormattedMemo  the text (from the .MB file or the record's leader), as UTF-8
//   Binary, Graphic, Ole, Bytes  "<N bytes>"; the bytes come from Table::FieldAsBytes
enum class FieldType : std::uint8_t {
    Alpha,
    Short,
    Long,
    Number,
    Logical,
    Date, // readable and writable
    Currency,
    Bcd,
    Time,
    Timestamp,
    AutoIncrement, // read only
    Memo,
    FormattedMemo,
    Binary,
    Graphic,
    Ole,
    Bytes, // read only
};

struct FieldDef {
    std::string name; // 1-25 characters, unique ignoring case
    FieldType type = FieldType::Alpha;
    // Alpha and Bytes: 1-255; Bcd: its decimals (0-32); the BLOb types (Memo to Ole): the
    // bytes in the record, leader + 10; ignored for the others, whose size is fixed.
    int size = 0;
    // The .DB file has no place for this flag (Paradox keeps validity checks in a file of
    // their own), so Create refuses a required field rather than forget it.
    bool required = false;
};

// The bytes a field of this definition takes in a record.
int StorageSize(const FieldDef& field);

// Whether this engine writes fields of the type (the first six).
bool IsWritable(FieldType type);
// Whether the value lives in a memo file (.MB), with a leader in the record.
bool IsBlob(FieldType type);
// "Currency", "Alpha", ...
std::string_view TypeName(FieldType type);

} // namespace bde
