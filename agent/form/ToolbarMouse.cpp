// What the user does with the toolbar's objects: the page and print buttons, the close
// box, dragging by the title bar and the title bar's diagnostic menu.

#include "agent/AgentProtocol.h"
#include "agent/form/ToolbarDesign.h"
#include "agent/form/ToolbarForm.h"

#include <utility>

namespace agent {

namespace {

// Each item sends the component message of the same name by hand, while Paradox and the
// report stay as they are; "Handle" only shows Paradox's window handle.
constexpr const char* HandleItem = "Handle";
constexpr const char* ParadoxOpenItem = "Paradox open";
constexpr std::pair<const char*, std::int16_t> MessageItems[] = {
    {"Paradox close", offset::ParadoxClose}, {"Paradox error", offset::ParadoxError},
    {"Report open", offset::ReportOpen},     {"Report change", offset::ReportChange},
    {"Report close", offset::ReportClose},
};

} // namespace

void ToolbarForm::RegisterMouseEvents() {
    using pal::EventKind;
    for (const toolbar::Button& button : toolbar::Buttons) {
        On(button.path, EventKind::PushButton, [this, command = button.command](pal::Event&) {
            if (host().IsAssigned(previewReport_))
                reports_.Action(previewReport_, command);
        });
    }

    // A click closes the toolbar only when it starts and ends on the close box.
    On(toolbar::ControlBox, EventKind::Open, [this](pal::Event& event) {
        event.DoDefault();
        closeBoxPressed_ = false;
    });
    On(toolbar::ControlBox, EventKind::MouseDown, [this](pal::Event&) {
        closeBoxPressed_ = true;
        forms_.SetObjectColor(Self(), toolbar::ControlBox, toolbar::Grey);
    });
    On(toolbar::ControlBox, EventKind::MouseExit,
       [this](pal::Event&) { closeBoxPressed_ = false; });
    On(toolbar::ControlBox, EventKind::MouseUp, [this](pal::Event&) {
        // Silver first: once the toolbar has closed there is no box left to colour.
        forms_.SetObjectColor(Self(), toolbar::ControlBox, toolbar::Silver);
        if (closeBoxPressed_) {
            closeBoxPressed_ = false;
            MXTBClose();
        }
    });

    // Dragging keeps the grabbed point under the mouse and the toolbar's size as it was.
    On(toolbar::TitleBar, EventKind::MouseDown, [this](pal::Event& event) {
        grabOffset_ = forms_.Convert(Self(), toolbar::TitleBar, "", event.Mouse());
        dragging_ = true;
    });
    On(toolbar::TitleBar, EventKind::MouseMove, [this](pal::Event&) {
        const pal::Point mouse = forms_.MouseOnScreen();
        if (dragging_)
            CallLibrary("TBSetPosition",
                        {pal::Value(forms_.Title(Self())), pal::Value(mouse.x - grabOffset_.x),
                         pal::Value(mouse.y - grabOffset_.y), pal::Value(formWidth_),
                         pal::Value(formHeight_)});
    });
    On(toolbar::TitleBar, EventKind::MouseUp, [this](pal::Event&) { dragging_ = false; });
    On(toolbar::TitleBar, EventKind::MouseRightUp, [this](pal::Event&) { PopUpDiagnosticMenu(); });
}

void ToolbarForm::PopUpDiagnosticMenu() {
    std::vector<std::string> items{HandleItem, ParadoxOpenItem};
    for (const auto& [text, offset] : MessageItems)
        items.emplace_back(text);
    const std::optional<std::string> chosen = forms_.PopUp(items);
    if (!chosen)
        return;
    const pal::WindowHandle paradox = host().DesktopHandle();
    if (*chosen == HandleItem) {
        host().MsgInfo("Paradox Handle", std::to_string(paradox));
        return;
    }
    if (*chosen == ParadoxOpenItem) {
        SendQuillonMessage(offset::ParadoxOpen, HandleParameter(paradox));
        return;
    }
    for (const auto& [text, offset] : MessageItems) {
        if (*chosen == text)
            SendQuillonMessage(offset, 0);
    }
}

} // namespace agent
