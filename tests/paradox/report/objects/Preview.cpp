// PREVIEW.SDL: opens the sample report in a preview window and says what it shows; the
// window stays for the test to command from its own process.

#include "tests/paradox/objects/Results.h"

namespace {

using paradox_test::Result;

class Preview : public pal::Instance {
public:
    explicit Preview(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [this](pal::Args&) {
            pal::Reports& reports = host().GetReports();
            pal::Record info = pal::NewReportPrintInfo();
            info[pal::printinfo::Name] = pal::Value("C:\\VANDREL\\TEST.RSL");
            pal::Value report;
            if (!reports.OpenPreview(report, info))
                paradox_test::Fail(host());
            Result(host(), "title", reports.Title(report));
            Result(host(), "page", std::to_string(reports.CurrentPage(report)));
            return pal::Value();
        });
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(Preview)
