#pragma once
// quillon's command line, parsed without touching anything, so that a bad one starts nothing.

#include <string>
#include <variant>
#include <vector>

namespace cli {

enum class Command { kPreview, kPrint, kOpen };
enum class Orientation { kDefault, kPortrait, kLandscape };
// How pages wider than the paper print: cut at its width, or in slices across or down.
enum class Panels { kClip, kHorizontal, kVertical };

// The component's default time-out: 15 polls of 5 s, given up at the 16th.
constexpr unsigned kDefaultTimeoutSeconds = 80;
constexpr unsigned kMaxTimeoutSeconds = 32767;
// Paradox prints at most 999 copies: more are refused before anything starts.
constexpr unsigned kMaxCopies = 999;
// How long a run waits for its turn at the machine's link table, which one run at a time holds.
constexpr unsigned kDefaultWaitSeconds = 60;
constexpr unsigned kMaxWaitSeconds = 32767;

struct RunRequest {
    Command command = Command::kPreview;
    std::string report;   // preview and print: as given
    bool runtime = false; // open: the run-time edition
    // Settings of preview and print runs.
    unsigned copies = 1;
    unsigned firstPage = 1;
    unsigned lastPage = 0; // 0: to the end
    Orientation orientation = Orientation::kDefault;
    Panels panels = Panels::kClip;
    bool backwards = false;
    std::string masterTable;
    std::string query;
    std::string script;                               // a script for the agent to play, as given
    unsigned timeoutSeconds = kDefaultTimeoutSeconds; // 0: wait for ever
    unsigned waitSeconds = kDefaultWaitSeconds;       // 0: do not wait
    // Settings of every command.
    bool quiet = false;
    bool minimized = false;
    bool json = false;
    std::string machine; // empty: the default machine folder
};

struct HelpRequest {};

struct ArgumentError {
    std::string message;
};

using ParsedArguments = std::variant<RunRequest, HelpRequest, ArgumentError>;

// The arguments after the program's name. Options may come before or after the command,
// as "--name value" or "--name=value"; "--" ends the options; the last of a repeated
// option counts.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

} // namespace cli
