// A program with one main form, for tests of the message loop across processes. It runs
// until its main form closes (another process posts WM_CLOSE to it), or with the argument
// "terminate" until a timer of its form calls Terminate; then it writes its title and full
// name to stdout. With "box-at-end" as well it then shows a message box for a person, which
// must close by itself because the application is ending.

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <cstdlib>

#include <cstdio>
#include <string_view>

namespace {

class TRunForm : public vcl::TForm {
    Q_OBJECT

public:
    explicit TRunForm(vcl::TComponent* owner) : TForm(owner) {
        SetCaption("Core run program");
        SetBounds(0, 0, 200, 100);
    }
};

} // namespace

int main(int argc, char** argv) {
    const bool terminate = argc > 1 && std::string_view(argv[1]) == "terminate";
    const bool boxAtEnd = argc > 2 && std::string_view(argv[2]) == "box-at-end";
    if (boxAtEnd)
        ::unsetenv("QUILLON_UNATTENDED");
    vcl::TApplication application(argc, argv);
    TRunForm* form = nullptr;
    application.CreateForm(form);
    if (terminate) {
        auto* timer = new vcl::TTimer(form);
        timer->SetInterval(1);
        timer->SetOnTimer(vcl::TNotifyEvent([](vcl::TObject*) { vcl::Application->Terminate(); }));
    }
    application.Run();
    std::printf("Title=%s\nExeName=%s\nVisible=%d\n", application.Title().c_str(),
                application.ExeName().c_str(), int(form->Visible()));
    if (boxAtEnd) {
        vcl::ShowMessage("The application is ending.");
        std::printf("BoxReturned=1\n");
    }
    return 0;
}

#include "CoreRunProgram.moc"
