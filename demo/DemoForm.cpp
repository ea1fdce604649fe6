/*
 * Moves run settings between the form's controls and its TQuillon component, and forwards button
 * presses to that component. The constructor reads the stored design, and FormCreate then looks up
 * the controls by name and fills them from the component. PrintButtonClick makes the same trip in
 * reverse and starts the run. The other component buttons act on it directly, so edits still
 * sitting in the controls do not reach it through them. The bound component events come back as
 * message boxes.
 */
#include "demo/DemoForm.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SysUtils.h"

// The stored design that the constructor reads; declared outside the namespace because its
// definition is a global name.
extern const char DemoFormText[];

namespace demo {

using vcl::IntToStr;
using vcl::ShortString;
using vcl::StrToInt;
using vcl::Word;

TDemoForm* DemoForm = nullptr;

namespace {

// Indexed by position in QuillonModeRG, so the order here must match the group's items in the
// stored design: item 2 means rmOpenFullParadox. ModeToItem and ItemToMode both repeat the length
// 4 and have to change with this table.
constexpr Vandrel::TQuillonMode kModeByItem[] = {
    Vandrel::rmViewSingle,
    Vandrel::rmPrintSingle,
    Vandrel::rmOpenFullParadox,
    Vandrel::rmOpenRuntimeParadox,
};

// The text converted as the class library converts it, keeping only the low 16 bits.
Word LowWord(const vcl::TEdit* field) {
    // Text that is not a number makes StrToInt throw, so no value is returned. Larger or negative
    // numbers wrap: 65537 becomes 1 and -1 becomes 65535.
    return static_cast<Word>(StrToInt(field->Text()));
}

} // namespace

int ModeToItem(Vandrel::TQuillonMode mode) {
    for (int item = 0; item < 4; ++item)
        if (kModeByItem[item] == mode)
            return item;
    // A radio group takes -1 as no item selected. ItemToMode answers that same -1 with nothing, so
    // a mode outside the table shows as a blank group and survives a press of the print button
    // unchanged.
    return -1;
}

std::optional<Vandrel::TQuillonMode> ItemToMode(int item) {
    if (item < 0 || item >= 4)
        return std::nullopt;
    return kModeByItem[item];
}

TDemoForm::TDemoForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    // Set before the design is read, so code that runs during or after the reading already finds
    // the global pointer. The control members are still null here; FormCreate fills them.
    DemoForm = this;
    ReadDesign(DemoFormText);
}

// Each string must equal the component's name in the stored design, and the requested type must
// fit its class. Renaming or retyping a control there means changing its line here and its member
// in the header.
void TDemoForm::BindControls() {
    Quillon2 = FindComponentAs<Vandrel::TQuillon>("Quillon2");
    TabbedNotebook1 = FindComponentAs<vcl::TTabbedNotebook>("TabbedNotebook1");
    QuillonDirField = FindComponentAs<vcl::TEdit>("QuillonDirField");
    ParadoxPathField = FindComponentAs<vcl::TEdit>("ParadoxPathField");
    ParadoxPrivDirField = FindComponentAs<vcl::TEdit>("ParadoxPrivDirField");
    ParadoxWorkDirField = FindComponentAs<vcl::TEdit>("ParadoxWorkDirField");
    ReportNameField = FindComponentAs<vcl::TEdit>("ReportNameField");
    ReportPathField = FindComponentAs<vcl::TEdit>("ReportPathField");
    ScriptNameField = FindComponentAs<vcl::TEdit>("ScriptNameField");
    ScriptPathField = FindComponentAs<vcl::TEdit>("ScriptPathField");
    QueryStringField = FindComponentAs<vcl::TEdit>("QueryStringField");
    MasterTableField = FindComponentAs<vcl::TEdit>("MasterTableField");
    PollFreqField = FindComponentAs<vcl::TEdit>("PollFreqField");
    PollTimeoutField = FindComponentAs<vcl::TEdit>("PollTimeoutField");
    Button1 = FindComponentAs<vcl::TButton>("Button1");
    Button2 = FindComponentAs<vcl::TButton>("Button2");
    Button3 = FindComponentAs<vcl::TButton>("Button3");
    Button4 = FindComponentAs<vcl::TButton>("Button4");
    Button5 = FindComponentAs<vcl::TButton>("Button5");
    Button6 = FindComponentAs<vcl::TButton>("Button6");
    OrientationRG = FindComponentAs<vcl::TRadioGroup>("OrientationRG");
    PanelOptionsRG = FindComponentAs<vcl::TRadioGroup>("PanelOptionsRG");
    RestartOptionsRG = FindComponentAs<vcl::TRadioGroup>("RestartOptionsRG");
    StartPageField = FindComponentAs<vcl::TEdit>("StartPageField");
    EndPageField = FindComponentAs<vcl::TEdit>("EndPageField");
    StartPageNumField = FindComponentAs<vcl::TEdit>("StartPageNumField");
    PageIncrementField = FindComponentAs<vcl::TEdit>("PageIncrementField");
    PrintBackwardsCB = FindComponentAs<vcl::TCheckBox>("PrintBackwardsCB");
    XOffsetField = FindComponentAs<vcl::TEdit>("XOffsetField");
    YOffsetField = FindComponentAs<vcl::TEdit>("YOffsetField");
    NumberOfCopiesField = FindComponentAs<vcl::TEdit>("NumberOfCopiesField");
    MakeCopiesCB = FindComponentAs<vcl::TCheckBox>("MakeCopiesCB");
    QuillonModeRG = FindComponentAs<vcl::TRadioGroup>("QuillonModeRG");
    RunQuietCB = FindComponentAs<vcl::TCheckBox>("RunQuietCB");
    RunMinimizedCB = FindComponentAs<vcl::TCheckBox>("RunMinimizedCB");
    PrintButton = FindComponentAs<vcl::TButton>("PrintButton");
}

