/*
 * Converts between the bytes of a BMP file and a QImage. Encode24 builds the file in order, a
 * 14-byte file header, a 40-byte info header and then the padded pixel rows, with numbers written
 * byte by byte so that the machine's own byte order plays no part.
 */
#include "platform/vcl/BmpFile.h"

#include <QByteArrayView>

#include <cstdint>

namespace vcl::bmp {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
// 96 dots per inch divided by 0.0254 metres per inch is 3779.5, rounded up.
constexpr std::int32_t kPixelsPerMetreAt96Dpi = 3780;

// Low byte first, as BMP demands: 0x1234 goes out as 34 12.
void PutWord(std::vector<unsigned char>& out, std::uint16_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void PutDword(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

} // namespace

std::optional<QImage> Decode(const std::vector<unsigned char>& bytes) {
    // Qt would also take other formats from the same bytes; a bitmap must be a BMP.
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return std::nullopt;
    QImage image;
    const QByteArrayView data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (!image.loadFromData(data, "BMP") || image.isNull())
        return std::nullopt;
    return image;
}

std::vector<unsigned char> Encode24(const QImage& image) {
    // BGR888 has the blue, green, red byte order of a 24-bit BMP, so rows can be copied as they
    // are; any alpha channel is lost.
    const QImage pixels = image.convertToFormat(QImage::Format_BGR888);
    const auto width = static_cast<std::size_t>(pixels.width());
    const auto height = static_cast<std::size_t>(pixels.height());
    // For a width of 5, 15 bytes of pixels become (15 + 3) / 4 * 4 = 16; a width of 4 stays at 12.
    const std::size_t rowSize = (width * 3 + 3) / 4 * 4; // rows end on a 4-byte boundary
    const std::size_t pixelBytes = rowSize * height;
    const std::size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize;

    std::vector<unsigned char> out;
    out.reserve(pixelOffset + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    PutDword(out, static_cast<std::uint32_t>(pixelOffset + pixelBytes));
    PutWord(out, 0);
    PutWord(out, 0);
    PutDword(out, static_cast<std::uint32_t>(pixelOffset));

    PutDword(out, kInfoHeaderSize);
    PutDword(out, static_cast<std::uint32_t>(width));
    PutDword(out, static_cast<std::uint32_t>(height)); // positive: bottom row first
    PutWord(out, 1);                                   // planes
    PutWord(out, 24);                                  // bits per pixel
    PutDword(out, 0);                                  // BI_RGB, no compression
    PutDword(out, static_cast<std::uint32_t>(pixelBytes));
    PutDword(out, kPixelsPerMetreAt96Dpi);
    PutDword(out, kPixelsPerMetreAt96Dpi);
    PutDword(out, 0); // colours used: none, no palette
    PutDword(out, 0); // important colours: all

    // The test comes before the decrement, so the unsigned counter runs from height - 1 down to 0
    // and an empty image gives no pass.
    for (std::size_t row = height; row-- > 0;) {
        const uchar* line = pixels.constScanLine(static_cast<int>(row));
        out.insert(out.end(), line, line + width * 3);
        // Fills the row up to rowSize with zeros. The padding is made here because just the width
        // * 3 pixel bytes are taken from Qt's line, whatever its own length.
        out.resize(out.size() + rowSize - width * 3, 0);
    }
    return out;
}

} // namespace vcl::bmp
