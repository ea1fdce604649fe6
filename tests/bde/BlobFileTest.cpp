// Memo file values: read from the leader, a block of their own or a shared block, and every
// disagreement between a record and its memo file refused with a clear error.

#include "platform/bde/BlobFile.h"
#include "MemoFileWriter.h"
#include "platform/bde/Problem.h"

#include <gtest/gtest.h>

#include <functional>

namespace bde {
namespace {

using fixture::BlobPlace;
using fixture::MemoFileWriter;

// The ten bytes after the leader are the descriptor: where the value lies in the memo file, then
// its length. A value of up to 10 bytes therefore fits in the field itself.
constexpr int FieldSize = 20; // a leader of 10 bytes

// Hands over just a pointer and a size, so callers pass named strings that outlive the use.
FieldBytes BytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The pattern repeats after 23 bytes, which divides neither 16 nor 4096, so a value read from one
// unit or block too far does not compare equal.
std::string Text(std::size_t size, char seed) {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(seed + i % 23);
    return text;
}

TEST(BlobFile, ReadsEachValueWhereverItLies) {
    struct Case {
        std::size_t size;
        BlobPlace place;
    };
    // Sizes sit on either side of each limit: 10 and 11 for the leader, 16, 32 and 33 for the
    // 16-byte units of a shared block, 2048 and 2049 for sharing at all, and 4087 and 4088 for one
    // 4096-byte block with its 9-byte head. The 5 and 3 byte values would fit the leader but are
    // placed in the file on request.
    const Case cases[] = {
        {1, BlobPlace::Leader},          {10, BlobPlace::Leader},
        {11, BlobPlace::Suballocated},   {16, BlobPlace::Suballocated},
        {32, BlobPlace::Suballocated},   {33, BlobPlace::Suballocated},
        {2048, BlobPlace::Suballocated}, {5, BlobPlace::Suballocated},
        {11, BlobPlace::OwnBlock},       {2049, BlobPlace::OwnBlock},
        {4087, BlobPlace::OwnBlock},     {4088, BlobPlace::OwnBlock},
        {100000, BlobPlace::OwnBlock},   {3, BlobPlace::OwnBlock},
    };
    MemoFileWriter writer;
    std::vector<std::pair<std::string, std::string>> stored; // value, field
    char seed = 'A';
    for (const Case& c : cases) {
        std::string value = Text(c.size, seed++);
        std::string field = writer.Add(value, FieldSize, c.place);
        stored.emplace_back(std::move(value), std::move(field));
    }
    // More small values than one shared block has entries for.
    for (int i = 0; i < 70; ++i) {
        std::string value = Text(std::size_t(11 + i), 'a');
        std::string field = writer.Add(value, FieldSize, BlobPlace::Suballocated);
        stored.emplace_back(std::move(value), std::move(field));
    }
    // Taken after the last Add, so that the file holds the block each stored field points to.
    const std::string file = writer.Bytes();
    const BlobFile mb(BytesOf(file), "MEMOS.MB");
    for (const auto& [value, field] : stored) {
        SCOPED_TRACE(value.size());
        EXPECT_EQ(BlobValue(BytesOf(field), &mb), value);
        // Goes by the value's length, not its place: the 5 and 3 byte values must give true as
        // well.
        EXPECT_EQ(BlobFitsInLeader(BytesOf(field)), value.size() <= 10);
    }
}

TEST(BlobFile, ABlankOrALeaderValueNeedsNoMemoFile) {
    MemoFileWriter writer;
    const std::string blank = writer.Add("", FieldSize);
    // A blank gives no value at all, which differs from an empty string.
    EXPECT_EQ(BlobValue(BytesOf(blank), nullptr), std::nullopt);
    EXPECT_TRUE(BlobFitsInLeader(BytesOf(blank)));
    const std::string leader = writer.Add("short", FieldSize);
    EXPECT_EQ(BlobValue(BytesOf(leader), nullptr), "short");

    const std::string inFile = writer.Add(Text(50, 'x'), FieldSize);
    EXPECT_FALSE(BlobFitsInLeader(BytesOf(inFile)));
    try {
        BlobValue(BytesOf(inFile), nullptr);
        FAIL() << "read a value whose memo file is missing";
    } catch (const Problem& problem) {
        // A missing memo file has its own kind, apart from the Corrupt given when file and record
        // disagree.
        EXPECT_EQ(problem.Kind(), ErrorKind::TableMissing);
        EXPECT_NE(std::string(problem.what()).find("memo file"), std::string::npos);
    }
}

// A file of one value in its own block (at 4096) and two in a shared block (at 8192).
struct Sample {
    Sample() {
        // The order of the Adds fixes the places the cases rely on: block 0 is the header, this
        // value takes the next block, and the shared values get entries 0 and 1 of the one after.
        own = writer.Add(Text(3000, 'o'), FieldSize, BlobPlace::OwnBlock);
        shared = writer.Add(Text(40, 's'), FieldSize, BlobPlace::Suballocated);
        second = writer.Add(Text(60, 't'), FieldSize, BlobPlace::Suballocated);
        file = writer.Bytes();
    }
    MemoFileWriter writer;
    std::string own, shared, second, file;
};

// Low byte first: 4096 + 256 + 0xFF is 0x11FF and is stored as FF 11 00 00.
void PutLe32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + std::size_t(i)] = static_cast<char>(v >> (8 * i));
}

