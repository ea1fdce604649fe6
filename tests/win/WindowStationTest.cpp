/*
 * Tests the window station from its public window calls down to the files and sockets beneath
 * them. A global environment sets up a scratch machine first; tests then create windows, post to
 * them and dispatch, and a message reaches a recorder only through that dispatch. Some tests bring
 * in a second process, either the echo program or a forked child, which must find the same station
 * through the environment. Others go below the window calls, writing record files, raw datagrams
 * or directories with chosen modes to see what is refused. The last one drives dispatch from a Qt
 * event loop.
 */
#include "platform/win/WindowStation.h"

#include "platform/win/Machine.h"
#include "platform/win/StationDirectory.h"
#include "platform/win/StationProtocol.h"
#include "platform/win/qt/StationNotifier.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScratchMachine.h"
#include "tests/win/station_programs/EchoProtocol.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace win;
using quillon::test::ChildProcess;
using quillon::test::ScratchFolder;

// Every test process gets a machine and a runtime directory of its own, so the station
// it joins is private to it and to the children it starts.
class ScratchStation : public ::testing::Environment {
public:
    // GoogleTest calls this before the first test, so the scratch machine is in place before a
    // test makes a window and thereby joins a station.
    void SetUp() override {
        machine_ = std::make_unique<quillon::test::ScratchMachine>("station-test");
    }
    // Ends the scratch machine as soon as the tests are over. GoogleTest deletes the environment
    // object itself only later, when it tears down its own state.
    void TearDown() override { machine_.reset(); }

private:
    std::unique_ptr<quillon::test::ScratchMachine> machine_;
};
// Registration has to happen before the tests run, so it is done while globals are initialized.
// GoogleTest takes ownership of the object, which is why nothing here deletes it; the pointer only
// gives the call a place to stand.
const auto* const scratchStation = ::testing::AddGlobalTestEnvironment(new ScratchStation);

// Worked out afresh on every call, because the machine root follows the environment and a test may
// change that.
fs::path TheStationDirectory() {
    return station::StationDirectoryPath(MachineRoot());
}

// Dispatches until `done` holds; false after ten seconds, which only a fault can take.
bool DispatchUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is checked before the deadline, so a call whose condition already holds
    // returns true without dispatching anything.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Waits in short slices, so that `done` and the deadline are looked at again even when no
        // message comes.
        WaitAndDispatchMessages(100);
    }
    return true;
}

