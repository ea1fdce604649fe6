/*
 * Gives forms under test a host with a real form service but an error stack held in plain memory.
 * The host owns neither: the test creates both, passes them in by reference and must keep them
 * alive longer than the host. A test can therefore read the stack and the dialog count directly
 * while the form reaches the same objects through the host.
 */
#pragma once
// The host of the form tests: the error stack records what was pushed and how often its
// dialog was shown; of the services, only forms and the program's screen-update holds are
// there. Everything else fails the test loudly, as no form of these tests uses it.

#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/Host.h"
#include "platform/paradox/form/FormService.h"
#include "platform/paradox/runtime/ScreenUpdates.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace formtest {

// Its members are public so that a test can check the whole stack, not just the latest entry that
// Code and Message give.
class TestErrors : public pal::Errors {
public:
    // The text is copied into a string because a view may not outlive the call.
    void Push(std::int16_t code, std::string_view text) override {
        stack.emplace_back(code, std::string(text));
    }
    // Pushes nothing itself: the exception carries no code here, so whoever catches it reads the
    // code from the stack.
    [[noreturn]] void Fail() override { throw pal::Failure(); }
    // The newest entry counts; an empty stack gives code 0, and Message gives an empty text.
    std::int16_t Code() const override { return stack.empty() ? 0 : stack.back().first; }
    std::string Message() const override { return stack.empty() ? "" : stack.back().second; }
    // Leaves `shown` as it is, so the dialog count runs on across a clear.
    void Clear() override { stack.clear(); }
    void Show() override { ++shown; }

    std::vector<std::pair<std::int16_t, std::string>> stack; // oldest first
    int shown = 0;
};

class TestHost : public pal::Host {
public:
    TestHost(paradox::FormService& forms, TestErrors& errors) : forms_(forms), errors_(errors) {}

    pal::Errors& GetErrors() override { return errors_; }
    pal::Forms& GetForms() override { return forms_; }
    // A handle counts as assigned only while its form is open, so a variable that still holds the
    // handle of a closed form reads as unassigned. Values of other kinds need only have a value.
    bool IsAssigned(const pal::Value& value) override {
        const pal::Handle* handle = value.IfHandle();
        return handle ? forms_.IsOpen(*handle) : value.HasValue();
    }

    pal::Tables& GetTables() override { Unused(); }
    pal::Reports& GetReports() override { Unused(); }
    pal::Objects& GetObjects() override { Unused(); }
    std::int16_t SmallInt(const pal::Value&) override { Unused(); }
    std::int32_t LongInt(const pal::Value&) override { Unused(); }
    double Number(const pal::Value&) override { Unused(); }
    std::string String(const pal::Value&) override { Unused(); }
    bool Logical(const pal::Value&) override { Unused(); }
    void MsgStop(std::string_view, std::string_view) override { Unused(); }
    void MsgInfo(std::string_view, std::string_view) override { Unused(); }
    std::string WindowsDirectory() override { Unused(); }
    pal::WindowHandle DesktopHandle() override { Unused(); }
    pal::WindowState DesktopState() override { Unused(); }
    bool SetDesktopState(pal::WindowState) override { Unused(); }
    bool PostMessage(pal::WindowHandle, std::uint16_t, std::uint16_t, std::int32_t) override {
        Unused();
    }
    std::string ProfileString(std::string_view, std::string_view, std::string_view) override {
        Unused();
    }
    void Yield() override { Unused(); }
    void Sleep(std::int32_t) override { Unused(); }
    void HoldScreenUpdates() override { screenUpdates_.Hold(); }
    void ReleaseScreenUpdates() override { screenUpdates_.Release(); }
    [[noreturn]] void ExitParadox() override { Unused(); }

private:
    // Being [[noreturn]], it lets overrides with a result type end without a return statement. It
    // throws std::logic_error rather than pal::Failure, so a handler for pal::Failure does not
    // take it for an ordinary failure of the program.
    [[noreturn]] static void Unused() {
        throw std::logic_error("a service the form tests do not offer");
    }

    paradox::FormService& forms_;
    TestErrors& errors_;
    paradox::ScreenUpdates screenUpdates_;
};

} // namespace formtest
