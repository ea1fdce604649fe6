#pragma once
// The demo's main form: every run setting of one TQuillon as a control, on two pages.
// The component is the one store of the settings; the controls are filled once when the
// form is created and copied back at each press of Execute.

#include "component/Vandrel.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TabNotBk.h"

#include <optional>

namespace demo {

class TDemoForm : public vcl::TForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TDemoForm(vcl::TComponent* AOwner);

    Vandrel::TQuillon* Quillon2 = nullptr;
    vcl::TTabbedNotebook* TabbedNotebook1 = nullptr;
    // Page "Configuration".
    vcl::TEdit* QuillonDirField = nullptr;
    vcl::TEdit* ParadoxPathField = nullptr;
    vcl::TEdit* ParadoxPrivDirField = nullptr;
    vcl::TEdit* ParadoxWorkDirField = nullptr;
    vcl::TEdit* ReportNameField = nullptr;
    vcl::TEdit* ReportPathField = nullptr;
    vcl::TEdit* ScriptNameField = nullptr;
    vcl::TEdit* ScriptPathField = nullptr;
    vcl::TEdit* QueryStringField = nullptr;
    vcl::TEdit* MasterTableField = nullptr;
    vcl::TEdit* PollFreqField = nullptr;
    vcl::TEdit* PollTimeoutField = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TButton* Button2 = nullptr;
    vcl::TButton* Button3 = nullptr;
    vcl::TButton* Button4 = nullptr;
    vcl::TButton* Button5 = nullptr;
    vcl::TButton* Button6 = nullptr;
    // Page "Report".
    vcl::TRadioGroup* OrientationRG = nullptr;
    vcl::TRadioGroup* PanelOptionsRG = nullptr;
    vcl::TRadioGroup* RestartOptionsRG = nullptr;
    vcl::TEdit* StartPageField = nullptr;
    vcl::TEdit* EndPageField = nullptr;
    vcl::TEdit* StartPageNumField = nullptr;
    vcl::TEdit* PageIncrementField = nullptr;
    vcl::TCheckBox* PrintBackwardsCB = nullptr;
    vcl::TEdit* XOffsetField = nullptr;
    vcl::TEdit* YOffsetField = nullptr;
    vcl::TEdit* NumberOfCopiesField = nullptr;
    vcl::TCheckBox* MakeCopiesCB = nullptr;
    vcl::TRadioGroup* QuillonModeRG = nullptr;
    vcl::TCheckBox* RunQuietCB = nullptr;
    vcl::TCheckBox* RunMinimizedCB = nullptr;
    vcl::TButton* PrintButton = nullptr;

    // Bound in the stored design.
    Q_INVOKABLE void FormCreate(vcl::TObject* Sender);
    Q_INVOKABLE void PrintButtonClick(vcl::TObject* Sender);
    Q_INVOKABLE void Button1Click(vcl::TObject* Sender);
    Q_INVOKABLE void Button2Click(vcl::TObject* Sender);
    Q_INVOKABLE void Button3Click(vcl::TObject* Sender);
    Q_INVOKABLE void Button4Click(vcl::TObject* Sender);
    Q_INVOKABLE void Button5Click(vcl::TObject* Sender);
    Q_INVOKABLE void Button6Click(vcl::TObject* Sender);
    Q_INVOKABLE void Quillon2ParadoxClose(vcl::TObject* Sender);
    Q_INVOKABLE void Quillon2ParadoxError(vcl::TObject* Sender, vcl::Word ErrorCode,
                                          const vcl::ShortString& ErrorMessage);
    Q_INVOKABLE void Quillon2ParadoxTimeout(vcl::TObject* Sender);
    // Ready for the component's other events; the stored design binds none of them.
    Q_INVOKABLE void Quillon2ParadoxOpen(vcl::TObject* Sender);
    Q_INVOKABLE void Quillon2ReportOpen(vcl::TObject* Sender);
    Q_INVOKABLE void Quillon2ReportChange(vcl::TObject* Sender);
    Q_INVOKABLE void Quillon2ReportClose(vcl::TObject* Sender);

private:
    void BindControls();
    void SendWindowCommand(Vandrel::TParadoxMessages command);
};

extern TDemoForm* DemoForm;

// The mode group lists the modes in its own order.
int ModeToItem(Vandrel::TQuillonMode mode);
std::optional<Vandrel::TQuillonMode> ItemToMode(int item); // nothing for no item

} // namespace demo
