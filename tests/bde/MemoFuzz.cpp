// libFuzzer target for tables with memo fields: a .DB and its .MB read together through
// Table, every field as text and as bytes. An input is either both files whole (first byte
// even: then a 4-byte little-endian size of the .DB, the .DB, the .MB) or a list of byte
// patches (offset, value) over a sound table of every BLOb type and its memo file, taken
// as one run of bytes (first byte odd). Whatever the files hold, reading ends in values or
// a DatabaseError, never a crash or a hang, and a field has bytes exactly when not blank.

#include "ForeignFixtures.h"
#include "platform/bde/Table.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace bde;

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/bde_memo_fuzz_XXXXXX";
        return std::filesystem::path(::mkdtemp(pattern));
    }();
    return folder;
}

struct Files {
    std::string db, mb;
};

Files Patched(const std::uint8_t* data, std::size_t size) {
    static const fixture::ByteCase sound = fixture::EveryType();
    static const std::string soundDb = fixture::DbFile(sound.table);
    std::string both = soundDb + *sound.memoFile;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        const std::size_t at = (data[i] | data[i + 1] << 8 | data[i + 2] << 16) % both.size();
        both[at] = static_cast<char>(data[i + 3]);
    }
    return {both.substr(0, soundDb.size()), both.substr(soundDb.size())};
}

Files Whole(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return {};
    const std::size_t dbSize =
        std::min<std::size_t>(size - 4, data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24);
    const char* bytes = reinterpret_cast<const char*>(data + 4);
    return {std::string(bytes, dbSize), std::string(bytes + dbSize, size - 4 - dbSize)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Files files = (data[0] & 1) ? Patched(data + 1, size - 1) : Whole(data + 1, size - 1);
    std::ofstream(Folder() / "FUZZ.DB", std::ios::binary | std::ios::trunc) << files.db;
    std::ofstream(Folder() / "FUZZ.MB", std::ios::binary | std::ios::trunc) << files.mb;
    try {
        Table table(Folder() / "FUZZ.DB");
        table.Open();
        for (table.First(); !table.Eof(); table.Next())
            for (const FieldDef& field : table.Fields()) {
                table.FieldAsString(field.name);
                if (table.FieldIsBlank(field.name) == table.FieldAsBytes(field.name).has_value())
                    __builtin_trap();
            }
    } catch (const DatabaseError&) {
    }
    return 0;
}
