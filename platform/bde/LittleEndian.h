#pragma once
// The little-endian integers of the file headers, block heads and memo descriptors (field
// values are stored otherwise: see FieldCodec).

#include <cstddef>
#include <cstdint>
#include <string>

namespace bde {

inline std::uint16_t LoadLe16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t LoadLe32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

inline void StoreLe16(std::string& out, std::size_t at, unsigned value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

inline void StoreLe32(std::string& out, std::size_t at, std::uint32_t value) {
    StoreLe16(out, at, value & 0xFFFF);
    StoreLe16(out, at + 2, value >> 16);
}

} // namespace bde
