// FORMTEST.FDL: the test form in a real Paradox. Its methods tell the test what reached
// them ("Result" boxes): a pushed button, where a title-bar drag put the form and where the
// grabbed point lies, a pop-up menu's answer, a key, timer ticks, and each close.

#include "tests/paradox/form/TestDesign.h"
#include "tests/paradox/objects/Results.h"

namespace {

using paradox_test::Result;

// Gives "x,y", so {3, 4} becomes "3,4"; it also formats a width and height passed as a point.
std::string Text(pal::Point point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

class FormProbe : public pal::Instance {
public:
    explicit FormProbe(pal::Host& paradox) : Instance(paradox), forms_(paradox.GetForms()) {
        using pal::EventKind;
        // The form's method can also run as a prefilter; those runs are skipped so that they do
        // not start the timer.
        On("", EventKind::Open, [this](pal::Event& event) {
            if (!event.IsPrefilter())
                forms_.StartTimer(Self(), 200);
        });
        On("", EventKind::Timer, [this](pal::Event&) {
            // Ticks 1 and 2 return here; the third goes on and reports 3.
            if (++ticks_ < 3)
                return;
            // Without the stop, every later tick would pass the check above and report again.
            forms_.StopTimer(Self());
            Result(host(), "ticks", std::to_string(ticks_));
        });
        On("", EventKind::KeyPhysical, [this](pal::Event& event) {
            if (!event.IsPrefilter())
                Result(host(), "key", event.Char());
        });
        On("", EventKind::Close, [this](pal::Event& event) {
            if (!event.IsPrefilter())
                Result(host(), "closed", "once");
        });
        On(formtest::Button, EventKind::PushButton,
           [this](pal::Event& event) { Result(host(), "pushed", event.Target()); });
        // Starts a drag: the mouse point is converted from the title bar's coordinates to the
        // form's, because the form's corner is what moves. The size is kept as well, since
        // SetPosition takes a whole rectangle.
        On(formtest::TitleBar, EventKind::MouseDown, [this](pal::Event& event) {
            grab_ = forms_.Convert(Self(), "SELF", "", event.Mouse());
            size_ = forms_.Position(Self());
            dragging_ = true;
        });
        On(formtest::TitleBar, EventKind::MouseMove, [this](pal::Event&) {
            // Moves without a preceding press must not shift the form, as `grab_` and `size_`
            // would be unset or left from an earlier drag.
            if (!dragging_)
                return;
            // Screen coordinates are used because the form itself moves under the mouse. With the
            // form grabbed at (400, 100) and the mouse at (1400, 900), the corner goes to (1000,
            // 800).
            const pal::Point mouse = forms_.MouseOnScreen();
            forms_.SetPosition(Self(),
                               {mouse.x - grab_.x, mouse.y - grab_.y, size_.width, size_.height});
            // Read back rather than reused, so the report shows where the form really is.
            const pal::Rect at = forms_.Position(Self());
            Result(host(), "position", Text({at.left, at.top}) + " " + Text({at.width, at.height}));
            // Goes the other way: mouse minus corner is the point in the form, 1400 - 1000 = 400
            // in the example, converted back to the title bar. It matches the point first pressed
            // if the form followed the mouse exactly.
            Result(host(), "grabbed",
                   Text(forms_.Convert(Self(), "", "SELF", {mouse.x - at.left, mouse.y - at.top})));
        });
        On(formtest::TitleBar, EventKind::MouseUp, [this](pal::Event&) { dragging_ = false; });
        On(formtest::TitleBar, EventKind::MouseRightUp, [this](pal::Event&) {
            // PopUp gives no value when no item is chosen, which is reported as "nothing".
            const auto chosen = forms_.PopUp({"Handle", "Paradox open", "Paradox close"});
            Result(host(), "chosen", chosen.value_or("nothing"));
        });
    }

private:
    pal::Forms& forms_;
    int ticks_ = 0;
    bool dragging_ = false;
    // In the form's coordinates; set together with `size_` at each press.
    pal::Point grab_;
    pal::Rect size_;
};

} // namespace

PAL_DELIVERED_FORM(FormProbe, formtest::TestDesign)
