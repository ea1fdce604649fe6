/*
 * Shows how far a print job has come and lets the user cancel it. The drawing loop calls Printing
 * before each sheet, which updates the text, lets waiting events run and reports whether a cancel
 * has come in. The button, a close and a Cancel command all end in reject, which just sets a flag
 * for that call to read.
 */
#include "platform/paradox/report/ProgressWindow.h"

#include "platform/paradox/report/ShownText.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace paradox::report {
namespace {

constexpr win::WPARAM IDCANCEL = 2;
constexpr int kWidth = 320; // pixels of the lines; the report's title is elided to them

} // namespace

ProgressWindow::ProgressWindow(const std::string& reportTitle, std::size_t sheets)
    : sheets_(sheets) {
    setWindowTitle(QStringLiteral("Printing"));
    // Events run in the middle of the job, so input to the program's other windows is blocked
    // meanwhile.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(this);
    title->setText(ShownText(reportTitle, title->fontMetrics(), kWidth));
    title->setToolTip(ShownText(reportTitle));
    layout->addWidget(title);
    progress_ = new QLabel(this);
    progress_->setMinimumWidth(kWidth);
    layout->addWidget(progress_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &ProgressWindow::reject);
    layout->addWidget(buttons);
    // "#32770" is the class name of Win32 dialogs. Closing and commands that arrive this way are
    // led to the same reject.
    station_ = std::make_unique<win::qt::StationWindow>(*this, "#32770", "Printing");
    station_->SetOnClose([this] { reject(); });
    station_->SetOnCommand([this](win::WPARAM command, win::LPARAM) {
        if (command == IDCANCEL)
            reject();
    });
    // Returns at once, unlike exec, so that the caller can go on drawing.
    show();
}

ProgressWindow::~ProgressWindow() = default;

bool ProgressWindow::Printing(std::size_t sheet) {
    progress_->setText(QStringLiteral("Printing page %1 of %2").arg(sheet).arg(sheets_));
    // Without this the new text would not be painted and a click on Cancel would not be noticed
    // during the job.
    QCoreApplication::processEvents();
    return !cancelled_;
}

// The window stays up until its owner destroys it.
void ProgressWindow::reject() {
    cancelled_ = true;
}

} // namespace paradox::report
