#include "platform/paradox/report/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace paradox::report {
namespace {

bool ReadWhole(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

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

} // namespace

std::optional<double> ParseNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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

std::string FormatNumber(double value, int decimals) {
    // to_chars, not printf: the locale (which Qt sets from the environment) must not turn
    // the decimal point into a comma.
    char text[400];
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

std::string FormatField(bde::FieldType type, const std::string& text, int decimals) {
    if (text.empty())
        return text;
    switch (type) {
    case bde::FieldType::Date: {
        int year = 0, month = 0, day = 0;
        return SplitDate(text, year, month, day) ? FormatDate(year, month, day, false) : text;
    }
    case bde::FieldType::Short:
    case bde::FieldType::Long:
    case bde::FieldType::Number:
        if (decimals >= 0)
            if (const auto number = ParseNumber(text))
                return FormatNumber(*number, decimals);
        return text;
    default:
        return text;
    }
}

std::string DateText(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return FormatDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, false);
}

std::string TimeText(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d %s", hour, local.tm_min,
                  local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

} // namespace paradox::report
