#pragma once
// A quick report: the design Paradox made for any table that has none of its own. A
// report named by a table (.DB) instead of a design prints this one.
//
// The table's name as a title at the top of the first page; on every page a header of
// the field names over a rule, one row a record with one column per field (sized from the
// field's width, numbers to the right), and the date and page number at the foot. Columns
// that do not fit across portrait paper turn it to landscape; where they do not fit across
// that either, the widest alpha columns, then memos (which wrap), are narrowed until they
// do. Only numbers, dates and times too wide for the paper make wider pages, which
// print as PanelOptions says.

#include "platform/bde/FieldDef.h"
#include "platform/paradox/report/ReportDesign.h"

#include <string>
#include <string_view>
#include <vector>

namespace paradox::report {

// Whether a report's name names a table: its extension is .DB, in any case.
bool NamesTable(std::string_view dosName);

// The quick report of a table of these fields, named by its full DOS path.
ReportDesign QuickReport(const std::string& tableDosName, const std::vector<bde::FieldDef>& fields);

// The quick report of the table at that full DOS path, opened for its fields. ReportFailure
// when it is missing (ReportNotFound) or cannot be read.
ReportDesign QuickReportOf(const std::string& tableDosName);

} // namespace paradox::report
