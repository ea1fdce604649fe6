/*
 * Builds the preview's menu bar from literal tables: each drop-down is a list of texts paired with
 * a report command, turned into a pop-up menu and hung on the bar under its title. A new bar is
 * built on each call and returned to the caller, and no state is kept between calls.
 */
#include "agent/library/PreviewMenu.h"

#include "platform/paradox/api/ReportCommands.h"

#include <cstdint>

namespace agent {

namespace {

constexpr std::int32_t ItemAttribute = 128;

struct Item {
    const char* text; // null: a separator
    std::int32_t command;
};

pal::PopUpMenu DropDown(std::initializer_list<Item> items) {
    pal::PopUpMenu menu;
    // Items appear in the order of the list. The null text is what makes a separator; its command,
    // 0 in the table below, is not read.
    for (const Item& item : items) {
        if (item.text)
            menu.AddText(item.text, ItemAttribute, item.command);
        else
            menu.AddSeparator();
    }
    return menu;
}

} // namespace

pal::MenuBar PreviewMenu() {
    using namespace pal::report_command;
    pal::MenuBar bar;
    // The ampersand marks the access key, which should differ within one drop-down: Printer Setup
    // uses R because Print takes P.
    bar.AddPopUp("&File", DropDown({{"P&rinter Setup...", PrinterSetup},
                                    {"&Print...", Print},
                                    {nullptr, 0},
                                    {"&Close", Close}}));
    bar.AddPopUp("&View", DropDown({{"25%", Zoom25},
                                    {"50%", Zoom50},
                                    {"100%", Zoom100},
                                    {"200%", Zoom200},
                                    {"400%", Zoom400},
                                    {"Fit &Width", FitWidth},
                                    {"Fit &Height", FitHeight},
                                    {"&Best Fit", BestFit}}));
    bar.AddPopUp("&Page", DropDown({{"&First", FirstPage},
                                    {"&Last", LastPage},
                                    {"&Next", NextPage},
                                    {"&Previous", PreviousPage},
                                    {"&Go To...", GoToPage}}));
    return bar;
}

} // namespace agent
