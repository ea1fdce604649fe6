#pragma once
// The About dialog: which product and version the component is.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace Vandrel {

class TAboutQuillonForm : public vcl::TForm {
    Q_OBJECT

public:
    // Built from the stored design, with the product's pictures.
    Q_INVOKABLE explicit TAboutQuillonForm(vcl::TComponent* AOwner);

    vcl::TImage* ProgramIcon = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TBevel* Bevel2 = nullptr;
    vcl::TBevel* Bevel1 = nullptr;
    vcl::TButton* Button1 = nullptr;
};

// The dialog while ShowAbout shows it; null otherwise.
extern TAboutQuillonForm* AboutQuillonForm;

} // namespace Vandrel
