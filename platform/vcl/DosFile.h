#pragma once
// Whole files by DOS path, for the units that load and save them (bitmaps, pictures).

#include "platform/vcl/ShortString.h"

#include <vector>

namespace vcl::dosfile {

// The file's full DOS name ("x.bmp" in C:\VANDREL gives "C:\VANDREL\x.bmp"), as error
// messages name it; the name as given when it is no valid DOS path.
ShortString FullName(const ShortString& fileName);

// The file's contents, or Exception "Cannot open file %s".
std::vector<unsigned char> Read(const ShortString& fileName);

// Replaces the file whole: a reader, or a crash, sees the old contents or the new ones,
// never half; a file that holds these bytes already is left untouched. Exception "Unable to
// write to %s" when it cannot be written.
void Write(const ShortString& fileName, const std::vector<unsigned char>& bytes);

} // namespace vcl::dosfile
