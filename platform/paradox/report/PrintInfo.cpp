/*
 * Turns the caller's print-info record into a checked ReportRequest and PrintRequest.
 * ReadPrintInfo fetches fields through Whole, Flag or Text, which tell an unassigned field from
 * one of the wrong kind, and passes the numbers it stores through InRange. An unassigned field
 * leaves the default of the result in place. The first bad field throws ReportFailure, so a caller
 * gets a complete result or none. StartPage has to be read before StartPageNum and EndPage, which
 * are worked out against it.
 */
#include "platform/paradox/report/PrintInfo.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/ReportFailure.h"

#include <cmath>
#include <limits>

namespace paradox::report {
namespace {

using namespace pal::printinfo;

[[noreturn]] void WrongKind(const char* field, const char* wanted) {
    throw ReportFailure(pal::hostcode::Conversion,
                        std::string("The print-info field ") + field + " must be " + wanted + ".");
}

[[noreturn]] void OutOfRange(const char* field, std::int64_t value, const char* allowed) {
    throw ReportFailure(pal::hostcode::BadArguments, std::string("The print-info field ") + field +
                                                         " must be " + allowed + ", not " +
                                                         std::to_string(value) + ".");
}

// A missing field and one that is present without a value both come back as null, so the readers
// below treat them alike.
const pal::Value* Assigned(const pal::Record& info, const char* field) {
    const pal::Value* value = info.Find(field);
    return value && value->HasValue() ? value : nullptr;
}

// Nothing means unassigned; a field that holds something other than a whole number throws instead.
std::optional<std::int64_t> Whole(const pal::Record& info, const char* field) {
    const pal::Value* value = Assigned(info, field);
    if (!value)
        return std::nullopt;
    if (const auto* small = value->IfSmallInt())
        return *small;
    if (const auto* longInt = value->IfLongInt())
        return *longInt;
    // 3.0 passes as 3, while 2.5, NaN and infinity fall through to WrongKind. The bound on the
    // size keeps the cast to an integer defined.
    if (const auto* number = value->IfNumber(); number && std::isfinite(*number) &&
                                                *number == std::floor(*number) &&
                                                std::fabs(*number) < 2147483648.0)
        return static_cast<std::int64_t>(*number);
    WrongKind(field, "a whole number");
}

// Compares in 64 bits before narrowing, so a value too big for 32 bits is refused rather than cut
// down. The bounds passed in must fit 32 bits themselves.
std::int32_t InRange(const char* field, std::int64_t value, std::int64_t low, std::int64_t high,
                     const char* allowed) {
    if (value < low || value > high)
        OutOfRange(field, value, allowed);
    return static_cast<std::int32_t>(value);
}

std::optional<bool> Flag(const pal::Record& info, const char* field) {
    const pal::Value* value = Assigned(info, field);
    if (!value)
        return std::nullopt;
    if (const bool* logical = value->IfLogical())
        return *logical;
    // Whole finds the same assigned value, so it returns a number or throws and the optional can
    // be dereferenced.
    return *Whole(info, field) != 0; // a number: nonzero is true
}

std::string Text(const pal::Record& info, const char* field) {
    const pal::Value* value = Assigned(info, field);
    if (!value)
        return {};
    if (const std::string* text = value->IfString())
        return *text;
    WrongKind(field, "a text");
}

constexpr std::int64_t kLongMax = std::numeric_limits<std::int32_t>::max();

} // namespace

PrintInfo ReadPrintInfo(const pal::Record& info) {
    PrintInfo result;
    ReportRequest& report = result.report;
    report.name = Text(info, Name);
    // An unassigned name arrives here as empty text and fails the same way as one made of blanks.
    if (report.name.find_first_not_of(' ') == std::string::npos)
        throw ReportFailure(pal::hostcode::ReportNotFound,
                            "The print-info record names no report.");
    report.masterTable = Text(info, MasterTable);
    report.query = Text(info, QueryString);
    // The range check comes before the cast, so no number outside 0 to 4 becomes a RestartOption.
    if (const auto restart = Whole(info, RestartOptions))
        report.restart = static_cast<pal::RestartOption>(
            InRange(RestartOptions, *restart, 0, 4, "0 (lock) to 4 (return)"));
    if (const auto orient = Whole(info, Orient))
        report.orientation = InRange(Orient, *orient, 1, 2, "1 (portrait) or 2 (landscape)") == 1
                                 ? Orientation::Portrait
                                 : Orientation::Landscape;
    PrintRequest& print = result.print;
    // 0 is accepted and means the first page, as 1 does.
    if (const auto start = Whole(info, StartPage))
        print.startPage = std::max(1, InRange(StartPage, *start, 0, kLongMax, "0 or more"));
    if (const auto end = Whole(info, EndPage))
        print.endPage = InRange(EndPage, *end, 0, kLongMax, "0 (to the end) or more");
    // With StartPage 3 and StartPageNum 10 the offset is 7, so page 3 shows 10. The subtraction
    // uses the start page after 0 has been raised to 1.
    if (const auto number = Whole(info, StartPageNum))
        report.numberOffset = InRange(StartPageNum, *number, 0, kLongMax, "0 or more") -
                              std::int64_t(print.startPage);
    // Checked once both ends are known: StartPage 5 with EndPage 2 is refused, while EndPage 0
    // passes with any start.
    if (print.endPage != 0 && print.endPage < print.startPage)
        OutOfRange(EndPage, print.endPage, "0 or at least StartPage");
    if (const auto increment = Whole(info, PageIncrement))
        print.increment = InRange(PageIncrement, *increment, 1, kLongMax, "1 or more");
    if (const auto copies = Whole(info, NCopies))
        print.copies = InRange(NCopies, *copies, 1, 999, "1 to 999");
    print.makeCopies = Flag(info, MakeCopies).value_or(true);
    print.backwards = Flag(info, PrintBackwards).value_or(false);
    if (const auto panels = Whole(info, PanelOptions))
        print.panels = static_cast<pal::PanelOption>(
            InRange(PanelOptions, *panels, 0, 2, "0 (clip), 1 (horizontal) or 2 (vertical)"));
    const std::int64_t offsetLimit = 1440 * 100; // a hundred inches
    if (const auto x = Whole(info, XOffset))
        print.xOffset = InRange(XOffset, *x, -offsetLimit, offsetLimit, "within 100 inches");
    if (const auto y = Whole(info, YOffset))
        print.yOffset = InRange(YOffset, *y, -offsetLimit, offsetLimit, "within 100 inches");
    return result;
}

} // namespace paradox::report
