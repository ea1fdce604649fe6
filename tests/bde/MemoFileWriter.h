#pragma once
// Writes a memo file (.MB) byte by byte from the format's facts (see platform/bde/BlobFile.h),
// for fixtures: each value goes into the record's leader, a block of its own or a shared
// (suballocated) block, as asked.

#include <cstdint>
#include <string>
#include <string_view>

namespace bde::fixture {

enum class BlobPlace {
    Auto,         // the leader when it fits, else shared up to 2 KB, else a block of its own
    Leader,       // the value must fit the leader
    OwnBlock,     // a block of type 2
    Suballocated, // a block of type 3, shared with the values added before while they fit
};

class MemoFileWriter {
public:
    MemoFileWriter();

    // Stores value and gives the field's bytes for the record: the leader (the value's first
    // fieldSize - 10 bytes, NUL-padded) and the descriptor.
    std::string Add(std::string_view value, int fieldSize, BlobPlace place = BlobPlace::Auto);

    const std::string& Bytes() const { return file_; }

private:
    std::uint32_t AddOwnBlock(std::string_view value);
    std::uint32_t AddSuballocated(std::string_view value);

    std::string file_;
    std::size_t sharedBlock_ = 0; // file offset of the shared block being filled, 0 for none
    int sharedEntries_ = 0;
    std::size_t sharedUsed_ = 0; // bytes of that block in use
    std::uint16_t modification_ = 0;
};

} // namespace bde::fixture
