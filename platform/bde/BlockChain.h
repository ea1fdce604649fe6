#pragma once
// The index of a table's rows: its data blocks in chain order (which is row order, in
// keyed tables too), each with its number and how many records it holds, and where each
// block's rows begin. One entry a block, so a table of a million rows has an index of a
// few thousand entries while its rows stay on disk.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bde {

struct ChainBlock {
    std::uint16_t number = 0; // from 1
    std::uint16_t count = 0;  // records, at least 1
};

class BlockChain {
public:
    struct Place {
        std::size_t entry = 0; // in chain order
        std::size_t slot = 0;  // record within the block
    };

    std::size_t Rows() const { return starts_.empty() ? 0 : starts_.back() + blocks_.back().count; }
    std::size_t Size() const { return blocks_.size(); }
    bool Empty() const { return blocks_.empty(); }
    const ChainBlock& operator[](std::size_t entry) const { return blocks_[entry]; }
    std::size_t FirstRowOf(std::size_t entry) const { return starts_[entry]; }
    // The block and slot of a row; row < Rows().
    Place Locate(std::size_t row) const;

    void Append(ChainBlock block);
    void InsertAfter(std::size_t entry, ChainBlock block);
    void Erase(std::size_t entry);
    void SetCount(std::size_t entry, std::uint16_t count);

private:
    void Renumber(std::size_t from); // starts_ from this entry on
    std::vector<ChainBlock> blocks_;
    std::vector<std::size_t> starts_;
};

} // namespace bde
