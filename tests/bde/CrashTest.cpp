// A writer killed with SIGKILL at any moment, even in the middle of replacing the table,
// leaves a table that opens and holds exactly the state before or after some change; on a
// small table that it also re-creates, and on one of 100,000 rows.

#include "platform/bde/Table.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

namespace bde {
namespace {

using quillon::test::ChildProcess;

const std::vector<FieldDef> Fields = {{"N", FieldType::Long, 0, false},
                                      {"Text", FieldType::Alpha, 200, false}};

std::string TextFor(std::int32_t n) {
    return std::string(static_cast<std::size_t>(n % 150 + 1), char('a' + n % 26));
}

// The writer's changes, numbered from 0: every 50th re-creates the table (when it may),
// every third deletes the first row, the others append the row base + i.
enum class Step { Append, DeleteFirst, Recreate };
Step StepAt(int i, bool recreates) {
    if (recreates && i % 50 == 49)
        return Step::Recreate;
    return i % 3 == 2 ? Step::DeleteFirst : Step::Append;
}

std::int32_t BaseFor(const std::vector<std::int32_t>& rows) {
    return rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end()) + 1;
}

void Apply(Step step, std::int32_t n, std::vector<std::int32_t>& rows) {
    if (step == Step::Recreate)
        rows.clear();
    else if (step == Step::DeleteFirst && !rows.empty())
        rows.erase(rows.begin());
    else if (step == Step::Append)
        rows.push_back(n);
}

std::vector<std::int32_t> ReadRows(const std::filesystem::path& path) {
    Table table(path);
    table.Open();
    std::vector<std::int32_t> rows;
    for (table.First(); !table.Eof(); table.Next()) {
        const std::int32_t n = table.FieldAsInteger("N").value_or(-1);
        EXPECT_EQ(table.FieldAsString("Text"), TextFor(n)) << "a torn row";
        rows.push_back(n);
    }
    return rows;
}

[[noreturn]] void RunWriter(const std::filesystem::path& path, bool recreates,
                            const std::function<void()>& ready) {
    Table table(path);
    table.Open();
    std::vector<std::int32_t> rows;
    for (table.First(); !table.Eof(); table.Next())
        rows.push_back(*table.FieldAsInteger("N"));
    const std::int32_t base = BaseFor(rows);
    ready();
    for (int i = 0;; ++i) {
        switch (StepAt(i, recreates)) {
        case Step::Recreate:
            table.Close();
            table.Create(Fields);
            table.Open();
            break;
        case Step::DeleteFirst:
            table.First();
            if (!table.Eof())
                table.Delete();
            break;
        case Step::Append:
            table.Append();
            table.SetFieldAsString("N", std::to_string(base + i));
            table.SetFieldAsString("Text", TextFor(base + i));
            table.Post();
            break;
        }
    }
}

void KillWritersAndCheck(const std::filesystem::path& path, int rounds, bool recreates) {
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<std::int32_t> before = ReadRows(path);
        {
            ChildProcess writer([&](const std::function<void()>& ready) -> int {
                RunWriter(path, recreates, ready);
            });
            writer.WaitUntilReady();
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
            writer.Kill();
        }
        const std::vector<std::int32_t> after = ReadRows(path);
        // after must be the state after some number of the writer's changes.
        std::vector<std::int32_t> state = before;
        const std::int32_t base = BaseFor(before);
        bool matched = state == after;
        for (int i = 0; !matched && i < 100000; ++i) {
            Apply(StepAt(i, recreates), base + i, state);
            matched = state == after;
        }
        ASSERT_TRUE(matched) << "the table holds " << after.size()
                             << " rows that no sequence of whole changes explains";
    }
}

TEST(Crash, KilledWritersLeaveATableBeforeOrAfterAChange) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "CRASH.DB";
    Table(path).Create(Fields);
    KillWritersAndCheck(path, 50, true);
    Table(path).Create(Fields); // no lock of a killed writer is left behind
}

TEST(Crash, KilledWritersOfATableOf100kRowsLeaveItBeforeOrAfterAChange) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "BIG.DB";
    {
        Table table(path);
        table.Create(Fields);
        table.Open();
        std::vector<std::vector<std::string>> rows;
        for (std::int32_t n = 0; n < 100'000; ++n)
            rows.push_back({std::to_string(n), TextFor(n)});
        table.AppendRows(rows);
    }
    KillWritersAndCheck(path, 12, false);
}

} // namespace
} // namespace bde
