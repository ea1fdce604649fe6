#pragma once
// JSON string literals for the journal, from bytes that need not be UTF-8.

#include <string>
#include <string_view>

namespace win {

// `bytes` as a quoted JSON string: quotes, backslashes and control characters escaped,
// valid UTF-8 kept as it is, and each byte that is not part of valid UTF-8 written as
// \u00XX of the byte, so that the result is always valid UTF-8 and a reader that maps
// \u0080..\u00FF back to bytes gets the original bytes again.
std::string JsonString(std::string_view bytes);

} // namespace win
