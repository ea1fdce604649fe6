/*
 * Builds the About dialog from its design text and shows it modally, with the global pointer set
 * only meanwhile.
 */
#include "component/AboutQuillonForm.h"

#include "component/Vandrel.h"

#include <memory>

extern const char AboutQuillonFormText[];

namespace Vandrel {

TAboutQuillonForm* AboutQuillonForm = nullptr;

TAboutQuillonForm::TAboutQuillonForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    // Comes first: the lookups below find by name the components that the design creates.
    ReadDesign(AboutQuillonFormText);
    ProgramIcon = FindComponentAs<vcl::TImage>("ProgramIcon");
    Image1 = FindComponentAs<vcl::TImage>("Image1");
    Label4 = FindComponentAs<vcl::TLabel>("Label4");
    Label5 = FindComponentAs<vcl::TLabel>("Label5");
    Bevel2 = FindComponentAs<vcl::TBevel>("Bevel2");
    Bevel1 = FindComponentAs<vcl::TBevel>("Bevel1");
    Button1 = FindComponentAs<vcl::TButton>("Button1");
    ProgramIcon->Picture().Bitmap().LoadFromResourceName("PROGRAM_ICON");
    Image1->Picture().Bitmap().LoadFromResourceName("WORDMARK");
}

void TQuillon::ShowAbout() {
    // Freed when it closes, also when showing it fails.
    std::unique_ptr<TAboutQuillonForm> dialog(new TAboutQuillonForm(vcl::Application));
    AboutQuillonForm = dialog.get();
    // Declared after dialog and so destroyed before it: the global is null again before the form
    // is freed, also when ShowModal throws.
    struct Forget {
        ~Forget() { AboutQuillonForm = nullptr; }
    } forget;
    dialog->ShowModal();
}

} // namespace Vandrel
