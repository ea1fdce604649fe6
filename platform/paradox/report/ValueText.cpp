/*
 * Converts field values between their stored text, a normal form and the form a report shows. The
 * Split functions parse and validate dates and times into numbers; the Normal functions write
 * those as ISO dates and 24-hour times, while FormatField writes them in American style. Numbers
 * go through ParseNumber and FormatNumber, money and exact decimals through Decimal. Text that
 * does not parse yields nothing from the Normal functions and ParseNumber, but FormatField shows
 * it unchanged.
 */
#include "platform/paradox/report/ValueText.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace paradox::report {
namespace {

// The whole text must be one integer: trailing characters, blanks, a "+" and overflow are refused.
// A "-" passes, so callers check the range or the digits themselves.
bool ReadWhole(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The table gives February 29 days and the leap rule then takes the last one away: 2000 is a leap
// year, 1900 is not. The month is checked before it indexes the table.
bool ValidDate(int year, int month, int day) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1])
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month != 2 || day <= 28 || leap;
}

std::string FormatDate(int year, int month, int day, bool iso) {
    char text[16];
    if (iso)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    else
        std::snprintf(text, sizeof text, "%d/%d/%d", month, day, year);
    return text;
}

// Year, month and day of "YYYY-MM-DD" or "M/D/YYYY".
bool SplitDate(std::string_view text, int& year, int& month, int& day) {
    // A slash anywhere selects month-first order. A third separator is left in the last part,
    // where ReadWhole refuses it.
    const char separator = text.find('/') != std::string_view::npos ? '/' : '-';
    const std::size_t first = text.find(separator);
    const std::size_t second =
        first == std::string_view::npos ? first : text.find(separator, first + 1);
    if (second == std::string_view::npos)
        return false;
    int parts[3];
    if (!ReadWhole(text.substr(0, first), parts[0]) ||
        !ReadWhole(text.substr(first + 1, second - first - 1), parts[1]) ||
        !ReadWhole(text.substr(second + 1), parts[2]))
        return false;
    if (separator == '/') {
        month = parts[0];
        day = parts[1];
        year = parts[2];
    } else {
        year = parts[0];
        month = parts[1];
        day = parts[2];
    }
    return ValidDate(year, month, day);
}

// A time of day on the 24-hour clock; the defaults are midnight, which a timestamp without a time
// keeps.
struct Clock {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

bool EndsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    const std::string_view end = text.substr(text.size() - word.size());
    // Clearing bit 0x20 turns an ASCII small letter into its capital, so the word must be given in
    // capitals: "pm" matches "PM".
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((end[i] & ~0x20) != word[i])
            return false;
    return true;
}

// "H:MM", "H:MM:SS" or "H:MM:SS.mmm", 24 hours or followed by AM / PM.
bool SplitTime(std::string_view text, Clock& clock) {
    int half = -1; // 0 AM, 1 PM
    // The suffix and the blanks before it go first, so that the digits left behind read alike with
    // or without it.
    if (EndsWithWord(text, "AM") || EndsWithWord(text, "PM")) {
        half = EndsWithWord(text, "PM") ? 1 : 0;
        text.remove_suffix(2);
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
    }
    const std::size_t dot = text.find('.');
    if (dot != std::string_view::npos) {
        const std::string_view fraction = text.substr(dot + 1);
        // The digits check also turns away a sign, which ReadWhole would let through.
        if (fraction.empty() || fraction.size() > 3 || !ReadWhole(fraction, clock.millisecond) ||
            fraction.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        // Scales the fraction to thousandths: ".5" becomes 500 and ".25" becomes 250.
        for (std::size_t i = fraction.size(); i < 3; ++i)
            clock.millisecond *= 10;
        text = text.substr(0, dot);
    }
    int parts[3] = {0, 0, 0};
    int count = 0;
    // Takes one part per round, up to the next colon. The test for count == 3 stands first, so a
    // fourth part is refused before it could index past the array. A trailing colon leaves an
    // empty part, which is refused too.
    for (bool more = true; more; ++count) {
        const std::size_t colon = text.find(':');
        const std::string_view part = text.substr(0, colon);
        if (count == 3 || part.empty() || part.size() > 2 ||
            part.find_first_not_of("0123456789") != std::string_view::npos ||
            !ReadWhole(part, parts[count]))
            return false;
        more = colon != std::string_view::npos;
        text.remove_prefix(more ? colon + 1 : text.size());
    }
    // Hours and minutes are required, and a fraction needs seconds to belong to.
    if (count < 2 || (dot != std::string_view::npos && count < 3))
        return false;
    clock.hour = parts[0];
    clock.minute = parts[1];
    clock.second = parts[2];
    if (half >= 0) {
        if (clock.hour < 1 || clock.hour > 12)
            return false;
        // 12 counts as 0 within its half: 12 AM gives 0, 12 PM gives 12, 1 PM gives 13.
        clock.hour = clock.hour % 12 + 12 * half;
    }
    return clock.hour < 24 && clock.minute < 60 && clock.second < 60;
}

// Fixed width with leading zeros, so normal times of day sort as text in the order of time.
std::string NormalClock(const Clock& clock) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", clock.hour, clock.minute, clock.second,
                  clock.millisecond);
    return text;
}

