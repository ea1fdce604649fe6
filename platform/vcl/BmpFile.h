#pragma once
// BMP files: reading any Windows bitmap, writing 24-bit ones.

#include <QImage>

#include <optional>
#include <vector>

namespace vcl::bmp {

// The picture of a Windows BMP file (1, 4, 8, 16, 24 or 32 bits, also run-length coded),
// or nothing when the bytes are no such file.
std::optional<QImage> Decode(const std::vector<unsigned char>& bytes);

// A bottom-up 24-bit BMP of the image at 96 pixels per inch.
std::vector<unsigned char> Encode24(const QImage& image);

} // namespace vcl::bmp
