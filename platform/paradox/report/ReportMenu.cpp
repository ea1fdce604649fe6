/*
 * Builds the menu bar that report windows start with, pairing item texts with the command numbers
 * of ReportCommands.h. ReportWindow installs the bar and passes a chosen item's number to its Run,
 * so an item added here needs a case there too.
 */
#include "platform/paradox/report/ReportMenu.h"

#include "platform/paradox/api/ReportCommands.h"

namespace paradox::report {

pal::MenuBar ReportWindowMenu() {
    using namespace pal::report_command;
    pal::PopUpMenu file, view, page;
    file.AddText("&Print...", 0, Print);
    // The ampersand marks the letter that picks an item by keyboard; here it is R, as Print has
    // taken P.
    file.AddText("P&rinter Setup...", 0, PrinterSetup);
    file.AddSeparator();
    file.AddText("&Close", 0, Close);
    view.AddText("25%", 0, Zoom25);
    view.AddText("50%", 0, Zoom50);
    view.AddText("100%", 0, Zoom100);
    view.AddText("200%", 0, Zoom200);
    view.AddText("400%", 0, Zoom400);
    view.AddSeparator();
    view.AddText("Fit &Width", 0, FitWidth);
    view.AddText("Fit &Height", 0, FitHeight);
    view.AddText("&Best Fit", 0, BestFit);
    page.AddText("&First", 0, FirstPage);
    page.AddText("&Last", 0, LastPage);
    page.AddText("&Next", 0, NextPage);
    page.AddText("&Previous", 0, PreviousPage);
    page.AddSeparator();
    page.AddText("&Go To...", 0, GoToPage);
    pal::MenuBar bar;
    bar.AddPopUp("&File", file);
    bar.AddPopUp("&View", view);
    bar.AddPopUp("&Page", page);
    return bar;
}

} // namespace paradox::report