// Posts, waiting while the receiver's inbox is full (it holds only a few messages).
bool PostWhenThereIsRoom(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!PostMessage(hwnd, message, wParam, lParam)) {
        // A refused post means either a full inbox or a window that is gone. Asking IsWindow tells
        // them apart, so a dead receiver fails at once instead of using up the ten seconds.
        if (!IsWindow(hwnd) || std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

// The defaulted comparison covers all four fields, so comparing whole vectors checks handle,
// message, both parameters and order in one step.
struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

// A window of this process that keeps what it receives.
class RecordingWindow {
public:
    // The procedure captures `this`, so a recorder must stay at one address while its window
    // exists: do not copy or move it, and hold it by pointer in containers.
    explicit RecordingWindow(const char* className = "Recorder", const char* title = "") {
        hwnd = CreateWindow(className, title, [this](HWND h, UINT m, WPARAM w, LPARAM l) {
            received.push_back({h, m, w, l});
        });
    }
    // Destroys the window before `received` goes away, so the procedure cannot write into a dead
    // vector. A test may have destroyed the window already; the second call then just returns
    // FALSE.
    ~RecordingWindow() { DestroyWindow(hwnd); }

    // Stays 0 if the window could not be made. The constructor does not check this, so a test that
    // depends on it must.
    HWND hwnd = 0;
    std::vector<Received> received;
};

// ---- across processes ----------------------------------------------------------------

// A station_echo child whose window the test has found by class and title.
class EchoChild : public ::testing::Test {
protected:
    // Hands the test window's handle to the child as decimal text and dispatches until the child
    // answers with kEchoReady, carrying its own window's handle in wParam. After that the child's
    // window is known to exist.
    void SetUp() override {
        ASSERT_NE(test_.hwnd, 0);
        echo_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{STATION_ECHO, std::to_string(test_.hwnd), "Echo Window"});
        ASSERT_TRUE(echo_->Started());
        ASSERT_TRUE(DispatchUntil([this] { return !test_.received.empty(); }));
        ASSERT_EQ(test_.received[0].message, station_programs::kEchoReady);
        echoHwnd_ = static_cast<HWND>(test_.received[0].wParam);
        // Drops the greeting, so that index 0 in a test body is the first message that test
        // caused.
        test_.received.clear();
    }

    // Declared before `echo_` and therefore destroyed after it, so the window the child posts to
    // outlasts the child object.
    RecordingWindow test_{"EchoTest", "Test"};
    std::unique_ptr<ChildProcess> echo_;
    HWND echoHwnd_ = 0;
};

TEST_F(EchoChild, IsFoundByClassAndTitleInAnyCase) {
    EXPECT_NE(echoHwnd_, 0);
    EXPECT_NE(echoHwnd_, test_.hwnd);
    EXPECT_EQ(FindWindow("stationecho", "ECHO WINDOW"), echoHwnd_);
    // A null class name matches whatever the class is, leaving the title alone to decide.
    EXPECT_EQ(FindWindow(nullptr, "echo window"), echoHwnd_);
    EXPECT_EQ(GetWindowText(echoHwnd_), "Echo Window");
    EXPECT_EQ(GetClassName(echoHwnd_), "StationEcho");
    EXPECT_EQ(SetWindowText(echoHwnd_, "Taken Over"), FALSE) << "another process's window";
}

TEST_F(EchoChild, ReceivesAThousandPostsInOrder) {
    LPARAM checksum = 0;
    for (WPARAM i = 0; i < 1000; ++i) {
        // The values begin at -40000 for i = 0 and turn positive at i = 6 (6 * 7919 - 40000 =
        // 7514), so both signs of LPARAM cross between the processes.
        const LPARAM value = static_cast<LPARAM>(i) * 7919 - 40000;
        ASSERT_TRUE(PostWhenThereIsRoom(echoHwnd_, station_programs::kEchoNumber, i, value))
            << "post " << i;
        checksum = station_programs::EchoChecksum(checksum, value);
    }
    // The tally request goes into the same inbox behind the numbers, so the child answers it after
    // it has taken them. The reply brings the count in wParam and the child's checksum in lParam.
    ASSERT_TRUE(PostWhenThereIsRoom(echoHwnd_, station_programs::kEchoTally, 0, 0));
    ASSERT_TRUE(DispatchUntil([this] { return !test_.received.empty(); }));
    const Received tally{test_.hwnd, station_programs::kEchoTally, 1000, checksum};
    EXPECT_EQ(test_.received[0], tally);
}

TEST_F(EchoChild, KilledLosesItsWindowAtOnce) {
    ASSERT_EQ(IsWindow(echoHwnd_), TRUE);
    // Nothing is dispatched between the kill and the checks below, and a killed process cannot
    // clean up. The station must therefore notice by itself that the owner is dead.
    echo_->Kill();
    EXPECT_EQ(IsWindow(echoHwnd_), FALSE);
    EXPECT_EQ(FindWindow("StationEcho", nullptr), 0);
    EXPECT_EQ(GetWindowText(echoHwnd_), "");
    EXPECT_EQ(PostMessage(echoHwnd_, WM_CLOSE, 0, 0), FALSE);
}

TEST_F(EchoChild, ClosedDestroysItsWindowAndExits) {
    ASSERT_TRUE(PostMessage(echoHwnd_, WM_CLOSE, 0, 0));
    // The post only queues the close request. Waiting for the exit is what makes the checks below
    // meaningful, since the child handles the request in its own time.
    EXPECT_EQ(echo_->Wait(), 0);
    EXPECT_EQ(IsWindow(echoHwnd_), FALSE);
    EXPECT_EQ(FindWindow("StationEcho", nullptr), 0);
}

TEST(WindowStationFork, ChildGetsAStationPlaceOfItsOwnAndLeavesTheParentsAlone) {
    RecordingWindow parent;
    ChildProcess child([&](const std::function<void()>&) -> int {
        // The forked child starts with a copy of the parent's station state. It must still get a
        // handle of its own while the parent's window stays visible to it.
        const HWND own = CreateWindow("ForkChild", "", nullptr);
        const bool sees = IsWindow(parent.hwnd) == TRUE && own != 0 && own != parent.hwnd;
        std::exit(sees ? 0 : 1); // runs the station's exit clean-up in the child
    });
    EXPECT_EQ(child.Wait(), 0) << "the child did not see both windows";
    EXPECT_EQ(IsWindow(parent.hwnd), TRUE);
    // The child's exit clean-up must remove the child's window and leave the parent's record and
    // inbox in place, which the post below proves by arriving.
    EXPECT_EQ(FindWindow("ForkChild", nullptr), 0);
    ASSERT_TRUE(PostMessage(parent.hwnd, WM_USER, 5, 0));
    DispatchMessages();
    EXPECT_EQ(parent.received.size(), 1u) << "the parent's inbox still works";
}

// ---- a process that changes its machine ------------------------------------------------

// A process (such as a test binary) that points QUILLON_MACHINE and XDG_RUNTIME_DIR at
// another machine works in that machine's station, with the programs it starts there; its
// windows in the station it left still get their messages and can be destroyed.
TEST(WindowStationMachines, FollowTheMachineTheEnvironmentNames) {
    RecordingWindow first("FirstMachine");
    // Remembered so that the test can show the descriptor stays the same after the machine
    // changes. Code that polls it need not be told about a new station.
    const int inboxes = MessageQueueDescriptor();
    // Left undispatched before the switch. It may be delivered while the other machine is current
    // or after the return; the final count only asks that it arrives exactly once.
    ASSERT_TRUE(PostMessage(first.hwnd, WM_USER, 1, 0));
    HWND left = 0;
    {
        // The lifetime of this object is the machine change: lookups in this block go to the other
        // station, and those after it go to the first one again.
        const quillon::test::ScratchMachine other("station-other");
        EXPECT_EQ(FindWindow("FirstMachine", nullptr), 0) << "a window of another station";
        RecordingWindow test("EchoTest", "Test");
        ChildProcess echo({STATION_ECHO, std::to_string(test.hwnd), "Echo Window"});
        ASSERT_TRUE(echo.Started());
        ASSERT_TRUE(DispatchUntil([&] { return !test.received.empty(); }))
            << "a program of the new machine did not reach us";
        EXPECT_EQ(test.received[0].message, station_programs::kEchoReady);
        EXPECT_EQ(MessageQueueDescriptor(), inboxes) << "one descriptor for every station";
        // Made without a RecordingWindow, whose destructor would destroy it at the end of the
        // block. This window has to outlive the switch back.
        left = CreateWindow("LeftBehind", "", nullptr);
        ASSERT_NE(left, 0);
    }
    EXPECT_EQ(FindWindow("FirstMachine", nullptr), first.hwnd);
    // Lookup sees only the current station, so the window cannot be found, yet this process still
    // owns it and can destroy it by its handle below.
    EXPECT_EQ(FindWindow("LeftBehind", nullptr), 0);
    DispatchMessages();
    EXPECT_EQ(first.received.size(), 1u) << "posted before the change";
    EXPECT_EQ(DestroyWindow(left), TRUE) << "our window in the station left behind";
}

// ---- messages within one process -----------------------------------------------------

TEST(WindowStationMessages, PostToOwnWindowWaitsForDispatch) {
    RecordingWindow window;
    for (WPARAM i = 1; i <= 3; ++i)
        ASSERT_TRUE(PostMessage(window.hwnd, WM_USER, i, -static_cast<LPARAM>(i)));
    // A post to a window of the same process is queued too; it must not turn into a direct call of
    // the procedure.
    EXPECT_TRUE(window.received.empty()) << "delivered before dispatch";
    DispatchMessages();
    const std::vector<Received> expected{{window.hwnd, WM_USER, 1, -1},
                                         {window.hwnd, WM_USER, 2, -2},
                                         {window.hwnd, WM_USER, 3, -3}};
    EXPECT_EQ(window.received, expected);
}

TEST(WindowStationMessages, FullInboxRefusesAPostWithoutWaiting) {
    RecordingWindow window;
    constexpr WPARAM kEnough = 60000; // far beyond the kernel's datagram queue
    WPARAM accepted = 0;
    // Nothing is dispatched here, so the inbox can only fill up. `accepted` is both the count of
    // posts taken and the next wParam, which lets the check below expect 0, 1, 2 and so on.
    while (accepted < kEnough && PostMessage(window.hwnd, WM_USER, accepted, 0))
        ++accepted;
    if (accepted == kEnough)
        GTEST_SKIP() << "this kernel queues more than " << kEnough << " datagrams";
    EXPECT_GT(accepted, 0u);
    // Goes on until the accepted number has arrived, since one call need not empty the inbox. A
    // wait that brings nothing ends the loop, so a lost message fails the test and does not hang
    // it.
    while (window.received.size() < accepted && WaitAndDispatchMessages(1000))
        ;
    ASSERT_EQ(window.received.size(), accepted);
    for (WPARAM i = 0; i < accepted; ++i)
        EXPECT_EQ(window.received[i].wParam, i);
    EXPECT_TRUE(PostMessage(window.hwnd, WM_USER, 0, 0)) << "the inbox did not take posts again";
}

TEST(WindowStationMessages, DestroyedWindowTakesNoMessages) {
    RecordingWindow window;
    const HWND hwnd = window.hwnd;
    ASSERT_TRUE(PostMessage(hwnd, WM_USER, 1, 0));
    // The message posted just before is still queued at this point, so dispatch has to discard it
    // because its window no longer exists.
    ASSERT_EQ(DestroyWindow(hwnd), TRUE);
    DispatchMessages();
    EXPECT_TRUE(window.received.empty()) << "a message queued before the destroy was delivered";
    EXPECT_EQ(PostMessage(hwnd, WM_USER, 2, 0), FALSE);
    EXPECT_EQ(IsWindow(hwnd), FALSE);
    EXPECT_EQ(DestroyWindow(hwnd), FALSE);
    EXPECT_EQ(SetWindowText(hwnd, "x"), FALSE);
    EXPECT_EQ(GetClassName(hwnd), "");
    EXPECT_EQ(PostMessage(0, WM_USER, 0, 0), FALSE);
    EXPECT_EQ(IsWindow(0), FALSE);
}

TEST(WindowStationMessages, ModalLoopInAProcedureDispatchesTheRestInOrder) {
    std::vector<std::string> trace;
    bool dialogDone = false;
    const HWND dialog = CreateWindow("Nested", "dialog", [&](HWND, UINT, WPARAM w, LPARAM) {
        trace.push_back("dialog " + std::to_string(w));
        // Once set, the flag stays set, so a later dialog message could not start the wait again.
        dialogDone = dialogDone || w == 3;
    });
    const HWND main = CreateWindow("Nested", "main", [&](HWND, UINT, WPARAM w, LPARAM) {
        trace.push_back("main " + std::to_string(w));
        // Only message 1 opens the modal loop. Without this return, message 4 would start a second
        // loop inside the first.
        if (w != 1)
            return;
        trace.push_back("modal loop");
        while (!dialogDone && WaitAndDispatchMessages(5000))
            ;
        trace.push_back("modal loop ends");
    });
    ASSERT_TRUE(PostMessage(main, WM_USER, 1, 0));
    ASSERT_TRUE(PostMessage(dialog, WM_USER, 2, 0));
    ASSERT_TRUE(PostMessage(dialog, WM_USER, 3, 0));
    ASSERT_TRUE(PostMessage(main, WM_USER, 4, 0));
    DispatchMessages();
    // "main 4" comes before "modal loop ends" because one nested call dispatches everything that
    // is waiting. Dialog 3 sets the flag, but the loop looks at it only when that call returns,
    // after main 4 has been handled.
    const std::vector<std::string> expected{"main 1",   "modal loop", "dialog 2",
                                            "dialog 3", "main 4",     "modal loop ends"};
    EXPECT_EQ(trace, expected);
    DestroyWindow(dialog);
    DestroyWindow(main);
}

TEST(WindowStationMessages, WaitTimesOutWhenNothingCame) {
    RecordingWindow window;
    EXPECT_EQ(WaitAndDispatchMessages(0), FALSE);
    ASSERT_TRUE(PostMessage(window.hwnd, WM_USER, 1, 0));
    // The post comes first so that this call has a message to return for; only the zero wait above
    // is made with an empty inbox.
    EXPECT_EQ(WaitAndDispatchMessages(-1), TRUE);
    EXPECT_EQ(window.received.size(), 1u);
}

// Sends raw datagrams to this process's inbox, as a stranger would.
class InboxIntruder {
public:
    // Reads the window's record for the two things a valid post needs: the owner, whose token
    // names the inbox socket, and the window's serial. `ours` must be a live window, as the record
    // is used without a check.
    explicit InboxIntruder(HWND ours) {
        const auto record = station::StationDirectory(TheStationDirectory()).ReadRecord(ours);
        inbox_ = (TheStationDirectory() / station::InboxName(record->owner)).string();
        serial_ = record->serial;
    }
    // Builds a post that would be accepted, so that a test can spoil one thing at a time and know
    // what caused the drop.
    station::Datagram PostFor(HWND hwnd, WPARAM wParam) const {
        return station::EncodePost({hwnd, serial_, WM_USER, wParam, 0});
    }
    // Sends `bytes` from a socket connected while still ourselves, after switching to
    // `uid` in a child process when one is given.
    void Send(const void* bytes, std::size_t size, int uid = -1) const {
        const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, inbox_.c_str());
        // Connecting comes before the change of user because the socket lies in a directory only
        // its owner may enter. The connected descriptor still works in the child after the switch.
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        if (uid < 0) {
            EXPECT_EQ(send(fd, bytes, size, 0), static_cast<ssize_t>(size));
        } else {
            // The switch covers the real, effective and saved ids and is done in a child, so the
            // test keeps its own user. A failed switch or send exits with 1, so it cannot pass for
            // a message that was sent and dropped.
            ChildProcess stranger([&](const std::function<void()>&) {
                return setresuid(uid, uid, uid) == 0 && send(fd, bytes, size, 0) > 0 ? 0 : 1;
            });
            EXPECT_EQ(stranger.Wait(), 0) << "the stranger could not send";
        }
        close(fd);
    }

private:
    std::string inbox_;
    std::uint64_t serial_ = 0;
};

