#pragma once
// Tables built byte by byte for the tests of tables other programs wrote: each with the
// values it holds in the engine's text forms.

#include "TableFixtureWriter.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bde::fixture {

struct ByteCase {
    std::string name;
    FixtureTable table;
    std::optional<std::string> memoFile;
    std::vector<std::vector<std::string>> expected; // each row's text forms
    std::vector<std::string> fieldNames;            // UTF-8
    int textCodePage = 437; // the code page of its text, which version 3 tables do not say
};

// A case by its name, where a test prints its parameter.
inline void PrintTo(const ByteCase& c, std::ostream* out) {
    *out << c.name;
}

// Keyed on an alpha field, 400 rows in blocks part full and chained out of block-number
// order, a memo field; its primary index has three levels.
ByteCase KeyedWithSeveralIndexLevels();
// Every field type, values in the leader and the memo file, a row of blanks.
ByteCase EveryType();
// A version 3.0 table: no data header, no code page word; its sort-order name, 'intl850',
// names code page 850.
ByteCase Version3();
// Alpha, field names and memo text in code page 437, 850, 852 and 1252.
std::vector<ByteCase> InEachCodePage();
// All of the above.
std::vector<ByteCase> ByteCases();

// Writes the .DB, with its .MB and (keyed) .PX beside it.
void WriteCase(const ByteCase& c, const std::filesystem::path& db);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// size characters from seed on, in a cycle of 26.
std::string Repeated(std::size_t size, char seed);

} // namespace bde::fixture
