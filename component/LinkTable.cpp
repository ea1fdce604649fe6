// The link table: one row per setting that differs from its default, plus the rows that
// steer the agent. Re-created empty at the start of every preview or print run.

#include "component/Vandrel.h"

#include "component/ErrorBox.h"
#include "component/LinkTableName.h"
#include "component/WindowsDirectory.h"

#include <vector>

namespace Vandrel {

namespace {

ShortString Decimal(Longint value) {
    return vcl::IntToStr(value);
}
ShortString Logical(bool value) {
    return value ? "1" : "0";
}

} // namespace

ShortString AddBackslash(const ShortString& path) {
    if (path.IsEmpty() || path.str().back() != '\\')
        return path + "\\";
    return path;
}

bool TQuillon::CreateLinkTable() {
    const auto windowsDirectory = GetWindowsDirectoryOrReport();
    if (!windowsDirectory)
        return false;
    try {
        LinkTable->Close();
        LinkTable->SetDatabaseName(*windowsDirectory + "\\");
        LinkTable->SetTableName(kLinkTableName);
        LinkTable->SetTableType(vcl::ttParadox);
        vcl::TFieldDefs& fields = LinkTable->FieldDefs();
        fields.Clear();
        fields.Add("Property", vcl::ftString, 32, false);
        fields.Add("Type", vcl::ftString, 16, false);
        fields.Add("Value", vcl::ftString, 255, false);
        fields.Add("Tag", vcl::ftString, 32, false);
        LinkTable->CreateTable();
    } catch (const vcl::EDatabaseError&) {
        ShowErrorBox("There has been an error creating the Quillon master table.  Please close "
                     "any open instances of Paradox or other instances of this application.");
        isLinkTable_ = false;
        return false;
    }
    isLinkTable_ = true;
    return true;
}

// Every row in one change of the table: one write and one sync, and none of them when one
// cannot be written.
bool TQuillon::WriteLinkRows(const std::vector<std::vector<ShortString>>& rows) {
    if (!isLinkTable_)
        return false;
    if (!LinkTable->Active())
        LinkTable->Open(); // a failure here stops the run: it propagates
    try {
        LinkTable->AppendRecords(rows);
    } catch (const vcl::EDatabaseError&) {
        return false;
    }
    return true;
}

bool TQuillon::WriteLinkTable() {
    if (!isLinkTable_)
        return false;
    bool complete = true;
    // Rows that cannot be written stop the run: Paradox would go on without the setting
    // (ten copies asked, one printed, reported as done).
    std::vector<std::vector<ShortString>> rows;
    const auto row = [&](const ShortString& property, const ShortString& type,
                         const ShortString& value) {
        rows.push_back({property, type, value});
    };
    if (endPage_ != 0)
        row("EndPage", "LongInt", Decimal(endPage_));
    if (!makeCopies_)
        row("MakeCopies", "Logical", "0");
    if (!masterTable_.IsEmpty())
        row("MasterTable", "String", masterTable_);
    if (!reportPath_.IsEmpty())
        row("ReportPath", "String", AddBackslash(reportPath_));
    if (!reportName_.IsEmpty()) {
        row("ReportName", "String", reportName_);
    } else {
        ShowErrorBox("The specified report name is blank.  Cannot print report.");
        complete = false;
    }
    if (numberOfCopies_ != 1)
        row("NCopies", "SmallInt", Decimal(numberOfCopies_));
    if (orientation_ != orDefault)
        row("Orient", "SmallInt", Decimal(orientation_));
    if (pageIncrement_ != 1)
        row("PageIncrement", "SmallInt", Decimal(pageIncrement_));
    if (panelOptions_ != poClipToWidth)
        row("PanelOptions", "SmallInt", Decimal(panelOptions_));
    if (printBackwards_)
        row("PrintBackwards", "Logical", "1");
    if (!queryString_.IsEmpty())
        row("QueryString", "String", queryString_);
    if (restartOptions_ != roReturn)
        row("RestartOptions", "SmallInt", Decimal(restartOptions_));
    if (startPage_ != 1)
        row("StartPage", "LongInt", Decimal(startPage_));
    if (startPageNum_ != 1)
        row("StartPageNum", "LongInt", Decimal(startPageNum_));
    if (xOffset_ != 0)
        row("XOffset", "LongInt", Decimal(xOffset_));
    if (yOffset_ != 0)
        row("YOffset", "LongInt", Decimal(yOffset_));
    if (!scriptPath_.IsEmpty())
        row("ScriptPath", "String", AddBackslash(scriptPath_));
    if (!scriptName_.IsEmpty())
        row("ScriptName", "String", scriptName_);
    row("QuillonDir", "System", AddBackslash(quillonDir_));
    row("QuillonComponentHandle", "System", Decimal(Handle()));
    row("AutoUnload", "System", Logical(autoUnload_));
    // Only the two report modes write the table.
    row("QuillonMode", "System", quillonMode_ == rmPrintSingle ? "PrintSingle" : "ViewSingle");
    if (!WriteLinkRows(rows)) {
        ShowErrorBox("There has been an error writing the Quillon master table.  Cannot print "
                     "report.");
        return false;
    }
    return complete;
}

} // namespace Vandrel
