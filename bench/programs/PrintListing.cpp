// LISTING.SDL of the report benchmark: prints C:\WORK\LISTING.RSL on the PDF printer,
// then ends Paradox; a print that fails ends it with exit code 3.

#include "platform/paradox/api/Paradox.h"
#include "platform/paradox/api/ReportPrintInfo.h"

#include <cstdlib>

namespace {

class PrintListing : public pal::Instance {
public:
    explicit PrintListing(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [this](pal::Args&) -> pal::Value {
            pal::Record info = pal::NewReportPrintInfo();
            info[pal::printinfo::Name] = pal::Value("C:\\WORK\\LISTING.RSL");
            pal::Value report;
            if (!host().GetReports().Print(report, info))
                std::_Exit(3);
            host().ExitParadox();
            std::abort(); // ExitParadox does not return
        });
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(PrintListing)
