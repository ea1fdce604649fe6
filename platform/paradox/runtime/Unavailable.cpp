#include "platform/paradox/runtime/Unavailable.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/runtime/HostFailure.h"

namespace paradox {
namespace {

constexpr const char* kNoReports = "Reports are not available in this Paradox.";
constexpr const char* kNoForms = "Forms are not available in this Paradox.";

} // namespace

bool UnavailableReports::Refused() {
    return Refuse(errors_, pal::hostcode::NotAvailable, kNoReports);
}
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

bool UnavailableForms::Refused() {
    return Refuse(errors_, pal::hostcode::NotAvailable, kNoForms);
}
void UnavailableForms::Raise() {
    RaiseHostFailure(errors_, pal::hostcode::NotAvailable, kNoForms);
}
pal::Value UnavailableForms::Open(std::unique_ptr<pal::Instance>, pal::FormDesign) {
    Refused();
    return {};
}
pal::Value UnavailableForms::Call(const pal::Value&, std::string_view, std::vector<pal::Arg>) {
    Raise();
}
bool UnavailableForms::Attach(pal::Value&, std::string_view) {
    return Refused();
}
std::string UnavailableForms::Title(const pal::Value&) {
    Raise();
}
pal::Rect UnavailableForms::Position(const pal::Value&) {
    Raise();
}
void UnavailableForms::SetPosition(const pal::Value&, const pal::Rect&) {
    Raise();
}
pal::Color UnavailableForms::ObjectColor(const pal::Value&, std::string_view) {
    Raise();
}
void UnavailableForms::SetObjectColor(const pal::Value&, std::string_view, pal::Color) {
    Raise();
}
void UnavailableForms::SetObjectFontColor(const pal::Value&, std::string_view, pal::Color) {
    Raise();
}
std::string UnavailableForms::ObjectText(const pal::Value&, std::string_view) {
    Raise();
}
void UnavailableForms::SetObjectText(const pal::Value&, std::string_view, std::string_view) {
    Raise();
}
void UnavailableForms::StartTimer(const pal::Value&, std::int32_t) {
    Raise();
}
void UnavailableForms::StopTimer(const pal::Value&) {
    Raise();
}
pal::Point UnavailableForms::MouseOnScreen() {
    Raise();
}
pal::Point UnavailableForms::Convert(const pal::Value&, std::string_view, std::string_view,
                                     pal::Point) {
    Raise();
}
std::optional<std::string> UnavailableForms::PopUp(const std::vector<std::string>&) {
    Raise();
}
pal::WindowState UnavailableForms::State(const pal::Value&) {
    Raise();
}
bool UnavailableForms::SetState(const pal::Value&, pal::WindowState) {
    return Refused();
}
void UnavailableForms::BringToFront(const pal::Value&) {
    Raise();
}

} // namespace paradox