// "1:05:09 PM", with ".250" after the seconds when there are milliseconds.
std::string FormatClock(const Clock& clock) {
    char text[32];
    // Hours 0 and 12 both show as 12: 0:30 is 12:30 AM, 13:30 is 1:30 PM.
    const int hour = clock.hour % 12 == 0 ? 12 : clock.hour % 12;
    if (clock.millisecond)
        std::snprintf(text, sizeof text, "%d:%02d:%02d.%03d %s", hour, clock.minute, clock.second,
                      clock.millisecond, clock.hour < 12 ? "AM" : "PM");
    else
        std::snprintf(text, sizeof text, "%d:%02d:%02d %s", hour, clock.minute, clock.second,
                      clock.hour < 12 ? "AM" : "PM");
    return text;
}

// A timestamp's date and time, split at the first blank.
bool SplitTimestamp(std::string_view text, int& year, int& month, int& day, Clock& clock) {
    // Without a blank, find gives npos: the substr below is then the whole text, the search for
    // the time finds nothing, and the clock stays at the caller's value, midnight for a fresh
    // Clock.
    const std::size_t blank = text.find(' ');
    if (!SplitDate(text.substr(0, blank), year, month, day))
        return false;
    const std::size_t time = text.find_first_not_of(' ', blank);
    return time == std::string_view::npos || SplitTime(text.substr(time), clock);
}

