/*
 * Answers the requests of delivered objects, mostly by passing them to the service or function
 * that does the work. The conversions, tables and objects share the one error stack given at
 * construction, so their failures gather in one place. The host's own state is little more than
 * the cached Windows directory and the desktop it serves. ExitParadox closes the services in order
 * and ends the process.
 */
#include "platform/paradox/runtime/ProgramHost.h"

#include "platform/paradox/runtime/Boxes.h"
#include "platform/paradox/runtime/EventLoop.h"
#include "platform/paradox/runtime/HostConversions.h"
#include "platform/paradox/runtime/WindowStates.h"
#include "platform/win/Profile.h"
#include "platform/win/WindowStation.h"
#include "platform/win/WindowsDirectory.h"

#include <cstdio>
#include <cstdlib>

namespace paradox {

// The errors, plug-ins and desktop window are held by reference and must outlive the host. Members
// are built in order of declaration, so objects_ receives *this while screenUpdates_ and the
// members after it do not exist yet.
ProgramHost::ProgramHost(pal::Errors& errors, ReportPlugIn& reports, FormPlugIn& forms,
                         QWidget& desktopWindow, pal::WindowHandle desktop,
                         std::function<void()> closeDesktop, std::function<void()> endInstead)
    : errors_(errors), reports_(reports), forms_(forms), tables_(errors),
      objects_(*this, errors, forms), desktopWindow_(desktopWindow), desktop_(desktop),
      closeDesktop_(std::move(closeDesktop)), endInstead_(std::move(endInstead)) {}

pal::WindowState ProgramHost::DesktopState() {
    return WindowStateOf(desktopWindow_);
}

// As the desktop's system menu changes it.
bool ProgramHost::SetDesktopState(pal::WindowState state) {
    ShowInState(desktopWindow_, state);
    return true;
}

std::int16_t ProgramHost::SmallInt(const pal::Value& value) {
    return SmallIntOrFail(errors_, value);
}

std::int32_t ProgramHost::LongInt(const pal::Value& value) {
    return LongIntOrFail(errors_, value);
}

double ProgramHost::Number(const pal::Value& value) {
    return NumberOrFail(errors_, value);
}

std::string ProgramHost::String(const pal::Value& value) {
    return StringOrFail(errors_, value);
}

bool ProgramHost::Logical(const pal::Value& value) {
    return LogicalOrFail(errors_, value);
}

// A handle counts as assigned only while the object it names is open: after a library closes, a
// variable still holding its handle reads as unassigned.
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

// Fixed for the session, as Windows' own is: found once, not at every open of a table in it.
std::string ProgramHost::WindowsDirectory() {
    // Empty means not found yet, so a failed lookup is not kept and the next call tries again.
    if (windowsDirectory_.empty()) {
        char buffer[260];
        const unsigned length = win::GetWindowsDirectory(buffer, sizeof buffer);
        // As in Windows, 0 means failure and a length of 260 or more means the path did not fit;
        // either way the buffer is not used.
        if (length > 0 && length < sizeof buffer)
            windowsDirectory_.assign(buffer, length);
    }
    return windowsDirectory_;
}

bool ProgramHost::PostMessage(pal::WindowHandle window, std::uint16_t message, std::uint16_t wParam,
                              std::int32_t lParam) {
    // True says the message was posted, not that the window has handled it.
    return win::PostMessage(window, message, wParam, lParam) != win::FALSE;
}

std::string ProgramHost::ProfileString(std::string_view file, std::string_view section,
                                       std::string_view key) {
    char buffer[pal::MaxStringLength + 1];
    // The C-style call needs terminated strings, which a string_view does not promise, so it gets
    // copies that live until the statement ends. A missing entry gives the empty default.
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
    // Either function may be empty, and calling an empty std::function would throw.
    if (closeDesktop_)
        closeDesktop_();
    // Leaving by an exception is allowed to a [[noreturn]] function; returning is not, so _Exit
    // follows if endInstead returns.
    if (endInstead_)
        endInstead_();
    // Everything Paradox keeps is written as it changes (tables, profiles, the journal),
    // so nothing is left to flush but the standard streams.
    std::fflush(nullptr);
    // Skips static destructors and atexit handlers, so no module's cleanup code runs while its
    // methods may still be on the stack.
    std::_Exit(0);
}

} // namespace paradox
