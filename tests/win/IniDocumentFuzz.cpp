// libFuzzer target for profile documents: a text, then a few edits of names and values
// taken from the input. Parsing keeps every byte; after each edit the document reads back
// from its own text exactly as it stands (sections, keys, values), the edit says truly
// whether the text changed, and what was written is what is read.

#include "platform/win/IniDocument.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using win::IniDocument;

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void RequireSameReading(const IniDocument& document, const IniDocument& again) {
    Require(again.SectionNames() == document.SectionNames());
    for (const std::string& section : document.SectionNames()) {
        Require(again.KeyNames(section) == document.KeyNames(section));
        for (const std::string& key : document.KeyNames(section))
            Require(again.Value(section, key) == document.Value(section, key));
    }
}

void RequireStable(const IniDocument& document) {
    const std::string text = document.Text();
    const IniDocument again = IniDocument::Parse(text);
    Require(again.Text() == text);
    RequireSameReading(document, again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString(4096);
    IniDocument document = IniDocument::Parse(text);
    Require(document.Text() == text);
    RequireStable(document);
    for (int edit = 0; edit < 16 && input.remaining_bytes() > 0; ++edit) {
        const int kind = input.ConsumeIntegralInRange(0, 2);
        const std::string section = input.ConsumeRandomLengthString(16);
        const std::string key = input.ConsumeRandomLengthString(16);
        const std::string value = input.ConsumeRandomLengthString(32);
        if (!IniDocument::CanHoldSection(section) || (kind < 2 && !IniDocument::CanHoldKey(key)) ||
            !IniDocument::CanHoldValue(value))
            continue;
        const std::string before = document.Text();
        bool changed = false;
        switch (kind) {
        case 0:
            changed = document.SetValue(section, key, value);
            Require(document.Value(section, key) == Trimmed(value));
            break;
        case 1:
            changed = document.DeleteKey(section, key);
            Require(!document.Value(section, key));
            break;
        default:
            changed = document.DeleteSection(section);
            Require(document.KeyNames(section).empty());
            break;
        }
        Require(changed == (document.Text() != before));
        RequireStable(document);
    }
    return 0;
}
