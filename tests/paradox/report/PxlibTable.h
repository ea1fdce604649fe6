#pragma once
// A table of every field type written by pxlib, an independent writer of the format, with
// its memo file: what a report meets in the tables of another program.

#include <filesystem>

namespace paradox::test {

// EVERY.DB (and EVERY.MB) at `path`, fields Name (alpha), Qty (short), Count (long), Ratio
// (number), Pay (currency), Done (logical), Day (date), Starts (time), Stamp (timestamp),
// Id (autoincrement), Exact (BCD, 4 decimals), Raw (bytes, 4), Notes (memo); three rows:
//   Alder  3  70001  0.5  1234.5  True  1996-05-04  13:05:09  1996-05-04 13:05:09  1  12.34  4
//   bytes  "Ships by rail" Brook  -2 -5     -1.25 -0.75 False 2001-12-31  00:00:00.250  (blank)  2
//   -0.5  (blank)  (blank) (every field blank but Name "Cole" and Id 3)
void WriteEveryTypeTable(const std::filesystem::path& path);

} // namespace paradox::test
