#include "platform/paradox/runtime/ProgramHost.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/runtime/Boxes.h"
#include "platform/paradox/runtime/Conversions.h"
#include "platform/paradox/runtime/EventLoop.h"
#include "platform/paradox/runtime/HostFailure.h"
#include "platform/win/Profile.h"
#include "platform/win/WindowStation.h"
#include "platform/win/WindowsDirectory.h"

#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace paradox {

ProgramHost::ProgramHost(pal::Errors& errors, ReportPlugIn& reports, FormPlugIn& forms,
                         QWidget& desktopWindow, pal::WindowHandle desktop,
                         std::function<void()> closeDesktop)
    : errors_(errors), reports_(reports), forms_(forms), tables_(errors),
      objects_(*this, errors, forms), desktopWindow_(desktopWindow), desktop_(desktop),
      closeDesktop_(std::move(closeDesktop)) {}

pal::WindowState ProgramHost::DesktopState() {
    if (desktopWindow_.isMinimized())
        return pal::WindowState::Minimized;
    return desktopWindow_.isMaximized() ? pal::WindowState::Maximized : pal::WindowState::Normal;
}

// As the desktop's system menu changes it.
bool ProgramHost::SetDesktopState(pal::WindowState state) {
    switch (state) {
    case pal::WindowState::Minimized:
        desktopWindow_.showMinimized();
        break;
    case pal::WindowState::Maximized:
        desktopWindow_.showMaximized();
        break;
    case pal::WindowState::Normal:
        desktopWindow_.showNormal();
        break;
    }
    return true;
}

template <typename T>
T ProgramHost::Converted(std::optional<T> result, const pal::Value& value, pal::Kind kind) {
    const std::string kindName(KindName(kind));
    if (!value.HasValue())
        RaiseHostFailure(errors_, pal::hostcode::UnassignedValue,
                         "An unassigned value cannot be converted to " + kindName + ".");
    if (!result)
        RaiseHostFailure(errors_, pal::hostcode::Conversion,
                         "Cannot convert " + Describe(value) + " to " + kindName + ".");
    return *result;
}

std::int16_t ProgramHost::SmallInt(const pal::Value& value) {
    return Converted(ToSmallInt(value), value, pal::Kind::SmallInt);
}

std::int32_t ProgramHost::LongInt(const pal::Value& value) {
    return Converted(ToLongInt(value), value, pal::Kind::LongInt);
}

double ProgramHost::Number(const pal::Value& value) {
    return Converted(ToNumber(value), value, pal::Kind::Number);
}

std::string ProgramHost::String(const pal::Value& value) {
    return Converted(ToText(value), value, pal::Kind::String);
}

bool ProgramHost::Logical(const pal::Value& value) {
    return Converted(ToLogical(value), value, pal::Kind::Logical);
}

bool ProgramHost::IsAssigned(const pal::Value& value) {
    const pal::Handle* handle = value.IfHandle();
    if (!handle)
        return value.HasValue();
    switch (handle->kind) {
    case pal::Kind::Library:
        return objects_.IsOpen(*handle);
    case pal::Kind::TCursor:
        return tables_.IsOpen(*handle);
    case pal::Kind::Form:
        return forms_.IsOpen(*handle);
    case pal::Kind::Report:
        return reports_.IsOpen(*handle);
    default:
        return false;
    }
}

void ProgramHost::MsgStop(std::string_view caption, std::string_view text) {
    ShowStopBox(caption, text);
}

void ProgramHost::MsgInfo(std::string_view caption, std::string_view text) {
    ShowInfoBox(caption, text);
}

std::string ProgramHost::WindowsDirectory() {
    char buffer[260];
    const unsigned length = win::GetWindowsDirectory(buffer, sizeof buffer);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

bool ProgramHost::PostMessage(pal::WindowHandle window, std::uint16_t message, std::uint16_t wParam,
                              std::int32_t lParam) {
    return win::PostMessage(window, message, wParam, lParam) != win::FALSE;
}

std::string ProgramHost::ProfileString(std::string_view file, std::string_view section,
                                       std::string_view key) {
    char buffer[pal::MaxStringLength + 1];
    win::GetPrivateProfileString(std::string(section).c_str(), std::string(key).c_str(), "", buffer,
                                 sizeof buffer, std::string(file).c_str());
    return buffer;
}

void ProgramHost::Yield() {
    YieldToEvents();
}

void ProgramHost::Sleep(std::int32_t milliseconds) {
    SleepWithEvents(milliseconds);
}

void ProgramHost::ExitParadox() {
    forms_.CloseAll();
    reports_.CloseAll();
    if (closeDesktop_)
        closeDesktop_();
    // Everything Paradox keeps is written as it changes (tables, profiles, the journal),
    // so nothing is left to flush but the standard streams.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace paradox
