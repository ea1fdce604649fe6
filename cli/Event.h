#pragma once
// One event of a run, as quillon prints it: a name and its values, on one line as text
// ("ParadoxError 107 A Paradox error has occurred.") or as a JSON object.

#include <cstdio>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace cli {

struct Event {
    using Value = std::variant<std::string, long>;
    std::string name;
    std::vector<std::pair<std::string, Value>> fields;
};

// The event's line, without its line end. As text, the values follow the name, each after
// a blank, with line breaks in them made blanks; as JSON, {"event":name, field:value...}.
std::string EventLine(const Event& event, bool json);

// Writes each event as its line and flushes it, so that a reader sees it as it comes.
class EventWriter {
public:
    EventWriter(std::FILE* out, bool json) : out_(out), json_(json) {}
    void Write(const Event& event) const;

private:
    std::FILE* out_;
    bool json_;
};

} // namespace cli
