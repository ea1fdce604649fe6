#pragma once
// Table cursors (TCursor handles) on the table engine. A cursor opened by DOS file name
// (".DB" implied; a name without a directory is in the current, that is the working,
// directory) holds the table open, shared with every other process, until it closes.
//
// Edit mode is the cursor's, as in Paradox, not the row's: after Edit the cursor may move
// (Locate) and change the row it stands on; the change is written by Post, or when the
// cursor moves on, and dropped by Cancel or Close. Insert, SetField, Post and Delete need
// edit mode; Post with nothing changed succeeds and writes nothing. Insert starts its row
// at the end: the tables keep their rows in the order they were inserted.

#include "platform/bde/FieldDef.h"
#include "platform/paradox/api/Host.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

namespace paradox {

class TableCursors : public pal::Tables {
public:
    explicit TableCursors(pal::Errors& errors);
    ~TableCursors() override;

    bool Open(pal::Value& cursor, std::string_view fileName) override;
    bool IsOpen(const pal::Value& cursor) const override;
    bool Close(pal::Value& cursor) override;
    bool Locate(const pal::Value& cursor, std::string_view field, const pal::Value& value) override;
    pal::Value Field(const pal::Value& cursor, std::string_view field) override;
    void SetField(const pal::Value& cursor, std::string_view field,
                  const pal::Value& value) override;
    bool Edit(const pal::Value& cursor) override;
    bool Insert(const pal::Value& cursor) override;
    bool Post(const pal::Value& cursor) override;
    bool Cancel(const pal::Value& cursor) override;
    bool Delete(const pal::Value& cursor) override;

    bool IsOpen(const pal::Handle& cursor) const;
    // How many cursors are open: one left open holds its table open.
    std::size_t OpenCount() const { return cursors_.size(); }

private:
    struct Cursor;
    Cursor& Get(const pal::Value& cursor);
    bool RequireEditMode(Cursor& cursor);
    // The field of that name (any case); host failure FieldMissing when there is none.
    const bde::FieldDef& RequireField(Cursor& cursor, std::string_view name);

    pal::Errors& errors_;
    std::map<std::uint32_t, std::unique_ptr<Cursor>> cursors_;
    std::uint32_t lastId_ = 0;
};

} // namespace paradox
