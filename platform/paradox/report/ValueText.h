#pragma once
// Values as a report shows them, and the texts the filter compares. Table values come as
// the engine's text (platform/bde/FieldDef.h): numbers in C form, dates as YYYY-MM-DD.

#include "platform/bde/FieldDef.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace paradox::report {

// A number in C form ("12.5", "-3", "1e3"); nothing for anything else.
std::optional<double> ParseNumber(std::string_view text);

// "YYYY-MM-DD" for a valid date given as "YYYY-MM-DD" or "M/D/YYYY"; nothing otherwise.
std::optional<std::string> NormalDate(std::string_view text);

// A number with that many decimals, or (decimals < 0) in its shortest exact form.
std::string FormatNumber(double value, int decimals);

// A field's text as the report shows it: dates as M/D/YYYY, numbers with the decimals
// asked for (-1: as stored), the rest as stored.
std::string FormatField(bde::FieldType type, const std::string& text, int decimals);

// The special fields {DATE} ("5/4/1996") and {TIME} ("2:05 PM") of a moment.
std::string DateText(std::time_t moment);
std::string TimeText(std::time_t moment);

} // namespace paradox::report
