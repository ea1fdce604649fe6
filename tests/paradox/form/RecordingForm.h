#pragma once
// The form of the tests: a small toolbar (a box holding a close box, a title bar and a
// button) whose event methods record what reaches them, each then doing what its test asks.

#include "platform/paradox/api/FormDesign.h"
#include "platform/paradox/api/Instance.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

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

// What one method saw.
struct Reached {
    std::string object; // whose method ran: the path from the page, "" for the form
    pal::EventKind kind;
    std::string target;
    bool prefilter = false;
    pal::Point mouse;
    std::string character;
    int virtualKey = 0;
};

class RecordingForm;

// An event method of the test form: it records, then runs `then`.
struct Handler {
    std::string object;
    pal::EventKind kind;
    std::function<void(RecordingForm&, pal::Event&)> then = {};
};

class RecordingForm : public pal::Instance {
public:
    RecordingForm(pal::Host& host, const std::vector<Handler>& handlers, std::vector<Reached>& log,
                  std::vector<pal::MethodSpec> methods = {});
    ~RecordingForm() override;

    pal::Host& Host() { return host(); }

    // Set when the instance is destroyed, so a test sees its form go.
    bool* destroyed = nullptr;
};

} // namespace formtest
