/*
 * Asks for a print range, a printer setup or a page number in modal dialogs built from one shared
 * form class. Each function first offers its starting values to the journal; when unattended, it
 * returns them unchanged and builds no widget. Otherwise it fills a form, lets Ask run the dialog,
 * and reads the widgets only once OK was pressed, so a cancelled dialog gives nothing. The values
 * shown are clamped to what the widgets accept, so an answer can differ from them even if the user
 * changes nothing.
 */
#include "platform/paradox/report/ReportDialogs.h"

#include "platform/win/Journal.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace paradox::report {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Unattended: the dialog's line in the journal, answered with OK.
bool JournalDialog(const std::string& caption, Fields fields) {
    // False sends the caller on to the real dialog, with nothing recorded.
    if (!win::Unattended())
        return false;
    // The caption goes in front and the answer at the end, around the caller's own fields, whose
    // order is kept.
    fields.insert(fields.begin(), {std::string(win::journal::kCaption), caption});
    fields.emplace_back(win::journal::kAnswer, "OK");
    win::JournalRecord(win::journal::kDialog, fields);
    return true;
}

// A modal dialog with OK and Cancel under a form of fields.
class FormDialog : public QDialog {
public:
    // The form is placed in the outer layout at once and left empty, so rows can be added until
    // Ask puts the buttons below them.
    FormDialog(QWidget* parent, const char* caption) : QDialog(parent) {
        setWindowTitle(QString::fromUtf8(caption));
        setWindowModality(Qt::ApplicationModal);
        form = new QFormLayout;
        layout = new QVBoxLayout(this);
        layout->addLayout(form);
    }
    // The start value is clamped, so a page 0 or one past the end shows as the nearest allowed
    // number. `high` must not be below `low`, as std::clamp requires.
    QSpinBox* Number(const char* label, int low, int high, int value) {
        auto* box = new QSpinBox(this);
        box->setRange(low, high);
        box->setValue(std::clamp(value, low, high));
        form->addRow(QString::fromUtf8(label), box);
        return box;
    }
    // Runs the dialog with the focus in `first`, its text selected, so that what one types
    // replaces it and Return answers. The buttons, made last, come last in the tab order.
    bool Ask(QWidget* first) {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        first->setFocus(Qt::TabFocusReason);
        // Only a number has text to select; a radio button or a combo box just takes the focus.
        if (auto* number = qobject_cast<QSpinBox*>(first))
            number->selectAll();
        return exec() == QDialog::Accepted;
    }
    QFormLayout* form;

private:
    QVBoxLayout* layout;
};

// Capped at 2^30 (1073741824), so that a huge count cannot turn negative when it becomes the int a
// spin box takes.
int Pages(std::size_t pageCount) {
    return static_cast<int>(std::min<std::size_t>(pageCount, 1 << 30));
}

} // namespace

std::optional<PrintChoice> AskPrint(QWidget* parent, const std::string& printer,
                                    std::size_t pageCount, const PrintChoice& shown) {
    if (JournalDialog("Print", {{"printer", printer},
                                {"from", std::to_string(shown.startPage)},
                                {"to", std::to_string(shown.endPage)},
                                {"copies", std::to_string(shown.copies)}}))
        return shown;
    FormDialog dialog(parent, "Print");
    dialog.form->addRow(QStringLiteral("Printer:"), new QLabel(QString::fromStdString(printer)));
    // The two buttons exclude each other because they share a parent. All starts checked only for
    // the full range, start 1 and end 0; a range of 3 to 0 checks Pages and shows the last page as
    // its end.
    auto* all = new QRadioButton(QStringLiteral("&All"), &dialog);
    auto* some = new QRadioButton(QStringLiteral("P&ages"), &dialog);
    (shown.startPage <= 1 && shown.endPage == 0 ? all : some)->setChecked(true);
    dialog.form->addRow(QStringLiteral("Print range:"), all);
    dialog.form->addRow(QString(), some);
    // Number sets the starting values before the handlers below are connected, so filling in the
    // boxes does not itself switch the choice to Pages.
    QSpinBox* from = dialog.Number("&From:", 1, Pages(pageCount), shown.startPage);
    QSpinBox* to = dialog.Number("&To:", 1, Pages(pageCount),
                                 shown.endPage == 0 ? Pages(pageCount) : shown.endPage);
    QSpinBox* copies = dialog.Number("&Copies:", 1, 999, shown.copies);
    // Typing a page number chooses a range of pages, as it would in the Windows dialog.
    for (QSpinBox* end : {from, to})
        QObject::connect(end, &QSpinBox::valueChanged, some, [some] { some->setChecked(true); });
    if (!dialog.Ask(all->isChecked() ? all : some))
        return std::nullopt;
    // The page boxes are ignored here; end 0 means to the end, whatever the page count was when
    // the dialog opened.
    if (all->isChecked())
        return PrintChoice{1, 0, copies->value()};
    // A range typed backwards shrinks to its first page: 5 to 3 gives 5 to 5.
    return PrintChoice{from->value(), std::max(from->value(), to->value()), copies->value()};
}

