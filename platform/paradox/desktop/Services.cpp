#include "platform/paradox/desktop/Services.h"

#include "platform/paradox/form/FormService.h"
#include "platform/paradox/report/ReportService.h"

namespace paradox {
namespace {

class FormServicePlugIn : public FormPlugIn {
public:
    FormServicePlugIn(QMdiArea& desktop, pal::Errors& errors) : service_(desktop, errors) {}

    pal::Forms& Service() override { return service_; }
    bool IsOpen(const pal::Handle& form) const override { return service_.IsOpen(form); }
    pal::Value Open(std::unique_ptr<pal::Instance> instance, pal::FormDesign design) override {
        return service_.Open(std::move(instance), std::move(design));
    }
    bool Close(const pal::Value& form) override { return service_.Close(form); }
    pal::Value Call(const pal::Value& form, std::string_view method,
                    std::vector<pal::Arg> args) override {
        return service_.Call(form, method, std::move(args));
    }
    void CloseAll() override { service_.CloseAll(); }

private:
    FormService service_;
};

class ReportServicePlugIn : public ReportPlugIn {
public:
    ReportServicePlugIn(QMdiArea& desktop, pal::Errors& errors) : service_(desktop, errors) {}
    pal::Reports& Service() override { return service_; }
    bool IsOpen(const pal::Handle& report) const override { return service_.IsOpen(report); }
    void CloseAll() override { service_.CloseAll(); }

private:
    ReportService service_;
};

} // namespace

std::unique_ptr<ReportPlugIn> MakeReportService(QMdiArea& desktop, pal::Errors& errors) {
    return std::make_unique<ReportServicePlugIn>(desktop, errors);
}

std::unique_ptr<FormPlugIn> MakeFormService(QMdiArea& desktop, pal::Errors& errors) {
    return std::make_unique<FormServicePlugIn>(desktop, errors);
}

} // namespace paradox
