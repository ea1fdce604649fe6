/*
 * Gives tests the recorded log by prefix and the error stack as plain code-and-text pairs that
 * compare with literals, and raises host failures on that same stack, so a later read finds them
 * there.
 */
#include "HostRecord.h"

#include "platform/paradox/runtime/HostFailure.h"

namespace agent_test {

std::vector<std::string> HostRecord::LogOf(std::string_view prefix) const {
    std::vector<std::string> entries;
    for (const std::string& entry : log) {
        if (entry.starts_with(prefix))
            entries.push_back(entry);
    }
    return entries;
}

std::vector<ErrorEntry> HostRecord::ErrorsNewestFirst() const {
    std::vector<ErrorEntry> entries;
    for (const paradox::ErrorEntry& entry : errors.NewestFirst())
        entries.emplace_back(entry.code, entry.text);
    return entries;
}

void HostRecord::HostFailure(std::int16_t code, const std::string& text) {
    paradox::RaiseHostFailure(errors, code, text);
}

} // namespace agent_test
