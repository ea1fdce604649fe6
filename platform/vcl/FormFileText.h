#pragma once
// String literals of form files.

#include <string>
#include <string_view>

namespace vcl::formfile {

// Printable bytes in quotes with '' for a quote, control characters as #<code>: 'It''s'#13.
std::string QuoteString(std::string_view text);

} // namespace vcl::formfile
