#pragma once
// Menus as data: a delivered object builds them and hands them to the host, which shows
// them. Choosing an item of an installed menu bar sends the item's command number to the
// window, as if posted there with WM_COMMAND.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pal {

struct MenuItem {
    std::string text; // "&" marks the mnemonic; empty for a separator
    std::int32_t attribute = 0;
    std::int32_t command = 0;
    bool separator = false;
    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

// A drop-down menu.
class PopUpMenu {
public:
    void AddText(std::string_view text, std::int32_t attribute, std::int32_t command) {
        items_.push_back({std::string(text), attribute, command, false});
    }
    void AddSeparator() { items_.push_back({{}, 0, 0, true}); }
    const std::vector<MenuItem>& Items() const { return items_; }

private:
    std::vector<MenuItem> items_;
};

class MenuBar {
public:
    void AddPopUp(std::string_view title, PopUpMenu menu) {
        menus_.emplace_back(std::string(title), std::move(menu));
    }
    const std::vector<std::pair<std::string, PopUpMenu>>& Menus() const { return menus_; }

private:
    std::vector<std::pair<std::string, PopUpMenu>> menus_;
};

} // namespace pal