TEST(WindowStationInbox, DropsWhatIsNotAPostOfOurOwnUser) {
    RecordingWindow window;
    const InboxIntruder intruder(window.hwnd);
    const auto post = intruder.PostFor(window.hwnd, 1);
    // One byte short, so the size alone gives it away.
    intruder.Send(post.data(), post.size() - 1);
    auto wrongKind = post;
    // The exclusive-or flips seven bits, so the first byte is sure to differ from a valid one.
    wrongKind[0] ^= 0x7f;
    intruder.Send(wrongKind.data(), wrongKind.size());
    // Right window and right size, but serial 0 in place of the one in the window's record.
    const auto staleSerial = station::EncodePost({window.hwnd, 0, WM_USER, 1, 0});
    intruder.Send(staleSerial.data(), staleSerial.size());
    if (geteuid() == 0)
        intruder.Send(post.data(), post.size(), 65534);
    // Sent last, with wParam 2 where the bad posts carry 1. Its arrival shows that the inbox still
    // works after the bad datagrams, and the single expected entry shows that they were dropped.
    const auto good = intruder.PostFor(window.hwnd, 2);
    intruder.Send(good.data(), good.size());
    DispatchMessages();
    const std::vector<Received> expected{{window.hwnd, WM_USER, 2, 0}};
    EXPECT_EQ(window.received, expected);
    // Reported at the end, so the cases that need no root have already been checked.
    if (geteuid() != 0)
        GTEST_SKIP() << "posting as another user needs root; the other cases passed";
}

