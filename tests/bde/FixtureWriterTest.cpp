// The byte-built fixtures are sound by a reader that is not ours: pxlib reads each with the
// values the fixture says it holds, and follows its primary index in key order.

#include "ForeignFixtures.h"
#include "PxlibText.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

extern "C" {
#include <paradox.h>
}

#include <algorithm>

namespace bde {
namespace {

using namespace fixture;
using namespace testing;

// The fixtures later judge the engine, so their values, field names and errors are first checked
// here against what pxlib makes of the same bytes.
TEST(FixtureWriter, PxlibReadsEachFixtureAsItSaysItIs) {
    for (const ByteCase& c : ByteCases()) {
        SCOPED_TRACE(c.name);
        quillon::test::ScratchFolder dir;
        WriteCase(c, dir / "BUILT.DB");
        const auto px = ReadWithPxlib(dir / "BUILT.DB",
                                      c.memoFile ? std::optional(dir / "BUILT.MB") : std::nullopt);
        ASSERT_TRUE(px.has_value());
        EXPECT_EQ(px->errors, std::vector<std::string>{});
        // Below version 5 pxlib is expected to report 0 as the code page, so the text is decoded
        // with the case's own textCodePage instead.
        EXPECT_EQ(px->codePage, c.table.version >= 5 ? c.table.codePage : 0);
        const int codePage = c.textCodePage;
        std::vector<std::string> names;
        for (const PxField& field : px->fields)
            names.push_back(FromCodePage(field.name, codePage));
        EXPECT_EQ(names, c.fieldNames);
        // Fatal, because the loop below indexes c.expected by pxlib's row number and would run
        // past its end if pxlib found more rows.
        ASSERT_EQ(px->rows.size(), c.expected.size());
        for (std::size_t r = 0; r < px->rows.size(); ++r) {
            // A raw record has no separators: a field starts where the lengths before it end. In
            // the version 3 case Amount starts at byte 12 and Price at byte 20.
            std::size_t offset = 0;
            std::vector<std::string> row;
            for (std::size_t f = 0; f < px->fields.size(); ++f) {
                const std::string_view raw = std::string_view(px->records[r])
                                                 .substr(offset, std::size_t(px->fields[f].length));
                offset += std::size_t(px->fields[f].length);
                row.push_back(ExpectedText(px->fields[f], px->rows[r][f], raw, codePage));
            }
            EXPECT_EQ(row, c.expected[r]) << "row " << r;
        }
    }
}

TEST(FixtureWriter, TheKeyedFixtureIsChainedOutOfOrderWithThreeIndexLevels) {
    const ByteCase keyed = KeyedWithSeveralIndexLevels();
    EXPECT_EQ(IndexLevels(keyed.table), 3);
    // With sorted block numbers, a reader that ignored the chain and walked the file from front to
    // back would pass too.
    EXPECT_FALSE(std::is_sorted(keyed.table.blockNumbers.begin(), keyed.table.blockNumbers.end()));
    EXPECT_GT(std::count(keyed.table.recordsPerBlock.begin(), keyed.table.recordsPerBlock.end(), 8),
              0);
    EXPECT_GT(std::count(keyed.table.recordsPerBlock.begin(), keyed.table.recordsPerBlock.end(), 1),
              0);
}

// pxlib follows an index of two levels (it knows no more), so it checks our index entries.
TEST(FixtureWriter, PxlibFollowsTheFixturesPrimaryIndexInKeyOrder) {
    const ByteCase keyed = KeyedWithSeveralIndexLevels();
    // The 4 must be the same here and in PxFile below, since it changes the depth of the index:
    // three levels without it, two with it.
    ASSERT_EQ(IndexLevels(keyed.table, 4), 2);
    quillon::test::ScratchFolder dir;
    WriteFile(dir / "KEYED.DB", DbFile(keyed.table));
    WriteFile(dir / "KEYED.PX", PxFile(keyed.table, 4));
    PxlibReader reader(dir / "KEYED.DB", std::nullopt, dir / "KEYED.PX");
    ASSERT_TRUE(reader.IsOpen()) << ::testing::PrintToString(reader.Errors());
    pxdoc_t* table = reader.Doc();
    std::vector<char> record(std::size_t(PX_get_recordsize(table)));
    ASSERT_EQ(PX_get_num_records(table), int(keyed.expected.size()));
    for (int r = 0; r < PX_get_num_records(table); ++r) {
        ASSERT_NE(PX_get_record(table, r, record.data()), nullptr) << r;
        // Code is the first field, so the record begins with it; a zero byte must follow its six
        // characters, as in K10000, for the string to end there.
        EXPECT_EQ(std::string(record.data()), keyed.expected[std::size_t(r)][0]);
    }
    EXPECT_EQ(reader.Errors(), std::vector<std::string>{});
}

} // namespace
} // namespace bde