std::optional<SetupChoice> AskPrinterSetup(QWidget* parent,
                                           const std::vector<PrinterDevice>& printers,
                                           const SetupChoice& shown) {
    const char* orientation =
        shown.orientation == Orientation::Landscape ? "landscape" : "portrait";
    if (JournalDialog("Printer Setup",
                      {{"printer", shown.printer.name}, {"orientation", orientation}}))
        return shown;
    FormDialog dialog(parent, "Printer Setup");
    auto* names = new QComboBox(&dialog);
    std::vector<PrinterDevice> choices = printers;
    // A current printer that is not in the list is put first, so the search below always finds it
    // and OK without a change keeps it.
    if (std::find(choices.begin(), choices.end(), shown.printer) == choices.end())
        choices.insert(choices.begin(), shown.printer);
    for (const PrinterDevice& printer : choices)
        names->addItem(QString::fromStdString(printer.name));
    names->setCurrentIndex(static_cast<int>(
        std::find(choices.begin(), choices.end(), shown.printer) - choices.begin()));
    dialog.form->addRow(QStringLiteral("&Printer:"), names);
    auto* portrait = new QRadioButton(QStringLiteral("P&ortrait"), &dialog);
    auto* landscape = new QRadioButton(QStringLiteral("&Landscape"), &dialog);
    (shown.orientation == Orientation::Landscape ? landscape : portrait)->setChecked(true);
    dialog.form->addRow(QStringLiteral("Orientation:"), portrait);
    dialog.form->addRow(QString(), landscape);
    if (!dialog.Ask(names) || names->currentIndex() < 0)
        return std::nullopt;
    // The combo box was filled in the order of `choices`, so its index picks the device itself,
    // even where two share a name.
    return SetupChoice{choices[static_cast<std::size_t>(names->currentIndex())],
                       landscape->isChecked() ? Orientation::Landscape : Orientation::Portrait};
}

std::optional<std::int32_t> AskPageNumber(QWidget* parent, std::int32_t shown,
                                          const std::function<PagesKnown()>& pages) {
    const PagesKnown known = pages();
    if (JournalDialog("Go To Page", {{"page", std::to_string(shown)},
                                     {"pages", std::to_string(known.count)},
                                     {"counted", known.complete ? "all" : "so far"}}))
        return shown;
    FormDialog dialog(parent, "Go To Page");
    QSpinBox* page = dialog.Number("&Page:", 1, Pages(known.count), shown);
    auto* of = new QLabel(&dialog);
    dialog.form->addRow(QString(), of);
    // Raising the maximum leaves the number typed so far alone. `pages` is held by reference,
    // which lasts because Ask returns only after the dialog has closed.
    auto follow = [page, of, &pages] {
        const PagesKnown now = pages();
        page->setMaximum(Pages(now.count));
        of->setText(now.complete ? QStringLiteral("of %1").arg(now.count)
                                 : QStringLiteral("of %1 so far (counting)").arg(now.count));
        return now.complete;
    };
    QTimer counting;
    // The first call fills in the label at once; the timer runs only if pages are still being
    // counted, asks again every 100 ms, and stops itself at the full count.
    if (!follow()) {
        QObject::connect(&counting, &QTimer::timeout, &dialog, [&] {
            if (follow())
                counting.stop();
        });
        counting.start(100);
    }
    if (!dialog.Ask(page))
        return std::nullopt;
    return page->value();
}

} // namespace paradox::report