// Puts commas between thousands, from the right so that an insertion does not shift the places
// still to come: "1234567.89" becomes "1234,567.89", then "1,234,567.89". The text must carry no
// sign, which would be counted as a digit.
std::string Grouped(std::string digits) {
    const std::size_t point = std::min(digits.find('.'), digits.size());
    for (std::size_t at = point; at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

} // namespace

std::optional<double> ParseNumber(std::string_view text) {
    // from_chars takes a leading "-" but no "+".
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which are not field values, so the result must be
    // finite.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::string> NormalDate(std::string_view text) {
    int year = 0, month = 0, day = 0;
    if (!SplitDate(text, year, month, day))
        return std::nullopt;
    return FormatDate(year, month, day, true);
}

std::optional<std::string> NormalTime(std::string_view text) {
    Clock clock;
    if (!SplitTime(text, clock))
        return std::nullopt;
    return NormalClock(clock);
}

std::optional<std::string> NormalTimestamp(std::string_view text) {
    int year = 0, month = 0, day = 0;
    Clock clock;
    if (!SplitTimestamp(text, year, month, day, clock))
        return std::nullopt;
    return FormatDate(year, month, day, true) + " " + NormalClock(clock);
}

// Goes through QString because case mapping byte by byte would miss letters outside ASCII.
std::string UnicodeUpper(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toUpper()
        .toStdString();
}

std::string FormatNumber(double value, int decimals) {
    // to_chars, not printf: the locale (which Qt sets from the environment) must not turn
    // the decimal point into a comma.
    char text[400];
    // Negative decimals ask for the shortest text that reads back as the same double. Fixed
    // notation can need over 300 digits for a large value, hence the big buffer; a result that
    // still does not fit comes back as an empty string.
    const auto [end, error] = decimals >= 0 ? std::to_chars(text, text + sizeof text, value,
                                                            std::chars_format::fixed, decimals)
                                            : std::to_chars(text, text + sizeof text, value);
    if (error != std::errc())
        return {};
    std::string result(text, end);
    // "-0.00" is no number a person writes.
    if (result.front() == '-' && result.find_first_not_of("-0.") == std::string::npos)
        result.erase(0, 1);
    return result;
}

std::string FormatCurrency(const Decimal& value, int decimals) {
    const std::string amount = "$" + Grouped(value.Magnitude(decimals));
    // The sign is judged on the rounded text, not on the value alone, so parentheses appear when
    // the shown amount itself has a minus. A magnitude of "1234.50" gives "$1,234.50", or
    // "($1,234.50)" when negative.
    const bool shownNegative = value.Negative() && value.Text(decimals).front() == '-';
    return shownNegative ? "(" + amount + ")" : amount;
}

std::string FormatField(bde::FieldType type, const std::string& text, int decimals) {
    // A blank field stays blank instead of turning into a zero or a date.
    if (text.empty())
        return text;
    int year = 0, month = 0, day = 0;
    Clock clock;
    switch (type) {
    case bde::FieldType::Date:
        return SplitDate(text, year, month, day) ? FormatDate(year, month, day, false) : text;
    case bde::FieldType::Time:
        return SplitTime(text, clock) ? FormatClock(clock) : text;
    case bde::FieldType::Timestamp:
        return SplitTimestamp(text, year, month, day, clock)
                   ? FormatDate(year, month, day, false) + " " + FormatClock(clock)
                   : text;
    case bde::FieldType::Short:
    case bde::FieldType::Long:
    case bde::FieldType::Number:
    case bde::FieldType::AutoIncrement:
        // Negative decimals mean that none were asked for, and the stored text is then shown as it
        // is.
        if (decimals >= 0)
            if (const auto number = ParseNumber(text))
                return FormatNumber(*number, decimals);
        return text;
    case bde::FieldType::Currency:
        // Decimal rather than double keeps money free of binary rounding; two decimals are the
        // default.
        if (const auto value = Decimal::Parse(text))
            return FormatCurrency(*value, decimals >= 0 ? decimals : 2);
        return text;
    case bde::FieldType::Bcd:
        if (decimals >= 0)
            if (const auto value = Decimal::Parse(text))
                return value->Text(decimals);
        return text; // the engine gives it at the field's decimals
    default:
        return text;
    }
}

// Formats a total by its field's type, so that it looks like the values above it. Without
// requested decimals, currency takes two, Bcd takes the field's size, and a Number takes the
// shortest form of its double.
std::string FormatSum(const bde::FieldDef& field, const Decimal& sum, int decimals) {
    switch (field.type) {
    case bde::FieldType::Currency:
        return FormatCurrency(sum, decimals >= 0 ? decimals : 2);
    case bde::FieldType::Bcd:
        return sum.Text(decimals >= 0 ? decimals : field.size);
    case bde::FieldType::Number:
        return FormatNumber(sum.ToDouble(), decimals);
    default: // whole numbers
        return sum.Text(std::max(decimals, 0));
    }
}

std::string DateText(std::time_t moment) {
    std::tm local{};
    // localtime_r fills the caller's struct instead of a shared static one, so threads do not
    // overwrite each other's result. Its years count from 1900 and its months from 0, hence the
    // additions below.
    localtime_r(&moment, &local);
    return FormatDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, false);
}

std::string TimeText(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    // Midnight and noon are 0 modulo 12 and show as 12: 0:05 gives "12:05 AM".
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d %s", hour, local.tm_min,
                  local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

} // namespace paradox::report
