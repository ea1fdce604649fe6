#pragma once
// A report's preview window: a child window of the desktop showing one page at a zoom,
// with Paradox's commands by number from its menu bar (which the desktop shows while the
// window is active, report/ChildMenuBar.h), from WM_COMMAND posted to its station window
// (class "PDOXREPORT", the report's title) and from the action service.
// A window closes at once, except while it prints: then it closes when the job ends.
// It shows its first page as soon as that is laid out and counts the other pages in slices
// between events; {PAGES} and the last page wait for the count, and Go To's range follows it.

#include "platform/paradox/api/Host.h"
#include "platform/paradox/report/PrintInfo.h"
#include "platform/paradox/report/Printers.h"
#include "platform/paradox/report/ReportFailure.h"
#include "platform/win/qt/StationWindow.h"

#include <QMdiSubWindow>

#include <functional>
#include <memory>
#include <optional>

class QMenuBar;
class QScrollArea;
class QTimer;

namespace paradox::report {

class PageView;
class ReportDocument;

class ReportWindow : public QMdiSubWindow {
public:
    static constexpr const char* kClassName = "PDOXREPORT";

    // `failed` hears of the failures of commands that no caller waits for (chosen from the
    // menu or posted to the window).
    ReportWindow(std::shared_ptr<ReportDocument> document, const PrintRequest& print,
                 std::function<void(const ReportFailure&)> failed);
    ~ReportWindow() override;

    // Shows the window on its desktop, with its station window and Paradox's menu.
    void Present();

    // Runs a command by number (api/ReportCommands.h): false for a number that is no command
    // of report windows. ReportFailure when the command fails.
    bool Run(std::int32_t command);

    std::int32_t CurrentPage() const { return static_cast<std::int32_t>(page_) + 1; }
    std::string Title() const;
    pal::WindowState State() const;
    void SetState(pal::WindowState state);
    // Replaces the window's menu bar; the journal records it.
    void SetMenu(const pal::MenuBar& menu);
    bool IsClosed() const { return closed_; }
    win::HWND StationHandle() const { return station_ ? station_->Handle() : 0; }
    double Zoom() const;
    QMenuBar& MenuBar() const { return *menuBar_; }
    ReportDocument& Document() const { return *document_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Fit : std::uint8_t { None, Width, Height, Best };
    void RunFromUser(std::int32_t command);
    void ShowPage(std::size_t page);
    void SetZoom(double zoom);
    void SetFit(Fit fit);
    void InstallMenuBar(const pal::MenuBar& menu);
    void Refit();
    void PrintFromDialog();
    void SetUpPrinter();
    void CountOn();

    std::shared_ptr<ReportDocument> document_;
    PrintRequest print_;
    std::function<void(const ReportFailure&)> failed_;
    std::optional<PrinterDevice> printer_; // chosen in printer setup; else WIN.INI's
    QMenuBar* menuBar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QTimer* counting_ = nullptr;
    std::size_t page_ = 0;
    double zoom_ = 1.0;
    Fit fit_ = Fit::None;
    bool printing_ = false, closeWhenPrinted_ = false, closed_ = false;
    std::unique_ptr<win::qt::StationWindow> station_;
};

} // namespace paradox::report
