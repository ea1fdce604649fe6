#pragma once
// Small helpers shared by the table tests: the link table's fields, and reading a whole
// table back as text.

#include "platform/bde/Table.h"

#include <string>
#include <vector>

namespace bde::testing {

inline std::vector<FieldDef> LinkTableFields() {
    return {{"Property", FieldType::Alpha, 32, false},
            {"Type", FieldType::Alpha, 16, false},
            {"Value", FieldType::Alpha, 255, false},
            {"Tag", FieldType::Alpha, 32, false}};
}

// Every row, each as its fields' text joined by '|'.
inline std::vector<std::string> RowsOf(Table& table) {
    std::vector<std::string> rows;
    for (table.First(); !table.Eof(); table.Next()) {
        std::string row;
        for (const FieldDef& field : table.Fields())
            row += (row.empty() ? "" : "|") + table.FieldAsString(field.name);
        rows.push_back(row);
    }
    return rows;
}

inline void AppendRow(Table& table,
                      const std::vector<std::pair<const char*, std::string>>& values) {
    table.Append();
    for (const auto& [field, value] : values)
        table.SetFieldAsString(field, value);
    table.Post();
}

} // namespace bde::testing
