/*
 * Turns what was gathered about a failed run into one line of text and one event, both joining
 * messages through Sentences.
 */
#include "cli/RunFailure.h"

namespace cli {
namespace {

std::string AgentTexts(const std::vector<AgentError>& errors) {
    std::vector<std::string> texts;
    // Code 3 with the message "No file" ends up as "3: No file."
    for (const AgentError& error : errors)
        texts.push_back(std::to_string(error.code) + ": " + error.message);
    return Sentences(texts);
}

} // namespace

std::string Sentences(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        if (text.empty())
            continue;
        if (!joined.empty())
            joined += ' ';
        joined += text;
        // A text that already ends in a full stop gets no second one, so Text can pass joined
        // texts through here again unchanged.
        if (joined.back() != '.')
            joined += '.';
    }
    return joined;
}

std::string RunFailure::Text() const {
    std::string text = reason;
    const std::string details = Sentences({AgentTexts(agentErrors), Sentences(hostErrors)});
    if (!details.empty())
        text += ": " + details;
    return text;
}

Event RunFailure::AsEvent() const {
    Event event{"RunFailed", {{"exitCode", static_cast<long>(code)}, {"reason", reason}}};
    if (!agentErrors.empty())
        event.fields.emplace_back("agentError", AgentTexts(agentErrors));
    if (!hostErrors.empty())
        event.fields.emplace_back("hostError", Sentences(hostErrors));
    return event;
}

} // namespace cli
