/*
 * Builds a memo file in memory: a header block first, then blocks of 4096 bytes appended as values
 * arrive. Add chooses the place, lets AddOwnBlock or AddSuballocated store the value, and returns
 * the field's bytes for the record, whose descriptor leads back to that place. A shared block
 * stays open between calls until its entries or its room run out, so the order of the Add calls
 * shapes the file.
 */
#include "MemoFileWriter.h"

#include <stdexcept>

namespace bde::fixture {
namespace {

constexpr std::size_t BlockSize = 4096;
constexpr std::size_t SharedIndexEnd = 12 + 64 * 5;

void PutLe(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + std::size_t(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace

MemoFileWriter::MemoFileWriter() : file_(BlockSize, '\0') {
    file_[0] = 0;                  // header block
    PutLe(file_, 1, 1, 2);         // blocks in the header
    PutLe(file_, 0x0B, 0x1000, 2); // block size
    PutLe(file_, 0x0D, 0x1000, 2); // shared block size
    file_[0x10] = 0x10;            // shared chunk size
    PutLe(file_, 0x11, 64, 2);     // entries in a shared block
    PutLe(file_, 0x13, 0x800, 2);  // largest shared value
}

// Takes whole blocks for the 9-byte head and the value, rounded up: 4087 bytes fit one block, 4088
// need two. Blocks start at multiples of 4096, so the offset's low byte is free for 0xFF, which no
// shared entry number (0 to 63) can equal.
std::uint32_t MemoFileWriter::AddOwnBlock(std::string_view value) {
    const std::size_t at = file_.size();
    const std::size_t blocks = (9 + value.size() + BlockSize - 1) / BlockSize;
    file_.resize(at + blocks * BlockSize, '\0');
    file_[at] = 2;
    PutLe(file_, at + 1, static_cast<std::uint32_t>(blocks), 2);
    PutLe(file_, at + 3, static_cast<std::uint32_t>(value.size()), 4);
    PutLe(file_, at + 7, modification_, 2);
    file_.replace(at + 9, value.size(), value);
    return static_cast<std::uint32_t>(at) | 0xFF;
}

std::uint32_t MemoFileWriter::AddSuballocated(std::string_view value) {
    const std::size_t room = (value.size() + 15) / 16 * 16;
    if (value.size() == 0 || room > BlockSize - SharedIndexEnd - 4)
        throw std::invalid_argument("a shared block holds values of 1 to 3744 bytes");
    if (sharedBlock_ == 0 || sharedEntries_ == 64 || sharedUsed_ + room > BlockSize) {
        sharedBlock_ = file_.size();
        file_.resize(sharedBlock_ + BlockSize, '\0');
        file_[sharedBlock_] = 3;
        PutLe(file_, sharedBlock_ + 1, 1, 2);
        sharedEntries_ = 0;
        sharedUsed_ = (SharedIndexEnd + 15) / 16 * 16;
    }
    // Entries count in chunks of 16 bytes: a value of 40 bytes takes 3 chunks with 8 bytes in the
    // last, and an exact multiple stores 16, not 0.
    const std::size_t entry = sharedBlock_ + 12 + std::size_t(sharedEntries_) * 5;
    file_[entry] = static_cast<char>(sharedUsed_ / 16);
    file_[entry + 1] = static_cast<char>(room / 16);
    PutLe(file_, entry + 2, modification_, 2);
    file_[entry + 4] = static_cast<char>(value.size() % 16 ? value.size() % 16 : 16);
    file_.replace(sharedBlock_ + sharedUsed_, value.size(), value);
    sharedUsed_ += room;
    return static_cast<std::uint32_t>(sharedBlock_) | static_cast<std::uint32_t>(sharedEntries_++);
}

std::string MemoFileWriter::Add(std::string_view value, int fieldSize, BlobPlace place) {
    // fieldSize must be at least 10. Of a 20-byte field the first 10 bytes are leader; offset,
    // size and modification number follow at 10, 14 and 18.
    const std::size_t leader = static_cast<std::size_t>(fieldSize - 10);
    if (place == BlobPlace::Auto)
        place = value.size() <= leader          ? BlobPlace::Leader
                : value.size() <= BlockSize / 2 ? BlobPlace::Suballocated
                                                : BlobPlace::OwnBlock;
    std::string field(static_cast<std::size_t>(fieldSize), '\0');
    field.replace(0, std::min(leader, value.size()), value.substr(0, leader));
    std::uint32_t where = 0;
    if (place == BlobPlace::Leader) {
        if (value.size() > leader)
            throw std::invalid_argument("the value does not fit the leader");
    } else {
        // Raised before the block is written, so that the block and the descriptor carry the same
        // number.
        ++modification_;
        where = place == BlobPlace::OwnBlock ? AddOwnBlock(value) : AddSuballocated(value);
        PutLe(field, leader + 8, modification_, 2);
    }
    PutLe(field, leader, where, 4);
    PutLe(field, leader + 4, static_cast<std::uint32_t>(value.size()), 4);
    return field;
}

} // namespace bde::fixture
