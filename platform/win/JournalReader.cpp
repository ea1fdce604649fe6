/*
 * Reads one journal line back into a JournalEntry with a small recursive-descent parser.
 * ParseJournalLine runs Object over the line; Object reads name and value pairs, and Value picks
 * the reader for each value from its first character. Only the JSON the journal needs is accepted:
 * one flat object of strings, integers and lists of strings, with no blanks between tokens. A
 * failure at any depth refuses the whole line, so no half-filled entry gets out.
 */
#include "platform/win/JournalReader.h"

#include "platform/win/JournalLines.h"

#include <unistd.h>

namespace win {
namespace {

// A cursor over one line, each method consuming what it accepts.
class LineParser {
public:
    explicit LineParser(std::string_view text) : text_(text) {}

    std::optional<JournalEntry> Object() {
        JournalEntry entry;
        if (!Take('{'))
            return std::nullopt;
        // The loop below insists on a name, so an empty object is accepted here; for the same
        // reason a comma before the closing brace is refused.
        if (Take('}'))
            return AtEnd() ? std::optional(entry) : std::nullopt;
        do {
            const auto name = String();
            if (!name || !Take(':') || !Value(*name, entry))
                return std::nullopt;
        } while (Take(','));
        // Nothing may follow the brace, not even a newline, so the caller passes the line without
        // its ending.
        if (!Take('}') || !AtEnd())
            return std::nullopt;
        return entry;
    }

private:
    bool Value(const std::string& name, JournalEntry& entry) {
        if (Peek() == '[') {
            auto list = StringList();
            if (!list || !journal::IsListField(name))
                return false;
            entry.lists[name] = std::move(*list);
            return true;
        }
        // Integers are kept as text beside the strings. Whatever starts with neither a bracket nor
        // a quote goes to Integer, which refuses true, null and nested objects.
        auto value = Peek() == '"' ? String() : Integer();
        if (!value)
            return false;
        // A name that comes twice keeps its last value.
        entry.fields[name] = std::move(*value);
        return true;
    }

    std::optional<std::vector<std::string>> StringList() {
        std::vector<std::string> list;
        // Value has already seen the bracket, so this cannot fail here.
        Take('[');
        if (Take(']'))
            return list;
        do {
            auto item = String();
            if (!item)
                return std::nullopt;
            list.push_back(std::move(*item));
        } while (Take(','));
        if (!Take(']'))
            return std::nullopt;
        return list;
    }

    std::optional<std::string> Integer() {
        const std::size_t start = pos_;
        if (Peek() == '-')
            ++pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
            ++pos_;
        // Refuses no digits at all and a lone minus sign. The digits are not converted, so no
        // length overflows; 1.5 stops after the 1, and Object then refuses the line at the point.
        if (pos_ == start || text_[pos_ - 1] == '-')
            return std::nullopt;
        return std::string(text_.substr(start, pos_ - start));
    }

    std::optional<std::string> String() {
        if (!Take('"'))
            return std::nullopt;
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"')
                return out;
            // Without the cast a byte such as 0xE9 would be negative where char is signed, and be
            // refused as a control character. Bytes from 0x80 up pass through unchanged.
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size() || !Escape(text_[pos_++], out))
                return std::nullopt;
        }
        return std::nullopt;
    }

    bool Escape(char kind, std::string& out) {
        switch (kind) {
        case '"':
        case '\\':
        case '/':
            out += kind;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            return CodeUnit(out);
        default:
            return false;
        }
    }

    // \uXXXX: up to \u00FF a byte, above it the character in UTF-8 (surrogates refused).
    bool CodeUnit(std::string& out) {
        if (text_.size() - pos_ < 4)
            return false;
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            value *= 16;
            if (c >= '0' && c <= '9')
                value += static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value += static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value += static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
        }
        if (value <= 0xFF) {
            out += static_cast<char>(value);
        } else if (value < 0x800) {
            out += static_cast<char>(0xC0 | (value >> 6));
            out += static_cast<char>(0x80 | (value & 0x3F));
        } else if (value < 0xD800 || value > 0xDFFF) {
            out += static_cast<char>(0xE0 | (value >> 12));
            out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (value & 0x3F));
        } else {
            return false;
        }
        return true;
    }

    // Giving '\0' at the end spares the callers a bounds check. Take must therefore not be asked
    // for '\0', which would move past the end.
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool Take(char c) {
        if (Peek() != c)
            return false;
        ++pos_;
        return true;
    }
    bool AtEnd() const { return pos_ == text_.size(); }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

// A missing field and an empty one look the same here, and a field written as a list is found only
// through List.
std::string JournalEntry::Field(const std::string& name) const {
    const auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

std::vector<std::string> JournalEntry::List(const std::string& name) const {
    const auto it = lists.find(name);
    return it == lists.end() ? std::vector<std::string>() : it->second;
}

bool JournalEntry::FromThisProcess() const {
    // Compared as text, the way Integer stored it; an entry without a process field gives an empty
    // string and does not match.
    return Field(std::string(journal::kProcess)) == std::to_string(getpid());
}

std::optional<JournalEntry> ParseJournalLine(std::string_view line) {
    return LineParser(line).Object();
}

} // namespace win
