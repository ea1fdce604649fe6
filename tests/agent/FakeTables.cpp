// Table cursors on the real engine. The only table a test has is the link table, found
// under the DOS name the agent builds for it.

#include "FakeHost.h"

namespace agent_test {

// Turns a script value into its table entry, with a separate failure for each way it can be wrong:
// a value that holds no TCursor handle counts as unassigned, and a handle whose id has left
// cursors_, as after Close, counts as closed. HostFailure does not return, so callers need no
// check of their own.
FakeTables::Cursor& FakeTables::Get(const pal::Value& cursor) {
    const pal::Handle* handle = cursor.IfHandle();
    if (!handle || handle->kind != pal::Kind::TCursor)
        host_.HostFailure(pal::hostcode::UnassignedValue, "The cursor is unassigned.");
    const auto found = cursors_.find(handle->id);
    if (found == cursors_.end())
        host_.HostFailure(pal::hostcode::ClosedObject, "The cursor is closed.");
    return found->second;
}

// Runs one engine call and turns a DatabaseError into an entry on the error stack. Other
// exceptions pass through. The caller decides what false means: some return it, while Locate,
// Field and SetField go on to errors.Fail().
bool FakeTables::Engine(const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const bde::DatabaseError& error) {
        host_.errors.Push(pal::hostcode::TableError, error.what());
        return false;
    }
}

bool FakeTables::Open(pal::Value& cursor, std::string_view fileName) {
    host_.Log("open table " + std::string(fileName));
    if (!pal::SameName(fileName, "C:\\WINDOWS\\__VANDRL.DB") ||
        !std::filesystem::exists(host_.LinkTablePath())) {
        host_.errors.Push(pal::hostcode::TableMissing,
                          "Table " + std::string(fileName) + " does not exist.");
        return false;
    }
    // The engine opens the test's own file, while the DOS name goes along as the second argument.
    auto table = std::make_unique<bde::Table>(host_.LinkTablePath(), std::string(fileName));
    // On failure the table is destroyed here, and neither the id counter nor the caller's cursor
    // has changed.
    if (!Engine([&] { table->Open(); }))
        return false;
    // Each opening takes the next id, so a handle kept after Close finds no entry in Get instead
    // of somebody else's table.
    const std::uint32_t id = nextId_++;
    cursors_[id].table = std::move(table);
    cursor = pal::Value(pal::Handle{pal::Kind::TCursor, id});
    return true;
}

bool FakeTables::IsOpen(const pal::Value& cursor) const {
    const pal::Handle* handle = cursor.IfHandle();
    return handle && handle->kind == pal::Kind::TCursor && cursors_.contains(handle->id);
}

bool FakeTables::Close(pal::Value& cursor) {
    // Called for its checks alone: they make the dereference in the next line valid.
    Get(cursor);
    cursors_.erase(cursor.IfHandle()->id);
    return true;
}

bool FakeTables::Locate(const pal::Value& cursor, std::string_view field, const pal::Value& value) {
    Cursor& c = Get(cursor);
    const std::string text = host_.String(value);
    // A value that is not there gives plain false with nothing on the error stack; only an engine
    // error is pushed.
    bool found = false;
    if (!Engine([&] { found = c.table->Locate(field, text); }))
        host_.errors.Fail();
    return found;
}

pal::Value FakeTables::Field(const pal::Value& cursor, std::string_view field) {
    Cursor& c = Get(cursor);
    std::string text;
    if (!Engine([&] { text = c.table->FieldAsString(field); }))
        host_.errors.Fail();
    // An empty field reads as a default-constructed value, not as a text of length 0.
    return text.empty() ? pal::Value() : pal::Value(text);
}

void FakeTables::SetField(const pal::Value& cursor, std::string_view field,
                          const pal::Value& value) {
    Cursor& c = Get(cursor);
    // editMode is the flag that Edit sets, apart from the engine's own state.
    if (!c.editMode)
        host_.HostFailure(pal::hostcode::CursorState, "The cursor is not in edit mode.");
    const std::string text = host_.String(value);
    if (!Engine([&] {
            // After Insert or an earlier SetField the record is already being changed, so only a
            // browsing table is put into edit state.
            if (c.table->State() == bde::CursorState::Browse)
                c.table->Edit();
            c.table->SetFieldAsString(field, text);
        }))
        host_.errors.Fail();
}

bool FakeTables::Edit(const pal::Value& cursor) {
    Get(cursor).editMode = true;
    return true;
}

bool FakeTables::Insert(const pal::Value& cursor) {
    Cursor& c = Get(cursor);
    if (!c.editMode) {
        host_.errors.Push(pal::hostcode::CursorState, "The cursor is not in edit mode.");
        return false;
    }
    return Engine([&] { c.table->Insert(); });
}

bool FakeTables::Post(const pal::Value& cursor) {
    Cursor& c = Get(cursor);
    // The simulated lock is checked before the engine is asked, so the pending change stays
    // pending.
    if (failPost) {
        host_.errors.Push(pal::hostcode::TableLocked, "The table is locked.");
        return false;
    }
    if (c.table->State() == bde::CursorState::Browse) {
        host_.errors.Push(pal::hostcode::CursorState, "No change to post.");
        return false;
    }
    return Engine([&] { c.table->Post(); });
}

bool FakeTables::Cancel(const pal::Value& cursor) {
    Cursor& c = Get(cursor);
    return Engine([&] {
        // With nothing pending there is nothing to undo, and the call still succeeds.
        if (c.table->State() != bde::CursorState::Browse)
            c.table->Cancel();
    });
}

bool FakeTables::Delete(const pal::Value& cursor) {
    Cursor& c = Get(cursor);
    if (!c.editMode || failDelete) {
        host_.errors.Push(pal::hostcode::TableLocked, "The record cannot be deleted.");
        return false;
    }
    return Engine([&] { c.table->Delete(); });
}

} // namespace agent_test
