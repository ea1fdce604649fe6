#pragma once
// What pxlib reads, said in the engine's text forms (platform/bde/FieldDef.h), worked out with
// pxlib's calendar and the C library's code page converter rather than the engine's own.

#include "PxlibFiles.h"

#include <string>
#include <string_view>

namespace bde::testing {

// Text in a code page as iconv reads it.
std::string FromCodePage(const std::string& bytes, int codePage);

std::string DateText(long dayNumber);    // "YYYY-MM-DD"
std::string TimeText(long milliseconds); // "HH:MM:SS", ".mmm" when not zero
std::string NumberText(double value);    // shortest exact form

bool IsBlobType(int pxType);

// Blank on the raw bytes: all zeros, or a BLOb of length 0.
bool RawIsBlank(const PxField& field, std::string_view raw);

// The text form of what pxlib read into cell, from the field's raw bytes in the record.
std::string ExpectedText(const PxField& field, const PxCell& cell, std::string_view raw,
                         int codePage);

} // namespace bde::testing
