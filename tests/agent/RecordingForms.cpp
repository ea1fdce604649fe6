/*
 * Stands in for form windows with records held in a map by id, so form code can run without a
 * window. Open stores an instance with its design and fires its Open events, Fire finds and runs
 * the handlers declared for an event, and Close fires Close and then marks the record closed
 * without erasing it. The property methods go through Get, which refuses a form that is not open,
 * and changes are written to the host's log in the order they happen.
 */
#include "RecordingForms.h"

#include "HostRecord.h"
#include "platform/paradox/runtime/MethodCall.h"

#include <algorithm>
#include <cctype>

namespace agent_test {

namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    // toupper is undefined for a negative char, so each byte is passed as unsigned.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// Writes the lowest byte first: 0xFF8040 gives "64,128,255".
std::string ColorText(pal::Color color) {
    return std::to_string(color & 0xFF) + "," + std::to_string((color >> 8) & 0xFF) + "," +
           std::to_string((color >> 16) & 0xFF);
}

// What a handler sees of one fired event. Disabling or doing the default has no effect here beyond
// a log entry, which is where a test can find the handler's choice.
class RecordedEvent : public pal::Event {
public:
    RecordedEvent(HostRecord& host, pal::EventKind kind, std::string target, bool prefilter,
                  pal::Point mouse, std::string keyChar)
        : host_(host), kind_(kind), target_(std::move(target)), prefilter_(prefilter),
          mouse_(mouse), char_(std::move(keyChar)) {}
    pal::EventKind GetKind() const override { return kind_; }
    const std::string& Target() const override { return target_; }
    bool IsPrefilter() const override { return prefilter_; }
    pal::Point Mouse() const override { return mouse_; }
    const std::string& Char() const override { return char_; }
    int VirtualKey() const override { return 0; }
    void DisableDefault() override { host_.Log("default disabled"); }
    void DoDefault() override { host_.Log("default"); }

private:
    HostRecord& host_;
    pal::EventKind kind_;
    std::string target_;
    bool prefilter_;
    pal::Point mouse_;
    std::string char_;
};

} // namespace

pal::Value RecordingForms::Open(std::unique_ptr<pal::Instance> instance, pal::FormDesign design) {
    const pal::Value handle(pal::Handle{pal::Kind::Form, nextId_++});
    RecordedForm& form = forms_[handle.IfHandle()->id];
    // The page size has to be read before the design is moved into the record.
    form.position = {0, 0, design.pageWidth, design.pageHeight};
    form.design = std::move(design);
    form.instance = std::move(instance);
    // Bound before any event is fired, so an Open handler already runs in an instance that has its
    // handle.
    form.instance->BindSelf(handle);
    for (const pal::EventSpec& event : form.instance->Events()) {
        if (event.kind == pal::EventKind::Open)
            Fire(handle, event.objectPath, pal::EventKind::Open);
    }
    return handle;
}

// The kind is tested as well as the id because forms and reports each count from 1, so form 1 and
// report 1 share a number. A closed form keeps its record, hence the test of open.
bool RecordingForms::IsOpen(const pal::Handle& form) const {
    if (form.kind != pal::Kind::Form)
        return false;
    const auto found = forms_.find(form.id);
    return found != forms_.end() && found->second.open;
}

// Still returns a form whose Close event is running, as open stays true until that event ends.
// HostFailure must not return, because the handle is dereferenced right after it.
RecordedForm& RecordingForms::Get(const pal::Value& form) {
    const pal::Handle* handle = form.IfHandle();
    if (!handle || !IsOpen(*handle))
        host_.HostFailure(pal::hostcode::ClosedObject, "The form is not open.");
    return forms_.at(handle->id);
}

std::vector<pal::Value> RecordingForms::OpenForms() const {
    std::vector<pal::Value> open;
    for (const auto& [id, form] : forms_) {
        if (form.open && !form.closing)
            open.emplace_back(pal::Handle{pal::Kind::Form, id});
    }
    return open;
}

