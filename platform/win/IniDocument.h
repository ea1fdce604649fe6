#pragma once
// A profile (INI) file as an ordered list of sections, each an ordered list of lines kept
// as written, so that changing one key leaves every other byte of the file as it was:
// comments, blank lines, lines without "=", order and line endings.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

class IniDocument {
public:
    static IniDocument Parse(std::string_view text);
    std::string Text() const;

    // Names and keys compare case-insensitively (ASCII); the first section of a name and
    // the first key of a name in it count. Lines before the first section belong to none;
    // lines starting with ";" are comments, never keys.

    // The value of a key, trimmed of blanks (a carriage return counts as one); nothing when
    // the section or key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const; // empty when missing

    // Whether text can be written as a section name, key or value without changing what
    // any line of the file means: no line break anywhere, no "]" in a section name, and a
    // key that is not blank, holds no "=" and starts with neither "[" nor ";". The edits
    // below take only what these accept.
    static bool CanHoldSection(std::string_view section);
    static bool CanHoldKey(std::string_view key);
    static bool CanHoldValue(std::string_view value);

    // Each returns true when the text changed. A new key goes after the last non-blank line
    // of its section; a new section goes at the end, after a blank line. Names are written
    // trimmed of blanks.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key); // every line of it
    bool DeleteSection(std::string_view section);                   // every section of it

private:
    struct Line {
        std::string text;   // without its line ending
        std::string ending; // "\r\n", "\n", or "" for a last line without one
    };
    struct Section {
        std::string name;
        std::optional<Line> header; // none for the lines before the first section
        std::vector<Line> lines;
    };

    Section* Find(std::string_view section);
    const Section* Find(std::string_view section) const;
    Line* LastLine(); // nullptr for an empty document
    void AppendSection(std::string_view section, std::string_view key, std::string_view value);

    std::vector<Section> sections_{Section{}};
    std::string newline_ = "\r\n"; // for new lines: the file's own, else the DOS one
};

} // namespace win
