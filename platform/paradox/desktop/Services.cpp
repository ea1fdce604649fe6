/*
 * Builds the concrete report and form services and hands them out as plug-in interfaces, so the
 * caller needs to include neither concrete class.
 */
#include "platform/paradox/desktop/Services.h"

#include "platform/paradox/form/FormService.h"
#include "platform/paradox/report/ReportService.h"

namespace paradox {

std::unique_ptr<ReportPlugIn> MakeReportService(QMdiArea& desktop, pal::Errors& errors) {
    return std::make_unique<ReportService>(desktop, errors);
}

std::unique_ptr<FormPlugIn> MakeFormService(QMdiArea& desktop, pal::Errors& errors) {
    return std::make_unique<FormService>(desktop, errors);
}

} // namespace paradox
