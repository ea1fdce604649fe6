// Private files and folders are new, unique and their owner's alone; a process is gone only
// when the host says no such process exists.

#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using quillon::test::ScratchFolder;

namespace {

// Checks, on a real scratch folder, the names, modes and failure results of the calls that make
// private files, private folders and lock files, and then the check for whether a process is gone.
// Each file test builds its own folder, so nothing carries over between them. A creating call
// gives a result that tests false on failure, and its path is used only after that check.
TEST(PrivateFiles, EachFileIsNewUniqueAndTheOwnersAlone) {
    const ScratchFolder folder;
    const auto first = win::CreatePrivateFile(folder.Path(), "journal-", ".jsonl");
    const auto second = win::CreatePrivateFile(folder.Path(), "journal-", ".jsonl");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const fs::path& file : {*first, *second}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(file.parent_path(), folder.Path());
        EXPECT_EQ(file.filename().string().rfind("journal-", 0), 0u);
        EXPECT_EQ(file.extension(), ".jsonl");
        EXPECT_EQ(fs::file_size(file), 0u);
        // Exact equality, so any bit for the group or for others, or an execute bit, fails the
        // test.
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST(PrivateFiles, AFolderIsTheOwnersAloneAndNothingIsMadeWhereTheParentIsMissing) {
    const ScratchFolder folder;
    const auto made = win::CreatePrivateFolder(folder.Path(), "copy-");
    ASSERT_TRUE(made);
    EXPECT_TRUE(fs::is_directory(*made));
    EXPECT_EQ(fs::status(*made).permissions(), fs::perms::owner_all);
    EXPECT_FALSE(win::CreatePrivateFolder(folder.Path() / "missing", "copy-"));
    EXPECT_FALSE(win::CreatePrivateFile(folder.Path() / "missing", "journal-", ".jsonl"));
}

TEST(PrivateFiles, ALockFileIsMadeWhenMissingAndOpenedWhenThere) {
    const ScratchFolder folder;
    const fs::path file = folder.Path() / "quillon.lock";
    EXPECT_TRUE(win::OpenLockFile(file));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(win::OpenLockFile(file));
    EXPECT_FALSE(win::OpenLockFile(folder.Path() / "missing" / "quillon.lock"));
}

TEST(Processes, OnlyAReapedProcessIsGone) {
    EXPECT_FALSE(win::ProcessIsGone(win::CurrentProcessId()));
    const pid_t child = ::fork();
    // _exit skips exit handlers and stdio flushing, which the forked copy of the test program
    // would otherwise run a second time.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    // An ended child stays a zombie and keeps its process number until waitpid collects it, so the
    // check below must come after this.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(win::ProcessIsGone(child));
    EXPECT_FALSE(win::ProcessIsGone(1)) << "init lives, whoever may signal it";
}

} // namespace
