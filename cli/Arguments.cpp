/*
 * Turns the argument list into a RunRequest, a help request or the text of the first error found.
 * ParseArguments walks the list once: positionals are set aside, and each option is looked up in
 * the table of Options, whose row checks the value and writes it into the request. The command may
 * come after its options, so only when the walk is over does CheckPositionals settle command and
 * report, and CheckScopes then hold the options given against that command. Helpers hand back an
 * Error, which is empty on success.
 */
#include "cli/Arguments.h"

#include <charconv>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

namespace cli {
namespace {

// The component keeps its texts in counted strings: a longer value would be cut, not refused.
constexpr std::size_t kMaxText = 255;
// The highest page number taken; ComponentRun narrows page numbers to vcl::Word.
constexpr unsigned kMaxWord = 65535;

// Which commands an option belongs to.
enum class Scope { kEvery, kReportRuns, kOpen };

using Error = std::optional<std::string>;

// One row of the option table. For an option without a value, apply gets an empty string; it
// returns the error text, or nothing once the request is changed.
struct Option {
    std::string_view name;
    bool takesValue;
    Scope scope;
    std::function<Error(RunRequest&, const std::string&)> apply;
};

// The whole text must be digits: from_chars takes no blank or sign for an unsigned, "12x" stops
// short of the end, and a number too large for unsigned comes back as an error. Both bounds are
// included.
std::optional<unsigned> Number(std::string_view text, unsigned lowest, unsigned highest) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// The target keeps its old value when the text is refused.
Error NumberInto(unsigned& target, const std::string& value, std::string_view option,
                 unsigned lowest, unsigned highest) {
    const auto number = Number(value, lowest, highest);
    if (!number)
        return "--" + std::string(option) + " wants a whole number from " + std::to_string(lowest) +
               " to " + std::to_string(highest) + ", not '" + value + "'";
    target = *number;
    return std::nullopt;
}

// Counts bytes: 255 are taken, 256 are refused.
Error TextInto(std::string& target, const std::string& value, std::string_view option) {
    if (value.size() > kMaxText)
        return "--" + std::string(option) + " is longer than 255 characters";
    target = value;
    return std::nullopt;
}

// "N" is page N alone, "N-M" pages N to M, "N-" page N to the end.
Error Pages(RunRequest& request, const std::string& value) {
    const std::string wanted = "--pages wants FIRST, FIRST-LAST or FIRST- (pages 1 to 65535), "
                               "not '" +
                               value + "'";
    // Without a dash, npos makes substr take the whole value. "-5" leaves an empty first page,
    // which Number refuses.
    const std::size_t dash = value.find('-');
    const auto first = Number(std::string_view(value).substr(0, dash), 1, kMaxWord);
    if (!first)
        return wanted;
    unsigned last = *first;
    if (dash != std::string::npos) {
        const std::string_view rest = std::string_view(value).substr(dash + 1);
        // An empty rest, as in "5-", becomes 0, which stands for the end of the report. A typed
        // "5-0" is refused, since Number starts at 1 here, and so is "3-7-9", whose rest "7-9" is
        // no number.
        const auto number = rest.empty() ? std::optional<unsigned>(0) : Number(rest, 1, kMaxWord);
        if (!number)
            return wanted;
        // The 0 of an open end is exempt, or "5-" would count as backwards. "5-5" passes and means
        // the same as "5".
        if (*number != 0 && *number < *first)
            return "--pages " + value + ": the last page comes before the first";
        last = *number;
    }
    // Written only after every check, so a refused value leaves both pages as they were.
    request.firstPage = *first;
    request.lastPage = last;
    return std::nullopt;
}

// Words are matched exactly, case included: "Portrait" is refused.
Error OrientationInto(RunRequest& request, const std::string& value) {
    if (value == "portrait")
        request.orientation = Orientation::kPortrait;
    else if (value == "landscape")
        request.orientation = Orientation::kLandscape;
    else if (value == "default")
        request.orientation = Orientation::kDefault;
    else
        return "--orientation wants portrait, landscape or default, not '" + value + "'";
    return std::nullopt;
}

Error PanelsInto(RunRequest& request, const std::string& value) {
    if (value == "clip")
        request.panels = Panels::kClip;
    else if (value == "horizontal")
        request.panels = Panels::kHorizontal;
    else if (value == "vertical")
        request.panels = Panels::kVertical;
    else
        return "--panels wants clip, horizontal or vertical, not '" + value + "'";
    return std::nullopt;
}

// Cannot fail; it returns an Error so that a flag's row has the same shape as the others.
Error Set(bool& flag) {
    flag = true;
    return std::nullopt;
}

// Built once and const, so pointers to its rows stay valid; FindOption and the set of options
// given rely on that. A new option needs only a row here, with its scope.
const std::vector<Option>& Options() {
    using R = RunRequest;
    using S = const std::string&;
    static const std::vector<Option> options = {
        {"copies", true, Scope::kReportRuns,
         [](R& r, S v) { return NumberInto(r.copies, v, "copies", 1, kMaxCopies); }},
        {"pages", true, Scope::kReportRuns, Pages},
        {"orientation", true, Scope::kReportRuns, OrientationInto},
        {"panels", true, Scope::kReportRuns, PanelsInto},
        {"backwards", false, Scope::kReportRuns, [](R& r, S) { return Set(r.backwards); }},
        {"master-table", true, Scope::kReportRuns,
         [](R& r, S v) { return TextInto(r.masterTable, v, "master-table"); }},
        {"query", true, Scope::kReportRuns,
         [](R& r, S v) { return TextInto(r.query, v, "query"); }},
        {"script", true, Scope::kReportRuns,
         [](R& r, S v) { return TextInto(r.script, v, "script"); }},
        {"timeout", true, Scope::kReportRuns,
         [](R& r, S v) {
             return NumberInto(r.timeoutSeconds, v, "timeout", 0, kMaxTimeoutSeconds);
         }},
        {"wait", true, Scope::kReportRuns,
         [](R& r, S v) { return NumberInto(r.waitSeconds, v, "wait", 0, kMaxWaitSeconds); }},
        {"runtime", false, Scope::kOpen, [](R& r, S) { return Set(r.runtime); }},
        {"quiet", false, Scope::kEvery, [](R& r, S) { return Set(r.quiet); }},
        {"minimized", false, Scope::kEvery, [](R& r, S) { return Set(r.minimized); }},
        {"json", false, Scope::kEvery, [](R& r, S) { return Set(r.json); }},
        {"machine", true, Scope::kEvery, [](R& r, S v) {
             r.machine = v;
             return Error();
         }}};
    return options;
}

// Names must match in full, without the dashes; nullptr means there is no such option.
const Option* FindOption(std::string_view name) {
    for (const Option& option : Options())
        if (option.name == name)
            return &option;
    return nullptr;
}

std::optional<Command> CommandNamed(std::string_view name) {
    if (name == "preview")
        return Command::kPreview;
    if (name == "print")
        return Command::kPrint;
    if (name == "open")
        return Command::kOpen;
    return std::nullopt;
}

// Options belong to some commands only: one that would be ignored is refused instead.
Error CheckScopes(Command command, const std::set<const Option*>& given) {
    // The set is ordered by address, which is table order: "open --script x --copies 2" complains
    // of --copies, the earlier row.
    for (const Option* option : given) {
        const std::string name = "--" + std::string(option->name);
        if (option->scope == Scope::kReportRuns && command == Command::kOpen)
            return name + " is for preview and print, not open";
        if (option->scope == Scope::kOpen && command != Command::kOpen)
            return name + " is for open only";
    }
    return std::nullopt;
}

Error CheckPositionals(const std::vector<std::string>& positionals, RunRequest& request) {
    if (positionals.empty())
        return std::string("no command given (preview, print or open)");
    const auto command = CommandNamed(positionals[0]);
    if (!command)
        return "unknown command '" + positionals[0] + "' (preview, print or open)";
    request.command = *command;
    // Counts the command itself: open stands alone, the others take a report too. With "print A
    // B", positionals[2], "B", is the one reported as unexpected.
    const std::size_t wanted = *command == Command::kOpen ? 1 : 2;
    if (positionals.size() < wanted)
        return positionals[0] + " needs a REPORT";
    if (positionals.size() > wanted)
        return "unexpected argument '" + positionals[wanted] + "'";
    if (*command != Command::kOpen) {
        if (positionals[1].empty())
            return std::string("the REPORT is empty");
        request.report = positionals[1];
    }
    return std::nullopt;
}

} // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
    RunRequest request;
    std::vector<std::string> positionals;
    std::set<const Option*> given;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument and a lone "-" count as positionals, as does everything after "--",
        // even a second "--".
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            positionals.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Answers at once, so only errors further left come before help. After an option that
        // wants a value, "-h" is taken as that value instead.
        if (argument == "-h" || argument == "--help")
            return HelpRequest{};
        if (argument[1] != '-')
            return ArgumentError{"unknown option '" + argument + "'"};
        const std::size_t equals = argument.find('=');
        // For "--copies=3" equals is 8, giving the 6 characters of "copies". Without "=", the
        // count is huge and substr stops at the end. Only the first "=" splits, so a value may
        // contain more.
        const std::string name = argument.substr(2, equals - 2);
        const Option* option = FindOption(name);
        if (option == nullptr)
            return ArgumentError{"unknown option '--" + name + "'"};
        std::string value;
        if (!option->takesValue) {
            if (equals != std::string::npos)
                return ArgumentError{"--" + name + " takes no value"};
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is the value even if it starts with a dash; advancing i keeps the
            // loop from reading it again.
            value = arguments[++i];
        }
        // Catches both "--copies=" and an option that ends the list.
        if (option->takesValue && value.empty())
            return ArgumentError{"--" + name + " needs a value"};
        // Applied in the order given, so a later repeat overwrites an earlier one, but a bad
        // earlier value is still refused.
        if (Error error = option->apply(request, value))
            return ArgumentError{*error};
        given.insert(option);
    }
    // Must come before CheckScopes: until the command is stored, the request holds the default,
    // preview, and open's own options would be refused.
    if (Error error = CheckPositionals(positionals, request))
        return ArgumentError{*error};
    if (Error error = CheckScopes(request.command, given))
        return ArgumentError{*error};
    return request;
}

} // namespace cli
