#include "platform/paradox/report/BindDesign.h"

#include "platform/paradox/api/Value.h"
#include "platform/paradox/report/DesignError.h"

namespace paradox::report {
namespace {

int ColumnOf(const std::vector<bde::FieldDef>& fields, const std::string& name, int line,
             const std::string& tableName) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (pal::SameName(fields[i].name, name))
            return static_cast<int>(i);
    throw DesignError(line, "the table " + tableName + " has no field \"" + name + "\"");
}

bool IsNumber(bde::FieldType type) {
    return type == bde::FieldType::Short || type == bde::FieldType::Long ||
           type == bde::FieldType::Number;
}

} // namespace

void BindDesign(ReportDesign& design, const std::vector<bde::FieldDef>& fields,
                const std::string& tableName) {
    if (!design.groupField.empty())
        design.groupColumn = ColumnOf(fields, design.groupField, design.groupLine, tableName);
    for (auto& band : design.bands) {
        if (!band)
            continue;
        for (DesignObject& object : band->objects) {
            if (object.kind != ObjectKind::Field && object.kind != ObjectKind::Sum)
                continue;
            object.column = ColumnOf(fields, object.text, object.line, tableName);
            if (object.kind == ObjectKind::Sum &&
                !IsNumber(fields[static_cast<std::size_t>(object.column)].type))
                throw DesignError(object.line,
                                  "SUM needs a number field; \"" + object.text + "\" is not one");
        }
    }
}

} // namespace paradox::report
