#include "FakeHost.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace agent_test {

namespace {

// Text to an integer by the host's rules: blanks around it and a sign allowed.
std::optional<long long> ParseInteger(const std::string& text) {
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    std::string digits = text.substr(begin, end - begin + 1);
    if (digits.front() == '+')
        digits.erase(0, 1);
    long long value = 0;
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || rest != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace

FakeHost::FakeHost(std::filesystem::path windowsDir, std::filesystem::path objectDir)
    : objects(*this, std::move(objectDir)), windowsDir_(std::move(windowsDir)) {
    colors = {{"ActiveTitle", "0 0 128"}, {"TitleText", "255 255 255"}};
}

void FakeHost::HostFailure(std::int16_t code, const std::string& text) {
    errors.Push(code, text);
    throw pal::Failure();
}

std::int16_t FakeHost::SmallInt(const pal::Value& value) {
    const std::int32_t wide = LongInt(value);
    if (wide < std::numeric_limits<std::int16_t>::min() ||
        wide > std::numeric_limits<std::int16_t>::max())
        HostFailure(pal::hostcode::Conversion, "Value out of range for a SmallInt.");
    return static_cast<std::int16_t>(wide);
}

std::int32_t FakeHost::LongInt(const pal::Value& value) {
    if (!value.HasValue())
        HostFailure(pal::hostcode::UnassignedValue, "The value is unassigned.");
    if (const auto* v = value.IfSmallInt())
        return *v;
    if (const auto* v = value.IfLongInt())
        return *v;
    if (const auto* text = value.IfString()) {
        const auto parsed = ParseInteger(*text);
        if (parsed && *parsed >= std::numeric_limits<std::int32_t>::min() &&
            *parsed <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(*parsed);
    }
    HostFailure(pal::hostcode::Conversion, "Cannot convert the value to a number.");
}

double FakeHost::Number(const pal::Value& value) {
    return LongInt(value);
}

std::string FakeHost::String(const pal::Value& value) {
    if (!value.HasValue())
        HostFailure(pal::hostcode::UnassignedValue, "The value is unassigned.");
    if (const auto* text = value.IfString())
        return *text;
    if (const auto* v = value.IfLogical())
        return *v ? "True" : "False";
    return std::to_string(LongInt(value));
}

bool FakeHost::Logical(const pal::Value& value) {
    if (const auto* v = value.IfLogical())
        return *v;
    HostFailure(value.HasValue() ? pal::hostcode::Conversion : pal::hostcode::UnassignedValue,
                "The value is not a logical.");
}

bool FakeHost::IsAssigned(const pal::Value& value) {
    switch (value.GetKind()) {
    case pal::Kind::Library:
        return objects.IsLibraryOpen(value);
    case pal::Kind::Form:
        return forms.IsOpen(value);
    case pal::Kind::Report:
        return reports.IsOpen(value);
    case pal::Kind::TCursor:
        return tables.IsOpen(value);
    default:
        return value.HasValue();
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
    if (!liveWindows.contains(window)) {
        Log("post failed " + std::to_string(window));
        return false;
    }
    posted.push_back({window, message, wParam, lParam});
    if (onPost)
        onPost();
    Log("post " + std::to_string(message) + " " + std::to_string(wParam) + " " +
        std::to_string(lParam));
    return true;
}

std::string FakeHost::ProfileString(std::string_view file, std::string_view section,
                                    std::string_view key) {
    if (!pal::SameName(file, "WIN.INI") || !pal::SameName(section, "colors"))
        return {};
    const auto found = colors.find(std::string(key));
    return found == colors.end() ? std::string() : found->second;
}

void FakeHost::Yield() {
    ++yields;
    if (log.empty() || log.back() != "yield")
        Log("yield");
    if (onYield)
        onYield();
}

void FakeHost::Sleep(std::int32_t milliseconds) {
    Log("sleep " + std::to_string(milliseconds));
}

void FakeHost::HoldScreenUpdates() {
    ++screenHolds;
}

void FakeHost::ReleaseScreenUpdates() {
    --screenHolds;
}

// Every open form closes, its close event running once, and the program ends.
void FakeHost::ExitParadox() {
    Log("exit");
    exited = true;
    for (const pal::Value& form : forms.OpenForms())
        objects.CloseForm(form);
    throw ParadoxExited();
}

void FakeHost::Log(std::string entry) {
    log.push_back(std::move(entry));
}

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
