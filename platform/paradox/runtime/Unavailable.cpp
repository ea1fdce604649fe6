/*
 * Answers the report interface in two ways with the same code and text. Methods with a bool result
 * return what Refused gives; the others, whose results could not express a refusal or which have
 * none, go through Raise. A new method of the interface should follow the same split.
 */
#include "platform/paradox/runtime/Unavailable.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/runtime/HostFailure.h"

namespace paradox {
namespace {

constexpr const char* kNoReports = "Reports are not available in this Paradox.";

} // namespace

bool UnavailableReports::Refused() {
    return Refuse(errors_, pal::hostcode::NotAvailable, kNoReports);
}
// Declared [[noreturn]], which is why CurrentPage, Title and State can end without a return
// statement; RaiseHostFailure must therefore never come back.
void UnavailableReports::Raise() {
    RaiseHostFailure(errors_, pal::hostcode::NotAvailable, kNoReports);
}
bool UnavailableReports::OpenPreview(pal::Value&, const pal::Record&) {
    return Refused();
}
bool UnavailableReports::Print(pal::Value&, const pal::Record&) {
    return Refused();
}
bool UnavailableReports::Close(const pal::Value&) {
    return Refused();
}
bool UnavailableReports::Action(const pal::Value&, std::int32_t) {
    return Refused();
}
std::int32_t UnavailableReports::CurrentPage(const pal::Value&) {
    Raise();
}
std::string UnavailableReports::Title(const pal::Value&) {
    Raise();
}
bool UnavailableReports::Attach(pal::Value&, std::string_view) {
    return Refused();
}
pal::WindowState UnavailableReports::State(const pal::Value&) {
    Raise();
}
bool UnavailableReports::SetState(const pal::Value&, pal::WindowState) {
    return Refused();
}
void UnavailableReports::BringToFront(const pal::Value&) {
    Raise();
}
bool UnavailableReports::SetMenu(const pal::Value&, const pal::MenuBar&) {
    return Refused();
}
} // namespace paradox
