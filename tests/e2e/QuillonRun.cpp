/*
 * Runs quillon as a child process and reads its progress back from files, not pipes. The
 * constructor puts the program path before the arguments and sends stdout to one file and stderr
 * to its ".err" neighbour. Lines and Err reread those files from the start at each call, so they
 * work while the child runs and after it ends, and WaitForLine polls Lines. ProcessGone stands
 * apart and asks /proc about a process by number.
 */
#include "QuillonRun.h"

#include <fstream>
#include <iterator>

namespace e2e {

namespace {

std::vector<std::string> Argv(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{QUILLON_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

// stderr beside stdout.
std::filesystem::path ErrorsOf(const std::filesystem::path& out) {
    return out.string() + ".err";
}

quillon::test::ChildOptions Options(const std::filesystem::path& out,
                                    const std::vector<std::string>& environment) {
    quillon::test::ChildOptions options{{}, out, ErrorsOf(out)};
    for (const std::string& variable : environment) {
        // The first '=' splits, so "A=B=C" sets A to "B=C" and "QUILLON_UNATTENDED=" sets an empty
        // value; each entry needs its '='.
        const auto equals = variable.find('=');
        options.environment[variable.substr(0, equals)] = variable.substr(equals + 1);
    }
    return options;
}

} // namespace

// out_ is declared before child_, so it already holds the moved path when Options reads it.
QuillonRun::QuillonRun(const std::vector<std::string>& arguments, std::filesystem::path out,
                       const std::vector<std::string>& environment)
    : out_(std::move(out)), child_(Argv(arguments), Options(out_, environment)) {}

QuillonRun::~QuillonRun() = default;

std::string QuillonRun::Err() const {
    std::ifstream in(ErrorsOf(out_));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> QuillonRun::Lines() const {
    std::ifstream in(out_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool QuillonRun::WaitForLine(const std::string& start, std::chrono::milliseconds limit) const {
    return WaitUntil(
        [&] {
            for (const std::string& line : Lines())
                if (line.rfind(start, 0) == 0)
                    return true;
            return false;
        },
        limit);
}

std::optional<int> QuillonRun::Wait(std::chrono::milliseconds limit) {
    const auto status = child_.Wait(limit);
    // A negative status counts as no exit code, the same as running out of time.
    if (!status || *status < 0)
        return std::nullopt;
    return status;
}

bool ProcessGone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return true;
    // The command name stands in parentheses and may itself hold ") ", so the last one is sought:
    // "7 (a) b) Z 1" gives state Z.
    const auto state = text.rfind(") ");
    return state != std::string::npos && state + 2 < text.size() && text[state + 2] == 'Z';
}

} // namespace e2e