void TDemoForm::FormCreate(vcl::TObject*) {
    // The design has just been read: this is the first moment the controls exist.
    BindControls();
    Vandrel::TQuillon& q = *Quillon2;
    EndPageField->SetText(IntToStr(q.EndPage()));
    MakeCopiesCB->SetChecked(q.MakeCopies());
    MasterTableField->SetText(q.MasterTable());
    NumberOfCopiesField->SetText(IntToStr(q.NumberOfCopies()));
    // The enum value serves directly as the item position, here and for the panel and restart
    // options. The items of these three groups must therefore stay in the numeric order of their
    // enums, since PrintButtonClick casts the position straight back.
    OrientationRG->SetItemIndex(q.Orientation());
    PageIncrementField->SetText(IntToStr(q.PageIncrement()));
    PanelOptionsRG->SetItemIndex(q.PanelOptions());
    ParadoxPathField->SetText(q.ParadoxPath());
    ParadoxWorkDirField->SetText(q.ParadoxWorkDir());
    ParadoxPrivDirField->SetText(q.ParadoxPrivDir());
    PollFreqField->SetText(IntToStr(q.PollFrequency()));
    PollTimeoutField->SetText(IntToStr(q.PollsBeforeTimeout()));
    PrintBackwardsCB->SetChecked(q.PrintBackwards());
    QueryStringField->SetText(q.QueryString());
    QuillonDirField->SetText(q.QuillonDir());
    ReportNameField->SetText(q.ReportName());
    ReportPathField->SetText(q.ReportPath());
    RestartOptionsRG->SetItemIndex(q.RestartOptions());
    RunQuietCB->SetChecked(q.RunQuiet());
    RunMinimizedCB->SetChecked(q.RunMinimized());
    ScriptNameField->SetText(q.ScriptName());
    ScriptPathField->SetText(q.ScriptPath());
    StartPageField->SetText(IntToStr(q.StartPage()));
    StartPageNumField->SetText(IntToStr(q.StartPageNum()));
    XOffsetField->SetText(IntToStr(q.XOffset()));
    YOffsetField->SetText(IntToStr(q.YOffset()));
    // Unlike the other groups, this one has its own item order, so the mode goes through the table
    // instead of being used as an index.
    QuillonModeRG->SetItemIndex(ModeToItem(q.QuillonMode()));
}

