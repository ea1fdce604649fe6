/*
 * Turns a test's list of handlers into event methods that log each event before running the test's
 * own step, and its method specs into callable methods.
 */
#include "tests/paradox/form/RecordingForm.h"

namespace formtest {

RecordingForm::RecordingForm(pal::Host& host, const std::vector<Handler>& handlers,
                             std::vector<Reached>& log, std::vector<pal::MethodSpec> methods)
    : pal::Instance(host) {
    // Each lambda copies its handler but holds `log` by reference, so the log must outlive the
    // form.
    for (const Handler& handler : handlers)
        On(handler.object, handler.kind, [this, handler, &log](pal::Event& event) {
            log.push_back({handler.object, event.GetKind(), event.Target(), event.IsPrefilter(),
                           event.Mouse(), event.Char(), event.VirtualKey()});
            // `then` defaults to empty, and calling an empty std::function would throw.
            if (handler.then)
                handler.then(*this, event);
        });
    for (pal::MethodSpec& method : methods)
        Method(method.name, method.params, std::move(method.body));
}

RecordingForm::~RecordingForm() {
    if (destroyed != nullptr)
        *destroyed = true;
}

} // namespace formtest
