/*
 * Cuts a raw command line into words and turns a program's arguments into start options.
 * ProgramArguments calls CommandLineWords to set the raw line beside argv, and ParseCommandLine
 * walks a finished list that no longer holds the program's name.
 */
#include "platform/paradox/desktop/CommandLine.h"

#include "platform/win/AsciiCase.h"

namespace paradox {

StartOptions ParseCommandLine(const std::vector<std::string>& arguments) {
    StartOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word.empty() || word.front() != '-') {
            options.script = word;
            continue;
        }
        // The word after -p or -w is taken as it stands, even one that begins with a dash: "-p -q"
        // makes "-q" the private directory and leaves quiet false.
        const bool hasNext = i + 1 < arguments.size();
        if (win::EqualsIgnoringCase(word, "-q"))
            options.quiet = true;
        else if (win::EqualsIgnoringCase(word, "-m"))
            options.minimized = true;
        else if (win::EqualsIgnoringCase(word, "-p") && hasNext)
            options.privateDirectory = arguments[++i];
        else if (win::EqualsIgnoringCase(word, "-w") && hasNext)
            options.workingDirectory = arguments[++i];
    }
    return options;
}

std::vector<std::string> CommandLineWords(std::string_view commandLine) {
    constexpr std::string_view kBlanks = " \t";
    std::vector<std::string> words;
    std::size_t start = commandLine.find_first_not_of(kBlanks);
    while (start != std::string_view::npos) {
        std::size_t end = commandLine.find_first_of(kBlanks, start);
        if (end == std::string_view::npos)
            end = commandLine.size();
        // For "PDOXWIN  -q" the first word runs from 0 to 7, and the next search starts at 7 and
        // finds 9, so a run of blanks never yields an empty word.
        words.emplace_back(commandLine.substr(start, end - start));
        start = commandLine.find_first_not_of(kBlanks, end);
    }
    return words;
}

std::vector<std::string> ProgramArguments(const char* rawCommandLine, int argc, char** argv) {
    std::vector<std::string> given;
    for (int i = 1; i < argc; ++i)
        given.emplace_back(argv[i]);
    if (rawCommandLine == nullptr)
        return given;
    std::vector<std::string> words = CommandLineWords(rawCommandLine);
    // A null line is caught above and a blank one here; erasing the first element of an empty
    // vector would be undefined.
    if (words.empty())
        return given;
    words.erase(words.begin());
    return words == given ? words : given;
}

} // namespace paradox
