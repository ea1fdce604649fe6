// What the engine does when the disk fails under it, shown through the file layer's seam
// for tests: a change that reports a failure changed nothing, one that reports success is
// there, whichever read, write or sync failed; and the failure says what it was.

#include "TableHelpers.h"
#include "tests/support/ScratchFolder.h"

#include "platform/bde/FileFaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace bde {
namespace {

using faults::FileCall;
using testing::AppendRow;
using testing::LinkTableFields;
using testing::RowsOf;
using Rows = std::vector<std::string>;

// Disarms the seam however a test ends.
struct ArmedFault {
    ArmedFault(FileCall call, int error, int skip) { faults::Arm(call, error, skip); }
    ~ArmedFault() { faults::Disarm(); }
    ArmedFault(const ArmedFault&) = delete;
    ArmedFault& operator=(const ArmedFault&) = delete;
};

struct Fault {
    const char* name;
    FileCall call;
    int error;
    ErrorKind kind;
};

const Fault kFaults[] = {
    {"disk full", FileCall::Write, ENOSPC, ErrorKind::DiskFull},
    {"write error", FileCall::Write, EIO, ErrorKind::IoError},
    {"sync error", FileCall::Sync, EIO, ErrorKind::IoError},
    {"read error", FileCall::Read, EIO, ErrorKind::IoError},
};

// A change run with the fault striking after `skip` calls of its kind went through.
struct Outcome {
    bool reportedFailure = false;
    ErrorKind kind = ErrorKind::InvalidRequest;
};

Outcome RunWithFault(const Fault& fault, int skip, const std::function<void()>& change) {
    const ArmedFault armed(fault.call, fault.error, skip);
    try {
        change();
    } catch (const DatabaseError& error) {
        return {true, error.Kind()};
    }
    return {};
}

// For every point in the change where a call can fail: the table afterwards is the one
// before the change when a failure was reported, and the one after it otherwise.
void ExpectAllOrNothing(const std::function<void(Table&)>& change, const Rows& before,
                        const Rows& after) {
    for (const Fault& fault : kFaults) {
        bool struck = false;
        for (int skip = 0; skip < 40; ++skip) {
            SCOPED_TRACE(std::string(fault.name) + " after " + std::to_string(skip) + " calls");
            quillon::test::ScratchFolder dir;
            Table setUp(dir / "T.DB");
            setUp.Create(LinkTableFields());
            setUp.Open();
            AppendRow(setUp, {{"Property", "A"}});
            setUp.Close();

            Table table(dir / "T.DB");
            const Outcome outcome = RunWithFault(fault, skip, [&] {
                table.Open();
                change(table);
            });
            Table reader(dir / "T.DB");
            reader.Open();
            EXPECT_EQ(RowsOf(reader), outcome.reportedFailure ? before : after);
            if (!outcome.reportedFailure)
                break; // the fault came after the change's last call
            EXPECT_EQ(ErrorKindName(outcome.kind), ErrorKindName(fault.kind));
            struck = true;
        }
        EXPECT_TRUE(struck) << fault.name << " never struck the change";
    }
}

TEST(FileFaults, AnAppendedRowIsWrittenWholeOrNotAtAll) {
    ExpectAllOrNothing(
        [](Table& table) {
            AppendRow(table, {{"Property", "B"}});
        },
        Rows{"A|||"}, Rows{"A|||", "B|||"});
}

TEST(FileFaults, AnEditIsWrittenWholeOrNotAtAll) {
    ExpectAllOrNothing(
        [](Table& table) {
            table.Edit();
            table.SetFieldAsString("Value", "changed");
            table.Post();
        },
        Rows{"A|||"}, Rows{"A||changed|"});
}

TEST(FileFaults, ADiskFullDuringCreateKeepsTheOldTable) {
    quillon::test::ScratchFolder dir;
    Table table(dir / "T.DB");
    table.Create(LinkTableFields());
    table.Open();
    AppendRow(table, {{"Property", "A"}});
    table.Close();
    const Outcome outcome = RunWithFault(kFaults[0], 0, [&] { table.Create(LinkTableFields()); });
    EXPECT_TRUE(outcome.reportedFailure);
    EXPECT_EQ(outcome.kind, ErrorKind::DiskFull);
    table.Open();
    EXPECT_EQ(RowsOf(table), Rows{"A|||"});
}

} // namespace
} // namespace bde
