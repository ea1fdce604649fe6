/*
 * Builds the toolbar form's layout as data: one raised box filling the page, holding the close
 * box, the title bar and one button per entry of the Buttons table. Small helpers each return one
 * finished object, and ToolbarDesign nests them and sets the page. No host is called and no state
 * is kept, so each call gives a fresh design.
 */
#include "agent/form/ToolbarDesign.h"

#include <utility>

namespace agent::toolbar {

namespace {

constexpr std::int32_t PageWidth = 2655;
constexpr std::int32_t PageHeight = 773;
// The title strip above the buttons: the close box at its left end, the title bar after.
constexpr std::int32_t StripTop = 30;
constexpr std::int32_t StripHeight = 230;

pal::FormObject ControlBoxObject() {
    pal::FormObject box;
    box.name = "ControlBox";
    box.type = pal::ObjectType::Box;
    box.rect = {30, StripTop, StripHeight, StripHeight};
    box.color = Silver;
    box.frame = pal::Frame::Raised;
    return box;
}

pal::FormObject TitleBarObject() {
    pal::FormObject title;
    title.name = "TitleBar";
    title.type = pal::ObjectType::Text;
    // The left edge is the close box's right edge, 30 + 230 = 260, plus a gap of 30. The width,
    // 2655 - 290 - 30 = 2335, leaves 30 free on the right.
    title.rect = {290, StripTop, PageWidth - 290 - 30, StripHeight};
    title.text = "Quillon";
    title.color = pal::Rgb(0, 0, 128); // until MXTBInit takes the user's colour scheme
    title.font = {"Arial", 8, true, false};
    title.fontColor = pal::Rgb(255, 255, 255);
    return title;
}

pal::FormObject ButtonObject(const Button& button) {
    pal::FormObject object;
    object.name = button.name;
    object.type = pal::ObjectType::Button;
    object.rect = {button.left, ButtonTop, button.width, ButtonHeight};
    object.color = Silver;
    object.text = button.label;
    object.font = {"Arial", 8, true, false};
    object.alignment = pal::Alignment::Center;
    return object;
}

} // namespace

pal::FormDesign ToolbarDesign() {
    pal::FormObject toolbar;
    toolbar.name = "ToolbarObject";
    toolbar.type = pal::ObjectType::Box;
    toolbar.rect = {0, 0, PageWidth, PageHeight};
    toolbar.color = Silver;
    toolbar.frame = pal::Frame::Raised;
    // Names joined by dots must match the paths in ToolbarDesign.h, apart from case, since
    // handlers and colour changes reach the objects by those paths.
    toolbar.children.push_back(ControlBoxObject());
    toolbar.children.push_back(TitleBarObject());
    for (const Button& button : Buttons)
        toolbar.children.push_back(ButtonObject(button));

    pal::FormDesign design;
    design.title = "Quillon Toolbar";
    design.pageWidth = PageWidth;
    design.pageHeight = PageHeight;
    design.frameless = true; // the title strip is the form's own
    design.objects.push_back(std::move(toolbar));
    return design;
}

} // namespace agent::toolbar