TEST(BlobFile, RefusesEveryDisagreementBetweenRecordAndFile) {
    // The place's low byte is the entry number, 0xFF standing for a block of one value; the rest
    // is the block's offset, so Shared | 5 means entry 5 of the block at 8192.
    constexpr std::size_t Place = 10, Length = 14; // descriptor offsets within the field
    // An entry holds the value's start in 16-byte units at byte 0, its count of units at byte 1
    // and the bytes used in the last unit at byte 4. A start of 1 is offset 16, inside the index;
    // 0xFE is offset 4064, where 40 bytes run past 4096.
    constexpr std::size_t Own = 4096, Shared = 8192, Entry0 = Shared + 12;
    struct Case {
        const char* name;
        std::function<void(Sample&)> spoil;
        std::string field; // which field is read: "own", "shared"
        const char* says;
    };
    const Case cases[] = {
        {"place beyond the file", [](Sample& s) { PutLe32(s.own, Place, 0x00100000 | 0xFF); },
         "own", "beyond the end"},
        {"place not on a block", [](Sample& s) { PutLe32(s.own, Place, 4096 + 256 + 0xFF); }, "own",
         "no block"},
        {"no place for a long value", [](Sample& s) { PutLe32(s.own, Place, 0); }, "own",
         "no block"},
        {"place on the header block", [](Sample& s) { s.file[Own] = 0; }, "own", "header block"},
        {"place on a free block", [](Sample& s) { s.file[Own] = 4; }, "own", "free block"},
        {"block of unknown type", [](Sample& s) { s.file[Own] = 7; }, "own", "unknown type 7"},
        {"entry given for a block of one value", [](Sample& s) { PutLe32(s.own, Place, Own | 3); },
         "own", "entry 3"},
        {"length other than the file's", [](Sample& s) { PutLe32(s.own, Length, 2999); }, "own",
         "3000 bytes in the file"},
        {"huge length", [](Sample& s) { PutLe32(s.own, Length, 0xFFFFFFFF); }, "own",
         "beyond the end"},
        {"value cut off by the end of the file", [](Sample& s) { s.file.resize(Own + 2000); },
         "own", "cut off"},
        {"block of no blocks", [](Sample& s) { s.file[Own + 1] = s.file[Own + 2] = 0; }, "own",
         "no 4 KB blocks"},
        {"own-block marker on a shared block",
         [](Sample& s) { PutLe32(s.shared, Place, Shared | 0xFF); }, "shared", "entry 255"},
        {"entry beyond the 64", [](Sample& s) { PutLe32(s.shared, Place, Shared | 64); }, "shared",
         "entry 64"},
        {"empty entry", [](Sample& s) { PutLe32(s.shared, Place, Shared | 5); }, "shared",
         "empty entry 5"},
        {"entry of another length", [](Sample& s) { s.file[Entry0 + 4] = 9; }, "shared",
         "bytes in entry 0"},
        {"entry's remainder above 16",
         [](Sample& s) {
             // Two units with 24 bytes in the last give 16 + 24 = 40, the length the record
             // states, so comparing lengths alone would accept this entry.
             s.file[Entry0 + 1] = 2;
             s.file[Entry0 + 4] = 24;
         },
         "shared", "bytes in entry 0"},
        {"entry inside the block's index", [](Sample& s) { s.file[Entry0] = 1; }, "shared",
         "overruns"},
        {"entry past the block's end", [](Sample& s) { s.file[Entry0] = char(0xFE); }, "shared",
         "overruns"},
        {"shared block cut off", [](Sample& s) { s.file.resize(Shared + 1000); }, "shared",
         "cut off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sample sample;
        // The damage comes before the BlobFile is made, because a resize changes the size that
        // BytesOf hands over. Each case spoils a fresh Sample.
        c.spoil(sample);
        const BlobFile mb(BytesOf(sample.file), "MEMOS.MB");
        const std::string& field = c.field == "own" ? sample.own : sample.shared;
        try {
            BlobValue(BytesOf(field), &mb);
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << "read a value the file does not hold";
        } catch (const Problem& problem) {
            EXPECT_EQ(problem.Kind(), ErrorKind::Corrupt);
            const std::string text = problem.what();
            EXPECT_NE(text.find("MEMOS.MB"), std::string::npos) << text;
            EXPECT_NE(text.find(c.says), std::string::npos) << text;
        }
        // The value beside it still reads.
        if (c.field == "own" && sample.file.size() > Shared) {
            // Skipped when the file was cut to 6096 bytes, since the shared block at 8192 is then
            // gone.
            EXPECT_EQ(BlobValue(BytesOf(sample.second), &mb), Text(60, 't'));
        }
    }
}

TEST(BlobFile, RefusesAFileWithoutHeaderAndAFieldWithoutDescriptor) {
    // An empty file, one a byte short of a block, and one of full size whose first byte is 2 where
    // a header block has 0.
    for (const std::string& file :
         {std::string(), std::string(4095, '\0'), std::string("\x02") + std::string(8191, '\0')}) {
        SCOPED_TRACE(file.size());
        try {
            BlobFile mb(BytesOf(file), "BAD.MB");
            ADD_FAILURE() << "took a file without a header block";
        } catch (const Problem& problem) {
            EXPECT_EQ(problem.Kind(), ErrorKind::Corrupt);
            EXPECT_NE(std::string(problem.what()).find("BAD.MB has no header"), std::string::npos);
        }
    }
    // One byte less than the descriptor alone needs, so the field is refused before a memo file
    // matters.
    const std::string tooShort(9, '\0');
    EXPECT_THROW(BlobValue(BytesOf(tooShort), nullptr), Problem);
}

} // namespace
} // namespace bde
