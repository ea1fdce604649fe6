#pragma once
// Where the report and form services plug into the program: each gets the desktop's MDI
// area (its windows are the desktop's children) and the error stack. Event methods of forms
// reach the host through their instances, which the program makes with it.

#include "platform/paradox/runtime/ServicePlugIns.h"

#include <QMdiArea>

#include <memory>

namespace paradox {

std::unique_ptr<ReportPlugIn> MakeReportService(QMdiArea& desktop, pal::Errors& errors);
std::unique_ptr<FormPlugIn> MakeFormService(QMdiArea& desktop, pal::Errors& errors);

} // namespace paradox
