// Fonts, canvases, bitmaps (from resources and files) and pictures.

#include "platform/vcl/Graphics.h"

#include "platform/win/Machine.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include <sys/stat.h>

namespace {

// Palette16.bmp: 7 x 3 pixels, 16 colours, rows padded with junk in the unused nibble, so a
// bitmap that re-encoded it could not give back the same bytes.
constexpr char kResourceName[] = "palette16"; // compiled in as PALETTE16
// The size of the sample picture, which also bounds kPixels; the loops below index that table with
// it.
constexpr int kWidth = 7;
constexpr int kHeight = 3;
// Its pixels, top row first, as TColor (0x00BBGGRR).
constexpr vcl::TColor kPixels[kHeight][kWidth] = {
    {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x000000, 0xFFFF00, 0x00FFFF},
    {0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0},
    {0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00},
};

// Reads the bytes unchanged, without going through the emulated drive. A file that cannot be
// opened gives an empty string, so a missing file shows up as a failed comparison.
std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string SourceBitmap() {
    return ReadHostFile(VCL_UNITS_TEST_DATA "/Palette16.bmp");
}

// The host directory behind C:\WINDOWS. Tests prepare and inspect files here and hand the drive
// path to the code under test.
std::filesystem::path WindowsFolder() {
    return win::MachineRoot() / "drive_c" / "windows";
}

// The bit count sits 14 bytes into the info header, which follows the 14-byte file header, hence
// offset 28. The string must hold at least 30 bytes. memcpy avoids an unaligned read, and the
// value is taken in the byte order of the host, which must be little-endian like the file.
std::uint16_t BitsPerPixel(const std::string& bmp) {
    std::uint16_t bits = 0;
    std::memcpy(&bits, bmp.data() + 28, sizeof bits);
    return bits;
}

class UnitsGraphicsTest : public ::testing::Test {
protected:
    // Starts from an empty folder, because the tests reuse names: ALT.BMP is a file in some of
    // them and a directory in another.
    void SetUp() override {
        std::filesystem::remove_all(WindowsFolder());
        std::filesystem::create_directories(WindowsFolder());
    }
};

TEST_F(UnitsGraphicsTest, AnUnchangedBitmapIsSavedWithTheBytesItWasLoadedFrom) {
    struct Case {
        const char* name;
        std::function<void(vcl::TPicture&)> load;
    };
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded. Its name is in capitals while one case asks for it in small letters, so the
    // lookup has to ignore case.
    std::ofstream(WindowsFolder() / "SOURCE.BMP", std::ios::binary) << SourceBitmap();
    const Case cases[] = {
        {"resource, any case",
         [](vcl::TPicture& p) { p.Bitmap().LoadFromResourceName(kResourceName); }},
        {"bitmap file",
         [](vcl::TPicture& p) { p.Bitmap().LoadFromFile("c:\\windows\\source.bmp"); }},
        {"picture file", [](vcl::TPicture& p) { p.LoadFromFile("C:\\WINDOWS\\SOURCE.BMP"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vcl::TPicture picture;
        c.load(picture);
        EXPECT_EQ(picture.Width(), kWidth);
        EXPECT_EQ(picture.Height(), kHeight);
        picture.SaveToFile("C:\\WINDOWS\\ALT.BMP");
        const std::string saved = ReadHostFile(WindowsFolder() / "ALT.BMP");
        // A bitmap encoded anew would have 24 bits per pixel. Checking the depth first gives a
        // readable message before the comparison of raw bytes.
        EXPECT_EQ(BitsPerPixel(saved), 4);
        EXPECT_EQ(saved, SourceBitmap());
    }
}

// Each run saves the same splash: a file that holds its bytes already is not written again
// (no sync on every start), while one that differs is replaced.
TEST_F(UnitsGraphicsTest, SavingTheBytesAFileHoldsAlreadyLeavesTheFileAlone) {
    const std::filesystem::path file = WindowsFolder() / "ALT.BMP";
    vcl::TPicture picture;
    picture.Bitmap().LoadFromResourceName(kResourceName);
    picture.SaveToFile("C:\\WINDOWS\\ALT.BMP");
    struct stat first {};
    ASSERT_EQ(::stat(file.c_str(), &first), 0);
    picture.SaveToFile("C:\\WINDOWS\\ALT.BMP");
    struct stat again {};
    ASSERT_EQ(::stat(file.c_str(), &again), 0);
    // A new file put in place of the old one would have another inode number, so an equal number
    // shows that the second save did not replace it.
    EXPECT_EQ(again.st_ino, first.st_ino);

    // Same name but different contents: the save has to compare the bytes and not just notice that
    // the file exists.
    std::ofstream(file, std::ios::binary) << "something else";
    picture.SaveToFile("C:\\WINDOWS\\ALT.BMP");
    EXPECT_EQ(ReadHostFile(file), SourceBitmap());
}

TEST_F(UnitsGraphicsTest, DrawingABitmapOnABitmapsCanvasPutsItsPixelsThere) {
    vcl::TBitmap source;
    source.LoadFromResourceName(kResourceName);
    // Larger than the source on each side, so the picture placed at (3, 2) covers columns 3 to 9
    // and rows 2 to 4 with a border left around it.
    vcl::TBitmap target(12, 8);
    target.Canvas().Draw(3, 2, source);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
            const bool inside = x >= 3 && x < 3 + kWidth && y >= 2 && y < 2 + kHeight;
            // A new bitmap is white, so pixels outside the picture must still be white. Inside,
            // the offset is taken off again: target (3, 2) is kPixels[0][0].
            EXPECT_EQ(target.Canvas().Pixel(x, y), inside ? kPixels[y - 2][x - 3] : vcl::clWhite);
        }
    }
    // Column 12 is the first one past the right edge and row -1 lies just above the top. Reading
    // there yields a marker value and does not throw.
    EXPECT_EQ(target.Canvas().Pixel(12, 0), vcl::clInvalidPixel);
    EXPECT_EQ(target.Canvas().Pixel(0, -1), vcl::clInvalidPixel);
}

TEST_F(UnitsGraphicsTest, ABitmapDrawnOnIsSavedAsA24BitBitmapOfWhatItShows) {
    vcl::TBitmap bitmap;
    bitmap.LoadFromResourceName(kResourceName);
    // The right and bottom edges are exclusive, so the rectangle from (1,1) to (3,2) is two pixels
    // wide and one high.
    bitmap.Canvas().FillRect(1, 1, 3, 2, vcl::clNavy); // (1,1) and (2,1)
    // At offset 5 just two columns fit: columns 5 and 6 take what columns 0 and 1 held before the
    // call. The bitmap is source and target at once, so the drawing must not read pixels it has
    // already replaced.
    bitmap.Canvas().Draw(5, 0, bitmap);                // its own picture, as it was
    bitmap.SaveToFile("C:\\WINDOWS\\DRAWN.BMP");

    const std::string saved = ReadHostFile(WindowsFolder() / "DRAWN.BMP");
    // The two headers take 14 + 40 bytes. Stopping here on a shorter file keeps BitsPerPixel from
    // reading past its end.
    ASSERT_GE(saved.size(), 54u);
    EXPECT_EQ(BitsPerPixel(saved), 24);
    EXPECT_EQ(saved.size(), 54u + 3 * 24); // rows of 21 bytes padded to 24

    vcl::TBitmap reloaded;
    reloaded.LoadFromFile("C:\\WINDOWS\\DRAWN.BMP");
    ASSERT_EQ(reloaded.Width(), kWidth);
    ASSERT_EQ(reloaded.Height(), kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
            // Columns 5 and 6 show columns 0 and 1 of the picture. The fill came first, so its
            // navy pixel at (1,1) was copied along and appears at (6,1) as well, while (5,1) is
            // the plain kPixels[1][0].
            vcl::TColor expected = kPixels[y][x];
            if (x >= 5)
                expected = y == 1 && x == 6 ? vcl::clNavy : kPixels[y][x - 5];
            else if (y == 1 && (x == 1 || x == 2))
                expected = vcl::clNavy;
            EXPECT_EQ(reloaded.Canvas().Pixel(x, y), expected);
        }
    }
}

TEST_F(UnitsGraphicsTest, TextOutWritesInTheFontColourBelowAndRightOfItsPoint) {
    vcl::TBitmap bitmap(60, 30);
    bitmap.Canvas().Font().SetColor(vcl::clMaroon);
    // 12 points at 96 pixels per inch are 16 pixels, the height that the limit below is built on.
    bitmap.Canvas().Font().SetSize(12);
    bitmap.Canvas().TextOut(10, 8, "HI");
    int inked = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            const vcl::TColor pixel = bitmap.Canvas().Pixel(x, y);
            // Whatever is not background counts as text, blended edge pixels included, and has to
            // lie within the expected area. Pixels of the pure font colour are counted separately.
            if (pixel == vcl::clWhite)
                continue;
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
            EXPECT_GE(x, 10);
            EXPECT_GE(y, 8);
            EXPECT_LT(y, 8 + 16 + 4); // within the character cell of a 16-pixel font
            if (pixel == vcl::clMaroon)
                ++inked;
        }
    }
    // Without this a TextOut that draws nothing would pass, since the checks in the loop apply to
    // coloured pixels alone.
    EXPECT_GT(inked, 0);
}

