// PRINT.SDL: prints pages 2 and 3 of the sample report twice, landscape, without a
// preview; then ends Paradox.

#include "tests/paradox/objects/Results.h"

namespace {

using namespace pal::printinfo;
using paradox_test::Result;

// Sets up the print record, prints in one call and posts two results before ending Paradox.
class Print : public pal::Instance {
public:
    explicit Print(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [this](pal::Args&) -> pal::Value {
            pal::Record info = pal::NewReportPrintInfo();
            info[Name] = pal::Value("C:\\VANDREL\\TEST.RSL");
            // The casts fix the integer width each value is built with: 32 bits for the page
            // numbers, 16 for copies and orientation.
            info[StartPage] = pal::Value(std::int32_t(2));
            info[EndPage] = pal::Value(std::int32_t(3));
            info[NCopies] = pal::Value(std::int16_t(2));
            info[Orient] = pal::Value(std::int16_t(2));
            // Starts out unassigned, so the second result tells whether Print left a report in it.
            pal::Value report;
            const bool printed = host().GetReports().Print(report, info);
            Result(host(), "printed", printed ? "True" : "False");
            Result(host(), "assigned after", host().IsAssigned(report) ? "True" : "False");
            paradox_test::EndParadox(host());
        });
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(Print)
