#pragma once
// The special fields of a text object: {PAGE}, {PAGES}, {DATE} and {TIME}, in any case;
// "{{" stands for "{". They are expanded when a page is drawn.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace paradox::report {

enum class SpecialField : std::uint8_t { Page, Pages, Date, Time };

// The first fault of a text's special fields ("{PAEG}" is no special field), or nothing.
std::optional<std::string> SpecialFieldFault(std::string_view text);

// True when the text shows the number of pages, which needs the whole report laid out.
bool UsesPageCount(std::string_view text);

// The text with each special field replaced by what `value` gives for it.
std::string ExpandSpecialFields(std::string_view text,
                                const std::function<std::string(SpecialField)>& value);

} // namespace paradox::report
