// Renders the product's dialogs to PNG files for the documentation, on Qt's offscreen
// platform: formshot about|configuration|report OUT.png

#include "component/AboutQuillonForm.h"
#include "demo/DemoForm.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: formshot about|configuration|report OUT.png\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("QUILLON_UNATTENDED", "/dev/null", 0); // a documentation run waits for nobody
    const std::string which = argv[1];
    vcl::TApplication application(argc, argv);
    Vandrel::RegisterVandrel();
    vcl::TForm* form = nullptr;
    if (which == "about") {
        form = new Vandrel::TAboutQuillonForm(vcl::Application);
    } else {
        auto* demoForm = new demo::TDemoForm(vcl::Application);
        demoForm->TabbedNotebook1->SetPageIndex(which == "report" ? 1 : 0);
        form = demoForm;
    }
    form->Show();
    QApplication::processEvents();
    const bool saved = form->Widget()->grab().save(QString::fromLocal8Bit(argv[2]));
    delete form;
    return saved ? 0 : 1;
}
