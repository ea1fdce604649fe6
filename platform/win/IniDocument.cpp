/*
 * Holds profile text as sections of raw lines, each with its own ending, so text that is parsed
 * and not edited comes out byte for byte the same. Parse splits the text, lookups interpret the
 * raw lines anew on each call, and Text joins them again. Names are compared trimmed and without
 * regard to ASCII case. Where a section or key occurs twice, reading and setting use the first,
 * while deleting removes them all. The setters do not run the CanHold checks themselves.
 */
#include "platform/win/IniDocument.h"

#include "platform/win/DosPath.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace win {
namespace {

// A carriage return counts as a blank, so a value reads the same whatever its line ends
// with: "\r\n", "\n", or a lone "\r" on the last line.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Text after the first ']' is ignored: "[ A ] x" names section "A". The result is a view into the
// text given, which must outlive it.
std::optional<std::string_view> HeaderName(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    const auto close = trimmed.find(']');
    if (trimmed.empty() || trimmed.front() != '[' || close == std::string_view::npos)
        return std::nullopt;
    return Trim(trimmed.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    // The first '=' divides the line, so "A=B=C" has the key "A" and the value "B=C".
    const auto equals = trimmed.find('=');
    if (trimmed.empty() || trimmed.front() == ';' || equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = Trim(trimmed.substr(0, equals));
    if (key.empty())
        return std::nullopt;
    return KeyLine{key, Trim(trimmed.substr(equals + 1))};
}

bool IsKeyLine(std::string_view text, std::string_view key) {
    const auto line = ParseKeyLine(text);
    return line && DosNameEquals(line->key, Trim(key));
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

bool IniDocument::CanHoldSection(std::string_view section) {
    // The first ']' ends a header's name, so "A]B" would be written as "[A]B]" and read back as
    // "A".
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool IniDocument::CanHoldKey(std::string_view key) {
    const std::string_view name = Trim(key);
    // A first '[' could turn the line into a header: key "[A" with value "x]" gives "[A=x]". Line
    // breaks are sought in the untrimmed key, since Trim drops a carriage return at its ends.
    return !name.empty() && name.front() != '[' && name.front() != ';' &&
           name.find('=') == std::string_view::npos && !HasLineBreak(key);
}

bool IniDocument::CanHoldValue(std::string_view value) {
    return !HasLineBreak(value);
}

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument document;
    bool endingSeen = false;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        Line line{std::string(text.substr(0, newline)), newline == text.npos ? "" : "\n"};
        text.remove_prefix(newline == text.npos ? text.size() : newline + 1);
        // Only a '\r' directly before a '\n' belongs to the ending; a lone one on the last line
        // stays in the text, so Text gives it back.
        if (!line.ending.empty() && !line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.ending = "\r\n";
        }
        // The first ending found becomes the one for added lines; without any, newline_ keeps its
        // initial value.
        if (!endingSeen && !line.ending.empty()) {
            document.newline_ = line.ending;
            endingSeen = true;
        }
        // The name is a view into line.text. Braced initializers run left to right, so it is
        // copied before the line is moved away.
        if (const auto name = HeaderName(line.text))
            document.sections_.push_back(Section{std::string(*name), std::move(line), {}});
        else
            document.sections_.back().lines.push_back(std::move(line));
    }
    return document;
}

std::string IniDocument::Text() const {
    std::string text;
    for (const auto& section : sections_) {
        if (section.header)
            text += section.header->text + section.header->ending;
        for (const auto& line : section.lines)
            text += line.text + line.ending;
    }
    return text;
}

const IniDocument::Section* IniDocument::Find(std::string_view section) const {
    const auto found = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) {
        // Sections without a header are skipped, so no name, not even an empty one, reaches the
        // lines before the first header.
        return s.header && DosNameEquals(s.name, Trim(section));
    });
    return found == sections_.end() ? nullptr : &*found;
}

IniDocument::Section* IniDocument::Find(std::string_view section) {
    return const_cast<Section*>(std::as_const(*this).Find(section));
}

// Finds the line that ends the text, which is the header itself when the last section has no
// lines; null when there is no line at all.
IniDocument::Line* IniDocument::LastLine() {
    for (auto section = sections_.rbegin(); section != sections_.rend(); ++section) {
        if (!section->lines.empty())
            return &section->lines.back();
        if (section->header)
            return &*section->header;
    }
    return nullptr;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
    const Section* found = Find(section);
    if (!found)
        return std::nullopt;
    for (const auto& line : found->lines) {
        if (IsKeyLine(line.text, key))
            return std::string(ParseKeyLine(line.text)->value);
    }
    return std::nullopt;
}

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const auto& section : sections_) {
        if (section.header)
            names.push_back(section.name);
    }
    return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* found = Find(section)) {
        for (const auto& line : found->lines) {
            if (const auto keyLine = ParseKeyLine(line.text))
                names.emplace_back(keyLine->key);
        }
    }
    return names;
}

// Returns whether the document changed, so false means that the value was already there, not that
// setting it failed.
bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    Section* found = Find(section);
    if (!found) {
        AppendSection(section, key, value);
        return true;
    }
    auto& lines = found->lines;
    for (auto& line : lines) {
        if (!IsKeyLine(line.text, key))
            continue;
        const KeyLine old = *ParseKeyLine(line.text);
        if (old.value == Trim(value))
            return false; // it reads the same: the line stays as written
        // The key keeps its old spelling and the line its ending, but blanks around '=' go: "Key =
        // 5" set to 6 becomes "Key=6". The new string is complete before the assignment overwrites
        // the text that old points into.
        line.text = std::string(old.key) + "=" + std::string(value);
        return true;
    }
    const auto lastFilled = std::find_if(lines.rbegin(), lines.rend(),
                                         [](const Line& line) { return !Trim(line.text).empty(); });
    // base() is the place just after the last line that is not blank, so blank lines before the
    // next section stay below the new key. With no such line it is begin(), directly under the
    // header, which Find guarantees.
    const auto at = lastFilled.base();
    Line& before = at == lines.begin() ? *found->header : *std::prev(at);
    // The text's last line may lack an ending, and the new key would then run on in the same line.
    // This comes before the insertion, which can invalidate the reference.
    if (before.ending.empty())
        before.ending = newline_;
    lines.insert(at, Line{std::string(Trim(key)) + "=" + std::string(value), newline_});
    return true;
}

void IniDocument::AppendSection(std::string_view section, std::string_view key,
                                std::string_view value) {
    if (Line* last = LastLine()) {
        if (last->ending.empty())
            last->ending = newline_;
        // A blank line sets the new section apart unless the text is empty or already ends with
        // one.
        if (!Trim(last->text).empty())
            sections_.back().lines.push_back(Line{"", newline_});
    }
    // Trimmed, as lookups compare it, so the next write finds this section.
    const std::string name(Trim(section));
    sections_.push_back(
        Section{name,
                Line{"[" + name + "]", newline_},
                {Line{std::string(Trim(key)) + "=" + std::string(value), newline_}}});
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    Section* found = Find(section);
    if (!found)
        return false;
    // Every line with this key goes; if only the first went, Value would then find the next one.
    const auto removed =
        std::erase_if(found->lines, [&](const Line& line) { return IsKeyLine(line.text, key); });
    return removed > 0;
}

bool IniDocument::DeleteSection(std::string_view section) {
    // Comments and blank lines inside a removed section go with it.
    const auto removed = std::erase_if(sections_, [&](const Section& s) {
        return s.header && DosNameEquals(s.name, Trim(section));
    });
    return removed > 0;
}

} // namespace win
