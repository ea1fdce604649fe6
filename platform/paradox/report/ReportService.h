#pragma once
// Paradox's report service for delivered objects (pal::Reports): report windows on the
// desktop and print jobs, with the print-info record read as README.md says.
//
// Handles: each report opened gets a Report handle of its own; attaching by title hands
// out the handle of that window. A handle whose window has closed is still a value, and
// using it is a host failure. Print also makes a handle, of a report that closes when
// the job ends. Failures go on the error stack with the host's codes (api/ErrorCodes.h);
// a failure of a command no caller waits for (from the window's menu, or posted to it)
// shows Paradox's error dialog.

#include "platform/paradox/api/Host.h"
#include "platform/paradox/runtime/ServicePlugIns.h"

#include <QPointer>

#include <cstdint>
#include <map>

class QMdiArea;

namespace paradox {

namespace report {
class ReportWindow;
class ReportFailure;
} // namespace report

class ReportService : public pal::Reports, public ReportPlugIn {
public:
    ReportService(QMdiArea& desktop, pal::Errors& errors);
    ~ReportService() override;
    ReportService(const ReportService&) = delete;
    ReportService& operator=(const ReportService&) = delete;

    pal::Reports& Service() override { return *this; }

    bool OpenPreview(pal::Value& report, const pal::Record& info) override;
    bool Print(pal::Value& report, const pal::Record& info) override;
    bool Close(const pal::Value& report) override;
    bool Action(const pal::Value& report, std::int32_t command) override;
    std::int32_t CurrentPage(const pal::Value& report) override;
    std::string Title(const pal::Value& report) override;
    bool Attach(pal::Value& report, std::string_view title) override;
    pal::WindowState State(const pal::Value& report) override;
    bool SetState(const pal::Value& report, pal::WindowState state) override;
    void BringToFront(const pal::Value& report) override;
    bool SetMenu(const pal::Value& report, const pal::MenuBar& menu) override;

    // Whether the handle names a report window still open (never a failure).
    bool IsOpen(const pal::Handle& handle) const override;
    // Closes every report window, as Paradox ends; one that prints closes when its job
    // ends, but the copy of the table it reads goes now, as Paradox ends without unwinding
    // the job. May be called again while it runs.
    void CloseAll() override;
    // The window of an open report's handle; null otherwise.
    report::ReportWindow* WindowOf(const pal::Handle& handle) const;

private:
    pal::Handle NewHandle(report::ReportWindow* window);
    // The open window of a report value; a host failure for anything else.
    report::ReportWindow& Window(const pal::Value& report);
    bool Refuse(const report::ReportFailure& failure);
    void ShowFailure(const report::ReportFailure& failure);

    QMdiArea& desktop_;
    pal::Errors& errors_;
    std::map<std::uint32_t, QPointer<report::ReportWindow>> windows_; // by handle id
    std::uint32_t lastId_ = 0;
};

} // namespace paradox
