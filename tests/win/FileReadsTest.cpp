// Reading files through descriptors: whole or at chosen places, and what is no file refused.

#include "platform/win/FileReads.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using quillon::test::ScratchFolder;

namespace {

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is returned.
fs::path Made(const ScratchFolder& folder, const std::string& bytes) {
    const fs::path file = folder.Path() / "file";
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

TEST(FileReads, AWholeFileIsReadAndWhatIsNoFileIsRefused) {
    const ScratchFolder folder;
    // The length 4 is given because the literal starts with a NUL, which would otherwise end it at
    // once; the file holds 20004 bytes.
    const std::string bytes = std::string(20000, 'x') + std::string("\0end", 4);
    // Old contents show that the read replaces the string instead of appending to it.
    std::string text = "left over";
    EXPECT_EQ(win::ReadWholeFile(Made(folder, bytes), text), 0);
    EXPECT_EQ(text, bytes);
    EXPECT_EQ(win::ReadWholeFile(folder.Path(), text), EISDIR);
    EXPECT_EQ(win::ReadWholeFile(folder.Path() / "missing", text), ENOENT);
}

TEST(FileReads, AReaderReadsExactlyWhatLiesAtAPlace) {
    const ScratchFolder folder;
    const win::FileReader reader(Made(folder, "0123456789"));
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.Size(), 10u);
    char part[4] = {};
    EXPECT_TRUE(reader.ReadAt(6, part, 4));
    EXPECT_EQ(std::string(part, 4), "6789");
    // Bytes 7 to 10 are asked for and the last one is 9, so three readable bytes still count as a
    // failure.
    EXPECT_FALSE(reader.ReadAt(7, part, 4)) << "fewer bytes lie there than asked for";
    EXPECT_FALSE(reader.ReadAt(10, part, 1));
    EXPECT_FALSE(win::FileReader(folder.Path()).IsOpen());
    EXPECT_FALSE(win::FileReader(folder.Path() / "missing").IsOpen());
}

} // namespace
