#pragma once
// Binds a design to the fields of its table: each FIELD, SUM and GROUP learns its column.
// DesignError naming the line when the table lacks a field or SUM names no number field.

#include "platform/bde/FieldDef.h"
#include "platform/paradox/report/ReportDesign.h"

#include <string>
#include <vector>

namespace paradox::report {

void BindDesign(ReportDesign& design, const std::vector<bde::FieldDef>& fields,
                const std::string& tableName);

} // namespace paradox::report
