// Form windows: the design's objects by path, with the colours, texts, position and timer
// the form's code gave them.

#include "FakeHost.h"

#include <algorithm>
#include <cctype>

namespace agent_test {

namespace {

// Gives one map key for a path however its letters are cased, so a colour set through one spelling
// is found through another.
std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// Writes the three low bytes in decimal, lowest first: 0x800000 becomes "0,0,128".
std::string ColorText(pal::Color color) {
    return std::to_string(color & 0xFF) + "," + std::to_string((color >> 8) & 0xFF) + "," +
           std::to_string((color >> 16) & 0xFF);
}

} // namespace

// Keeps the instance as a bare pointer; its owner is FakeObjects, which must hold it for as long
// as the form can be used.
pal::Value FakeForms::Add(pal::Instance* instance, pal::FormDesign design) {
    const std::uint32_t id = nextId_++;
    FakeForm& form = forms_[id];
    form.instance = instance;
    // The page size is read here because design is moved from on the next line.
    form.position = {0, 0, design.pageWidth, design.pageHeight};
    form.design = std::move(design);
    return pal::Value(pal::Handle{pal::Kind::Form, id});
}

// A form stays open while its close event runs; CloseForm clears the flag afterwards.
bool FakeForms::IsOpen(const pal::Value& form) const {
    const pal::Handle* handle = form.IfHandle();
    if (!handle || handle->kind != pal::Kind::Form)
        return false;
    const auto found = forms_.find(handle->id);
    return found != forms_.end() && found->second.open;
}

// The way in for calls that need an open form. HostFailure throws, so the lookup below it can't
// miss.
FakeForm& FakeForms::Get(const pal::Value& form) {
    if (!IsOpen(form))
        host_.HostFailure(pal::hostcode::ClosedObject, "The form is not open.");
    return forms_.at(form.IfHandle()->id);
}

// Leaves out forms that are closing, although IsOpen still accepts them, so Attach can't hand out
// a form on its way down.
std::vector<pal::Value> FakeForms::OpenForms() const {
    std::vector<pal::Value> open;
    for (const auto& [id, form] : forms_) {
        if (form.open && !form.closing)
            open.emplace_back(pal::Handle{pal::Kind::Form, id});
    }
    return open;
}

// Walks the design one name at a time, each looked up among the children of the one before. For
// "BOX.TEXT" the dot is at 3, so BOX is sought at the top level and start becomes 4; TEXT is then
// sought in BOX, start becomes 9, past the length of 8, and the loop ends. A name not found at its
// level fails the whole call.
const pal::FormObject* FakeForms::Object(FakeForm& form, std::string_view path) {
    const std::vector<pal::FormObject>* level = &form.design.objects;
    const pal::FormObject* object = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        // With no dot left, find gives npos, which min cuts to the path's length so that the last
        // name ends there.
        const std::size_t dot = std::min(path.find('.', start), path.size());
        const std::string_view name = path.substr(start, dot - start);
        const auto found = std::find_if(level->begin(), level->end(),
                                        [&](const auto& o) { return pal::SameName(o.name, name); });
        if (found == level->end())
            host_.HostFailure(pal::hostcode::NoSuchFormObject,
                              "No object " + std::string(path) + " on the form.");
        object = &*found;
        level = &found->children;
        start = dot + 1;
    }
    return object;
}

// Adds up the left and top of each object along the path, since a rectangle is taken as relative
// to its container. With BOX at 10,20 and TEXT at 5,5 inside it, "BOX.TEXT" gives 15,25. An empty
// path adds nothing and so stands for the form itself.
pal::Point FakeForms::Offset(FakeForm& form, std::string_view path) {
    pal::Point offset;
    for (std::size_t end = path.find('.'); !path.empty(); end = path.find('.', end + 1)) {
        const pal::FormObject* object = Object(form, path.substr(0, end));
        offset.x += object->rect.left;
        // The last prefix is the whole path, with end at npos; without this break the search would
        // go on from npos + 1, which is 0, and start over.
        offset.y += object->rect.top;
        if (end == std::string_view::npos)
            break;
    }
    return offset;
}