bool RecordingForms::Close(const pal::Value& form) {
    const pal::Handle* handle = form.IfHandle();
    if (!handle || !IsOpen(*handle)) {
        host_.errors.Push(pal::hostcode::ClosedObject, "The form is not open.");
        return false;
    }
    RecordedForm& closing = forms_.at(handle->id);
    // A Close handler that closes its own form ends here: it gets true, and the event is not fired
    // again.
    if (closing.closing)
        return true;
    closing.closing = true;
    host_.Log("form closing");
    try {
        // Must run while open is still true, since Fire reaches the instance through Get.
        Fire(form, "", pal::EventKind::Close);
    } catch (...) {
        // Fire shows a handler's Failure itself, so this is for other exceptions that unwind
        // through it. The form then counts as closed, but "form closed" is not logged.
        closing.open = false;
        throw;
    }
    closing.open = false;
    host_.Log("form closed");
    return true;
}

void RecordingForms::CloseAll() {
    // OpenForms returns a list of handles made before the first Close, so handlers that open or
    // close forms cannot upset the loop.
    for (const pal::Value& form : OpenForms())
        Close(form);
}

pal::Value RecordingForms::Call(const pal::Value& form, std::string_view method,
                                std::vector<pal::Arg> args) {
    RecordedForm& called = Get(form);
    return paradox::CallMethod(*called.instance, "the form " + called.design.title, method, args,
                               host_.errors);
}

void RecordingForms::Fire(const pal::Value& form, std::string_view path, pal::EventKind kind,
                          pal::Point mouse, std::string keyChar, bool prefilter) {
    // This reference outlives a handler that closes the form, because Close leaves the record and
    // its instance in the map. Further matching handlers then still run.
    pal::Instance& instance = *Get(form).instance;
    // In the prefilter pass the handler is looked up under the empty path, the form's own, while
    // the event keeps the real target. Firing at "page.box" with prefilter set runs the form's
    // handler, and Target() gives "page.box".
    const std::string handlerPath = prefilter ? std::string() : std::string(path);
    for (const pal::EventSpec& declared : instance.Events()) {
        if (declared.kind != kind || !pal::SameName(declared.objectPath, handlerPath))
            continue;
        // Built anew for each matching handler, so keyChar is copied here and not moved.
        RecordedEvent event(host_, kind, std::string(path), prefilter, mouse, keyChar);
        try {
            paradox::GuardObjectCode(host_.errors, "A method of the form",
                                     [&] { declared.body(event); });
        } catch (const pal::Failure&) {
            host_.errors.Show(); // a failure that leaves an event is the host's to show
        }
    }
}