TEST_F(UnitsGraphicsTest, FailuresRaiseExceptionsAndLeaveTheBitmapAsItWas) {
    // The text is longer than the 54 bytes of bitmap headers, so it has to be refused for its
    // contents and not for its length.
    std::ofstream(WindowsFolder() / "TEXT.BMP") << "not a bitmap at all, but long enough "
                                                   "to pass for a header if one looked only "
                                                   "at the size";
    // A directory with the name of the target file makes the save fail even though the folder
    // exists.
    std::filesystem::create_directory(WindowsFolder() / "ALT.BMP");
    struct Case {
        const char* name;
        std::function<void(vcl::TPicture&)> run;
        std::string message;
    };
    // Messages carry the full path: MISSING.BMP is resolved against the current folder, here C:\,
    // and \WINDOWS against the current drive. LOGO.GIF does not exist, yet the complaint is about
    // its extension, so that is judged before the file is opened.
    const Case cases[] = {
        {"unknown resource", [](vcl::TPicture& p) { p.Bitmap().LoadFromResourceName("NOPE"); },
         "Bitmap resource NOPE not found"},
        {"missing file", [](vcl::TPicture& p) { p.Bitmap().LoadFromFile("MISSING.BMP"); },
         "Cannot open file C:\\MISSING.BMP"},
        {"a directory to load", [](vcl::TPicture& p) { p.Bitmap().LoadFromFile("\\WINDOWS"); },
         "Cannot open file C:\\WINDOWS"},
        {"no bitmap inside", [](vcl::TPicture& p) { p.LoadFromFile("C:\\WINDOWS\\TEXT.BMP"); },
         "Bitmap image is not valid"},
        {"other picture kind", [](vcl::TPicture& p) { p.LoadFromFile("C:\\LOGO.GIF"); },
         "Unknown picture file extension (.GIF)"},
        {"directory in the way", [](vcl::TPicture& p) { p.SaveToFile("C:\\WINDOWS\\ALT.BMP"); },
         "Unable to write to C:\\WINDOWS\\ALT.BMP"},
        {"missing folder", [](vcl::TPicture& p) { p.SaveToFile("C:\\NOWHERE\\ALT.BMP"); },
         "Unable to write to C:\\NOWHERE\\ALT.BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vcl::TPicture picture;
        // A good bitmap is in place before each failing call, so the checks after it can tell
        // whether the failure cleared or damaged the picture.
        picture.Bitmap().LoadFromResourceName(kResourceName);
        try {
            c.run(picture);
            ADD_FAILURE() << "no exception";
        } catch (const vcl::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(picture.Width(), kWidth);
        EXPECT_EQ(picture.Bitmap().Canvas().Pixel(0, 0), kPixels[0][0]);
    }
}

TEST_F(UnitsGraphicsTest, DrawingNeedsASurface) {
    // This canvas belongs to no bitmap, so drawing and reading both throw. The canvas of an empty
    // bitmap differs: drawing on it is accepted and does nothing.
    vcl::TCanvas canvas;
    EXPECT_THROW(canvas.FillRect(0, 0, 1, 1, vcl::clBlack), vcl::EInvalidOperation);
    EXPECT_THROW(canvas.Pixel(0, 0), vcl::EInvalidOperation);
    vcl::TBitmap empty;
    empty.Canvas().FillRect(0, 0, 5, 5, vcl::clBlack); // nothing to draw on, and no harm
    EXPECT_TRUE(empty.Empty());
    // An empty bitmap has no picture to write, so saving raises an exception instead of producing
    // a file.
    EXPECT_THROW(empty.SaveToFile("C:\\WINDOWS\\EMPTY.BMP"), vcl::EInvalidOperation);
    EXPECT_THROW(vcl::TBitmap(-1, 4), vcl::EInvalidOperation);
}

TEST_F(UnitsGraphicsTest, APictureReportsEveryChangeOfItsBitmap) {
    vcl::TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    picture.Bitmap().LoadFromResourceName(kResourceName);
    EXPECT_EQ(changes, 1);
    picture.Bitmap().Canvas().SetPixel(0, 0, vcl::clBlack);
    EXPECT_EQ(changes, 2);
    // Saving changes nothing in the picture. The count of 3 after the load below covers both
    // calls, so the save must not report and the load must report exactly once.
    picture.SaveToFile("C:\\WINDOWS\\ALT.BMP");
    picture.LoadFromFile("C:\\WINDOWS\\ALT.BMP");
    EXPECT_EQ(changes, 3);
    picture.Bitmap().Canvas().SetPixel(1, 0, vcl::clBlack); // the new bitmap reports too
    EXPECT_EQ(changes, 4);
}

TEST(UnitsFontTest, SizeAndHeightFollowEachOtherAt96PixelsPerInch) {
    struct Case {
        int points;
        int height;
    };
    // The height is the negative of points * 96 / 72, rounded: 8 points give 10.67, so -11, and 14
    // give 18.67, so -19. The way back rounds as well: 11 pixels are 8.25 points, so 8 again.
    const Case cases[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {14, -19}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        vcl::TFont font;
        font.SetSize(c.points);
        EXPECT_EQ(font.Height(), c.height);
        vcl::TFont byHeight;
        byHeight.SetHeight(c.height);
        EXPECT_EQ(byHeight.Size(), c.points);
    }
    vcl::TFont font;
    // 14 pixels are 10.5 points, reported as 11, but 11 points would give 14.67 and so a height of
    // -15. The height is therefore what the font stores, with the size derived from it.
    font.SetHeight(-14); // no whole point size: kept as the form file gave it
    EXPECT_EQ(font.Height(), -14);
    EXPECT_EQ(font.Size(), 11);
}

TEST(UnitsFontTest, ExtremeSizesStayInRange) {
    // The ends of the int range are where scaling by 96 / 72 or a plain negation would overflow.
    // Size and height have opposite signs, so a positive value on one side must give a negative
    // one on the other, even after limiting.
    for (const int value : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(value);
        vcl::TFont font;
        font.SetSize(value);
        EXPECT_EQ(font.Height() < 0, value > 0);
        font.SetHeight(value);
        EXPECT_EQ(font.Size() < 0, value > 0);
        // Qt needs a pixel size above zero, so the conversion has to bring even these extremes
        // into the range of 1 to 1000.
        const int pixels = vcl::ToQFont(font).pixelSize();
        EXPECT_GT(pixels, 0);
        EXPECT_LE(pixels, 1000);
    }
}

TEST(UnitsFontTest, OnChangeFollowsRealChangesOnly) {
    vcl::TFont font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    // A new font already has 8 points and the name MS Sans Serif, so neither this call nor the
    // next changes anything and the handler stays silent.
    font.SetSize(8); // already 8 points
    font.SetName("MS Sans Serif");
    EXPECT_EQ(changes, 0);
    font.SetStyle(vcl::fsBold);
    font.SetColor(vcl::clNavy);
    EXPECT_EQ(changes, 2);
    vcl::TFont other;
    other.SetName("Courier New");
    other.SetHeight(-16);
    // Name, height, style and colour differ here, yet Assign reports them as one change, taking
    // the count from 2 to 3. It copies the style too, so the bold set above is gone.
    font.Assign(other);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(font.Name(), "Courier New");
    EXPECT_EQ(font.Style(), vcl::TFontStyles());
}

TEST(UnitsFontTest, QtFontsKeepSizeStyleAndTheKindOfFamily) {
    vcl::TFont sans;
    sans.SetStyle(vcl::TFontStyles(vcl::fsBold) | vcl::fsItalic);
    const QFont sansFont = vcl::ToQFont(sans);
    // The untouched size of 8 points is 11 pixels; the Qt font is set in pixels, not in points.
    EXPECT_EQ(sansFont.pixelSize(), 11);
    EXPECT_TRUE(sansFont.bold());
    EXPECT_TRUE(sansFont.italic());
    EXPECT_FALSE(sansFont.underline());

    vcl::TFont courier;
    courier.SetName("courier new");
    // QFontInfo describes the font that Qt really uses, which may be a substitute when the
    // requested family is not installed. The test therefore compares the kind, fixed or
    // proportional pitch, and prints the family if it is the wrong one.
    const QFontInfo sansInfo(sansFont);
    const QFontInfo courierInfo(vcl::ToQFont(courier));
    EXPECT_FALSE(sansInfo.fixedPitch()) << sansInfo.family().toStdString();
    EXPECT_TRUE(courierInfo.fixedPitch()) << courierInfo.family().toStdString();
}

TEST(UnitsColourTest, TColorIsBlueGreenRedFromTheTop) {
    const QColor navy = vcl::ToQColor(vcl::clNavy);
    EXPECT_EQ(navy, QColor(0, 0, 0x80));
    // Red 0x12 ends up in the lowest byte, green 0x34 in the middle and blue 0x56 on top, the
    // reverse of the usual RGB notation.
    EXPECT_EQ(vcl::FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
}

} // namespace
