// Paradox's print-info record filled from the rows the component left in the link table.
// A row that is missing leaves its field as the caller gave it; a coded row whose text is
// not one of the component's ordinals does too.

#include "agent/library/AgentLibrary.h"

#include "agent/AgentProtocol.h"
#include "platform/paradox/api/ReportPrintInfo.h"

#include <array>
#include <utility>

namespace agent {

namespace {

using Code = std::pair<const char*, std::int16_t>; // the component's ordinal, Paradox's code

// TOrient: orLandscape, orPortrait (orDefault writes no row).
constexpr std::array<Code, 2> OrientCodes{{{"1", 2}, {"2", 1}}};
// TPanelOptions: poClipToWidth, poHorizontalPanel, poOverflowPages, poVerticalPanel.
constexpr std::array<Code, 4> PanelCodes{{{"0", 0}, {"1", 1}, {"2", 1}, {"3", 2}}};
// TRestartOptions: roFromCopy, roLock, roNoLock, roRestart, roReturn.
constexpr std::array<Code, 5> RestartCodes{{{"0", 1}, {"1", 0}, {"2", 2}, {"3", 3}, {"4", 4}}};

template <std::size_t N> auto Coded(const std::array<Code, N>& codes) {
    return [&codes](pal::Host&, pal::Value& field, const std::string& text) {
        for (const auto& [ordinal, code] : codes) {
            if (text == ordinal) {
                field = pal::Value(code);
                return;
            }
        }
    };
}

void AsLongInt(pal::Host& host, pal::Value& field, const std::string& text) {
    field = host.LongInt(pal::Value(text));
}
void AsSmallInt(pal::Host& host, pal::Value& field, const std::string& text) {
    field = host.SmallInt(pal::Value(text));
}
void AsFlag(pal::Host& host, pal::Value& field, const std::string& text) {
    field = host.SmallInt(pal::Value(text)) != 0;
}
void AsText(pal::Host&, pal::Value& field, const std::string& text) {
    field = pal::Value(text);
}

} // namespace

bool AgentLibrary::GetReportPrintInfo(pal::Record& info) {
    using namespace pal::printinfo;
    return Guarded([&](LinkCursor& cursor) {
        OpenLinkTable(cursor, 105, NoLinkTable);
        // The rows in their turn, each named as its field. A Value that does not convert
        // is the host's failure and leaves the fields filled so far as they are.
        auto fill = [&](const char* field, auto convert) {
            if (const auto text = LookUp(cursor, field))
                convert(host(), info[field], *text);
        };
        fill(EndPage, AsLongInt);
        fill(MakeCopies, AsFlag);
        fill(MasterTable, AsText);
        const auto reportName = LookUp(cursor, "ReportName");
        if (!reportName)
            FailWith(host(), 0,
                     "The report name supplied to Quillon is blank.  Cannot print report.");
        info[Name] = JoinPath(cursor, "ReportPath", *reportName);
        fill(NCopies, AsSmallInt);
        fill(Orient, Coded(OrientCodes));
        fill(PageIncrement, AsSmallInt);
        fill(PanelOptions, Coded(PanelCodes));
        fill(PrintBackwards, AsFlag);
        fill(QueryString, AsText);
        fill(RestartOptions, Coded(RestartCodes));
        fill(StartPage, AsLongInt);
        fill(StartPageNum, AsLongInt);
        fill(XOffset, AsLongInt);
        fill(YOffset, AsLongInt);
        if (const auto scriptName = LookUp(cursor, "ScriptName"))
            scriptFile_ = JoinPath(cursor, "ScriptPath", *scriptName);
    });
}

} // namespace agent
