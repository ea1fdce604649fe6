#pragma once

#include "platform/win/Types.h"
#include "platform/win/UniqueFd.h"

#include <string>
#include <string_view>
#include <vector>

namespace win {

// The program log, in the machine folder: what the started programs write to stdout and stderr.
inline constexpr char kProgramLogName[] = "programs.log";

// Starts a program of the machine. The first word of `cmdLine` is the program's DOS path
// (".EXE" implied without an extension), the rest are its arguments split at blanks (a
// run of blanks is one separator; there is no quoting); no shell is involved. The program
// runs detached (its own session and process group, stdin from /dev/null, stdout and
// stderr appended to the machine's program log; a child of the caller, reaped as soon as
// it ends, so no zombie is left behind) in the same machine, environment and current
// directory, inheriting no descriptor of the caller but the start pipe; its argv[0] is its
// host path inside the machine, QUILLON_SHOW holds `show` in decimal and
// QUILLON_COMMAND_LINE the command line as given, blanks included. As Win16's did, it
// returns once the program first waits for messages, ends, or 5 s passed (StartSignal.h),
// so the windows it makes while it starts exist by then. Returns the program's instance
// handle when started (32 or more; Instances.h follows it), else a Win16 error code known
// at once (2 file not found, 3 path not found, 5 access denied, 8 out of memory, 11 invalid
// executable, 0 otherwise). An empty command line or a name DOS forbids is "file not
// found", a missing drive or folder "path not found".
UINT WinExec(const char* cmdLine, UINT show);

// A program started as WinExec starts it, but held once its libraries are loaded, before
// its main, until Release(): the loading, much of a Qt program's start, goes on while the
// caller writes what the program is to read. Win16 had no such call; WinExec is a held
// start released at once. A start never released ends its program, which has then done
// nothing of its own (a program that does not link the platform is never held, and is
// ended wherever it got to).
class HeldStart {
public:
    HeldStart(const char* cmdLine, UINT show);
    HeldStart(HeldStart&&) noexcept = default;
    HeldStart& operator=(HeldStart&&) = delete;
    HeldStart(const HeldStart&) = delete;
    HeldStart& operator=(const HeldStart&) = delete;
    ~HeldStart();

    // The program's instance handle while it is held or runs; the Win16 error code (below
    // 32) when it could not be started.
    UINT Code() const { return code_; }

    // Lets the program go on and returns as WinExec does (Code() when it never started).
    UINT Release();

private:
    UINT code_;
    UniqueFd gate_;    // this end's closing without a byte calls the start off
    UniqueFd started_; // the start pipe: the program's first wait, or its end
};

// Runs a program of the machine in this process's place, in the foreground: `program` is
// resolved as WinExec resolves it, argv[0] is its host path and `arguments` follow. Returns
// only when it could not be started, with the errno why (ENOENT also for a missing drive
// or a name DOS forbids).
int ExecInPlace(std::string_view program, const std::vector<std::string>& arguments);

} // namespace win
