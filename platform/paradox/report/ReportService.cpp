/*
 * Serves report previews and print jobs to callers that hold only handles. OpenPreview reads the
 * settings, builds a document and its window, and files the window in windows_ under a new id;
 * later calls go from the handle through Window or WindowOf back to it. The map holds QPointers,
 * which turn null when Qt deletes a window, so an old handle finds nothing. OpenPreview, Print and
 * Action catch ReportFailure and push it on the error stack.
 */
#include "platform/paradox/report/ReportService.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/report/PrintInfo.h"
#include "platform/paradox/report/PrintJob.h"
#include "platform/paradox/report/ReportDocument.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/paradox/report/ReportWindow.h"
#include "platform/paradox/report/TableSnapshot.h"
#include "platform/paradox/runtime/HandleCheck.h"
#include "platform/win/DosPath.h"

#include <QMdiArea>

namespace paradox {

using report::ReportFailure;
using report::ReportWindow;

ReportService::ReportService(QMdiArea& desktop, pal::Errors& errors)
    : desktop_(desktop), errors_(errors) {}

ReportService::~ReportService() {
    // A window that closed earlier was deleted by Qt and reads as null here, so it is not deleted
    // twice.
    for (auto& [id, window] : windows_)
        if (window)
            delete window.data();
}

pal::Handle ReportService::NewHandle(ReportWindow* window) {
    // The first id is 1. Entries stay in the map after their window is gone, so an old handle
    // meets a null pointer and not a newer window.
    const pal::Handle handle{pal::Kind::Report, ++lastId_};
    windows_[handle.id] = window;
    return handle;
}

bool ReportService::Refuse(const ReportFailure& failure) {
    errors_.Push(failure.Code(), failure.what());
    return false;
}

void ReportService::ShowFailure(const ReportFailure& failure) {
    errors_.Push(failure.Code(), failure.what());
    errors_.Show();
}

ReportWindow* ReportService::WindowOf(const pal::Handle& handle) const {
    if (handle.kind != pal::Kind::Report)
        return nullptr;
    const auto found = windows_.find(handle.id);
    // Three cases give null: an id never handed out, an entry without a window (a print job's, or
    // one already deleted), and a window that has closed but still waits for Qt to delete it.
    if (found == windows_.end() || !found->second || found->second->IsClosed())
        return nullptr;
    return found->second.data();
}

bool ReportService::IsOpen(const pal::Handle& handle) const {
    return WindowOf(handle) != nullptr;
}

void ReportService::CloseAll() {
    // Closing does not touch the map, and Qt deletes the windows later from its event loop, so the
    // loop may close them as it goes.
    for (const auto& [id, window] : windows_)
        if (window && !window->IsClosed())
            window->close();
    // A job still printing never returns: Paradox ends from inside it.
    report::RemoveTableCopies();
}

ReportWindow& ReportService::Window(const pal::Value& report) {
    const pal::Handle& handle =
        RequireHandle(errors_, report, {pal::Kind::Report, "report"},
                      [this](const pal::Handle& open) { return WindowOf(open) != nullptr; });
    // Needs no null test: RequireHandle has just put the handle through the same lookup.
    return *WindowOf(handle);
}

bool ReportService::OpenPreview(pal::Value& report, const pal::Record& info) {
    try {
        const report::PrintInfo settings = report::ReadPrintInfo(info);
        auto document = std::make_shared<report::ReportDocument>(settings.report, false);
        auto* window =
            new ReportWindow(document, settings.print,
                             [this](const ReportFailure& failure) { ShowFailure(failure); });
        desktop_.addSubWindow(window);
        window->Present();
        // Set last, so a failure in reading the settings, laying out or showing leaves the
        // caller's value as it was.
        report = NewHandle(window);
        return true;
    } catch (const ReportFailure& failure) {
        return Refuse(failure);
    }
}

bool ReportService::Print(pal::Value& report, const pal::Record& info) {
    // Made before the try, so the caller gets a handle even when printing fails. It has no window,
    // so IsOpen is false for it from the start.
    report = NewHandle(nullptr); // the printed report, closed once the job ends
    try {
        const report::PrintInfo settings = report::ReadPrintInfo(info);
        report::PrintReport(settings.report, settings.print);
        return true;
    } catch (const ReportFailure& failure) {
        return Refuse(failure);
    }
}

bool ReportService::Close(const pal::Value& report) {
    ReportWindow& window = Window(report);
    window.close();
    // The window may still be asked after close(), as its deletion is deferred. IsClosed stays
    // false only when closeEvent turned the request down because of a running job.
    if (!window.IsClosed()) {
        errors_.Push(pal::hostcode::PrintFailed,
                     "The report is printing; its window closes when the job ends.");
        return false;
    }
    return true;
}

bool ReportService::Action(const pal::Value& report, std::int32_t command) {
    ReportWindow& window = Window(report);
    try {
        // Calls Run directly and not through the window's menu path, so a failure comes back to
        // this caller as false plus an error, with no dialog.
        if (window.Run(command))
            return true;
        errors_.Push(pal::hostcode::BadArguments,
                     "Report windows have no command " + std::to_string(command) + ".");
        return false;
    } catch (const ReportFailure& failure) {
        return Refuse(failure);
    }
}

std::int32_t ReportService::CurrentPage(const pal::Value& report) {
    return Window(report).CurrentPage();
}

std::string ReportService::Title(const pal::Value& report) {
    return Window(report).Title();
}

bool ReportService::Attach(pal::Value& report, std::string_view title) {
    // The topmost window of that title, as FindWindow finds it.
    const QList<QMdiSubWindow*> stack = desktop_.subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the windows from bottom to top, so the walk goes backwards to meet the
    // topmost first.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        // The desktop knows windows, not ids, so the map is searched for the entry that holds this
        // window; its key makes the same handle that OpenPreview gave.
        for (const auto& [id, window] : windows_) {
            if (window && window.data() == *it && !window->IsClosed() &&
                win::DosNameEquals(window->Title(), title)) {
                report = pal::Handle{pal::Kind::Report, id};
                return true;
            }
        }
    }
    errors_.Push(pal::hostcode::NoSuchWindow,
                 "There is no report window titled \"" + std::string(title) + "\".");
    return false;
}

pal::WindowState ReportService::State(const pal::Value& report) {
    return Window(report).State();
}

bool ReportService::SetState(const pal::Value& report, pal::WindowState state) {
    Window(report).SetState(state);
    return true;
}

void ReportService::BringToFront(const pal::Value& report) {
    ReportWindow& window = Window(report);
    // Activating alone would leave a minimized window an icon, so it is restored first.
    if (window.isMinimized())
        window.showNormal();
    desktop_.setActiveSubWindow(&window);
    window.raise();
}

bool ReportService::SetMenu(const pal::Value& report, const pal::MenuBar& menu) {
    Window(report).SetMenu(menu);
    return true;
}

} // namespace paradox
