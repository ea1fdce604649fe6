// Three processes append and delete against one table at once while this one holds it open
// and reads it: no change is lost, no row is torn or met twice, every row is accounted for.

#include "TableHelpers.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace bde {
namespace {

using quillon::test::ChildProcess;

constexpr int Writers = 3;
constexpr int ChangesPerWriter = 500; // per 5: 3 appends, then 2 deletes of its oldest rows

std::string RowName(int writer, int sequence) {
    return "w" + std::to_string(writer) + "-" + std::to_string(sequence);
}
// The Value a row must hold: any torn or mixed-up row fails this.
std::string ValueFor(const std::string& name) {
    return name + "/" + name + "/" + name;
}

int RunWriter(const std::filesystem::path& path, int writer) {
    Table table(path);
    table.Open();
    int appended = 0, deleted = 0;
    for (int change = 0; change < ChangesPerWriter; ++change) {
        if (change % 5 < 3) {
            const std::string name = RowName(writer, appended++);
            testing::AppendRow(table, {{"Property", name}, {"Value", ValueFor(name)}});
        } else {
            if (!table.Locate("Property", RowName(writer, deleted)))
                return 2; // its own row vanished
            table.Delete();
            ++deleted;
        }
    }
    return 0;
}

TEST(Concurrency, ThreeWritersAndAReaderLoseAndTearNothing) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "SHARED.DB";
    Table reader(path);
    reader.Create(testing::LinkTableFields());
    reader.Open();

    std::vector<std::unique_ptr<ChildProcess>> writers;
    for (int w = 0; w < Writers; ++w)
        writers.push_back(std::make_unique<ChildProcess>(
            [&, w](const std::function<void()>&) { return RunWriter(path, w); }));

    // Read while they write, until all are done; every row must be whole every time, and
    // met at most once in a scan.
    for (bool running = true; running;) {
        std::set<std::string> met;
        for (reader.First(); !reader.Eof(); reader.Next()) {
            const std::string name = reader.FieldAsString("Property");
            ASSERT_EQ(reader.FieldAsString("Value"), ValueFor(name));
            ASSERT_TRUE(met.insert(name).second) << name << " met twice in one scan";
        }
        running = false;
        for (auto& writer : writers)
            running |= writer->Running();
    }
    for (auto& writer : writers)
        EXPECT_EQ(writer->Wait(), 0);

    std::set<std::string> expected;
    for (int w = 0; w < Writers; ++w)
        for (int s = ChangesPerWriter * 2 / 5; s < ChangesPerWriter * 3 / 5; ++s)
            expected.insert(RowName(w, s));
    std::multiset<std::string> actual;
    for (reader.First(); !reader.Eof(); reader.Next())
        actual.insert(reader.FieldAsString("Property"));
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(actual.begin(), actual.end()), expected);
}

} // namespace
} // namespace bde
