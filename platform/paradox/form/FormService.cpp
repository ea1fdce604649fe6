/*
 * Keeps the open forms in a map by id and turns each call on a Form handle into work on the
 * matching OpenForm. Calls reach a form through Find, which gives null when the check fails, or
 * through Get and Object, which end in a host failure instead. Open puts a form in the map and the
 * form's own closed callback takes it out, so Close and CloseAll do not erase entries themselves.
 * The forms share the desktop, the errors and the last mouse point through shared_.
 */
#include "platform/paradox/form/FormService.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/form/OpenForm.h"
#include "platform/paradox/runtime/HandleCheck.h"
#include "platform/win/qt/SystemTimer.h"

namespace paradox {

using namespace pal::hostcode;

FormService::FormService(QMdiArea& desktop, pal::Errors& errors)
    : shared_{desktop, errors, {}, {}} {}

FormService::~FormService() = default;

pal::Value FormService::Open(std::unique_ptr<pal::Instance> instance, pal::FormDesign design) {
    std::optional<std::string> fault =
        instance ? FormTree::Fault(design)
                 : std::optional<std::string>("There is no form to open.");
    // Runs only when the first check found nothing, so the instance is not null here and the
    // temporary tree is built from a design that passed.
    if (!fault)
        fault = EventTable::Fault(instance->Events(), FormTree(design));
    if (fault) {
        shared_.errors.Push(BadObject, *fault);
        return {};
    }
    const std::uint32_t id = nextId_++;
    auto form = std::make_shared<OpenForm>(
        id, std::move(instance), design, shared_,
        [this](const OpenForm& closed) { forms_.erase(closed.Handle().id); });
    // The form is in the map before Start, so its open methods can already use its handle. They
    // may also close it, which erases the entry; the local pointer then keeps the object alive for
    // Handle below.
    forms_.emplace(id, form);
    form->Start();
    return pal::Value(form->Handle());
}

bool FormService::Close(const pal::Value& form) {
    const std::shared_ptr<OpenForm> open = Find(form);
    if (!open)
        return false;
    if (open->Close(true))
        return true;
    shared_.errors.Push(CloseRefused, "The form " + open->Title() + " would not close.");
    return false;
}

void FormService::CloseAll() {
    // Closing a form erases it from forms_, which would invalidate an iterator over the map, so
    // the closing loop runs over a copy. The copied pointers also keep the forms alive until this
    // returns.
    std::vector<std::shared_ptr<OpenForm>> open;
    for (const auto& [id, form] : forms_)
        open.push_back(form);
    for (const auto& form : open)
        form->Close(false);
}

bool FormService::IsOpen(const pal::Handle& form) const {
    return form.kind == pal::Kind::Form && forms_.count(form.id) != 0;
}

pal::Value FormService::Call(const pal::Value& form, std::string_view method,
                             std::vector<pal::Arg> args) {
    return Get(form).Call(method, args);
}

std::shared_ptr<OpenForm> FormService::Find(const pal::Value& form) {
    const pal::Handle* handle =
        CheckHandle(shared_.errors, form, {pal::Kind::Form, "form"},
                    [this](const pal::Handle& open) { return IsOpen(open); });
    // IsOpen is the test handed to the check, so the id of a handle that passes is in the map and
    // at() does not throw.
    return handle ? forms_.at(handle->id) : nullptr;
}

OpenForm& FormService::Get(const pal::Value& form) {
    const std::shared_ptr<OpenForm> open = Find(form);
    // Fail must not return, since the pointer is dereferenced next. The reference handed out lasts
    // only while something else, normally the map, holds the form.
    if (!open)
        shared_.errors.Fail();
    return *open;
}

FormNode& FormService::Object(const pal::Value& form, std::string_view path) {
    OpenForm& open = Get(form);
    FormNode* node = open.Object(path);
    if (node == nullptr) {
        shared_.errors.Push(NoSuchFormObject, "The form " + open.Title() + " has no object " +
                                                  std::string(path) + ".");
        shared_.errors.Fail();
    }
    return *node;
}

bool FormService::Attach(pal::Value& form, std::string_view title) {
    // Forms are tried in order of id, so of two with the same title the one opened first is taken.
    for (const auto& [id, open] : forms_)
        if (pal::SameName(open->Title(), title)) {
            form = pal::Value(open->Handle());
            return true;
        }
    shared_.errors.Push(NoSuchWindow, "No form has the title " + std::string(title) + ".");
    return false;
}

std::string FormService::Title(const pal::Value& form) {
    return Get(form).Title();
}

pal::Rect FormService::Position(const pal::Value& form) {
    return Get(form).Position();
}

void FormService::SetPosition(const pal::Value& form, const pal::Rect& rect) {
    Get(form).SetPosition(rect);
}

pal::Color FormService::ObjectColor(const pal::Value& form, std::string_view path) {
    return Object(form, path).color;
}

void FormService::SetObjectColor(const pal::Value& form, std::string_view path, pal::Color color) {
    Object(form, path).color = color;
    Get(form).Repaint();
}

void FormService::SetObjectFontColor(const pal::Value& form, std::string_view path,
                                     pal::Color color) {
    Object(form, path).fontColor = color;
    Get(form).Repaint();
}

std::string FormService::ObjectText(const pal::Value& form, std::string_view path) {
    return Object(form, path).text;
}

void FormService::SetObjectText(const pal::Value& form, std::string_view path,
                                std::string_view text) {
    FormNode& node = Object(form, path);
    const std::string counted(text.substr(0, pal::MaxStringLength));
    if (node.IsForm()) {
        Get(form).SetTitle(counted);
        return;
    }
    node.text = counted;
    Get(form).Repaint();
}

void FormService::StartTimer(const pal::Value& form, std::int32_t periodMs) {
    OpenForm& open = Get(form);
    if (periodMs < 1) {
        shared_.errors.Push(BadArguments, "A timer's period is at least 1 millisecond.");
        shared_.errors.Fail();
    }
    if (!open.StartTimer(periodMs)) {
        shared_.errors.Push(NoTimers, win::qt::kNoTimersText);
        shared_.errors.Fail();
    }
}

void FormService::StopTimer(const pal::Value& form) {
    Get(form).StopTimer();
}

pal::Point FormService::MouseOnScreen() {
    return shared_.mouseOnScreen;
}

pal::Point FormService::Convert(const pal::Value& form, std::string_view from, std::string_view to,
                                pal::Point point) {
    const pal::Point fromOrigin = FormTree::Origin(Object(form, from));
    const pal::Point toOrigin = FormTree::Origin(Object(form, to));
    // Goes through the page: adding the first origin gives page coordinates, subtracting the
    // second makes them relative to the target. With origins (1440, 720) and (300, 200), the point
    // (10, 20) becomes (1150, 540).
    return {point.x + fromOrigin.x - toOrigin.x, point.y + fromOrigin.y - toOrigin.y};
}

std::optional<std::string> FormService::PopUp(const std::vector<std::string>& items) {
    QMdiArea& desktop = shared_.desktop;
    const TwipsScale scale(desktop.logicalDpiX(), desktop.logicalDpiY());
    // The stored point is in twips within the desktop's client area, so it becomes pixels first
    // and then global coordinates through the same viewport.
    const QPoint mouse = scale.ToPixels(shared_.mouseOnScreen);
    return shared_.popUps.Choose(items, desktop.viewport()->mapToGlobal(mouse));
}

pal::WindowState FormService::State(const pal::Value& form) {
    return Get(form).WindowState();
}

bool FormService::SetState(const pal::Value& form, pal::WindowState state) {
    const std::shared_ptr<OpenForm> open = Find(form);
    if (!open)
        return false;
    open->SetWindowState(state);
    return true;
}

void FormService::BringToFront(const pal::Value& form) {
    Get(form).BringToFront();
}

} // namespace paradox