// ---- windows and handles -------------------------------------------------------------

TEST(WindowStationWindows, FindWindowMatchesWholeNamesInAnyCase) {
    RecordingWindow window("FindTestClass", "Report Preview");
    struct Row {
        const char* name;
        const char* className;
        const char* title;
        bool found;
    };
    const Row rows[] = {
        {"class in another case", "findtestclass", nullptr, true},
        {"title in another case", nullptr, "REPORT PREVIEW", true},
        {"both", "FINDTESTCLASS", "report preview", true},
        {"part of the title", "FindTestClass", "Report", false},
        {"title with more", "FindTestClass", "Report Preview 2", false},
        {"other class", "Other", "Report Preview", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FindWindow(row.className, row.title), row.found ? window.hwnd : 0);
    }
    // With both names null any window will do, so only a nonzero result is required, not this
    // window's handle.
    EXPECT_NE(FindWindow(nullptr, nullptr), 0);
}

TEST(WindowStationWindows, RetitledWindowIsFoundByItsNewTitleOnly) {
    RecordingWindow window("RetitleClass", "Before");
    ASSERT_TRUE(PostMessage(window.hwnd, WM_USER, 1, 0));
    // The line break in the title checks that a record can hold one without its fields running
    // into each other.
    ASSERT_EQ(SetWindowText(window.hwnd, "After\nwith a second line"), TRUE);
    ASSERT_TRUE(PostMessage(window.hwnd, WM_USER, 2, 0)) << "a retitled window takes no posts";
    DispatchMessages();
    EXPECT_EQ(window.received.size(), 2u);
    EXPECT_EQ(FindWindow("RetitleClass", "Before"), 0);
    EXPECT_EQ(FindWindow("RetitleClass", "after\nWITH a second line"), window.hwnd);
    EXPECT_EQ(GetWindowText(window.hwnd), "After\nwith a second line");

    // The title alone is one byte over the limit for a whole record. Setting it must fail and
    // leave the old title in force, and creating a window with it must give 0.
    const std::string huge(station::kMaxRecordBytes + 1, 'x');
    EXPECT_EQ(SetWindowText(window.hwnd, huge.c_str()), FALSE);
    EXPECT_EQ(GetWindowText(window.hwnd), "After\nwith a second line") << "old title lost";
    EXPECT_EQ(CreateWindow("RetitleClass", huge.c_str(), nullptr), 0);
    EXPECT_EQ(CreateWindow(nullptr, "no class", nullptr), 0);
}

