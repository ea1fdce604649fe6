/*
 * Shows one page of a report and carries out its commands. Menu choices and commands posted to the
 * station window go through RunFromUser, which hands failures to failed_, while the service calls
 * Run itself and catches them. Both end in ShowPage, SetZoom, SetFit or a dialog, and the page and
 * zoom reach the screen through view_. A zero timer counts the remaining pages between events.
 * printing_ guards a running job: while it is set, closing is put off and printer setup is
 * refused.
 */
#include "platform/paradox/report/ReportWindow.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/api/ReportCommands.h"
#include "platform/paradox/report/ChildMenuBar.h"
#include "platform/paradox/report/PageView.h"
#include "platform/paradox/report/PrintJob.h"
#include "platform/paradox/report/ReportDialogs.h"
#include "platform/paradox/report/ReportDocument.h"
#include "platform/paradox/report/ReportMenu.h"
#include "platform/paradox/report/ShownText.h"
#include "platform/paradox/runtime/MenuBars.h"
#include "platform/paradox/runtime/WindowStates.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace paradox::report {
namespace {

constexpr int kFitMargin = 16; // pixels of desktop kept around a fitted page
// The pages are counted in slices this long, so that the window answers meanwhile.
constexpr std::chrono::milliseconds kCountingSlice{20};

} // namespace

ReportWindow::ReportWindow(std::shared_ptr<ReportDocument> document, const PrintRequest& print,
                           std::function<void(const ReportFailure&)> failed)
    : document_(std::move(document)), print_(print), failed_(std::move(failed)) {
    // Qt deletes the window some time after it closes, so closed_ tells callers meanwhile that it
    // is gone.
    setAttribute(Qt::WA_DeleteOnClose);
    scroll_ = new QScrollArea;
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(document_, scroll_);
    scroll_->setWidget(view_);
    setWidget(scroll_);
    InstallMenuBar(ReportWindowMenu());
    // At the range a Print from the window starts with; every page stays in reach.
    ShowPage(static_cast<std::size_t>(std::max(1, print_.startPage)) - 1);
    counting_ = new QTimer(this);
    connect(counting_, &QTimer::timeout, this, &ReportWindow::CountOn);
    // An interval of 0 fires each time the event loop has nothing else waiting.
    counting_->start(0);
}

void ReportWindow::CountOn() {
    try {
        if (!document_->Pages().CountFor(kCountingSlice))
            return;
    } catch (const ReportFailure&) {
        // Rows read live that fail: the page asked for next tells why.
    }
    // Also reached after a failure, or the timer would run into the same failure again and again.
    counting_->stop();
    view_->update(); // {PAGES} is known now
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::Present() {
    // The page at full size plus 48 pixels, but at most 900: a page 800 wide gives 848, one 1000
    // wide gives 900.
    resize(std::min(view_->PageSize(1.0).width() + 48, 900), 640);
    // Captioned once shown: until then every move of the frame elides the caption anew.
    show();
    station_ = std::make_unique<win::qt::StationWindow>(*this, kClassName, Title());
    station_->SetOnCommand([this](win::WPARAM command, win::LPARAM) { RunFromUser(command); });
    setWindowTitle(ShownText(Title())); // the station's title is the whole one
    // The constructor installed this menu without a journal entry; it is recorded here, once the
    // window is shown.
    JournalMenuBar(kClassName, Title(), ReportWindowMenu());
}

std::string ReportWindow::Title() const {
    return document_->Title();
}

// True means that the number is a command, not that anything changed: Next on the last page and a
// cancelled dialog return true as well. Failures come out as exceptions.
bool ReportWindow::Run(std::int32_t command) {
    using namespace pal::report_command;
    Pagination& pages = document_->Pages();
    switch (command) {
    case Zoom25:
        SetZoom(0.25);
        return true;
    case Zoom50:
        SetZoom(0.5);
        return true;
    case Zoom100:
        SetZoom(1.0);
        return true;
    case Zoom200:
        SetZoom(2.0);
        return true;
    case Zoom400:
        SetZoom(4.0);
        return true;
    case FitWidth:
        SetFit(Fit::Width);
        return true;
    case FitHeight:
        SetFit(Fit::Height);
        return true;
    case BestFit:
        SetFit(Fit::Best);
        return true;
    case FirstPage:
        ShowPage(0);
        return true;
    case LastPage:
        // Count needs the total, so this lays out the pages not yet counted before it shows the
        // last.
        ShowPage(pages.Count() - 1);
        return true;
    case NextPage:
        // Reach lays out only as far as the next page, so stepping forward does not wait for the
        // full count.
        if (pages.Reach(page_ + 1))
            ShowPage(page_ + 1);
        return true;
    case PreviousPage:
        if (page_ > 0)
            ShowPage(page_ - 1);
        return true;
    case GoToPage:
        // The dialog gets a function and not a number, as the count goes on while it is open. Its
        // answer counts from 1.
        if (const auto page = AskPageNumber(this, CurrentPage(), [&pages] {
                return PagesKnown{pages.CountSoFar(), pages.Complete()};
            }))
            ShowPage(static_cast<std::size_t>(*page) - 1);
        return true;
    case PrinterSetup:
        SetUpPrinter();
        return true;
    case Print:
        PrintFromDialog();
        return true;
    case Close:
        close();
        return true;
    default:
        return false;
    }
}

void ReportWindow::RunFromUser(std::int32_t command) {
    try {
        // The result is dropped: a number that Run does not know, as from an installed menu, does
        // nothing here.
        Run(command);
    } catch (const ReportFailure& failure) {
        failed_(failure);
    }
}

void ReportWindow::ShowPage(std::size_t page) {
    document_->Pages().Reach(page);
    // A page past the end becomes the last one: page 9 of a 5-page report gives 4. At least one
    // page must exist, or the unsigned subtraction would wrap.
    page_ = std::min(page, document_->Pages().CountSoFar() - 1);
    view_->Show(page_, zoom_);
}

double ReportWindow::Zoom() const {
    return zoom_;
}

void ReportWindow::SetZoom(double zoom) {
    // Ends any fit, so that a later resize does not replace the chosen zoom.
    fit_ = Fit::None;
    zoom_ = zoom;
    view_->Show(page_, zoom_);
}

void ReportWindow::SetFit(Fit fit) {
    fit_ = fit;
    Refit();
}

void ReportWindow::Refit() {
    // Also covers resizes that come while the constructor runs, before scroll_ and view_ are set.
    if (fit_ == Fit::None)
        return;
    const QSize actual = view_->PageSize(1.0);
    const QSize room = scroll_->viewport()->size() - QSize(kFitMargin, kFitMargin);
    const double width = std::max(1, room.width()) / double(std::max(1, actual.width()));
    const double height = std::max(1, room.height()) / double(std::max(1, actual.height()));
    // With room of 800 by 600 and a page of 800 by 1000, Width gives 1.0, Height 0.6, and Best the
    // smaller, 0.6, which shows the whole page. The floors of 1 above keep the zoom positive and
    // the divisor off zero in a tiny window.
    zoom_ = fit_ == Fit::Width ? width : fit_ == Fit::Height ? height : std::min(width, height);
    view_->Show(page_, zoom_);
}

void ReportWindow::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    Refit();
}

