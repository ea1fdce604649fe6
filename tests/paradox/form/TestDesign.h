#pragma once
// The form design of the tests: a small toolbar, a box holding a close box, a title bar and
// a button. Delivered objects of the tests use it too, so it needs the API alone.

#include "platform/paradox/api/FormDesign.h"

#include <string>
#include <tuple>

namespace formtest {

// Paths of the test form's objects.
inline constexpr char Toolbar[] = "TOOLBAROBJECT";
inline constexpr char TitleBar[] = "TOOLBAROBJECT.TITLEBAR";
inline constexpr char CloseBox[] = "TOOLBAROBJECT.CONTROLBOX";
inline constexpr char Button[] = "TOOLBAROBJECT.NEXTBUTTON";
inline constexpr char FormTitle[] = "Form Test";

// A page of 2655 x 773 twips: ToolbarObject (all of it) holding ControlBox (0, 0, 300, 300),
// TitleBar (300, 0, 2355, 300) and NextButton (47, 317, 360, 360). Frameless.
pal::FormDesign TestDesign();
pal::FormObject MakeObject(std::string name, pal::ObjectType type, pal::Rect rect);
// For comparing rectangles.
inline std::tuple<int, int, int, int> Tuple(const pal::Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

} // namespace formtest
