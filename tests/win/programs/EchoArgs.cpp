// Reports its arguments, directories, own file name, show mode, stdin and session to the
// file that QUILLON_ECHO_FILE names, so tests see how WinExec and qlrun started it.

#include "platform/win/Machine.h"
#include "tests/win/programs/EchoReport.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool StdinIsDevNull() {
    struct stat in {};
    struct stat null {};
    return fstat(STDIN_FILENO, &in) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(in.st_mode) &&
           in.st_rdev == null.st_rdev;
}

} // namespace

int main(int argc, char** argv) {
    const char* file = std::getenv(wintest::kEchoFileVariable);
    if (!file)
        return 2;
    wintest::EchoReport report;
    report.argv.assign(argv, argv + argc);
    report.hostDirectory = std::filesystem::current_path().string();
    report.dosDirectory = win::CurrentDosDirectory();
    report.programFileName = win::ProgramFileName();
    const char* show = std::getenv("QUILLON_SHOW");
    report.show = show ? show : "(unset)";
    report.stdinIsDevNull = StdinIsDevNull();
    report.pid = getpid();
    report.parent = getppid();
    report.session = getsid(0);
    wintest::WriteEchoReport(file, report);
    return 0;
}
