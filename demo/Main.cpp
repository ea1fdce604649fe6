// QLDEMO2: one TQuillon on a form that shows every setting, starts runs, commands the
// Paradox window and shows what the component reports.

#include "demo/DemoForm.h"

int main(int argc, char** argv) {
    vcl::TApplication application(argc, argv);
    Vandrel::RegisterVandrel();
    application.CreateForm(demo::DemoForm);
    application.Run();
    return 0;
}