void TDemoForm::PrintButtonClick(vcl::TObject*) {
    // In this order: a field that fails its conversion ends the copy there, with the
    // fields before it already stored.
    Vandrel::TQuillon& q = *Quillon2;
    // For example, "abc" in NumberOfCopiesField leaves the end page, the make-copies flag and the
    // master table stored, while everything from the number of copies onward keeps its former
    // value and no run starts.
    q.SetEndPage(LowWord(EndPageField));
    q.SetMakeCopies(MakeCopiesCB->Checked());
    q.SetMasterTable(MasterTableField->Text());
    q.SetNumberOfCopies(LowWord(NumberOfCopiesField));
    q.SetOrientation(static_cast<Vandrel::TOrient>(OrientationRG->ItemIndex()));
    q.SetPageIncrement(LowWord(PageIncrementField));
    q.SetPanelOptions(static_cast<Vandrel::TPanelOptions>(PanelOptionsRG->ItemIndex()));
    q.SetParadoxPath(ParadoxPathField->Text());
    q.SetParadoxWorkDir(ParadoxWorkDirField->Text());
    q.SetParadoxPrivDir(ParadoxPrivDirField->Text());
    q.SetPollFrequency(LowWord(PollFreqField));
    q.SetPollsBeforeTimeout(LowWord(PollTimeoutField));
    q.SetPrintBackwards(PrintBackwardsCB->Checked());
    q.SetQueryString(QueryStringField->Text());
    q.SetQuillonDir(QuillonDirField->Text());
    q.SetReportName(ReportNameField->Text());
    q.SetReportPath(ReportPathField->Text());
    q.SetRestartOptions(static_cast<Vandrel::TRestartOptions>(RestartOptionsRG->ItemIndex()));
    q.SetRunQuiet(RunQuietCB->Checked());
    q.SetRunMinimized(RunMinimizedCB->Checked());
    q.SetScriptName(ScriptNameField->Text());
    q.SetScriptPath(ScriptPathField->Text());
    q.SetStartPage(LowWord(StartPageField));
    q.SetStartPageNum(LowWord(StartPageNumField));
    // The offsets bypass LowWord so that a negative one keeps its sign: -5 is passed as -5, where
    // LowWord would turn it into 65531.
    q.SetXOffset(StrToInt(XOffsetField->Text()));
    q.SetYOffset(StrToInt(YOffsetField->Text()));
    if (const auto mode = ItemToMode(QuillonModeRG->ItemIndex()))
        q.SetQuillonMode(*mode); // no item chosen: the mode stays
    // Must stay last, so that the run starts only after every field has been converted and stored.
    q.Execute();
}

void TDemoForm::SendWindowCommand(Vandrel::TParadoxMessages command) {
    // The send call takes no argument, so the command has to be stored in the component first;
    // swapping the two lines would send whatever was set before.
    Quillon2->SetParadoxMessage(command);
    Quillon2->SendParadoxMessage();
}

void TDemoForm::Button2Click(vcl::TObject*) {
    SendWindowCommand(Vandrel::pmMaximize);
}
void TDemoForm::Button3Click(vcl::TObject*) {
    SendWindowCommand(Vandrel::pmMinimize);
}
void TDemoForm::Button4Click(vcl::TObject*) {
    SendWindowCommand(Vandrel::pmRestore);
}
void TDemoForm::Button1Click(vcl::TObject*) {
    Quillon2->CloseParadoxWindow();
}
void TDemoForm::Button5Click(vcl::TObject*) {
    Quillon2->ShowAbout();
}
void TDemoForm::Button6Click(vcl::TObject*) {
    // Closing the main form also ends the application's message loop, as is usual in the VCL.
    Close();
}

void TDemoForm::Quillon2ParadoxClose(vcl::TObject*) {
    vcl::ShowMessage("Paradox close.");
}

void TDemoForm::Quillon2ParadoxError(vcl::TObject*, Word ErrorCode,
                                     const ShortString& ErrorMessage) {
    // The number is converted first so that the parts join as text: code 12 with the message "No
    // table" shows "Paradox error 12: No table".
    vcl::ShowMessage("Paradox error " + IntToStr(ErrorCode) + ": " + ErrorMessage);
}

void TDemoForm::Quillon2ParadoxTimeout(vcl::TObject*) {
    vcl::ShowMessage("Paradox timed out.");
}

void TDemoForm::Quillon2ParadoxOpen(vcl::TObject*) {
    vcl::ShowMessage("Paradox open.");
}
void TDemoForm::Quillon2ReportOpen(vcl::TObject*) {
    vcl::ShowMessage("Report open.");
}
void TDemoForm::Quillon2ReportChange(vcl::TObject*) {
    vcl::ShowMessage("Report change.");
}
void TDemoForm::Quillon2ReportClose(vcl::TObject*) {
    vcl::ShowMessage("Report close.");
}

} // namespace demo
