#pragma once
// The print-info record of reports: the fields in the record's own order. A fresh record
// has every field unassigned; the host takes an unassigned field as "the design's own
// setting" (see Reports).

#include "platform/paradox/api/Value.h"

namespace pal {

namespace printinfo {
constexpr const char* Name = "Name";                     // String: the report file
constexpr const char* MasterTable = "MasterTable";       // String: a table in the design's place
constexpr const char* QueryString = "QueryString";       // String: a row filter
constexpr const char* RestartOptions = "RestartOptions"; // SmallInt, RestartOption
constexpr const char* PrintBackwards = "PrintBackwards"; // Logical: last page first
constexpr const char* MakeCopies = "MakeCopies";         // Logical: Paradox makes the copies itself
constexpr const char* PanelOptions = "PanelOptions";     // SmallInt, PanelOption
constexpr const char* NCopies = "NCopies";               // SmallInt
constexpr const char* StartPage = "StartPage";           // LongInt, first page of the range
constexpr const char* EndPage = "EndPage";               // LongInt, last page; 0: to the end
constexpr const char* StartPageNum = "StartPageNum";     // LongInt, number the first page shows
constexpr const char* PageIncrement = "PageIncrement";   // SmallInt, every n-th page
constexpr const char* XOffset = "XOffset";               // LongInt, twips
constexpr const char* YOffset = "YOffset";               // LongInt, twips
constexpr const char* Orient = "Orient";                 // SmallInt, Orientation
} // namespace printinfo

// Values of the coded fields.
enum class Orientation : std::int16_t { Portrait = 1, Landscape = 2 };
enum class PanelOption : std::int16_t { ClipToWidth = 0, HorizontalPanels = 1, VerticalPanels = 2 };
enum class RestartOption : std::int16_t {
    Lock = 0,     // lock the table while printing
    FromCopy = 1, // print from a copy taken when printing begins
    NoLock = 2,   // neither
    Restart = 3,  // start again when the table changes
    Return = 4,   // give up when the table changes
};

inline Record NewReportPrintInfo() {
    using namespace printinfo;
    return Record({Name, MasterTable, QueryString, RestartOptions, PrintBackwards, MakeCopies,
                   PanelOptions, NCopies, StartPage, EndPage, StartPageNum, PageIncrement, XOffset,
                   YOffset, Orient});
}

} // namespace pal
