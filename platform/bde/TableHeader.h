#pragma once
// The header of a .DB file: the field list, the language driver, and the counters of the
// block chain that follows it (blocks of blockSizeKb KB, numbered from 1; see BlockChain).
//
// We read versions 3.0 to 7 of keyed (type 0) and unkeyed (type 2) tables, unencrypted,
// with fields of every type, checking every header field against the file. We create
// unkeyed tables of file version 4.x (0x09; 0x0B, i.e. 5.0, when a long or logical field
// needs it) with no block. A change rewrites only the counters of the fixed part.

#include "platform/bde/FieldDef.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bde {

// How the file is laid out and which language driver it names. New tables get these
// defaults; a table read from disk keeps its own.
struct TableLayout {
    int blockSizeKb = 4;           // 12 link-table rows a block
    std::uint16_t codePage = 437;  // of alpha and memo text
    std::uint8_t sortOrder = 0x00; // the 'ascii' driver
    std::string sortOrderName = "ascii";
};

struct FieldLayout {
    FieldDef def;
    int offset = 0; // in the record
};

inline constexpr std::size_t FixedHeaderSize = 0x58;
inline constexpr std::size_t BlockHeaderSize = 6;
inline constexpr std::size_t MaxBlocks = 65535;

// The counters of the block chain, as the fixed header holds them.
struct ChainCounters {
    std::uint32_t numRecords = 0;
    std::uint16_t fileBlocks = 0; // blocks in the file, chained or free
    std::uint16_t firstBlock = 0; // 0: no block
    std::uint16_t lastBlock = 0;
    std::uint16_t firstFree = 0; // head of the free list, chained by next
};

class TableHeader {
public:
    // From the file's first bytes (at least its header size; fewer make Corrupt), for a file
    // of fileSize bytes. Throws Problem for anything but a sound table header.
    static TableHeader Parse(std::span<const std::uint8_t> bytes, std::uint64_t fileSize);
    // The header size a file's first FixedHeaderSize bytes give, to know how much to read.
    static std::size_t SizeIn(std::span<const std::uint8_t> fixed);

    // A new unkeyed table of these (checked) fields, with no block; tableName is cut to
    // the room the header has.
    static std::string FormatEmpty(const std::vector<FieldDef>& fields, std::string_view tableName);

    const std::vector<FieldLayout>& Fields() const { return fields_; }
    const FieldLayout* Find(std::string_view name) const; // ignoring case; nullptr if none
    const TableLayout& Layout() const { return layout_; }
    bool Keyed() const { return keyed_; }
    std::size_t RecordSize() const { return recordSize_; }
    std::size_t HeaderSize() const { return headerSize_; }
    std::size_t BlockSize() const { return static_cast<std::size_t>(layout_.blockSizeKb) * 1024; }
    std::size_t RecordsPerBlock() const { return (BlockSize() - BlockHeaderSize) / recordSize_; }
    std::uint64_t BlockOffset(std::uint16_t block) const {
        return headerSize_ + std::uint64_t{block - 1u} * BlockSize();
    }

    // The counters of a fixed part (at least FixedHeaderSize bytes).
    static ChainCounters CountersIn(std::span<const std::uint8_t> fixed);
    // Takes the counters and the fixed part from the file again (another session changed
    // them).
    void TakeFixedPart(std::span<const std::uint8_t> fixed);

    ChainCounters& Counters() { return counters_; }
    const ChainCounters& Counters() const { return counters_; }
    // The fixed part with the counters put in, as a change writes it at offset 0.
    std::string FixedPart() const;

private:
    std::vector<FieldLayout> fields_;
    TableLayout layout_;
    bool keyed_ = false;
    std::size_t recordSize_ = 0;
    std::size_t headerSize_ = 0;
    ChainCounters counters_;
    std::string fixed_; // the file's first FixedHeaderSize bytes, as read
};

// Checks a set of field definitions for a new table; throws Problem naming the fault.
void CheckFieldDefs(const std::vector<FieldDef>& fields, const TableLayout& layout);

} // namespace bde
