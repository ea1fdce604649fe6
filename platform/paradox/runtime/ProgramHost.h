#pragma once
// The host every delivered object reaches Paradox through: the composition of the
// program's services. The report and form services are plugged in by the program
// (desktop/Services.cpp); the rest is the runtime's own.

#include "platform/paradox/api/Host.h"
#include "platform/paradox/runtime/DeliveredObjects.h"
#include "platform/paradox/runtime/ScreenUpdates.h"
#include "platform/paradox/runtime/ServicePlugIns.h"
#include "platform/paradox/runtime/TableCursors.h"

#include <functional>
#include <string>

class QWidget;

namespace paradox {

class ProgramHost : public pal::Host {
public:
    // desktopWindow and desktop: Paradox's main window and its station handle.
    // closeDesktop closes it as Paradox ends, after every form and report. Then the
    // process exits, unless endInstead is given: a host in a test process ends there by
    // unwinding (ProgramEnded); should endInstead return, the process exits after all.
    ProgramHost(pal::Errors& errors, ReportPlugIn& reports, FormPlugIn& forms,
                QWidget& desktopWindow, pal::WindowHandle desktop,
                std::function<void()> closeDesktop, std::function<void()> endInstead = {});

    DeliveredObjects& Delivered() { return objects_; }
    const TableCursors& Cursors() const { return tables_; }

    pal::Errors& GetErrors() override { return errors_; }
    pal::Tables& GetTables() override { return tables_; }
    pal::Reports& GetReports() override { return reports_.Service(); }
    pal::Forms& GetForms() override { return forms_.Service(); }
    pal::Objects& GetObjects() override { return objects_; }

    std::int16_t SmallInt(const pal::Value& value) override;
    std::int32_t LongInt(const pal::Value& value) override;
    double Number(const pal::Value& value) override;
    std::string String(const pal::Value& value) override;
    bool Logical(const pal::Value& value) override;
    bool IsAssigned(const pal::Value& value) override;

    void MsgStop(std::string_view caption, std::string_view text) override;
    void MsgInfo(std::string_view caption, std::string_view text) override;

    std::string WindowsDirectory() override;
    pal::WindowHandle DesktopHandle() override { return desktop_; }
    pal::WindowState DesktopState() override;
    bool SetDesktopState(pal::WindowState state) override;
    bool PostMessage(pal::WindowHandle window, std::uint16_t message, std::uint16_t wParam,
                     std::int32_t lParam) override;
    std::string ProfileString(std::string_view file, std::string_view section,
                              std::string_view key) override;
    void Yield() override;
    void Sleep(std::int32_t milliseconds) override;
    void HoldScreenUpdates() override { screenUpdates_.Hold(); }
    void ReleaseScreenUpdates() override { screenUpdates_.Release(); }
    [[noreturn]] void ExitParadox() override;

private:
    pal::Errors& errors_;
    ReportPlugIn& reports_;
    FormPlugIn& forms_;
    TableCursors tables_;
    DeliveredObjects objects_;
    ScreenUpdates screenUpdates_;
    QWidget& desktopWindow_;
    pal::WindowHandle desktop_;
    std::string windowsDirectory_; // empty until found
    std::function<void()> closeDesktop_;
    std::function<void()> endInstead_;
};

} // namespace paradox
