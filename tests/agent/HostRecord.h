#pragma once
// What the agent's tests read of Paradox: one ordered log of what the objects asked for,
// and the error stack (the runtime's own) with each error dialog it showed, recorded and
// shown as Paradox shows it (journalled, the machine being unattended).

#include "platform/paradox/runtime/Boxes.h"
#include "platform/paradox/runtime/ErrorStack.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace agent_test {

using ErrorEntry = std::pair<std::int16_t, std::string>;

struct HostRecord {
    void Log(std::string entry) { log.push_back(std::move(entry)); }
    // The log entries that start with prefix, in order.
    std::vector<std::string> LogOf(std::string_view prefix) const;
    // What the error stack holds, newest first.
    std::vector<ErrorEntry> ErrorsNewestFirst() const;
    // A host failure: the host's code and text pushed, then the failure thrown.
    [[noreturn]] void HostFailure(std::int16_t code, const std::string& text);

    std::vector<std::string> log;
    std::vector<std::vector<ErrorEntry>> dialogs; // each as shown, newest first
    paradox::ErrorStack errors{[this](const std::vector<paradox::ErrorEntry>& shown) {
        std::vector<ErrorEntry>& dialog = dialogs.emplace_back();
        for (const paradox::ErrorEntry& entry : shown)
            dialog.emplace_back(entry.code, entry.text);
        Log("dialog");
        paradox::ShowErrorDialog(shown);
    }};
};

} // namespace agent_test
