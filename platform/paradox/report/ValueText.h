#pragma once
// Values as a report shows them, and the texts the filter compares. Table values come as
// the engine's text (platform/bde/FieldDef.h): numbers in C form, dates as YYYY-MM-DD,
// times as HH:MM:SS[.mmm], BCD values exact with the field's decimals.

#include "platform/bde/FieldDef.h"
#include "platform/paradox/report/Decimal.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace paradox::report {

// A number in C form ("12.5", "-3", "1e3"); nothing for anything else.
std::optional<double> ParseNumber(std::string_view text);

// "YYYY-MM-DD" for a valid date given as "YYYY-MM-DD" or "M/D/YYYY"; nothing otherwise.
std::optional<std::string> NormalDate(std::string_view text);
// "HH:MM:SS.mmm" for a valid time given as "H:MM", "H:MM:SS" or "H:MM:SS.mmm", in 24 hours
// or followed by AM or PM; nothing otherwise.
std::optional<std::string> NormalTime(std::string_view text);
// "YYYY-MM-DD HH:MM:SS.mmm" for a date as NormalDate takes it, optionally followed by a
// blank and a time as NormalTime takes it (none: midnight); nothing otherwise.
std::optional<std::string> NormalTimestamp(std::string_view text);

// UTF-8 text in upper case by Unicode's rules, for comparing without regard to case.
std::string UnicodeUpper(std::string_view text);

// A number with that many decimals, or (decimals < 0) in its shortest exact form.
std::string FormatNumber(double value, int decimals);
// Money as Windows shows it by default: "$1,234.50", negatives "($1,234.50)".
std::string FormatCurrency(const Decimal& value, int decimals);

// A field's text as the report shows it (blank: nothing): dates as M/D/YYYY, times as
// "1:05:09 PM", timestamps as both; currency as FormatCurrency with two decimals; BCD at
// its own decimals; numbers as stored. `decimals` (>= 0) sets the digits of any number.
// The rest as stored, binary fields as the engine names them ("<2048 bytes>").
std::string FormatField(bde::FieldType type, const std::string& text, int decimals);

// A SUM's total of a numeric field, shown as the field's values are.
std::string FormatSum(const bde::FieldDef& field, const Decimal& sum, int decimals);

// The special fields {DATE} ("5/4/1996") and {TIME} ("2:05 PM") of a moment.
std::string DateText(std::time_t moment);
std::string TimeText(std::time_t moment);

} // namespace paradox::report
