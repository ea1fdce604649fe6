// Writing files whole: every byte or an error, and a replaced file old or new, never half.

#include "platform/win/FileWrites.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;
using quillon::test::ScratchFolder;

namespace {

// A write(2) stand-in that answers from a script: a count of bytes to take, or -errno.
struct ScriptedWrites {
    // Must hold at least one answer, since the index is clamped to size() - 1.
    std::vector<ssize_t> answers; // repeated from the last one when used up
    std::string taken;
    std::size_t calls = 0;

    // Checks at each call that the caller's count of bytes done equals what was really taken, so a
    // skipped or repeated part fails even if the total length is right.
    ssize_t operator()(const char* from, std::size_t count, std::size_t done) {
        EXPECT_EQ(done, taken.size()) << "the position of the part handed over";
        // With {4, -ENOSPC} the first call gets 4 and the second and any later one get -ENOSPC.
        const ssize_t answer = answers[std::min(calls++, answers.size() - 1)];
        if (answer < 0) {
            errno = static_cast<int>(-answer);
            return -1;
        }
        // An answer larger than the part on offer means all of it: 100 for a part of 10 bytes
        // takes 10.
        const std::size_t took = std::min(count, static_cast<std::size_t>(answer));
        taken.append(from, took);
        return static_cast<ssize_t>(took);
    }
};

TEST(WriteAll, WritesEveryByteOrSaysWhyNot) {
    const std::string bytes = "0123456789";
    struct Case {
        const char* name;
        std::vector<ssize_t> answers;
        bool written;
        int error; // errno after a failure
    } const cases[] = {
        {"at once", {100}, true, 0},
        {"short writes", {3, 1, 4, 100}, true, 0},
        {"interrupted", {-EINTR, 2, -EINTR, 100}, true, 0},
        {"disk full", {4, -ENOSPC}, false, ENOSPC},
        {"disk fails", {-EIO}, false, EIO},
        {"nothing taken is no room, not a retry", {5, 0}, false, ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWrites writes;
        writes.answers = c.answers;
        // Cleared so that an error left by the row before cannot pass for this one's.
        errno = 0;
        // Passed by reference because the checks below read taken and calls from this very object;
        // a copy would keep them to itself.
        const bool written = win::WriteAll(bytes, std::ref(writes));
        EXPECT_EQ(written, c.written);
        if (c.written)
            EXPECT_EQ(writes.taken, bytes);
        else
            EXPECT_EQ(errno, c.error);
        // The longest rows need four calls (3 + 1 + 4 leaves two bytes for the fourth), so ten or
        // more would mean pointless retries.
        EXPECT_LT(writes.calls, 10u);
    }
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

mode_t ModeOf(const fs::path& file) {
    // The mask drops the file type bits that stat puts in the same field, so the result compares
    // directly with a mode such as 0640.
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    return status.st_mode & 07777;
}

// The members are initialised in the order they are declared: target needs dir, and temporary
// needs target.
class ReplaceFileTest : public ::testing::Test {
protected:
    ScratchFolder dir{"quillon-file-writes"};
    fs::path target = dir / "WIN.INI";
    fs::path temporary = win::PrivateTemporaryBeside(target);

    // A directory is listed in no particular order, so the result suits comparison with a single
    // name, as the tests here do.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(ReplaceFileTest, TheNewFileTakesTheOldOnesPlaceAndPermissions) {
    Put(target, "old");
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so the mode
    // check shows that the old permissions were carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(win::ReplaceFile(target, temporary, "new contents"));
    EXPECT_EQ(Contents(target), "new contents");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"WIN.INI"}) << "no temporary left";
}

TEST_F(ReplaceFileTest, AFileMadeAnewGetsTheUmasksPermissions) {
    // The umask belongs to the whole process. It is fixed here to make the outcome certain, 0666
    // without 022 being 0644, and put back before the ASSERT, which would leave the test at once
    // on failure.
    const mode_t mask = ::umask(022);
    const bool replaced = win::ReplaceFile(target, temporary, "first");
    ::umask(mask);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(Contents(target), "first");
    EXPECT_EQ(ModeOf(target), 0644u);
}

TEST_F(ReplaceFileTest, AFailedFillLeavesTheFileAsItWas) {
    Put(target, "old");
    // The callback reports failure through false and errno, and that errno must still be there
    // after the temporary has been removed.
    EXPECT_FALSE(win::ReplaceFile(target, temporary, [](int) {
        errno = ENOSPC;
        return false;
    }));
    EXPECT_EQ(errno, ENOSPC);
    // An exception from the callback has to reach the caller, with the same clean-up as for a
    // plain failure.
    EXPECT_THROW(win::ReplaceFile(target, temporary,
                                  [](int) -> bool { throw std::runtime_error("no room"); }),
                 std::runtime_error);
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"WIN.INI"}) << "no temporary left";
}

TEST_F(ReplaceFileTest, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
    const fs::path elsewhere = dir / "elsewhere";
    Put(elsewhere, "untouched");
    // The link stands where the temporary will be made. Opening it for writing would change the
    // file elsewhere, and renaming it into place would leave target a link; the checks below
    // exclude both.
    fs::create_symlink(elsewhere, temporary);
    ASSERT_TRUE(win::ReplaceFile(target, temporary, "new"));
    EXPECT_EQ(Contents(elsewhere), "untouched");
    EXPECT_EQ(Contents(target), "new");
    EXPECT_FALSE(fs::is_symlink(target));
}

TEST_F(ReplaceFileTest, CreateFileOnceNeverWritesOverAFileThatIsThere) {
    ASSERT_TRUE(win::CreateFileOnce(target, "first"));
    EXPECT_EQ(Contents(target), "first");
    // A file already there counts as success, so true does not tell the caller that its own text
    // was written.
    ASSERT_TRUE(win::CreateFileOnce(target, "second"));
    EXPECT_EQ(Contents(target), "first");
    EXPECT_EQ(Names(), std::vector<std::string>{"WIN.INI"}) << "no temporary left";
}

} // namespace
