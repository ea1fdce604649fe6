#pragma once
// The print-info record (api/ReportPrintInfo.h) read into what the report engine does
// with it; README.md gives every field's meaning. An unassigned field takes the design's
// setting, or the default named here.

#include "platform/paradox/api/ReportPrintInfo.h"
#include "platform/paradox/report/ReportDesign.h"

#include <cstdint>
#include <optional>
#include <string>

namespace paradox::report {

// What the report is made from: used by the preview and by printing.
struct ReportRequest {
    std::string name;        // the design's DOS path (.RSL added when it has no extension)
    std::string masterTable; // empty: the design's table
    std::string query;       // empty: every row
    pal::RestartOption restart = pal::RestartOption::FromCopy;
    std::optional<Orientation> orientation; // nothing: the design's
    // What page numbers show beyond the page's own: StartPageNum - StartPage, so that the
    // first page of the range shows StartPageNum.
    std::int64_t numberOffset = 0;
};

// How the pages are printed.
struct PrintRequest {
    std::int32_t startPage = 1;
    std::int32_t endPage = 0; // 0: to the end
    std::int32_t increment = 1;
    std::int32_t copies = 1;
    bool makeCopies = true;
    bool backwards = false;
    pal::PanelOption panels = pal::PanelOption::ClipToWidth;
    std::int32_t xOffset = 0, yOffset = 0; // twips
};

struct PrintInfo {
    ReportRequest report;
    PrintRequest print;
};

// ReportFailure (Conversion for a field of the wrong kind, BadArguments for a value out
// of range, ReportNotFound for a record that names no report).
PrintInfo ReadPrintInfo(const pal::Record& info);

} // namespace paradox::report
