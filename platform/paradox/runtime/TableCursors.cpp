/*
 * Keeps open tables in a map from handle id to Cursor; a script's TCursor value carries just the
 * id. Each operation first turns the value back into its Cursor through Get, then works on the
 * engine's table and translates a bde::DatabaseError into a host code. Methods with a bool result
 * mostly refuse and return false, while Locate, Field and SetField raise a host failure. Two
 * states work together: the cursor's editing flag permits changes, and the table's State() tells
 * whether a row change is under way.
 */
#include "platform/paradox/runtime/TableCursors.h"

#include "platform/bde/Table.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/runtime/Conversions.h"
#include "platform/paradox/runtime/FieldValues.h"
#include "platform/paradox/runtime/HandleCheck.h"
#include "platform/paradox/runtime/HostFailure.h"
#include "platform/paradox/runtime/TableErrorCode.h"
#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"

#include <filesystem>
#include <optional>

namespace paradox {

namespace hostcode = pal::hostcode;

// The editing flag outlasts single rows: Post, Cancel and Delete leave it set, so one Edit serves
// until the cursor closes.
struct TableCursors::Cursor {
    Cursor(std::filesystem::path file, std::string name)
        : table(std::move(file), std::move(name)) {}
    bde::Table table;
    bool editing = false;
};

namespace {

struct TableFile {
    std::filesystem::path host;
    std::string dosName;
};

// The table a DOS file name names, ".DB" added when its last component has no extension.
std::optional<TableFile> ResolveTableFile(std::string_view fileName) {
    auto path = win::ResolveFromCurrentDirectory(fileName);
    // A path with no components, such as a bare root, names no file, and back() below needs at
    // least one.
    if (!path || path->components.empty())
        return std::nullopt;
    path->components.back() = win::WithDefaultExtension(path->components.back(), ".DB");
    const auto host = win::ToHostPath(*path);
    if (!host)
        return std::nullopt;
    return TableFile{*host, path->ToString()};
}

const bde::FieldDef* FindField(bde::Table& table, std::string_view name) {
    for (const bde::FieldDef& field : table.Fields())
        if (pal::SameName(field.name, name))
            return &field;
    return nullptr;
}

std::string Problem(const bde::Table& table, std::string_view what) {
    return "Table " + table.DisplayName() + ": " + std::string(what);
}

} // namespace

TableCursors::TableCursors(pal::Errors& errors) : errors_(errors) {}

TableCursors::~TableCursors() = default;

// The reference stays good while other cursors open and close, since the map holds each Cursor by
// pointer. It ends when this cursor's entry is erased, by Close or by Open on the same variable.
TableCursors::Cursor& TableCursors::Get(const pal::Value& cursor) {
    const pal::Handle& handle =
        RequireHandle(errors_, cursor, {pal::Kind::TCursor, "TCursor"},
                      [this](const pal::Handle& open) { return cursors_.contains(open.id); });
    return *cursors_.at(handle.id);
}

bool TableCursors::RequireEditMode(Cursor& cursor) {
    if (cursor.editing)
        return true;
    return Refuse(errors_, hostcode::CursorState,
                  Problem(cursor.table, "the TCursor is not in edit mode"));
}

bool TableCursors::Open(pal::Value& cursor, std::string_view fileName) {
    // The variable's old cursor closes before the new name is even looked at, so a failed Open
    // leaves the variable unassigned rather than on its former table. The kind is tested before
    // erasing because a handle of another kind may carry the same number.
    if (const pal::Handle* old = cursor.IfHandle();
        old && old->kind == pal::Kind::TCursor && cursors_.erase(old->id) > 0)
        cursor = {};
    const auto file = ResolveTableFile(fileName);
    if (!file)
        return Refuse(errors_, hostcode::TableMissing,
                      "Table " + std::string(fileName) + ": the name is no DOS file name");
    // The cursor enters the map only after its table has opened; on failure the unique_ptr frees
    // it and no id is used up.
    auto opened = std::make_unique<Cursor>(file->host, file->dosName);
    try {
        opened->table.Open();
    } catch (const bde::DatabaseError& error) {
        return Refuse(errors_, TableErrorCode(error.Kind()), error.what());
    }
    // Ids start at 1 and count upwards without reusing those of closed cursors, so a leftover copy
    // of a closed handle does not reach a later table: after 1 is closed, the next cursor is 2.
    cursors_.emplace(++lastId_, std::move(opened));
    cursor = pal::Handle{pal::Kind::TCursor, lastId_};
    return true;
}

bool TableCursors::IsOpen(const pal::Value& cursor) const {
    const pal::Handle* handle = cursor.IfHandle();
    return handle && IsOpen(*handle);
}

bool TableCursors::IsOpen(const pal::Handle& cursor) const {
    return cursor.kind == pal::Kind::TCursor && cursors_.contains(cursor.id);
}

bool TableCursors::Close(pal::Value& cursor) {
    // Called for its check alone: past it, the value holds a handle, so IfHandle below can be
    // dereferenced.
    Get(cursor);
    cursors_.erase(cursor.IfHandle()->id);
    return true;
}

const bde::FieldDef& TableCursors::RequireField(Cursor& cursor, std::string_view name) {
    if (const bde::FieldDef* field = FindField(cursor.table, name))
        return *field;
    RaiseHostFailure(errors_, hostcode::FieldMissing,
                     Problem(cursor.table, "field '" + std::string(name) + "' does not exist"));
}

bool TableCursors::Locate(const pal::Value& cursor, std::string_view field,
                          const pal::Value& value) {
    Cursor& c = Get(cursor);
    try {
        const bde::FieldDef& def = RequireField(c, field);
        // A value the field cannot hold equals no row of it.
        const auto text = FieldText(def.type, value);
        // A value without a text form gives a plain false, with no search made and no error
        // raised. The search uses the table's own spelling of the field name, not the caller's.
        return text && c.table.Locate(def.name, *text);
    } catch (const bde::DatabaseError& error) {
        RaiseHostFailure(errors_, TableErrorCode(error.Kind()), error.what());
    }
}

pal::Value TableCursors::Field(const pal::Value& cursor, std::string_view field) {
    Cursor& c = Get(cursor);
    try {
        const bde::FieldDef& def = RequireField(c, field);
        // Only a cursor that is browsing can lack a row here; a row under way is readable even if
        // Eof holds.
        if (c.table.State() == bde::CursorState::Browse && c.table.Eof())
            RaiseHostFailure(errors_, hostcode::CursorState,
                             Problem(c.table, "there is no current row"));
        return FieldValue(def.type, c.table.FieldAsString(def.name));
    } catch (const bde::DatabaseError& error) {
        RaiseHostFailure(errors_, TableErrorCode(error.Kind()), error.what());
    }
}

void TableCursors::SetField(const pal::Value& cursor, std::string_view field,
                            const pal::Value& value) {
    Cursor& c = Get(cursor);
    // There is no result to carry the refusal, so it ends in Fail, where Insert, Post and Delete
    // return false.
    if (!RequireEditMode(c))
        errors_.Fail();
    try {
        const bde::FieldDef& def = RequireField(c, field);
        // The value is converted before the row is put into edit, so one that cannot be stored
        // leaves the table's state as it was.
        const auto text = FieldText(def.type, value);
        if (!text)
            RaiseHostFailure(
                errors_, hostcode::ValueNotStorable,
                Problem(c.table, "field '" + def.name + "' cannot store " + Describe(value)));
        // Only the first change to a row starts an edit. A later SetField, or one on a row that
        // Insert began, adds to the change already under way.
        if (c.table.State() == bde::CursorState::Browse)
            c.table.Edit();
        c.table.SetFieldAsString(def.name, *text);
    } catch (const bde::DatabaseError& error) {
        RaiseHostFailure(errors_, TableErrorCode(error.Kind()), error.what());
    }
}

bool TableCursors::Edit(const pal::Value& cursor) {
    // Sets the flag and leaves the table alone; the row itself goes into edit at the first
    // SetField. Calling it again changes nothing.
    Get(cursor).editing = true;
    return true;
}

bool TableCursors::Insert(const pal::Value& cursor) {
    Cursor& c = Get(cursor);
    if (!RequireEditMode(c))
        return false;
    try {
        // The new row stays under way after this returns, to be filled by SetField and written by
        // Post.
        c.table.Append();
        return true;
    } catch (const bde::DatabaseError& error) {
        return Refuse(errors_, TableErrorCode(error.Kind()), error.what());
    }
}

bool TableCursors::Post(const pal::Value& cursor) {
    Cursor& c = Get(cursor);
    if (!RequireEditMode(c))
        return false;
    try {
        // In Browse there is no change to write, so the engine is not called and the result is
        // still true.
        if (c.table.State() != bde::CursorState::Browse)
            c.table.Post();
        return true;
    } catch (const bde::DatabaseError& error) {
        return Refuse(errors_, TableErrorCode(error.Kind()), error.what());
    }
}

bool TableCursors::Cancel(const pal::Value& cursor) {
    // Needs no edit mode, and leaves the editing flag as it is.
    Get(cursor).table.Cancel();
    return true;
}

bool TableCursors::Delete(const pal::Value& cursor) {
    Cursor& c = Get(cursor);
    if (!RequireEditMode(c))
        return false;
    try {
        // The same test for a current row as in Field, but answered with a refusal instead of a
        // raised failure.
        if (c.table.State() == bde::CursorState::Browse && c.table.Eof())
            return Refuse(errors_, hostcode::CursorState,
                          Problem(c.table, "there is no current row"));
        c.table.Delete();
        return true;
    } catch (const bde::DatabaseError& error) {
        return Refuse(errors_, TableErrorCode(error.Kind()), error.what());
    }
}

} // namespace paradox
