/*
 * Keeps blocks_ and starts_ in step, so that a row is found by binary search and an edit renumbers
 * only the entries behind it.
 */
#include "platform/bde/BlockChain.h"

#include <algorithm>
#include <iterator>

namespace bde {

BlockChain::Place BlockChain::Locate(std::size_t row) const {
    // With starts 0, 5, 9, row 7 stops at 9 and steps back to entry 1, slot 2.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), row);
    const auto entry = static_cast<std::size_t>(std::distance(starts_.begin(), after)) - 1;
    return {entry, row - starts_[entry]};
}

void BlockChain::Append(ChainBlock block) {
    // Rows() must be taken before the block is added, as it reads blocks_.back().
    starts_.push_back(Rows());
    blocks_.push_back(block);
}

void BlockChain::InsertAfter(std::size_t entry, ChainBlock block) {
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(entry + 1), block);
    // The 0 is a placeholder that Renumber replaces.
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(entry + 1), 0);
    Renumber(entry + 1);
}

void BlockChain::Erase(std::size_t entry) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(entry));
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(entry));
    Renumber(entry);
}

void BlockChain::SetCount(std::size_t entry, std::uint16_t count) {
    blocks_[entry].count = count;
    Renumber(entry + 1);
}

void BlockChain::Renumber(std::size_t from) {
    for (std::size_t i = from; i < blocks_.size(); ++i)
        starts_[i] = i == 0 ? 0 : starts_[i - 1] + blocks_[i - 1].count;
}

} // namespace bde
