// The test support's child process: what it hands the child, its bounded wait, and that
// no child outlives the object.

#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

namespace quillon::test {
namespace {

// A file that cannot be opened reads as "", the same as an empty one, so a test has to compare the
// text to know that the child wrote it.
std::string Read(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Signal 0 is not delivered; kill() only checks that the process exists. A child that has ended
// but is not reaped still exists, so this holds only after reaping too.
bool Gone(pid_t pid) {
    return ::kill(pid, 0) != 0;
}

TEST(ChildProcess, GetsItsArgumentsAndEnvironmentAndWritesItsOutputToFiles) {
    const ScratchFolder scratch("child-process");
    ::setenv("CHILD_PROCESS_KEPT", "kept", 1);
    ::setenv("CHILD_PROCESS_DROPPED", "dropped", 1);
    // After "-c" and the script, sh takes the next word as $0, so "two  blanks" is $1. Its double
    // blank shows that the argument arrives whole.
    ChildProcess child({"/bin/sh", "-c",
                        "echo \"$1 $CHILD_PROCESS_SET $CHILD_PROCESS_KEPT "
                        "${CHILD_PROCESS_DROPPED:-unset}\"; echo oops >&2; exit 3",
                        "sh", "two  blanks"},
                       {{{"CHILD_PROCESS_SET", "set"}, {"CHILD_PROCESS_DROPPED", std::nullopt}},
                        scratch / "out",
                        scratch / "err"});
    // Waiting comes before reading: the files are complete only once the child has ended.
    EXPECT_EQ(child.Wait(), 3);
    EXPECT_EQ(Read(scratch / "out"), "two  blanks set kept unset\n");
    EXPECT_EQ(Read(scratch / "err"), "oops\n");
    ::unsetenv("CHILD_PROCESS_KEPT");
    ::unsetenv("CHILD_PROCESS_DROPPED");
}

TEST(ChildProcess, AProgramThatCannotRunEndsWith127) {
    EXPECT_EQ(ChildProcess({"/nonexistent/program"}).Wait(), 127);
}

TEST(ChildProcess, AWaitPastItsLimitKillsTheChild) {
    ChildProcess child({"/bin/sleep", "60"});
    // Kept before the wait, so the last check does not depend on what Pid() gives for a reaped
    // child.
    const pid_t pid = child.Pid();
    EXPECT_EQ(child.Wait(std::chrono::milliseconds(50)), std::nullopt);
    EXPECT_FALSE(child.Running());
    EXPECT_TRUE(Gone(pid)) << "killed and reaped";
}

TEST(ChildProcess, NoChildOutlivesTheObject) {
    pid_t pid = 0;
    {
        ChildProcess child({"/bin/sleep", "60"});
        pid = child.Pid();
        // Without a child that really runs, the check after the block would prove nothing.
        ASSERT_TRUE(child.Running());
    }
    EXPECT_TRUE(Gone(pid));
}

TEST(ChildProcess, AForkedBodySaysWhenItIsReadyAndGivesItsResult) {
    ChildProcess child([](const std::function<void()>& ready) {
        ready();
        return 7;
    });
    EXPECT_TRUE(child.WaitUntilReady());
    EXPECT_EQ(child.Wait(), 7);
    // An int is thrown, not a std::exception, so 99 must come for an exception of whatever type.
    ChildProcess thrower([](const std::function<void()>&) -> int { throw 1; });
    EXPECT_FALSE(thrower.WaitUntilReady()) << "it ended without being ready";
    EXPECT_EQ(thrower.Wait(), 99);
    // The signal ends the child inside raise(), so no result is returned and Wait gives the
    // negated signal.
    ChildProcess killed([](const std::function<void()>&) { return ::raise(SIGKILL); });
    EXPECT_EQ(killed.Wait(), -SIGKILL);
}

} // namespace
} // namespace quillon::test
