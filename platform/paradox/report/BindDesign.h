#pragma once
// Binds a design to the fields of its table: each FIELD, SUM and GROUP learns its column.
// FIELD takes a field of any type. DesignError naming the line when the table lacks a
// field, SUM names a field that is not numeric, or GROUP a memo or binary field.

#include "platform/bde/FieldDef.h"
#include "platform/paradox/report/ReportDesign.h"

#include <string>
#include <vector>

namespace paradox::report {

void BindDesign(ReportDesign& design, const std::vector<bde::FieldDef>& fields,
                const std::string& tableName);

} // namespace paradox::report
