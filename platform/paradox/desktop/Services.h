#pragma once
// Where the report and form services plug into the program: each gets the desktop's MDI
// area (its windows are the desktop's children) and the error stack, and the form service
// the host that event methods reach Paradox through.

#include "platform/paradox/runtime/ServicePlugIns.h"

#include <QMdiArea>

#include <memory>

namespace paradox {

std::unique_ptr<ReportPlugIn> MakeReportService(QMdiArea& desktop, pal::Errors& errors);
std::unique_ptr<FormPlugIn> MakeFormService(QMdiArea& desktop, pal::Errors& errors,
                                            pal::Host& host);

} // namespace paradox