TEST(WindowStationWindows, HandlesAreNeverZeroDistinctAndNotQuicklyReused) {
    std::vector<std::unique_ptr<RecordingWindow>> windows;
    std::set<HWND> handles;
    for (int i = 0; i < 300; ++i) {
        windows.push_back(std::make_unique<RecordingWindow>());
        ASSERT_NE(windows.back()->hwnd, 0);
        handles.insert(windows.back()->hwnd);
    }
    EXPECT_EQ(handles.size(), 300u);
    const HWND freed = windows.front()->hwnd;
    windows.erase(windows.begin());
    RecordingWindow next;
    EXPECT_NE(next.hwnd, freed);
    // `handles` still contains the freed handle, so the new one must differ from all 300 handed
    // out before, living or not.
    EXPECT_EQ(handles.count(next.hwnd), 0u);
}

// A station directory of the test's own, joined by the test as process `token_`.
class PrivateStationDirectory : public ::testing::Test {
protected:
    // Joins before a test writes records. Entries owned by `token_` count as live only while
    // `life_` is held, and without that they would be reclaimed like those of a dead process.
    void SetUp() override {
        ASSERT_FALSE(path_.empty());
        token_ = station::NewProcessToken().value();
        life_ = directory_.Join(token_);
        ASSERT_NE(life_, nullptr);
    }
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when this returns.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    station::WindowRecord Record(std::string owner) const {
        return {std::move(owner), 1, "C", "T"};
    }