// Finds an object by walking the dotted path one level of children at a time. It does not return
// null: a name that is not found, including the empty name of an empty path, ends in HostFailure.
const pal::FormObject* RecordingForms::Object(RecordedForm& form, std::string_view path) {
    const std::vector<pal::FormObject>* level = &form.design.objects;
    const pal::FormObject* object = nullptr;
    std::size_t start = 0;
    // For "a.b" start goes 0, 2, 4. The last name sets dot to the size, 3, so start passes the end
    // and the loop stops.
    while (start <= path.size()) {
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

// Adds up the left and top of every object along the path, each rectangle being relative to its
// container. For "a.b" that is a's corner plus b's; an empty path means the form itself and gives
// 0, 0.
pal::Point RecordingForms::Offset(RecordedForm& form, std::string_view path) {
    pal::Point offset;
    for (std::size_t end = path.find('.'); !path.empty(); end = path.find('.', end + 1)) {
        const pal::FormObject* object = Object(form, path.substr(0, end));
        offset.x += object->rect.left;
        offset.y += object->rect.top;
        // Leaves before the loop's step, where npos + 1 would wrap to 0 and start the search over.
        if (end == std::string_view::npos)
            break;
    }
    return offset;
}

// Forms are tried in id order, so of two with the same title the one opened first is attached. A
// form that is closing is not found, and on failure the caller's value is left alone.
bool RecordingForms::Attach(pal::Value& form, std::string_view title) {
    for (const pal::Value& open : OpenForms()) {
        if (pal::SameName(Get(open).design.title, title)) {
            form = open;
            return true;
        }
    }
    host_.errors.Push(pal::hostcode::NoSuchWindow, "No form window " + std::string(title));
    return false;
}

std::string RecordingForms::Title(const pal::Value& form) {
    return Get(form).design.title;
}

pal::Rect RecordingForms::Position(const pal::Value& form) {
    return Get(form).position;
}

void RecordingForms::SetPosition(const pal::Value& form, const pal::Rect& rect) {
    Get(form).position = rect;
    host_.Log("form position " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
              std::to_string(rect.width) + " " + std::to_string(rect.height));
}

pal::Color RecordingForms::ObjectColor(const pal::Value& form, std::string_view path) {
    RecordedForm& f = Get(form);
    // Looked up even when a set colour exists, so that an unknown path fails. The design's colour
    // holds until code sets another.
    const pal::FormObject* object = Object(f, path);
    const auto found = f.colors.find(Upper(path));
    return found == f.colors.end() ? object->color : found->second;
}

void RecordingForms::SetObjectColor(const pal::Value& form, std::string_view path,
                                    pal::Color color) {
    RecordedForm& f = Get(form);
    // Called for its failure alone: without it, a wrong path would quietly gain an entry in the
    // map.
    Object(f, path);
    // The key is in upper case so that "Box" and "BOX" share one entry, as SameName is used for
    // the lookup in the design.
    f.colors[Upper(path)] = color;
    host_.Log("color " + Upper(path) + " " + ColorText(color));
}

void RecordingForms::SetObjectFontColor(const pal::Value& form, std::string_view path,
                                        pal::Color color) {
    RecordedForm& f = Get(form);
    Object(f, path);
    f.fontColors[Upper(path)] = color;
    host_.Log("font color " + Upper(path) + " " + ColorText(color));
}

std::string RecordingForms::ObjectText(const pal::Value& form, std::string_view path) {
    RecordedForm& f = Get(form);
    const pal::FormObject* object = Object(f, path);
    const auto found = f.texts.find(Upper(path));
    return found == f.texts.end() ? object->text : found->second;
}

void RecordingForms::SetObjectText(const pal::Value& form, std::string_view path,
                                   std::string_view text) {
    RecordedForm& f = Get(form);
    Object(f, path);
    f.texts[Upper(path)] = std::string(text);
    host_.Log("text " + Upper(path) + " " + std::string(text));
}

void RecordingForms::StartTimer(const pal::Value& form, std::int32_t periodMs) {
    // No clock runs here. The period is just kept, and a timer event has to be fired by the test.
    Get(form).timerPeriod = periodMs;
    host_.Log("timer " + std::to_string(periodMs));
}

void RecordingForms::StopTimer(const pal::Value& form) {
    Get(form).timerPeriod = 0;
    host_.Log("timer stopped");
}

// Goes through form coordinates: add from's offset, take away to's. With from at 100, 50 and to at
// 30, 20, the point 5, 5 becomes 75, 35.
pal::Point RecordingForms::Convert(const pal::Value& form, std::string_view from,
                                   std::string_view to, pal::Point point) {
    RecordedForm& f = Get(form);
    const pal::Point a = Offset(f, from);
    const pal::Point b = Offset(f, to);
    return {point.x + a.x - b.x, point.y + a.y - b.y};
}

std::optional<std::string> RecordingForms::PopUp(const std::vector<std::string>& items) {
    popUps.push_back(items);
    host_.Log("pop-up");
    // The same choice answers every pop-up until the test changes it; unset, it returns no choice.
    return popUpChoice;
}

pal::WindowState RecordingForms::State(const pal::Value& form) {
    Get(form);
    return pal::WindowState::Normal;
}

bool RecordingForms::SetState(const pal::Value& form, pal::WindowState state) {
    // Checks that the form is open. The state itself goes to the log and is not kept, so State
    // goes on answering Normal.
    Get(form);
    host_.Log("form state " + std::to_string(static_cast<int>(state)));
    return true;
}

void RecordingForms::BringToFront(const pal::Value& form) {
    Get(form);
    host_.Log("form front");
}

} // namespace agent_test
