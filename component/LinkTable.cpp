// The link table: one row per setting that differs from its default, plus the rows that
// steer the agent. Re-created empty at the start of every preview or print run.

#include "component/Vandrel.h"

#include "component/ErrorBox.h"
#include "component/WindowsDirectory.h"

namespace Vandrel {

namespace {

constexpr const char* kTableName = "__VANDRL";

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
        LinkTable->SetTableName(kTableName);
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

bool TQuillon::WriteLinkRow(const ShortString& property, const ShortString& type,
                            const ShortString& value) {
    if (!isLinkTable_)
        return false;
    if (!LinkTable->Active())
        LinkTable->Open(); // a failure here stops the run: it propagates
    try {
        LinkTable->Append();
        LinkTable->FieldByName("Property").SetAsString(property);
        LinkTable->FieldByName("Type").SetAsString(type);
        LinkTable->FieldByName("Value").SetAsString(value);
        LinkTable->Post();
    } catch (const vcl::EDatabaseError&) {
        // The row is left out and the run goes on; drop the half-built row so that it
        // cannot ride along with the next one.
        try {
            LinkTable->Cancel();
        } catch (const vcl::EDatabaseError&) {
        }
        return false;
    }
    return true;
}

bool TQuillon::WriteLinkTable() {
    if (!isLinkTable_)
        return false;
    bool complete = true;
    if (endPage_ != 0)
        WriteLinkRow("EndPage", "LongInt", Decimal(endPage_));
    if (!makeCopies_)
        WriteLinkRow("MakeCopies", "Logical", "0");
    if (!masterTable_.IsEmpty())
        WriteLinkRow("MasterTable", "String", masterTable_);
    if (!reportPath_.IsEmpty())
        WriteLinkRow("ReportPath", "String", AddBackslash(reportPath_));
    if (!reportName_.IsEmpty()) {
        WriteLinkRow("ReportName", "String", reportName_);
    } else {
        ShowErrorBox("The specified report name is blank.  Cannot print report.");
        complete = false;
    }
    if (numberOfCopies_ != 1)
        WriteLinkRow("NCopies", "SmallInt", Decimal(numberOfCopies_));
    if (orientation_ != orDefault)
        WriteLinkRow("Orient", "SmallInt", Decimal(orientation_));
    if (pageIncrement_ != 1)
        WriteLinkRow("PageIncrement", "SmallInt", Decimal(pageIncrement_));
    if (panelOptions_ != poClipToWidth)
        WriteLinkRow("PanelOptions", "SmallInt", Decimal(panelOptions_));
    if (printBackwards_)
        WriteLinkRow("PrintBackwards", "Logical", "1");
    if (!queryString_.IsEmpty())
        WriteLinkRow("QueryString", "String", queryString_);
    if (restartOptions_ != roReturn)
        WriteLinkRow("RestartOptions", "SmallInt", Decimal(restartOptions_));
    if (startPage_ != 1)
        WriteLinkRow("StartPage", "LongInt", Decimal(startPage_));
    if (startPageNum_ != 1)
        WriteLinkRow("StartPageNum", "LongInt", Decimal(startPageNum_));
    if (xOffset_ != 0)
        WriteLinkRow("XOffset", "LongInt", Decimal(xOffset_));
    if (yOffset_ != 0)
        WriteLinkRow("YOffset", "LongInt", Decimal(yOffset_));
    if (!scriptPath_.IsEmpty())
        WriteLinkRow("ScriptPath", "String", AddBackslash(scriptPath_));
    if (!scriptName_.IsEmpty())
        WriteLinkRow("ScriptName", "String", scriptName_);
    WriteLinkRow("QuillonDir", "System", AddBackslash(quillonDir_));
    WriteLinkRow("QuillonComponentHandle", "System", Decimal(Handle()));
    WriteLinkRow("AutoUnload", "System", Logical(autoUnload_));
    // Only the two report modes write the table.
    WriteLinkRow("QuillonMode", "System",
                 quillonMode_ == rmPrintSingle ? "PrintSingle" : "ViewSingle");
    return complete;
}

} // namespace Vandrel
