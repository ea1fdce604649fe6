#pragma once
// The .DB file format (unkeyed tables): a header with the field list, then a chain of
// fixed-size blocks of records.
//
// We write file version 4.x (0x09; 0x0B, i.e. 5.0, when a long or logical field needs
// it), type 2 (unkeyed), blocks of TableLayout::blockSizeKb, records packed in block order
// with no empty block (an empty table has no block at all). We read versions 3.0 to 7 of
// unkeyed, unencrypted tables whose fields are of the six types we know, checking every
// header field and block pointer against the file's size.

#include "platform/bde/TableImage.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bde {

// Throws Problem for anything but a sound table file.
TableImage ParseDbFile(std::span<const std::uint8_t> file);

// tableName goes into the header (cut to 78 characters).
std::string FormatDbFile(const TableImage& image, std::string_view tableName);

} // namespace bde
