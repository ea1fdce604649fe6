// libFuzzer target for the table reader. An input is either a whole file (first byte
// even) or a list of byte patches (offset, value) over a sound 20-row link table (first
// byte odd), which reaches the block chain and record checks far more often than random
// files do. Every file the engine opens must read all its fields, and, when it may be
// changed, take an appended row and read back as before with that row after.

#include "platform/bde/Table.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace bde;

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/bde_fuzz_XXXXXX";
        return std::filesystem::path(::mkdtemp(pattern));
    }();
    return folder;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string SoundTable() {
    const auto path = Folder() / "SOUND.DB";
    Table table(path);
    table.Create({{"Property", FieldType::Alpha, 32, false},
                  {"Count", FieldType::Long, 0, false},
                  {"Amount", FieldType::Number, 0, false},
                  {"Done", FieldType::Logical, 0, false}});
    table.Open();
    for (int i = 0; i < 20; ++i) {
        table.Append();
        table.SetFieldAsString("Property", "row" + std::to_string(i % 10) + "x");
        table.SetFieldAsString("Count", std::to_string(i));
        table.SetFieldAsString("Done", i % 2 ? "True" : "False");
        table.Post();
    }
    table.Close();
    return ReadFile(path);
}

std::string Patched(const std::uint8_t* data, std::size_t size) {
    static const std::string sound = SoundTable();
    std::string file = sound;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const std::size_t at = (data[i] | data[i + 1] << 8) % file.size();
        file[at] = static_cast<char>(data[i + 2]);
    }
    return file;
}

std::vector<std::string> Everything(Table& table) {
    std::vector<std::string> rows;
    for (table.First(); !table.Eof(); table.Next()) {
        std::string row;
        for (const FieldDef& field : table.Fields())
            row += table.FieldAsString(field.name) + '\t';
        rows.push_back(row);
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string file = (data[0] & 1)
                                 ? Patched(data + 1, size - 1)
                                 : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto path = Folder() / "FUZZ.DB";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    std::vector<std::string> before;
    try {
        Table table(path);
        table.Open();
        before = Everything(table);
        table.Append();
        table.Post();
    } catch (const DatabaseError&) {
        return 0;
    }
    Table table(path);
    table.Open();
    std::vector<std::string> after = Everything(table);
    if (after.size() != before.size() + 1)
        __builtin_trap();
    after.pop_back();
    if (after != before)
        __builtin_trap();
    return 0;
}
