// Create/replace takes the exclusive lock, so it fails while anyone holds the table open,
// another process or another cursor of this one; the locks are open-file-description
// locks, so they outlive another descriptor of the lock file being closed, and die with
// their process. A held read lock lets readers on and keeps every change waiting.

#include "TableHelpers.h"
#include "platform/bde/TableReadLock.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace bde {
namespace {

using quillon::test::ChildProcess;
using testing::LinkTableFields;

class Locking : public ::testing::Test {
protected:
    void SetUp() override {
        Table table(path);
        table.Create(LinkTableFields());
        table.Open();
        testing::AppendRow(table, {{"Property", "kept"}});
    }
    // A process that opens the table and keeps it open until killed.
    ChildProcess HolderProcess() {
        return ChildProcess([this](const std::function<void()>& ready) {
            Table table(path);
            table.Open();
            ready();
            ::pause();
            return 0;
        });
    }
    quillon::test::ScratchFolder dir;
    std::filesystem::path path = dir / "__VANDRL.DB";
};

TEST_F(Locking, CreateFailsWhileAnotherProcessHoldsTheTableOpen) {
    {
        ChildProcess holder = HolderProcess();
        holder.WaitUntilReady();
        Table table(path, "C:\\WINDOWS\\__VANDRL.DB");
        try {
            table.Create(LinkTableFields());
            FAIL() << "Create succeeded while the table was open elsewhere";
        } catch (const DatabaseError& error) {
            EXPECT_STREQ(error.what(), "Table C:\\WINDOWS\\__VANDRL.DB: it is open in another "
                                       "session, so it cannot be replaced");
        }
        table.Open(); // sharing is fine
        EXPECT_EQ(table.RecordCount(), 1u);
    } // killed: its locks go with it
    Table table(path);
    table.Create(LinkTableFields());
    table.Open();
    EXPECT_EQ(table.RecordCount(), 0u);
}

TEST_F(Locking, CreateFailsWhileAnotherCursorOfThisProcessHoldsItOpen) {
    Table open(path);
    open.Open();
    EXPECT_THROW(Table(path).Create(LinkTableFields()), DatabaseError);
    EXPECT_THROW(open.Create(LinkTableFields()), DatabaseError); // on itself, too
    open.Close();
    Table(path).Create(LinkTableFields());
}

TEST_F(Locking, ClosingAnotherDescriptorOfTheLockFileKeepsTheLock) {
    Table open(path);
    open.Open();
    const auto lockFile = dir / "__VANDRL.LCK";
    ASSERT_TRUE(std::filesystem::exists(lockFile));
    ::close(::open(lockFile.c_str(), O_RDWR)); // would drop a classic process lock
    ChildProcess creator([&](const std::function<void()>&) {
        try {
            Table(path).Create(LinkTableFields());
            return 0;
        } catch (const DatabaseError&) {
            return 1;
        }
    });
    EXPECT_EQ(creator.Wait(), 1);
    EXPECT_EQ(open.RecordCount(), 1u);
}

TEST_F(Locking, AReadLockHoldsEveryChangeBackUntilItIsReleased) {
    std::atomic<bool> posted = false;
    std::thread writer;
    {
        TableReadLock hold(path, "C:\\WINDOWS\\__VANDRL.DB");
        Table reader(path);
        reader.Open(); // reading goes on beside the lock
        EXPECT_EQ(reader.ReadAllRows().size(), 1u);
        writer = std::thread([&] {
            Table table(path);
            table.Open();
            testing::AppendRow(table, {{"Property", "late"}});
            posted = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(posted) << "a change went in while the table was held";
        EXPECT_EQ(reader.RecordCount(), 1u);
    }
    writer.join();
    EXPECT_TRUE(posted);
    Table table(path);
    table.Open();
    EXPECT_EQ(table.RecordCount(), 2u);
}

} // namespace
} // namespace bde
