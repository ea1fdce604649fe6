#pragma once
// The table engine: Paradox-format .DB tables shared between processes. Keyed tables and
// tables with fields of the read-only types (see FieldType) are read, rows in the order of
// their block chain (key order); unkeyed tables of the six writable types are also
// changed, rows in insertion order. Rows stay on disk: a cursor reads them a block at a
// time, so memory stays small whatever the table's length. A Table is a cursor on one
// table file. Every operation that moves, reads many rows or changes takes the lock it
// needs and follows what another process changed since, so it sees every change posted
// before it began (Next looks at the change count first, and steps on without the lock
// when nothing changed). Every change is all or nothing, for readers and across a crash:
// it is logged and synced before it is written into the file (see SharedTable).
//
// Beside the table lives "<name>.LCK" ("__VANDRL.DB" -> "__VANDRL.LCK"): its locks, change
// count and redo log. Open holds a shared open lock until Close, so Create fails while
// anyone has the table open.
//
// Text is the common currency: every field reads and writes as text (see FieldType for the
// forms); an empty text is a blank field. Every failure is a DatabaseError naming the table
// and saying what went wrong as an ErrorKind.
// A Table is used by one thread at a time.

#include "platform/bde/DatabaseError.h"
#include "platform/bde/FieldDef.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bde {

enum class CursorState : std::uint8_t {
    Closed,
    Browse, // positioned on a row, or at eof
    Edit,   // the current row is being changed (Edit)
    Insert, // a new row is pending (Append or Insert)
};

class Table {
public:
    // file: the host path of the .DB file. displayName names the table in error messages
    // (callers inside the machine pass its DOS path); empty means the host path.
    explicit Table(std::filesystem::path file, std::string displayName = {});
    ~Table(); // closes; a pending row is dropped
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::filesystem::path& File() const { return file_; }
    const std::string& DisplayName() const { return displayName_; }

    // Creates the table from field definitions, replacing an existing table of that name
    // (atomically: others see the old table or the new empty one). Fails while anyone,
    // this process included, holds the table open, and on this object when it is open.
    void Create(const std::vector<FieldDef>& fields);

    void Open();  // shared; positions on the first row
    void Close(); // a pending row is dropped, as by Cancel
    bool IsOpen() const { return state_ != CursorState::Closed; }
    CursorState State() const { return state_; }

    const std::vector<FieldDef>& Fields() const; // open only
    std::size_t RecordCount();

    // Navigation. A pending change is posted first when it was modified, else cancelled.
    // Whatever other sessions append, insert, edit or delete meanwhile, a scan from First
    // to Eof meets each row at most once and skips none that stayed unchanged.
    void First();
    void Next();
    // Past the last row (at once for an empty table), as the cursor's last step found it.
    bool Eof();
    // Moves to the row of this number (from 0, in the table's order as it is now; past the
    // last row: to eof) at the cost of finding its block, whatever the table's length.
    void MoveToRow(std::size_t row);
    // The current row's number as the cursor's last step found it (the row count at eof).
    std::size_t RowNumber() const;
    // Moves to the first row whose field equals value exactly (as text, see FieldType);
    // false, and the cursor stays where it was, when there is none.
    bool Locate(std::string_view field, std::string_view value);

    // Every row, each as the text of its fields in the order of Fields(), read under one
    // read lock: the table as it was at one instant. The cursor stays where it is.
    std::vector<std::vector<std::string>> ReadAllRows();

    // Fields of the current row (or of the pending row while editing or inserting). The
    // cursor holds its row as it found it; a row deleted by another process meanwhile still
    // reads so until the cursor moves, but Edit and Delete of it fail.
    std::string FieldAsString(std::string_view field);
    bool FieldIsBlank(std::string_view field);
    std::optional<std::int32_t> FieldAsInteger(std::string_view field); // S, I, +, D (day number)
    std::optional<double> FieldAsNumber(std::string_view field);        // S, I, +, N, $
    std::optional<bool> FieldAsLogical(std::string_view field);         // L
    // The stored value's bytes: BLOb content for the BLOb types, the field's bytes for the
    // others; nothing for a blank.
    std::optional<std::string> FieldAsBytes(std::string_view field);
    // Setting needs Edit or Insert state. Alpha text longer than the field is cut to it;
    // text that is no valid value of the field's type is an error.
    void SetFieldAsString(std::string_view field, std::string_view value);
    void SetFieldBlank(std::string_view field);

    // Changes. Append and Insert start a blank pending row (Insert: before the current
    // row, at the end when at eof); Edit starts changing the current row (on an empty table:
    // Insert). Post writes the pending row and makes it current; Cancel drops it. Delete removes
    // the current row; the row after it becomes current.
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Appends rows, each the text of its first fields in the order of Fields() (the rest
    // blank), in changes of as many rows as the redo log takes (see
    // SharedTable::MaxRecordsPerChange), each all or nothing; the cursor stays where it is.
    // For building big tables: a change costs about what one Post does.
    void AppendRows(const std::vector<std::vector<std::string>>& rows);

private:
    void SettlePendingRow();
    class Impl;
    // Append and Insert: the pending blank row goes at the end or before the current row.
    void StartBlankRow(bool atEnd);
    std::filesystem::path file_;
    std::string displayName_;
    CursorState state_ = CursorState::Closed;
    std::unique_ptr<Impl> impl_;
};

} // namespace bde
