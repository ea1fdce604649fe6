// The report window's dialogs played from the keyboard: each opens with the focus in its
// first field (a number's text selected, so typing replaces it), the buttons last in the
// tab order, and Return answers with what was typed.

#include "platform/paradox/report/ReportDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

namespace paradox::test {
namespace {

using namespace report;

// While it lives, dialogs wait for a person, whom the test plays.
class Attended {
public:
    Attended() : journal_(std::getenv("QUILLON_UNATTENDED")) { unsetenv("QUILLON_UNATTENDED"); }
    ~Attended() { setenv("QUILLON_UNATTENDED", journal_.c_str(), 1); }

private:
    std::string journal_;
};

// What has the focus in a dialog: a button's caption, a field's label, and the text
// selected in it ("&Page: [2]").
std::string Focused(QDialog& dialog) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || !dialog.isAncestorOf(focus))
        return "(outside the dialog)";
    if (auto* button = qobject_cast<QAbstractButton*>(focus))
        return button->text().toStdString();
    QWidget* field = focus;
    while (field->parentWidget() != &dialog)
        field = field->parentWidget();
    std::string seen = "(a field without a label)";
    if (auto* form = dialog.findChild<QFormLayout*>())
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(field)))
            seen = label->text().toStdString();
    if (auto* edit = field->findChild<QLineEdit*>())
        seen += " [" + edit->selectedText().toStdString() + "]";
    return seen;
}

struct DialogCase {
    const char* what;
    std::function<std::string()> ask; // runs the dialog, says what it answered
    const char* focused;              // at its start
    char mnemonic;                    // Alt and this letter first, when not 0
    const char* typed;                // then Return
    const char* answer;
};

void PrintTo(const DialogCase& row, std::ostream* out) {
    *out << row.what;
}

std::string Answered(const std::optional<PrintChoice>& choice) {
    if (!choice)
        return "cancelled";
    return std::to_string(choice->startPage) + "-" + std::to_string(choice->endPage) + " x" +
           std::to_string(choice->copies);
}

const DialogCase kDialogs[] = {
    {"GoToPageReplacesTheShownPage",
     [] {
         const auto page = AskPageNumber(nullptr, 2, [] { return PagesKnown{9, true}; });
         return page ? std::to_string(*page) : "cancelled";
     },
     "&Page: [2]", 0, "7", "7"},
    {"PrintStartsOnTheRangeShownAll", [] { return Answered(AskPrint(nullptr, "PDF", 9, {})); },
     "&All", 0, "", "1-0 x1"},
    {"PrintStartsOnTheRangeShownPages",
     [] {
         return Answered(AskPrint(nullptr, "PDF", 9, {3, 5, 2}));
     },
     "P&ages", 0, "", "3-5 x2"},
    {"PrintTypingAFirstPageChoosesPages", [] { return Answered(AskPrint(nullptr, "PDF", 9, {})); },
     "&All", 'F', "4", "4-9 x1"},
    {"PrinterSetupStartsOnThePrinter",
     [] {
         const PrinterDevice pdf{"PDF Printer", "PDF", "C:\\PRINTS\\"};
         const auto setup = AskPrinterSetup(nullptr, {pdf, {"Office", "Laser", "LPT1:"}},
                                            {pdf, Orientation::Portrait});
         return setup ? setup->printer.name : "cancelled";
     },
     "&Printer:", 0, "", "PDF Printer"},
};

// Plays the row's keys on what has the focus, ending with Return.
void Type(const DialogCase& row) {
    if (row.mnemonic != 0)
        QTest::keyClick(QApplication::focusWidget(), row.mnemonic, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(row.typed));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

class ReportDialogsTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(ReportDialogsTest, OpensInItsFirstFieldAndReturnAnswersWhatWasTyped) {
    const DialogCase& row = GetParam();
    Attended attended;
    std::string focused = "(no dialog)";
    auto* player = new QTimer;
    QObject::connect(player, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isActiveWindow())
            return;
        player->stop();
        focused = Focused(*dialog);
        Type(row);
        if (dialog->isVisible()) // Return went astray: end rather than hang
            dialog->reject();
    });
    player->start(10);
    const std::string answer = row.ask();
    delete player;
    EXPECT_EQ(focused, row.focused);
    EXPECT_EQ(answer, row.answer);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ReportDialogsTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ReportDialogs, GoToFollowsThePagesWhileTheyAreCounted) {
    Attended attended;
    PagesKnown known{3, false};
    int rangeAtFirst = 0, rangeAtLast = 0;
    QString saidAtFirst, saidAtLast;
    auto range = [](QDialog& dialog) { return dialog.findChild<QSpinBox*>()->maximum(); };
    auto said = [](QDialog& dialog) {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text().startsWith("of "))
                return label->text();
        return QString();
    };
    auto* player = new QTimer;
    QObject::connect(player, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        if (rangeAtFirst == 0) {
            rangeAtFirst = range(*dialog);
            saidAtFirst = said(*dialog);
            known = {12, true}; // the count goes on meanwhile, and ends
            return;
        }
        if (range(*dialog) != 12)
            return;
        player->stop();
        rangeAtLast = range(*dialog);
        saidAtLast = said(*dialog);
        dialog->findChild<QSpinBox*>()->setValue(11);
        dialog->accept();
    });
    player->start(10);
    const auto page = AskPageNumber(nullptr, 2, [&] { return known; });
    delete player;
    EXPECT_EQ(rangeAtFirst, 3);
    EXPECT_EQ(saidAtFirst, "of 3 so far (counting)");
    EXPECT_EQ(rangeAtLast, 12);
    EXPECT_EQ(saidAtLast, "of 12");
    EXPECT_EQ(page, 11);
}

} // namespace
} // namespace paradox::test
