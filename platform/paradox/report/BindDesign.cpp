/*
 * Resolves the field names in a report design to column indexes, stored in the design itself:
 * first the group field, then the Field and Sum objects of each band. Types are checked after the
 * lookup, which supplies the field to check. The first fault throws and ends the binding, with the
 * columns set so far left in place.
 */
#include "platform/paradox/report/BindDesign.h"

#include "platform/paradox/api/Value.h"
#include "platform/paradox/report/DesignError.h"
#include "platform/paradox/report/FieldKinds.h"

namespace paradox::report {
namespace {

// The first match wins. A miss throws rather than returning an index, so callers can index the
// fields with the result unchecked.
int ColumnOf(const std::vector<bde::FieldDef>& fields, const std::string& name, int line,
             const std::string& tableName) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (pal::SameName(fields[i].name, name))
            return static_cast<int>(i);
    throw DesignError(line, "the table " + tableName + " has no field \"" + name + "\"");
}

// Goes by the first letter alone ("an alpha", "a BCD"). The word must not be empty; TypeInWords
// has a word even for a type it does not list.
std::string Article(const std::string& word) {
    return std::string_view("aeiouAEIOU").find(word.front()) != std::string_view::npos ? "an "
                                                                                       : "a ";
}

std::string Described(const bde::FieldDef& field) {
    const std::string type = TypeInWords(field.type);
    return "\"" + field.name + "\" is " + Article(type) + type + " field";
}

} // namespace

void BindDesign(ReportDesign& design, const std::vector<bde::FieldDef>& fields,
                const std::string& tableName) {
    if (!design.groupField.empty()) {
        design.groupColumn = ColumnOf(fields, design.groupField, design.groupLine, tableName);
        const bde::FieldDef& field = fields[static_cast<std::size_t>(design.groupColumn)];
        if (!IsGroupable(field.type))
            throw DesignError(design.groupLine,
                              "GROUP cannot run on a memo or binary field; " + Described(field));
    }
    for (auto& band : design.bands) {
        if (!band)
            continue;
        for (DesignObject& object : band->objects) {
            // The text of the other kinds is not a field name, so their column stays as it was.
            if (object.kind != ObjectKind::Field && object.kind != ObjectKind::Sum)
                continue;
            object.column = ColumnOf(fields, object.text, object.line, tableName);
            const bde::FieldDef& field = fields[static_cast<std::size_t>(object.column)];
            if (object.kind == ObjectKind::Sum && !IsNumeric(field.type))
                throw DesignError(object.line,
                                  "SUM needs a number, currency or BCD field; " + Described(field));
        }
    }
}

} // namespace paradox::report
