/*
 * Builds the link table's rows in memory and moves them to and from a table file through the
 * engine. A test usually composes rows with RunRows, HandleRow and ErrorRow, writes them, lets the
 * library work on the file and compares what ReadLinkTable returns. Both directions open a table
 * object of their own, so nothing is shared between calls but the file.
 */
#include "LinkTableRows.h"

#include "platform/bde/Table.h"

#include <algorithm>

namespace agent_test {

// GoogleTest prints rows with this operator when a comparison fails.
std::ostream& operator<<(std::ostream& out, const LinkRow& row) {
    return out << "{" << row.property << ", " << row.type << ", " << row.value << ", " << row.tag
               << "}";
}

void WriteLinkTable(const std::filesystem::path& file, const std::vector<LinkRow>& rows) {
    bde::Table table(file);
    // The widths limit what a row can hold: a value has room for 255 characters, a property name
    // for 32.
    table.Create({{"Property", bde::FieldType::Alpha, 32},
                  {"Type", bde::FieldType::Alpha, 16},
                  {"Value", bde::FieldType::Alpha, 255},
                  {"Tag", bde::FieldType::Alpha, 32}});
    table.Open();
    for (const LinkRow& row : rows) {
        table.Append();
        table.SetFieldAsString("Property", row.property);
        table.SetFieldAsString("Type", row.type);
        table.SetFieldAsString("Value", row.value);
        table.SetFieldAsString("Tag", row.tag);
        // Each appended record is posted before the next one begins, so the file keeps the order
        // of the vector.
        table.Post();
    }
}

std::vector<LinkRow> ReadLinkTable(const std::filesystem::path& file) {
    std::vector<LinkRow> rows;
    bde::Table table(file);
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
        rows.push_back({table.FieldAsString("Property"), table.FieldAsString("Type"),
                        table.FieldAsString("Value"), table.FieldAsString("Tag")});
    }
    return rows;
}

std::vector<LinkRow> RunRows(std::uint16_t componentWindow, std::string mode,
                             std::string reportPath, std::string reportName) {
    // The order matters to tests that compare whole tables.
    return {{"ReportPath", "String", std::move(reportPath), ""},
            {"ReportName", "String", std::move(reportName), ""},
            {"QuillonDir", "System", "C:\\VANDREL\\", ""},
            HandleRow(std::to_string(componentWindow)),
            {"AutoUnload", "System", "1", ""},
            {"QuillonMode", "System", std::move(mode), ""}};
}

LinkRow HandleRow(std::string value) {
    return {"QuillonComponentHandle", "System", std::move(value), ""};
}

LinkRow ErrorRow(std::int16_t code, std::string message) {
    // The code becomes the tag as decimal text, so 105 gives "105", and the message goes into the
    // value field.
    return {"ParadoxError", "System", std::move(message), std::to_string(code)};
}

std::vector<LinkRow> Without(std::vector<LinkRow> rows, const std::string& property) {
    // Works on the by-value parameter, so the caller's rows stay as they are.
    std::erase_if(rows, [&](const LinkRow& row) { return row.property == property; });
    return rows;
}

std::vector<std::string> ErrorTags(const std::vector<LinkRow>& rows) {
    std::vector<std::string> tags;
    for (const LinkRow& row : rows) {
        if (row.property == "ParadoxError")
            tags.push_back(row.tag);
    }
    // Tags are text and sort as text: "10" comes before "2".
    std::sort(tags.begin(), tags.end());
    return tags;
}

} // namespace agent_test
