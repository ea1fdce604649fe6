#pragma once
// String literals and string lists of form files.

#include "platform/vcl/ShortString.h"

#include <QMetaProperty>

#include <string>
#include <string_view>
#include <vector>

namespace vcl::formfile {

// Printable bytes in quotes with '' for a quote, control characters as #<code>: 'It''s'#13.
std::string QuoteString(std::string_view text);

// The class library's string lists (a radio group's Items) are vectors of Strings; a form
// file gives them as Items.Strings = ('One' 'Two').
using StringList = std::vector<ShortString>;
bool HoldsStringList(const QMetaProperty& property);

} // namespace vcl::formfile
