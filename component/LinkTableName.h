#pragma once
// The link table's name: a Paradox table in the Windows directory, one for the machine.

namespace Vandrel {

inline constexpr char kLinkTableName[] = "__VANDRL";

} // namespace Vandrel
