// bde_fuzz_seeds DIR: writes the seed inputs of the table fuzz targets from the byte-built
// fixtures, into DIR/bde_reader_fuzz (keyed, memo and code-page tables, whole) and
// DIR/bde_memo_fuzz (tables with their memo files). Run it to renew tests/fuzz-seeds.

#include "ForeignFixtures.h"

#include <filesystem>
#include <iostream>

namespace {

using namespace bde::fixture;

// A small keyed table: 40 rows in blocks part full and out of order.
ByteCase SmallKeyed() {
    ByteCase c = KeyedWithSeveralIndexLevels();
    c.table.records.resize(40);
    c.table.recordsPerBlock = {3, 8, 1, 5, 8, 2, 7, 6};
    c.table.blockNumbers = ShuffledBlockNumbers(8, 3);
    return c;
}

std::string Le32(std::size_t n) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[std::size_t(i)] = static_cast<char>(n >> (8 * i) & 0xFF);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bde_fuzz_seeds DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir / "bde_reader_fuzz");
    std::filesystem::create_directories(dir / "bde_memo_fuzz");
    std::vector<std::pair<std::string, ByteCase>> cases = {
        {"keyed", SmallKeyed()}, {"every-type", EveryType()}, {"version3", Version3()}};
    for (ByteCase& c : InEachCodePage())
        cases.emplace_back("codepage-" + std::to_string(c.table.codePage), std::move(c));
    for (const auto& [name, c] : cases) {
        const std::string db = DbFile(c.table);
        WriteFile(dir / "bde_reader_fuzz" / (name + ".db"), std::string(1, '\0') + db);
        if (c.memoFile)
            WriteFile(dir / "bde_memo_fuzz" / (name + ".dbmb"),
                      std::string(1, '\0') + Le32(db.size()) + db + *c.memoFile);
    }
    return 0;
}
