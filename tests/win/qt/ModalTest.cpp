// Modal windows and boxes as every Qt program of the machine runs them: answered by their
// default when unattended, ended with the application, and never waiting once it ends.

#include "platform/win/qt/ApplicationEnding.h"
#include "platform/win/qt/ModalBox.h"
#include "platform/win/qt/ModalLoop.h"
#include "tests/support/JournalReader.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using win::qt::ModalLoop;

// Without QUILLON_UNATTENDED for the test's length.
class Attended : public ::testing::Test {
protected:
    // Removes the variable only after the fixture is built, by which time journal_ holds its
    // value, so Run and ShowModalBox meet an attended program.
    void SetUp() override { ::unsetenv("QUILLON_UNATTENDED"); }
    void TearDown() override {
        ::setenv("QUILLON_UNATTENDED", journal_.c_str(), 1);
        // The flag outlives a test, and a loop in a later test would otherwise end before its
        // answer came.
        win::qt::SetApplicationEnding(false);
    }

private:
    // Read while the fixture is constructed, which is before SetUp clears the variable. The
    // variable must be set by then, since a string cannot be made from a null pointer.
    const std::string journal_ = std::getenv("QUILLON_UNATTENDED");
};

TEST(ModalLoop, UnattendedHandlesWhatWaitsThenTakesTheDefaultAnswer) {
    struct Case {
        const char* name;
        bool finishedMeanwhile;
        int answer;
    };
    // The default callback returns 2 in both cases. With nothing queued Run gives that 2; with
    // Finish(7) queued it gives 7, so pending events are handled before the default is asked for.
    for (const Case& c : {Case{"nothing waits", false, 2}, Case{"an answer waits", true, 7}}) {
        SCOPED_TRACE(c.name);
        QWidget window;
        ModalLoop loop(window);
        EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
        window.show();
        if (c.finishedMeanwhile)
            QTimer::singleShot(0, &window, [&] { loop.Finish(7); });
        // The zero timer can fire only once events are processed, so Finish(7) is called inside
        // Run and not before it.
        EXPECT_EQ(loop.Run([] { return 2; }), c.answer);
        window.hide();
        loop.Release();
        // The loop made the window modal on construction; Release puts back the modality a fresh
        // QWidget has.
        EXPECT_EQ(window.windowModality(), Qt::NonModal);
    }
}

TEST_F(Attended, ALoopEndsWithItsAnswerItsWindowOrTheApplication) {
    {
        QWidget window;
        ModalLoop loop(window);
        window.show();
        QTimer::singleShot(1, &window, [&] {
            EXPECT_TRUE(loop.Running());
            loop.Finish(4);
            loop.Finish(5); // the first answer stands
        });
        EXPECT_EQ(loop.Run([] { return 2; }), 4);
    }
    {
        // On the heap, so that the timer can delete it while Run waits. The loop is destroyed
        // after its window here and must not touch it by then.
        auto* window = new QWidget;
        ModalLoop loop(*window);
        window->show();
        QTimer::singleShot(1, [&] { delete window; });
        EXPECT_EQ(loop.Run([] { return 2; }), std::nullopt);
    }
    {
        QWidget window;
        ModalLoop loop(window);
        window.show();
        QTimer::singleShot(1, [] { win::qt::SetApplicationEnding(true); });
        // The flag changes while the loop is already waiting. Run must wake and report no answer,
        // not the default 2, which belongs to unattended runs.
        EXPECT_EQ(loop.Run([] { return 2; }), std::nullopt);
    }
}

TEST_F(Attended, ABoxWhileTheApplicationEndsIsAnsweredAtOnce) {
    win::qt::SetApplicationEnding(true);
    QTimer nobody; // a box that waited would fail here instead of hanging
    QObject::connect(&nobody, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a box waited for a person";
            box->close();
        }
    });
    nobody.start(50);
    // The last value is the index of the default button: 1 stands for "&No", and it is what
    // ShowModalBox returns below.
    const win::ModalBox box{"confirmation", "Paradox", "Save?", {"&Yes", "&No"}, "question", 1};
    EXPECT_EQ(win::qt::ShowModalBox(box), 1u);
}

// Uses no Attended fixture, so the variable stays set and the flag has to be cleared by hand
// before the test goes on.
TEST(ModalBox, UnattendedGoesToTheJournalEvenWhileTheApplicationEnds) {
    win::qt::SetApplicationEnding(true);
    const win::ModalBox box{"information", "Paradox", "Done", {"OK"}, "information", 0};
    EXPECT_EQ(win::qt::ShowModalBox(box), 0u);
    win::qt::SetApplicationEnding(false);
    const auto boxes = quillon::test::Matching(
        quillon::test::ReadJournal(std::getenv("QUILLON_UNATTENDED")), {{"kind", "box"}});
    // Exactly one line is expected because the journal is emptied before each test; the assertion
    // also guards the index below.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Field("answer"), "OK");
}

} // namespace
