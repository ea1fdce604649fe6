#pragma once
// Reads the text of a .RSL report design (README.md). Throws DesignError naming the first
// line at fault; nothing about the data table is checked here (see ReportData).

#include "platform/paradox/report/DesignError.h"
#include "platform/paradox/report/ReportDesign.h"

#include <string_view>

namespace paradox::report {

ReportDesign ReadRsl(std::string_view text);

} // namespace paradox::report
