/*
 * Turns an event into one line of text or JSON and writes it out at once. EventWriter::Write takes
 * the line from EventLine, which formats each value through AsText or AsJson.
 */
#include "cli/Event.h"

#include "platform/win/JsonString.h"

namespace cli {
namespace {

// Each break character becomes one blank, so "a\r\nb" gives two blanks between a and b. Without
// this a value could pass for a further event.
std::string OnOneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string AsText(const Event::Value& value) {
    if (const auto* number = std::get_if<long>(&value))
        return std::to_string(*number);
    return OnOneLine(std::get<std::string>(value));
}

// Numbers stay bare and strings are quoted: 107 prints as 107, the text "107" with its quotes.
std::string AsJson(const Event::Value& value) {
    if (const auto* number = std::get_if<long>(&value))
        return std::to_string(*number);
    return win::JsonString(std::get<std::string>(value));
}

} // namespace

std::string EventLine(const Event& event, bool json) {
    if (!json) {
        std::string line = event.name;
        for (const auto& [name, value] : event.fields)
            line += ' ' + AsText(value);
        return line;
    }
    std::string line = "{\"event\":" + win::JsonString(event.name);
    for (const auto& [name, value] : event.fields)
        line += ',' + win::JsonString(name) + ':' + AsJson(value);
    return line + '}';
}

void EventWriter::Write(const Event& event) const {
    const std::string line = EventLine(event, json_) + '\n';
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
}

} // namespace cli
