// The redo log's repairs, each crash window made on purpose: a writer that died after
// logging its change (before or while writing it into the table), a reboot that lost
// in-place writes, a torn log record, and a record logged against a table since replaced.

#include "TableHelpers.h"
#include "platform/bde/RedoLog.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace bde {
namespace {

using Rows = std::vector<std::string>;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAt(const std::filesystem::path& path, std::size_t at, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), off_t(at)), ssize_t(bytes.size()));
    ::close(fd);
}

std::uint64_t InodeOf(const std::filesystem::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

class Recovery : public ::testing::Test {
protected:
    void SetUp() override {
        Table table(path);
        table.Create(testing::LinkTableFields());
        table.Open();
        for (const char* name : {"A", "B"})
            testing::AppendRow(table, {{"Property", name}});
        lockFd = ::open((dir / "T.LCK").c_str(), O_RDWR);
    }
    void TearDown() override { ::close(lockFd); }

    // Logs (and syncs) the change "append row C" as a writer does before it writes the
    // table, and returns the record; the table file itself is left as it was. The change's
    // bytes are those the engine writes when it appends C to a copy of the table.
    LogRecord LogAppendOfC(std::uint64_t inode) {
        const std::string before = ReadFile(path);
        const auto copy = dir / "COPY.DB";
        std::filesystem::copy_file(path, copy);
        {
            Table table(copy);
            table.Open();
            testing::AppendRow(table, {{"Property", "C"}});
        }
        const std::string after = ReadFile(copy);
        LogRecord record{inode, after.size(), {}};
        AddDifference(record, 0, before, after);
        RedoLog log(lockFd);
        EXPECT_TRUE(log.Append(log.Header(), record));
        return record;
    }
    Rows Properties() {
        Table table(path);
        table.Open();
        Rows rows;
        for (table.First(); !table.Eof(); table.Next())
            rows.push_back(table.FieldAsString("Property"));
        return rows;
    }

    quillon::test::ScratchFolder dir;
    std::filesystem::path path = dir / "T.DB";
    int lockFd = -1;
};

TEST_F(Recovery, AChangeLoggedByAWriterThatDiedIsFinishedByTheNextOne) {
    LogAppendOfC(InodeOf(path));
    EXPECT_EQ(Properties(), (Rows{"A", "B", "C"}));
    EXPECT_EQ(Properties(), (Rows{"A", "B", "C"})); // applied once, marked done
}

TEST_F(Recovery, ATableTornWhileAWriterDiedIsRepaired) {
    const LogRecord record = LogAppendOfC(InodeOf(path));
    // The writer got half of the first range into the file.
    const LogRange& range = record.ranges.front();
    WriteAt(path, range.offset, range.bytes.substr(0, range.bytes.size() / 2));
    EXPECT_EQ(Properties(), (Rows{"A", "B", "C"}));
}

TEST_F(Recovery, ATornLogRecordIsNoChange) {
    LogAppendOfC(InodeOf(path));
    RedoLog log(lockFd);
    const LogHeader header = log.Header();
    std::string byte(1, '\0');
    ASSERT_EQ(::pread(lockFd, byte.data(), 1, off_t(header.end + 40)), 1);
    byte[0] = char(byte[0] ^ 0x5A);
    ASSERT_EQ(::pwrite(lockFd, byte.data(), 1, off_t(header.end + 40)), 1);
    EXPECT_EQ(Properties(), (Rows{"A", "B"}));
}

TEST_F(Recovery, ARecordLoggedAgainstAReplacedTableIsNotApplied) {
    LogAppendOfC(InodeOf(path) + 1);
    EXPECT_EQ(Properties(), (Rows{"A", "B"}));
    Table table(path);
    table.Open();
    testing::AppendRow(table, {{"Property", "D"}}); // and the log goes on from there
    EXPECT_EQ(Properties(), (Rows{"A", "B", "D"}));
}

TEST_F(Recovery, AfterARebootLostInPlaceWritesAreReplayed) {
    const std::string before = ReadFile(path);
    {
        Table table(path);
        table.Open();
        testing::AppendRow(table, {{"Property", "C"}});
    }
    // As if the power failed: the logged change never reached the table file, and the
    // log's header names the boot before.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
    RedoLog log(lockFd);
    LogHeader header = log.Header();
    const std::uint64_t otherBoot = header.boot + 1;
    ASSERT_EQ(::pwrite(lockFd, &otherBoot, 8, 32), 8);
    EXPECT_EQ(Properties(), (Rows{"A", "B", "C"}));
    EXPECT_GT(log.Header().epoch, header.epoch); // replayed, synced, log emptied
    EXPECT_EQ(Properties(), (Rows{"A", "B", "C"}));
}

TEST_F(Recovery, AGarbageLockFileLosesNothing) {
    std::string garbage(8192, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = char(i * 37 + 11);
    ASSERT_EQ(::pwrite(lockFd, garbage.data(), garbage.size(), 0), ssize_t(garbage.size()));
    EXPECT_EQ(Properties(), (Rows{"A", "B"}));
    Table table(path);
    table.Open();
    testing::AppendRow(table, {{"Property", "C"}});
    EXPECT_EQ(Properties(), (Rows{"A", "B", "C"}));
}

TEST(RedoLogLimits, ChangesGoOnThroughCheckpoints) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "WIDE.DB";
    std::vector<FieldDef> fields; // 16 x 255 bytes: one row a block
    for (char c = 'A'; c < 'A' + 16; ++c)
        fields.push_back({std::string(1, c), FieldType::Alpha, 255, false});
    Table table(path);
    table.Create(fields);
    table.Open();
    Table other(path);
    other.Open();
    // Rows differing in every byte make over a megabyte: the log fills and is checkpointed.
    for (int i = 0; i < 300; ++i) {
        table.Append();
        for (const FieldDef& field : fields)
            table.SetFieldAsString(field.name, std::string(255, char('a' + i % 26)));
        table.SetFieldAsString("A", std::to_string(i));
        table.Post();
    }
    table.First();
    table.Insert(); // splits the first block: a change of two blocks, whatever the length
    table.SetFieldAsString("A", "first");
    table.Post();
    const int lockFd = ::open((dir / "WIDE.LCK").c_str(), O_RDONLY);
    EXPECT_GE(RedoLog(lockFd).Header().epoch, 2u); // Create, then checkpoints
    ::close(lockFd);
    EXPECT_EQ(other.RecordCount(), 301u);
    other.First();
    EXPECT_EQ(other.FieldAsString("A"), "first");
    other.Next();
    EXPECT_EQ(other.FieldAsString("A"), "0");
    testing::AppendRow(other, {{"A", "last"}});
    table.Close();
    table.Open();
    EXPECT_EQ(table.RecordCount(), 302u);
    EXPECT_TRUE(table.Locate("A", "last"));
}

} // namespace
} // namespace bde
