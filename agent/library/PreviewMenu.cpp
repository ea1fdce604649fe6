#include "agent/library/PreviewMenu.h"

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
    pal::MenuBar bar;
    bar.AddPopUp("&File", DropDown({{"P&rinter Setup...", 133},
                                    {"&Print...", 7401},
                                    {nullptr, 0},
                                    {"&Close", 0xF060}})); // the system command that closes
    bar.AddPopUp("&View", DropDown({{"25%", 7301},
                                    {"50%", 7302},
                                    {"100%", 7303},
                                    {"200%", 7304},
                                    {"400%", 7305},
                                    {"Fit &Width", 7306},
                                    {"Fit &Height", 7307},
                                    {"&Best Fit", 7308}}));
    bar.AddPopUp("&Page", DropDown({{"&First", 7451},
                                    {"&Last", 7452},
                                    {"&Next", 7453},
                                    {"&Previous", 7454},
                                    {"&Go To...", 7455}}));
    return bar;
}

} // namespace agent