// When no title matches, the error is pushed but not thrown, and the caller's form variable is
// left as it was.
bool FakeForms::Attach(pal::Value& form, std::string_view title) {
    for (const pal::Value& open : OpenForms()) {
        if (pal::SameName(Get(open).design.title, title)) {
            form = open;
            return true;
        }
    }
    host_.errors.Push(pal::hostcode::NoSuchWindow, "No form window " + std::string(title));
    return false;
}

std::string FakeForms::Title(const pal::Value& form) {
    return Get(form).design.title;
}

pal::Rect FakeForms::Position(const pal::Value& form) {
    return Get(form).position;
}

void FakeForms::SetPosition(const pal::Value& form, const pal::Rect& rect) {
    Get(form).position = rect;
    host_.Log("form position " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
              std::to_string(rect.width) + " " + std::to_string(rect.height));
}

// The object is looked up first, so an unknown path fails even though the colour may come from the
// map. A colour set at run time wins over the design's.
pal::Color FakeForms::ObjectColor(const pal::Value& form, std::string_view path) {
    FakeForm& f = Get(form);
    const pal::FormObject* object = Object(f, path);
    const auto found = f.colors.find(Upper(path));
    return found == f.colors.end() ? object->color : found->second;
}

void FakeForms::SetObjectColor(const pal::Value& form, std::string_view path, pal::Color color) {
    FakeForm& f = Get(form);
    // Called for its check alone: a path that isn't in the design fails before anything is stored
    // or logged.
    Object(f, path);
    f.colors[Upper(path)] = color;
    host_.Log("color " + Upper(path) + " " + ColorText(color));
}

void FakeForms::SetObjectFontColor(const pal::Value& form, std::string_view path,
                                   pal::Color color) {
    FakeForm& f = Get(form);
    Object(f, path);
    f.fontColors[Upper(path)] = color;
    host_.Log("font color " + Upper(path) + " " + ColorText(color));
}

// An empty text that was set still counts as set, as the test is for the key and not for the
// content.
std::string FakeForms::ObjectText(const pal::Value& form, std::string_view path) {
    FakeForm& f = Get(form);
    const pal::FormObject* object = Object(f, path);
    const auto found = f.texts.find(Upper(path));
    return found == f.texts.end() ? object->text : found->second;
}

void FakeForms::SetObjectText(const pal::Value& form, std::string_view path,
                              std::string_view text) {
    FakeForm& f = Get(form);
    Object(f, path);
    f.texts[Upper(path)] = std::string(text);
    host_.Log("text " + Upper(path) + " " + std::string(text));
}

// The period is recorded and nothing here counts it down. Zero is what StopTimer leaves.
void FakeForms::StartTimer(const pal::Value& form, std::int32_t periodMs) {
    Get(form).timerPeriod = periodMs;
    host_.Log("timer " + std::to_string(periodMs));
}

void FakeForms::StopTimer(const pal::Value& form) {
    Get(form).timerPeriod = 0;
    host_.Log("timer stopped");
}

// Goes from one object's coordinates to the form's and on to the other's. With from at 15,25 and
// to at 10,20, the point 1,1 becomes 6,6.
pal::Point FakeForms::Convert(const pal::Value& form, std::string_view from, std::string_view to,
                              pal::Point point) {
    FakeForm& f = Get(form);
    const pal::Point a = Offset(f, from);
    const pal::Point b = Offset(f, to);
    return {point.x + a.x - b.x, point.y + a.y - b.y};
}

// Doesn't wait for a choice: it returns popUpChoice as it stands, which a test sets beforehand.
std::optional<std::string> FakeForms::PopUp(const std::vector<std::string>& items) {
    popUps.push_back(items);
    host_.Log("pop-up");
    return popUpChoice;
}

pal::WindowState FakeForms::State(const pal::Value& form) {
    // The result is dropped; the call is there so that a closed form fails.
    Get(form);
    return pal::WindowState::Normal;
}

// The wanted state goes to the log and isn't kept, so State still answers Normal afterwards.
bool FakeForms::SetState(const pal::Value& form, pal::WindowState state) {
    Get(form);
    host_.Log("form state " + std::to_string(static_cast<int>(state)));
    return true;
}

void FakeForms::BringToFront(const pal::Value& form) {
    Get(form);
    host_.Log("form front");
}

} // namespace agent_test