    ScratchFolder scratch_{"station-dir"};
    // Refers into `scratch_` and is used to build `directory_`, so these three members must keep
    // their order.
    const fs::path& path_ = scratch_.Path();
    station::StationDirectory directory_{path_};
    std::string token_;
    // Last member, so the lock is released before the directory object and the scratch folder go.
    std::unique_ptr<station::LifeLock> life_;
};

TEST_F(PrivateStationDirectory, HandlesWrapPastTheTopSkippingLiveWindowsAndReclaimingDeadOnes) {
    // A process that never took its life lock counts as dead.
    const std::string deadToken = station::NewProcessToken().value();
    Write(station::WindowRecordName(1), station::EncodeWindowRecord(Record(deadToken)));
    Write(station::WindowRecordName(2), station::EncodeWindowRecord(Record(token_)));
    Write(station::kNextHandleFileName, "65534");
    std::vector<HWND> handles;
    for (int i = 0; i < 4; ++i)
        handles.push_back(directory_.AddRecord(Record(token_)));
    // Counting starts at 65534 and goes on to 65535, then wraps to 1, since 0 is never a handle.
    // Handle 1 belonged to a dead process and is taken over, 2 is live and skipped, and 3 is free.
    EXPECT_EQ(handles, (std::vector<HWND>{65534, 65535, 1, 3}));
    EXPECT_EQ(directory_.ReadRecord(1)->owner, token_);
}

TEST_F(PrivateStationDirectory, JoiningReclaimsWhatDeadProcessesLeft) {
    const std::string deadToken = station::NewProcessToken().value();
    const std::vector<std::string> deadEntries{
        station::WindowRecordName(7), station::ProcessFileName(deadToken),
        station::InboxName(deadToken), station::TemporaryRecordName(deadToken, 7)};
    for (const auto& name : deadEntries)
        Write(name, station::EncodeWindowRecord(Record(deadToken)));
    // Names no owner that could be looked up, so joining must remove it as well.
    Write(station::WindowRecordName(8), "not a record");
    Write(station::WindowRecordName(9), station::EncodeWindowRecord(Record(token_)));
    const std::string newcomer = station::NewProcessToken().value();
    // A second join under a new token, while the fixture's own lock is still held. It must sweep
    // out the dead entries and spare those of `token_`.
    const auto lock = directory_.Join(newcomer);
    ASSERT_NE(lock, nullptr);
    for (const auto& name : deadEntries)
        EXPECT_FALSE(fs::exists(path_ / name)) << name;
    EXPECT_FALSE(fs::exists(path_ / station::WindowRecordName(8)));
    EXPECT_TRUE(fs::exists(path_ / station::WindowRecordName(9))) << "a live window was reclaimed";
    EXPECT_TRUE(directory_.ProcessLives(newcomer));
    EXPECT_TRUE(directory_.ProcessLives(token_));
}

TEST(WindowRecordFormat, DecodesOnlyWhatItEncodes) {
    // Chosen to strain the format: a serial that uses the top bit, line breaks in both names, and
    // a zero byte inside the title, whose length of 10 is given so that it is not cut there.
    const station::WindowRecord record{station::NewProcessToken().value(), 0xfedcba9876543210ULL,
                                       "Class\nWith 3\n", std::string("Title\n\0end", 10)};
    const auto decoded = station::DecodeWindowRecord(station::EncodeWindowRecord(record));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->owner, record.owner);
    EXPECT_EQ(decoded->serial, record.serial);
    EXPECT_EQ(decoded->className, record.className);
    EXPECT_EQ(decoded->title, record.title);

    const std::string owner = record.owner;
    // A record is three lines, for owner, hexadecimal serial and class length, with class and
    // title run together after them. In "1\n1\nCT" the length 1 splits the rest into class "C" and
    // title "T". The owner becomes part of file names, so one that contains a path must be
    // refused.
    const std::pair<const char*, std::string> malformed[] = {
        {"empty", ""},
        {"owner that leaves the directory", "../1-0123456789abcdef\n1\n1\nCT"},
        {"owner without randomness", "123\n1\n1\nCT"},
        {"serial not hex", owner + "\nxyz\n1\nCT"},
        {"class longer than the record", owner + "\n1\n99\nCT"},
        {"missing class length", owner + "\n1\n"},
    };
    for (const auto& [name, bytes] : malformed) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(station::DecodeWindowRecord(bytes));
    }
}