void ReportWindow::PrintFromDialog() {
    if (printing_)
        throw ReportFailure(pal::hostcode::PrintFailed,
                            "The report " + document_->DosName() + " is printing already.");
    const auto printer = printer_ ? printer_ : DefaultPrinter();
    const auto choice =
        AskPrint(this, printer ? printer->name : "(none)", document_->Pages().Count(),
                 {print_.startPage, print_.endPage, print_.copies});
    if (!choice)
        return;
    // A copy, so the next print dialog starts again from the values the report was opened with.
    PrintRequest request = print_;
    request.startPage = choice->startPage;
    request.endPage = choice->endPage;
    request.copies = choice->copies;
    printing_ = true;
    // Runs on return and on an exception alike, so a failed job does not leave the window marked
    // as printing. The flag is cleared before the close, which closeEvent would otherwise refuse
    // again, and the close is queued so that it comes after this method has returned.
    struct Done {
        ReportWindow& window;
        ~Done() {
            window.printing_ = false;
            if (window.closeWhenPrinted_)
                QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
        }
    } done{*this};
    PrintDocument(*document_, request, printer_);
}

void ReportWindow::SetUpPrinter() {
    // A change of orientation would lay the pages out anew under the running job.
    if (printing_)
        throw ReportFailure(pal::hostcode::PrintFailed,
                            "The report " + document_->DosName() + " is printing.");
    const auto defaultPrinter = DefaultPrinter();
    const SetupChoice shown{printer_ ? *printer_ : defaultPrinter.value_or(PrinterDevice{}),
                            document_->GetOrientation()};
    const auto choice = AskPrinterSetup(this, AvailablePrinters(), shown);
    if (!choice)
        return;
    // An empty name means that no printer was picked, and the earlier choice stays.
    if (!choice->printer.name.empty())
        printer_ = choice->printer;
    if (choice->orientation != document_->GetOrientation()) {
        document_->SetOrientation(choice->orientation);
        // The new layout may have fewer pages, so page_ is limited again; the page's shape has
        // changed, so a fit is worked out again; and the count, perhaps finished before, has to
        // restart.
        ShowPage(page_);
        Refit();
        counting_->start(0);
    }
}

pal::WindowState ReportWindow::State() const {
    return WindowStateOf(*this);
}

void ReportWindow::SetState(pal::WindowState state) {
    ShowInState(*this, state);
}

void ReportWindow::InstallMenuBar(const pal::MenuBar& menu) {
    // A bar of its own each time: the desktop shows the active child's bar, and follows
    // when the child's bar is replaced.
    auto* bar = new QMenuBar;
    // Whichever menu is installed, its choices arrive as numbers at RunFromUser.
    FillMenuBar(*bar, menu, [this](std::int32_t command) { RunFromUser(command); });
    SetChildMenuBar(*this, bar);
    menuBar_ = bar;
}

void ReportWindow::SetMenu(const pal::MenuBar& menu) {
    InstallMenuBar(menu);
    JournalMenuBar(kClassName, Title(), menu);
}

void ReportWindow::closeEvent(QCloseEvent* event) {
    if (printing_) {
        // The request is remembered and carried out when the job ends. closed_ stays false, which
        // is how ReportService::Close learns of the delay.
        closeWhenPrinted_ = true;
        event->ignore();
        return;
    }
    // Set before Qt deletes the window, so the service treats its handle as closed at once. The
    // station goes next, so no more posted commands arrive, and the timer stops before the copy is
    // dropped, as CountOn would still read from it.
    closed_ = true;
    station_.reset();
    counting_->stop();
    // Paradox may end right after (ExitParadox), before the window is deleted.
    document_->DropCopy();
    QMdiSubWindow::closeEvent(event);
}

} // namespace paradox::report
