#include "tests/paradox/form/RecordingForm.h"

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

RecordingForm::RecordingForm(pal::Host& host, const std::vector<Handler>& handlers,
                             std::vector<Reached>& log, std::vector<pal::MethodSpec> methods)
    : pal::Instance(host) {
    for (const Handler& handler : handlers)
        On(handler.object, handler.kind, [this, handler, &log](pal::Event& event) {
            log.push_back({handler.object, event.GetKind(), event.Target(), event.IsPrefilter(),
                           event.Mouse(), event.Char(), event.VirtualKey()});
            if (handler.then)
                handler.then(*this, event);
        });
    for (pal::MethodSpec& method : methods)
        Method(method.name, method.params, std::move(method.body));
}

RecordingForm::~RecordingForm() {
    if (destroyed != nullptr)
        *destroyed = true;
}

} // namespace formtest
