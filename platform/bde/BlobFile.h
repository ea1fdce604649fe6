#pragma once
// The memo and BLOb file beside a table (NAME.MB) and the values of its BLOb fields (memo,
// formatted memo, binary, graphic, OLE).
//
// A BLOb field in a record is a leader, holding the first bytes of the value, then a 10-byte
// descriptor, little-endian: a 4-byte place in the .MB file (the file offset of a 4 KB block,
// its low byte the value's entry in a suballocated block, 0xFF for a block of its own), the
// value's 4-byte length and a 2-byte modification number. A value no longer than the leader
// lies wholly in it and has no place in the file. The file's blocks start with their type:
// 0 the header (block 0), 2 one value (type, 2-byte count of 4 KB blocks, 4-byte length,
// 2-byte modification number, the value), 3 up to 64 small values (a 12-byte block header,
// then 64 five-byte entries: offset / 16 in the block, length / 16 rounded up, modification
// number, length % 16 with 16 for a whole multiple), 4 free.

#include "platform/bde/FieldCodec.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace bde {

struct BlobDescriptor {
    std::uint32_t blockOffset = 0; // the place's upper three bytes: the block's file offset
    std::uint8_t entry = 0;        // its low byte
    std::uint32_t length = 0;
    std::uint16_t modification = 0;
};

// The descriptor at the end of a BLOb field's bytes (at least 10 of them).
BlobDescriptor BlobDescriptorOf(FieldBytes field);

// True when the value of the field lies wholly in its leader, so no .MB file is needed to
// read it (a blank included).
bool BlobFitsInLeader(FieldBytes field);

class BlobFile {
public:
    // file: the whole .MB file, which must outlive this object; name: the file's name for
    // messages. Throws Problem (Corrupt) when its header block is missing.
    BlobFile(std::span<const std::uint8_t> file, std::string name);

    // The value's bytes, from the file. Throws Problem (Corrupt) naming the file when the
    // descriptor and the file disagree: a place outside the file or on a header or free block,
    // a value that overruns its block, a length that is not the file's.
    std::string Read(const BlobDescriptor& descriptor) const;

private:
    std::string ReadSingle(const BlobDescriptor& descriptor) const;
    std::string ReadSuballocated(const BlobDescriptor& descriptor) const;
    [[noreturn]] void Fail(const BlobDescriptor& descriptor, const std::string& what) const;

    std::span<const std::uint8_t> file_;
    std::string name_;
};

// The value of a BLOb field: nothing when blank (length 0; an empty memo is blank), the
// leader's bytes when it fits there, else the bytes from mb. Throws Problem: TableMissing
// when the value needs the .MB file and mb is null, Corrupt when the field is shorter than
// its descriptor or the file disagrees.
std::optional<std::string> BlobValue(FieldBytes field, const BlobFile* mb);

} // namespace bde
