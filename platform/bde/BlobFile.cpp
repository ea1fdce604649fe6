/*
 * Finds the value of a BLOb field, either in the record itself or in the memo file's bytes.
 * BlobValue decodes the descriptor and chooses between blank, leader and file; for the file,
 * BlobFile::Read checks the block's place and type and passes on to the reader for that type. The
 * readers rely on the checks Read has made, and each compares the file's own length with the
 * descriptor's before copying. Every mismatch ends in Fail, which throws.
 */
#include "platform/bde/BlobFile.h"

#include "platform/bde/LittleEndian.h"
#include "platform/bde/Problem.h"

namespace bde {
namespace {

constexpr std::size_t BlockSize = 4096;
constexpr std::size_t DescriptorSize = 10;
constexpr std::uint8_t OwnBlock = 0xFF;
constexpr std::size_t SingleHeaderSize = 9;
constexpr std::size_t SuballocatedHeaderSize = 12;
constexpr std::size_t EntrySize = 5;
constexpr std::size_t Entries = 64;

enum BlockType : std::uint8_t { Header = 0, Single = 2, Suballocated = 3, Free = 4 };

} // namespace

// The descriptor is taken from the end because the leader before it varies in size. The place
// packs two values: 0x00012003 is the block at 0x12000, entry 3.
BlobDescriptor BlobDescriptorOf(FieldBytes field) {
    if (field.size() < DescriptorSize)
        throw Problem(ErrorKind::Corrupt, "a BLOb field of " + std::to_string(field.size()) +
                                              " bytes has no room for its descriptor");
    const std::uint8_t* d = field.data() + field.size() - DescriptorSize;
    const std::uint32_t place = LoadLe32(d);
    return {place & 0xFFFFFF00u, static_cast<std::uint8_t>(place & 0xFF), LoadLe32(d + 4),
            LoadLe16(d + 8)};
}

bool BlobFitsInLeader(FieldBytes field) {
    // BlobDescriptorOf has already refused a field under 10 bytes, so the subtraction cannot wrap.
    // A 20-byte field has a 10-byte leader: a length of 10 fits, 11 does not.
    return BlobDescriptorOf(field).length <= field.size() - DescriptorSize;
}

BlobFile::BlobFile(std::span<const std::uint8_t> file, std::string name)
    : file_(file), name_(std::move(name)) {
    if (file_.size() < BlockSize || file_[0] != Header)
        throw Problem(ErrorKind::Corrupt, "memo file " + name_ + " has no header block");
}

void BlobFile::Fail(const BlobDescriptor& descriptor, const std::string& what) const {
    throw Problem(ErrorKind::Corrupt, "memo file " + name_ +
                                          " does not match the table: the value of " +
                                          std::to_string(descriptor.length) + " bytes at offset " +
                                          std::to_string(descriptor.blockOffset) + " " + what);
}

std::string BlobFile::Read(const BlobDescriptor& descriptor) const {
    const std::size_t at = descriptor.blockOffset;
    // Block 0 is the file's header, so a zero offset means no place. Masking off the entry byte
    // still leaves offsets such as 0x1100, which fall inside a block.
    if (at == 0 || at % BlockSize != 0)
        Fail(descriptor, "has no block of the file");
    // Must come before the type byte is read, and lets the readers compute file_.size() - at
    // without wrapping.
    if (at >= file_.size() || descriptor.length > file_.size())
        Fail(descriptor,
             "lies beyond the end of the file (" + std::to_string(file_.size()) + " bytes)");
    switch (file_[at]) {
    case Single:
        return ReadSingle(descriptor);
    case Suballocated:
        return ReadSuballocated(descriptor);
    case Header:
        // Fail does not return, so these cases neither fall through nor need a return value.
        Fail(descriptor, "points at a header block");
    case Free:
        Fail(descriptor, "points at a free block");
    default:
        Fail(descriptor, "points at a block of unknown type " + std::to_string(file_[at]));
    }
}

std::string BlobFile::ReadSingle(const BlobDescriptor& descriptor) const {
    const std::size_t at = descriptor.blockOffset;
    if (descriptor.entry != OwnBlock)
        Fail(descriptor, "names entry " + std::to_string(descriptor.entry) +
                             " of a block that holds one value");
    if (file_.size() - at < SingleHeaderSize)
        Fail(descriptor, "has its block cut off by the end of the file");
    const std::uint8_t* block = file_.data() + at;
    if (LoadLe16(block + 1) == 0)
        Fail(descriptor, "has a block of no 4 KB blocks");
    const std::uint32_t length = LoadLe32(block + 3);
    if (length != descriptor.length)
        Fail(descriptor, "has " + std::to_string(length) + " bytes in the file");
    // Compared by subtraction from the bytes that remain; the header check above keeps this from
    // going below zero.
    if (file_.size() - at - SingleHeaderSize < length)
        Fail(descriptor, "is cut off by the end of the file");
    return {reinterpret_cast<const char*>(block + SingleHeaderSize), length};
}

std::string BlobFile::ReadSuballocated(const BlobDescriptor& descriptor) const {
    const std::size_t at = descriptor.blockOffset;
    if (descriptor.entry >= Entries)
        Fail(descriptor,
             "names entry " + std::to_string(descriptor.entry) + " of a block of 64 small values");
    if (file_.size() - at < BlockSize)
        Fail(descriptor, "has its block cut off by the end of the file");
    const std::uint8_t* block = file_.data() + at;
    const std::uint8_t* entry = block + SuballocatedHeaderSize + descriptor.entry * EntrySize;
    // Offsets are stored in units of 16 bytes, so one byte reaches 4080. Zero would be the block
    // header and marks an unused entry.
    const std::size_t offset = std::size_t(entry[0]) * 16;
    if (offset == 0)
        Fail(descriptor, "names an empty entry " + std::to_string(descriptor.entry));
    // The last unit is counted by entry[4]: 3 units with 5 give 2 * 16 + 5 = 37 bytes, and 2 units
    // with 16 give exactly 32.
    const std::uint32_t length = entry[1] == 0 ? 0 : (std::uint32_t(entry[1]) - 1) * 16 + entry[4];
    if (length != descriptor.length || entry[4] > 16)
        Fail(descriptor, "has " + std::to_string(length) + " bytes in entry " +
                             std::to_string(descriptor.entry));
    // The entry table ends at 12 + 64 * 5 = 332, so the first usable offset is 336. The value must
    // also end within its 4096 bytes.
    if (offset < SuballocatedHeaderSize + Entries * EntrySize || offset + length > BlockSize)
        Fail(descriptor, "overruns its block (" + std::to_string(length) + " bytes at " +
                             std::to_string(offset) + ")");
    return {reinterpret_cast<const char*>(block + offset), length};
}

// The order of the tests matters: a missing memo file is an error only for a value that is neither
// blank nor held in the leader. A longer value comes whole from the file, and its leader is not
// added in front.
std::optional<std::string> BlobValue(FieldBytes field, const BlobFile* mb) {
    const BlobDescriptor descriptor = BlobDescriptorOf(field);
    if (descriptor.length == 0)
        return std::nullopt;
    if (descriptor.length <= field.size() - DescriptorSize)
        return std::string(reinterpret_cast<const char*>(field.data()), descriptor.length);
    if (!mb)
        throw Problem(ErrorKind::TableMissing, "a value of " + std::to_string(descriptor.length) +
                                                   " bytes is in the memo file, which is missing");
    return mb->Read(descriptor);
}

} // namespace bde
