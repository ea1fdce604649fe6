/*
 * Finds, checks and replaces the fields in braces within a text. One scanner, Walk, does the
 * parsing for the three public functions, which differ in the callbacks they pass: checking
 * ignores the pieces and keeps the fault, the page count test watches for one field, and expansion
 * appends the pieces in order. They therefore agree on what counts as a field.
 */
#include "platform/paradox/report/SpecialFields.h"

#include "platform/paradox/api/Value.h"

#include <array>
#include <utility>

namespace paradox::report {
namespace {

constexpr std::array<std::pair<std::string_view, SpecialField>, 4> kNames{{
    {"PAGE", SpecialField::Page},
    {"PAGES", SpecialField::Pages},
    {"DATE", SpecialField::Date},
    {"TIME", SpecialField::Time},
}};

std::optional<SpecialField> FieldNamed(std::string_view name) {
    for (const auto& [known, field] : kNames)
        if (pal::SameName(known, name))
            return field;
    return std::nullopt;
}

// Walks the text: literal runs go to `literal`, special fields to `special`. False (with
// the fault) at the first brace that opens no known field.
bool Walk(std::string_view text, const std::function<void(std::string_view)>& literal,
          const std::function<void(SpecialField)>& special, std::string* fault) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        // The run before the brace is handed over even when empty, and before the brace is judged.
        // For "Page {PAGE}" that is "Page ", then the field, and i ends at 11, the text's size.
        literal(text.substr(i, open == std::string_view::npos ? open : open - i));
        if (open == std::string_view::npos)
            return true;
        // Must come before the search for "}": "{{PAGE}}" yields "{" and then the plain text
        // "PAGE}}". A "}" outside a field is ordinary text.
        if (open + 1 < text.size() && text[open + 1] == '{') {
            literal("{");
            i = open + 2;
            continue;
        }
        const std::size_t close = text.find('}', open);
        const std::string_view name = close == std::string_view::npos
                                          ? text.substr(open + 1)
                                          : text.substr(open + 1, close - open - 1);
        // A brace never closed is a fault even if a known name follows it.
        const auto field = close == std::string_view::npos ? std::nullopt : FieldNamed(name);
        if (!field) {
            if (fault)
                *fault = close == std::string_view::npos
                             ? "\"{\" without \"}\" (write \"{{\" for a brace)"
                             : "{" + std::string(name) +
                                   "} is no special field (PAGE, PAGES, DATE, TIME)";
            return false;
        }
        special(*field);
        i = close + 1;
    }
    return true;
}

} // namespace

std::optional<std::string> SpecialFieldFault(std::string_view text) {
    std::string fault;
    if (Walk(
            text, [](std::string_view) {}, [](SpecialField) {}, &fault))
        return std::nullopt;
    return fault;
}

bool UsesPageCount(std::string_view text) {
    bool uses = false;
    // The scan stops at a fault, so a field behind one is not counted.
    Walk(
        text, [](std::string_view) {},
        [&](SpecialField field) { uses |= field == SpecialField::Pages; }, nullptr);
    return uses;
}

std::string ExpandSpecialFields(std::string_view text,
                                const std::function<std::string(SpecialField)>& value) {
    std::string result;
    // With a faulty text the result is what came before the fault; SpecialFieldFault is the way to
    // learn of it.
    Walk(
        text, [&](std::string_view part) { result += part; },
        [&](SpecialField field) { result += value(field); }, nullptr);
    return result;
}

} // namespace paradox::report
