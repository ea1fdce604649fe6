/*
 * Answers the host calls of the agent's objects inside the test process. Boxes, posts and desktop
 * changes become log entries or plain fields that a test can read, while value conversions go to
 * the runtime with this host's error stack. Host failures push an entry first and then throw, so
 * whoever catches one finds the reason on the stack. A test steers the run through public fields
 * such as the live windows, the colours and the callbacks.
 */
#include "FakeHost.h"

#include "platform/paradox/runtime/HostConversions.h"

namespace agent_test {

FakeHost::FakeHost(std::filesystem::path windowsDir) : windowsDir_(std::move(windowsDir)) {
    colors = {{"ActiveTitle", "0 0 128"}, {"TitleText", "255 255 255"}};
}

void FakeHost::HostFailure(std::int16_t code, const std::string& text) {
    errors.Push(code, text);
    throw pal::Failure();
}

std::int16_t FakeHost::SmallInt(const pal::Value& value) {
    return paradox::SmallIntOrFail(errors, value);
}

std::int32_t FakeHost::LongInt(const pal::Value& value) {
    return paradox::LongIntOrFail(errors, value);
}

double FakeHost::Number(const pal::Value& value) {
    return paradox::NumberOrFail(errors, value);
}

std::string FakeHost::String(const pal::Value& value) {
    return paradox::StringOrFail(errors, value);
}

bool FakeHost::Logical(const pal::Value& value) {
    return paradox::LogicalOrFail(errors, value);
}

// A handle counts as assigned while its object is open, so a variable whose form has closed reads
// as unassigned. Handle kinds not listed here count as unassigned too, and a value that is no
// handle need only hold something.
bool FakeHost::IsAssigned(const pal::Value& value) {
    const pal::Handle* handle = value.IfHandle();
    if (!handle)
        return value.HasValue();
    switch (handle->kind) {
    case pal::Kind::Library:
        return objects.IsOpen(*handle);
    case pal::Kind::TCursor:
        return tables.IsOpen(*handle);
    case pal::Kind::Form:
        return forms.IsOpen(*handle);
    case pal::Kind::Report:
        return reports.IsOpen(*handle);
    default:
        return false;
    }
}

void FakeHost::MsgStop(std::string_view caption, std::string_view text) {
    Log("stop " + std::string(caption) + ": " + std::string(text));
}

void FakeHost::MsgInfo(std::string_view caption, std::string_view text) {
    Log("info " + std::string(caption) + ": " + std::string(text));
}

bool FakeHost::SetDesktopState(pal::WindowState state) {
    desktopState = state;
    Log("desktop state " + std::to_string(static_cast<int>(state)));
    return true;
}

bool FakeHost::PostMessage(pal::WindowHandle window, std::uint16_t message, std::uint16_t wParam,
                           std::int32_t lParam) {
    // A post to a window that isn't registered as live is logged as failed and never reaches
    // posted or onPost.
    if (!liveWindows.contains(window)) {
        Log("post failed " + std::to_string(window));
        return false;
    }
    posted.push_back({window, message, wParam, lParam});
    // Runs after the message is recorded but before it is logged, so whatever the callback logs
    // stands ahead of this post's own entry.
    if (onPost)
        onPost();
    Log("post " + std::to_string(message) + " " + std::to_string(wParam) + " " +
        std::to_string(lParam));
    return true;
}

// Knows one section of one file; anything else reads as empty, like a key that isn't set. The key
// has to match the map's spelling exactly.
std::string FakeHost::ProfileString(std::string_view file, std::string_view section,
                                    std::string_view key) {
    if (!pal::SameName(file, "WIN.INI") || !pal::SameName(section, "colors"))
        return {};
    const auto found = colors.find(std::string(key));
    return found == colors.end() ? std::string() : found->second;
}

void FakeHost::Yield() {
    ++yields;
    // Yields in a row share one log entry, so a waiting loop doesn't flood the log; yields still
    // counts each of them.
    if (log.empty() || log.back() != "yield")
        Log("yield");
    if (onYield)
        onYield();
}

void FakeHost::Sleep(std::int32_t milliseconds) {
    Log("sleep " + std::to_string(milliseconds));
}

// Holds are counted, so a test can see from a count other than zero that holds and releases don't
// pair up.
void FakeHost::HoldScreenUpdates() {
    ++screenHolds;
}

void FakeHost::ReleaseScreenUpdates() {
    --screenHolds;
}

// As the program ends: every open form closes, its close event running once, then every
// report; the program's host exits where this one unwinds.
void FakeHost::ExitParadox() {
    Log("exit");
    // Set before the forms close, so code run by their close events already finds it true.
    exited = true;
    forms.CloseAll();
    reports.CloseAll();
    throw ParadoxExited();
}

void FakeHost::Log(std::string entry) {
    log.push_back(std::move(entry));
}

// Copies the runtime's entries into plain pairs, which tests can compare directly.
std::vector<ErrorEntry> FakeHost::ErrorsNewestFirst() const {
    std::vector<ErrorEntry> entries;
    for (const paradox::ErrorEntry& entry : errors.NewestFirst())
        entries.emplace_back(entry.code, entry.text);
    return entries;
}

std::vector<std::string> FakeHost::LogOf(std::string_view prefix) const {
    std::vector<std::string> entries;
    for (const std::string& entry : log) {
        if (entry.starts_with(prefix))
            entries.push_back(entry);
    }
    return entries;
}

} // namespace agent_test