// ---- the station directory -----------------------------------------------------------

TEST(StationDirectory, IsPrivateToItsUser) {
    // Making a window is what brings the station directory into being, so this comes before the
    // directory is examined.
    RecordingWindow window;
    ASSERT_NE(window.hwnd, 0);
    struct stat status {};
    // lstat does not follow links, so a link standing in for the directory would fail the check
    // below.
    ASSERT_EQ(lstat(TheStationDirectory().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_EQ(TheStationDirectory().parent_path(), fs::path(std::getenv("XDG_RUNTIME_DIR")));
}

TEST(StationDirectory, IsKeyedByTheMachine) {
    const fs::path machine = MachineRoot();
    // Another spelling of the same root must lead to the same station, or programs on one machine
    // would not find each other.
    EXPECT_EQ(station::StationDirectoryPath(machine), station::StationDirectoryPath(machine / "."));
    EXPECT_NE(station::StationDirectoryPath(machine), station::StationDirectoryPath(machine / "x"));
}

TEST(StationDirectory, RefusesADirectoryThatIsNotOursAndPrivate) {
    const fs::path base = fs::path(std::getenv("XDG_RUNTIME_DIR")) / "refusals";
    fs::create_directories(base);
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool usable;
    };
    const auto directoryWithMode = [](mode_t mode) {
        return [mode](const fs::path& p) {
            mkdir(p.c_str(), 0700);
            // The umask can take bits away from the mode given to mkdir, while chmod sets it
            // exactly.
            chmod(p.c_str(), mode);
        };
    };
    const Row rows[] = {
        {"missing: made private", [](const fs::path&) {}, true},
        {"private", directoryWithMode(0700), true},
        {"readable by others", directoryWithMode(0755), false},
        {"searchable by the group", directoryWithMode(0710), false},
        {"sticky", directoryWithMode(01700), false},
        {"a file", [](const fs::path& p) { std::ofstream(p) << "x"; }, false},
        {"a link to a private directory",
         [&](const fs::path& p) {
             // The target is itself private, so the link is the only ground for refusing this row.
             mkdir((p.string() + "-target").c_str(), 0700);
             fs::create_directory_symlink(p.string() + "-target", p);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path dir = base / row.name;
        row.make(dir);
        // An empty result means the directory may be used; otherwise the text gives the reason,
        // which is printed if the check fails.
        EXPECT_EQ(station::PreparePrivateDirectory(dir).empty(), row.usable)
            << station::PreparePrivateDirectory(dir);
    }
    if (geteuid() == 0) {
        // The mode is right and only the owner is wrong. Changing the owner takes root, hence the
        // condition.
        const fs::path foreign = base / "another user's";
        mkdir(foreign.c_str(), 0700);
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
        EXPECT_NE(station::PreparePrivateDirectory(foreign), "");
    }
}

TEST(StationDirectory, ProgramDoesNotUseAStationThatIsNotPrivate) {
    const fs::path machine = MachineRoot().parent_path() / "open-machine";
    fs::create_directory(machine);
    // Prepared at the very path the echo will work out from the two variables below, so it meets a
    // directory that already exists and is open to everyone.
    const fs::path dir = station::StationDirectoryPath(machine);
    mkdir(dir.c_str(), 0700);
    chmod(dir.c_str(), 0777);
    const quillon::test::EnvironmentChanges environment{
        {"QUILLON_MACHINE", machine.string()}, {"XDG_RUNTIME_DIR", std::getenv("XDG_RUNTIME_DIR")}};
    ChildProcess echo({STATION_ECHO, "1", "Anywhere"}, {environment, {}, {}, true});
    ASSERT_TRUE(echo.Started());
    EXPECT_EQ(echo.Wait(), 1) << "the echo made a window in a station open to all";
    // No lock file may appear: the program has to refuse the directory before it writes anything
    // there.
    EXPECT_FALSE(fs::exists(dir / station::kLockFileName));
}

// Runs `body` with environment variables set (or, for nothing, unset), then restores them.
template <class Body>
auto WithEnvironment(const std::vector<std::pair<const char*, std::optional<std::string>>>& changes,
                     Body&& body) {
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const auto& [name, value] : changes) {
        const char* old = std::getenv(name);
        // Copied into a string because the pointer from getenv may stop being valid once the
        // variable is set again.
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    auto result = body();
    for (const auto& [name, value] : saved)
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    return result;
}

// Without a runtime directory the station lives in the user's cache directory, where no
// other user can make its folder first: a folder in /tmp at the name it once had denies
// nothing. A place too long for the station's sockets is refused, saying why.
TEST(StationDirectory, WithoutARuntimeDirectoryLivesInTheUsersCache) {
    const ScratchFolder scratch("station-home");
    const fs::path machine = MachineRoot();
    const auto stationWithHome = [&](const fs::path& home) {
        return WithEnvironment({{"XDG_RUNTIME_DIR", std::nullopt},
                                {"XDG_CACHE_HOME", std::nullopt},
                                {"HOME", home.string()}},
                               [&] { return station::StationDirectoryPath(machine); });
    };
    const auto environment = [&](const fs::path& home) {
        return quillon::test::ChildOptions{
            {{"QUILLON_MACHINE", machine.string()}, {"HOME", home.string()}}, {}, {}, true};
    };

    const fs::path home = scratch.Path() / "home";
    const fs::path dir = stationWithHome(home);
    EXPECT_EQ(dir.parent_path(), home / ".cache" / "quillon");
    ASSERT_TRUE(dir.filename().string().starts_with("station-"));
    // "station-" has 8 characters, so substr(8) keeps what follows it: "station-abc" would give
    // "abc".
    const fs::path formerPlace =
        "/tmp/quillon-" + std::to_string(geteuid()) + "-" + dir.filename().string().substr(8);
    // The folder may exist already. Only one that this test made is removed afterwards.
    const bool madeFormerPlace = mkdir(formerPlace.c_str(), 0700) == 0;
    chmod(formerPlace.c_str(), 0777); // as another user could leave it
    {
        const auto variables = environment(home);
        ChildProcess echo({STATION_ECHO, "0", "Cached"}, variables);
        ASSERT_TRUE(echo.Started());
        // Handle 0 is no window, so the echo cannot report to a test. Exit code 3 shows it got
        // past making its window, unlike the 1 it gives when the station is refused.
        EXPECT_EQ(echo.Wait(), 3) << "it should have made its window, then found no test";
    }
    if (madeFormerPlace)
        rmdir(formerPlace.c_str());
    struct stat status {};
    ASSERT_EQ(lstat(dir.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_TRUE(fs::exists(dir / station::kLockFileName));

    // Unix socket paths hold 108 bytes on Linux. The 80 letters and "/.cache/quillon/station-"
    // already make 104, before the scratch folder's path in front and the inbox name behind.
    const fs::path longHome = scratch.Path() / std::string(80, 'h');
    EXPECT_NE(station::PreparePrivateDirectory(stationWithHome(longHome))
                  .find("is too long for the station's sockets"),
              std::string::npos);
    const auto variables = environment(longHome);
    ChildProcess echo({STATION_ECHO, "0", "Cached"}, variables);
    ASSERT_TRUE(echo.Started());
    EXPECT_EQ(echo.Wait(), 1);
    // The refusal must come before any directory is made, so not even the home folder may appear.
    EXPECT_FALSE(fs::exists(longHome));
}

// ---- the Qt binding ------------------------------------------------------------------

TEST(StationNotifier, DispatchesFromTheQtEventLoopInOrder) {
    // QCoreApplication keeps references to these, so they are declared before it and outlive it.
    int argc = 1;
    char name[] = "window_station_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    EXPECT_TRUE(qt::InstallStationNotifier());
    // A second install must succeed without adding another notifier; the count of the
    // application's children below confirms there is one.
    EXPECT_TRUE(qt::InstallStationNotifier());
    const auto notifiers = std::count_if(
        application.children().begin(), application.children().end(),
        [](QObject* child) { return dynamic_cast<qt::StationNotifier*>(child) != nullptr; });
    EXPECT_EQ(notifiers, 1);

    std::vector<WPARAM> received;
    const HWND window = CreateWindow("QtWindow", "", [&](HWND, UINT, WPARAM w, LPARAM) {
        received.push_back(w);
        if (received.size() == 3)
            application.quit();
    });
    // Posted before the loop starts, so the messages are already waiting when exec begins and the
    // notifier has to pick them up from there.
    for (WPARAM i = 1; i <= 3; ++i)
        ASSERT_TRUE(PostMessage(window, WM_USER, i, 0));
    // A fallback that leaves the loop with 1 if the messages never come, so the test fails and
    // does not hang. The normal way out is quit, which makes exec return 0.
    QTimer::singleShot(10000, &application, [&] { application.exit(1); });
    EXPECT_EQ(application.exec(), 0) << "the messages never came";
    EXPECT_EQ(received, (std::vector<WPARAM>{1, 2, 3}));
    DestroyWindow(window);
}

} // namespace
