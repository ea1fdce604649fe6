#pragma once
// A whole table in memory: its fields and its rows, each row recordSize bytes, in order.
// Tables are small (the link table holds a few dozen rows), so every change rewrites the
// whole file from this image.

#include "platform/bde/FieldDef.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bde {

// How the file is laid out and which language driver it names. New tables get these
// defaults; a table read from disk keeps its own when it is written back.
struct TableLayout {
    int blockSizeKb = 4;           // 12 link-table rows a block
    std::uint16_t codePage = 437;  // alpha bytes are stored as given
    std::uint8_t sortOrder = 0x00; // the 'ascii' driver
    std::string sortOrderName = "ascii";
};

struct FieldLayout {
    FieldDef def;
    int offset = 0; // in the record
};

class TableImage {
public:
    TableImage() = default;
    TableImage(const std::vector<FieldDef>& fields, TableLayout layout = {});

    const std::vector<FieldLayout>& Fields() const { return fields_; }
    const TableLayout& Layout() const { return layout_; }
    int RecordSize() const { return recordSize_; }
    int RecordsPerBlock() const { return (layout_.blockSizeKb * 1024 - 6) / recordSize_; }
    // The field named so, ignoring case; nullptr when there is none.
    const FieldLayout* Find(std::string_view name) const;

    std::vector<std::string>& Rows() { return rows_; }
    const std::vector<std::string>& Rows() const { return rows_; }
    std::string BlankRow() const {
        return std::string(static_cast<std::size_t>(recordSize_), '\0');
    }

private:
    std::vector<FieldLayout> fields_;
    TableLayout layout_;
    int recordSize_ = 0;
    std::vector<std::string> rows_;
};

// Checks a set of field definitions for a new table; throws Problem naming the fault.
void CheckFieldDefs(const std::vector<FieldDef>& fields, const TableLayout& layout);

} // namespace bde
