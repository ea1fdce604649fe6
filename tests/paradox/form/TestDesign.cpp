/*
 * Builds the form design that the tests share, as plain data with no host involved. The three
 * inner objects are finished first, then copied into the toolbar, which is copied into the design,
 * so a change to one of them after its copy has no effect on the result.
 */
#include "tests/paradox/form/TestDesign.h"

namespace formtest {

pal::FormObject MakeObject(std::string name, pal::ObjectType type, pal::Rect rect) {
    pal::FormObject object;
    object.name = std::move(name);
    object.type = type;
    object.rect = rect;
    return object;
}

pal::FormDesign TestDesign() {
    pal::FormDesign design;
    design.name = "TestForm";
    design.title = FormTitle;
    design.pageWidth = 2655;
    design.pageHeight = 773;
    design.frameless = true;

    // Rectangles are left, top, width, height: this box ends at x 300, where the title bar starts,
    // and 300 + 2355 = 2655 reaches the page's right edge.
    pal::FormObject closeBox = MakeObject("ControlBox", pal::ObjectType::Box, {0, 0, 300, 300});
    closeBox.color = pal::Rgb(192, 192, 192);
    closeBox.frame = pal::Frame::Raised;

    pal::FormObject titleBar = MakeObject("TitleBar", pal::ObjectType::Text, {300, 0, 2355, 300});
    titleBar.color = pal::Rgb(0, 0, 128);
    titleBar.text = "Quillon";
    titleBar.fontColor = pal::Rgb(255, 255, 255);

    pal::FormObject button = MakeObject("NextButton", pal::ObjectType::Button, {47, 317, 360, 360});
    button.text = ">";

    pal::FormObject toolbar = MakeObject("ToolbarObject", pal::ObjectType::Box, {0, 0, 2655, 773});
    toolbar.color = pal::Rgb(192, 192, 192);
    toolbar.children = {closeBox, titleBar, button};
    design.objects = {toolbar};
    return design;
}

} // namespace formtest
