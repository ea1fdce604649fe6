// libFuzzer target for the table reader. An input is either a whole file (first byte
// even) or a list of byte patches (offset, value) over a sound 20-row link table (first
// byte odd), which reaches the block chain and record checks far more often than random
// files do. Every file the reader accepts must read all its fields and survive being
// written back and read again unchanged.

#include "platform/bde/DbFormat.h"
#include "platform/bde/FieldCodec.h"
#include "platform/bde/Problem.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace bde;

std::string SoundTable() {
    TableImage image({{"Property", FieldType::Alpha, 32, false},
                      {"Count", FieldType::Long, 0, false},
                      {"Amount", FieldType::Number, 0, false},
                      {"Done", FieldType::Logical, 0, false}});
    for (int i = 0; i < 20; ++i) {
        std::string row = image.BlankRow();
        row.replace(0, 5, "row" + std::to_string(i % 10) + "x");
        row[32] = char(0x80);
        row[35] = char(i);
        image.Rows().push_back(row);
    }
    return FormatDbFile(image, "FUZZ.DB");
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

void ReadEverything(const TableImage& image) {
    for (const std::string& row : image.Rows())
        for (const FieldLayout& field : image.Fields())
            DecodeText(field.def.type,
                       FieldBytes(reinterpret_cast<const std::uint8_t*>(row.data()) + field.offset,
                                  static_cast<std::size_t>(StorageSize(field.def))));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string file = (data[0] & 1)
                                 ? Patched(data + 1, size - 1)
                                 : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const TableImage image =
            ParseDbFile(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
        ReadEverything(image);
        const std::string again = FormatDbFile(image, "FUZZ.DB");
        const TableImage back = ParseDbFile(
            std::span(reinterpret_cast<const std::uint8_t*>(again.data()), again.size()));
        if (back.Rows() != image.Rows() || back.Fields().size() != image.Fields().size())
            __builtin_trap();
    } catch (const Problem&) {
    }
    return 0;
}
