#pragma once
// The bitmaps that vcl_add_bitmap_resources (Resources.cmake) compiled into the program.

#include <optional>
#include <string_view>
#include <vector>

namespace vcl {

// The bytes of the bitmap resource of that name, in any case ("design_logo" finds
// DESIGN_LOGO), or nothing when the program has none of that name.
std::optional<std::vector<unsigned char>> FindBitmapResource(std::string_view name);

} // namespace vcl
