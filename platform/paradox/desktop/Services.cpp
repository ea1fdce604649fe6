#include "platform/paradox/desktop/Services.h"

#include "platform/paradox/runtime/Unavailable.h"

namespace paradox {

// Reports and forms are not built yet: their calls are host failures (NotAvailable).
std::unique_ptr<ReportPlugIn> MakeReportService(QMdiArea&, pal::Errors& errors) {
    return std::make_unique<UnavailableReports>(errors);
}

std::unique_ptr<FormPlugIn> MakeFormService(QMdiArea&, pal::Errors& errors, pal::Host&) {
    return std::make_unique<UnavailableForms>(errors);
}

} // namespace paradox
