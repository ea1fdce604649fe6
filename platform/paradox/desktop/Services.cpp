#include "platform/paradox/desktop/Services.h"

#include "platform/paradox/form/FormService.h"
#include "platform/paradox/runtime/Unavailable.h"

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

} // namespace

// Reports are not built yet: their calls are host failures (NotAvailable).
std::unique_ptr<ReportPlugIn> MakeReportService(QMdiArea&, pal::Errors& errors) {
    return std::make_unique<UnavailableReports>(errors);
}

std::unique_ptr<FormPlugIn> MakeFormService(QMdiArea& desktop, pal::Errors& errors) {
    return std::make_unique<FormServicePlugIn>(desktop, errors);
}

} // namespace paradox
