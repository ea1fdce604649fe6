// Table errors reach Paradox code as the host's codes, by the engine's kinds of error.

#include "platform/paradox/runtime/TableCursors.h"
#include "platform/bde/FileFaults.h"
#include "platform/bde/Table.h"
#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/runtime/ErrorStack.h"
#include "platform/paradox/runtime/TableErrorCode.h"
#include "tests/paradox/support/ParadoxMachine.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace paradox {
namespace {

namespace hostcode = pal::hostcode;
using paradox_test::ParadoxMachine;

TEST(TableErrorCodeTest, EachKindHasItsCode) {
    // Several kinds share a code. A row changed elsewhere is reported like a locked table, and the
    // unsupported, full, denied and badly defined tables all become TableError, so Paradox code
    // can't tell those four apart by the code.
    const std::pair<bde::ErrorKind, std::int16_t> cases[] = {
        {bde::ErrorKind::TableMissing, hostcode::TableMissing},
        {bde::ErrorKind::TableLocked, hostcode::TableLocked},
        {bde::ErrorKind::ChangedElsewhere, hostcode::TableLocked},
        {bde::ErrorKind::Corrupt, hostcode::TableCorrupt},
        {bde::ErrorKind::Unsupported, hostcode::TableError},
        {bde::ErrorKind::TableFull, hostcode::TableError},
        {bde::ErrorKind::IoError, hostcode::TableIo},
        {bde::ErrorKind::DiskFull, hostcode::DiskFull},
        {bde::ErrorKind::AccessDenied, hostcode::TableError},
        {bde::ErrorKind::ValueNotStorable, hostcode::ValueNotStorable},
        {bde::ErrorKind::FieldMissing, hostcode::FieldMissing},
        {bde::ErrorKind::BadDefinition, hostcode::TableError},
        {bde::ErrorKind::InvalidRequest, hostcode::CursorState},
    };
    for (const auto& [kind, code] : cases)
        EXPECT_EQ(TableErrorCode(kind), code) << bde::ErrorKindName(kind);
}

// Creates a table with a single field on the reset machine, in a scope that ends before a test
// opens it through a cursor.
class TableCursorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ParadoxMachine::Reset();
        bde::Table table(ParadoxMachine::Host("drive_c/data/T.DB"));
        table.Create({{"Name", bde::FieldType::Alpha, 10}});
    }
    // An ASSERT that fails leaves the test body at once, so disarming here keeps an armed fault
    // from reaching the next test.
    void TearDown() override { bde::faults::Disarm(); }

    // Must be declared before tables_, which is built from it; members are initialized in the
    // order of their declaration.
    ErrorStack errors_{nullptr};
    TableCursors tables_{errors_};
};

TEST_F(TableCursorsTest, AFullDiskFailsThePostWithItsCode) {
    pal::Value cursor;
    ASSERT_TRUE(tables_.Open(cursor, "C:\\DATA\\T"));
    tables_.Edit(cursor);
    tables_.Insert(cursor);
    tables_.SetField(cursor, "name", pal::Value("Ann"));
    // Armed only after the row has been opened, inserted and filled, so that the post is the step
    // that meets the full disk.
    bde::faults::Arm(bde::faults::FileCall::Write, ENOSPC);
    EXPECT_FALSE(tables_.Post(cursor));
    EXPECT_EQ(errors_.Code(), hostcode::DiskFull);
    bde::faults::Disarm();
    EXPECT_TRUE(tables_.Post(cursor)); // the row was kept pending, and goes now
    EXPECT_TRUE(tables_.Close(cursor));
}

TEST_F(TableCursorsTest, AnUnreadableDiskFailsTheOpenWithItsCode) {
    // Armed before the open, because the failure has to come from reading the table while it is
    // being opened. TearDown disarms it.
    bde::faults::Arm(bde::faults::FileCall::Read, EIO);
    pal::Value cursor;
    EXPECT_FALSE(tables_.Open(cursor, "C:\\DATA\\T.DB"));
    EXPECT_EQ(errors_.Code(), hostcode::TableIo);
    // A failed open must not leave a usable cursor behind.
    EXPECT_FALSE(tables_.IsOpen(cursor));
}

} // namespace
} // namespace paradox
