#pragma once
// Where the rows of one image of a table went in a later one. Rows keep their order and
// carry no key, so the rows that nobody touched in between form a common subsequence of
// the two images; the longest one (Myers' diff, in linear space) pairs them up. A row
// that was edited or deleted in between pairs with nothing.

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace bde {

inline constexpr std::size_t NoRow = std::numeric_limits<std::size_t>::max();

// For each row of `before`, the index of the row of `after` it stayed as, or NoRow. The
// indices that are not NoRow ascend.
std::vector<std::size_t> AlignRows(const std::vector<std::string>& before,
                                   const std::vector<std::string>& after);

} // namespace bde
