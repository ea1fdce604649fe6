/*
 * Runs one form's life from Made through Opening, Open and Closing to Closed, and connects its
 * window, station and timer to its event dispatcher. Start must come first: it makes the window
 * and sends the open events, and Close refuses before it. Events can run methods that close the
 * form, so Start and Close hold a shared pointer to it and look at the state again afterwards. The
 * window goes by deleteLater and can outlive the form, which is why its callbacks hold only weak
 * pointers.
 */
#include "platform/paradox/form/OpenForm.h"

#include "platform/paradox/form/FormCanvas.h"
#include "platform/paradox/form/FormMessages.h"
#include "platform/paradox/form/FormSubWindow.h"
#include "platform/paradox/runtime/MethodCall.h"
#include "platform/paradox/runtime/WindowStates.h"

#include <QMdiArea>

#include <algorithm>

namespace paradox {

using pal::EventKind;

// tree_ is declared before methods_ and dispatcher_, which are built from it, so the order of the
// members in the class matters.
OpenForm::OpenForm(std::uint32_t id, std::unique_ptr<pal::Instance> instance,
                   const pal::FormDesign& design, FormShared& shared, ClosedHandler closed)
    : id_(id), instance_(std::move(instance)), tree_(design), methods_(instance_->Events(), tree_),
      dispatcher_(tree_, methods_, shared.errors), input_(*this), stationInput_(tree_),
      shared_(shared), closed_(std::move(closed)),
      scale_(shared.desktop.logicalDpiX(), shared.desktop.logicalDpiY()),
      frameless_(design.frameless), timer_([this] { OnTimer(); }) {}

OpenForm::~OpenForm() {
    // Qt may be inside one of the window's own handlers.
    if (window_)
        window_->deleteLater();
}

void OpenForm::Start() {
    const std::weak_ptr<OpenForm> weak = weak_from_this();
    auto* window = new FormSubWindow([weak] {
        if (auto form = weak.lock())
            form->Close(true);
    });
    if (frameless_)
        window->setWindowFlags(Qt::FramelessWindowHint);
    const pal::Rect& page = tree_.Form().rect;
    auto* canvas =
        new FormCanvas(weak, scale_.ToPixels(pal::Rect{0, 0, page.width, page.height}).size());
    window->setWidget(canvas);
    shared_.desktop.addSubWindow(window);
    window->resize(window->sizeHint());
    window_ = window;
    canvas_ = canvas;
    station_ = std::make_unique<win::qt::StationWindow>(*window, formmsg::WindowClass, Title());
    station_->SetProcedure([weak](win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
        if (auto form = weak.lock())
            form->OnStationMessage(message, wParam, lParam);
    });
    station_->SetOnClose([weak] {
        if (auto form = weak.lock())
            form->Close(true);
    });
    station_->Handle();
    // Self is bound before the open events, so open methods can already use the form's handle.
    instance_->BindSelf(pal::Value(Handle()));

    const auto keep = shared_from_this();
    state_ = State::Opening;
    SendToEach(EventKind::Open, tree_.All());
    if (Closing())
        return;
    state_ = State::Open;
    window->show();
}

bool OpenForm::Close(bool ask) {
    // A close method that closes its own form arrives here. No more events are sent, and the outer
    // call still finishes the rest.
    if (state_ == State::Closing) {
        if (!ask)
            TakeWindowAway();
        return true;
    }
    // While canClose runs, another asking close is refused, so canClose is not entered again; a
    // close that does not ask goes through.
    if (state_ == State::Closed || state_ == State::Made || (ask && asking_))
        return false;
    const auto keep = shared_from_this();
    if (ask && AsksToStay())
        return false;
    if (Closing()) // Paradox ended while canClose ran
        return true;
    state_ = State::Closing;
    timer_.Stop();
    // All lists containers before their contents, so the reverse closes contents first and the
    // form last.
    std::vector<FormNode*> innermostFirst = tree_.All();
    std::reverse(innermostFirst.begin(), innermostFirst.end());
    SendToEach(EventKind::Close, innermostFirst);
    state_ = State::Closed;
    TakeWindowAway();
    // The handler may drop the last outside reference to the form; keep holds it until this
    // returns.
    closed_(*this);
    return true;
}

void OpenForm::TakeWindowAway() {
    if (window_) {
        window_->hide();
        window_->deleteLater();
    }
    station_.reset();
}

bool OpenForm::AsksToStay() {
    bool allowed = false;
    FormEvent event(EventKind::CanClose, "", [&allowed] { allowed = true; });
    asking_ = true;
    const bool completed = dispatcher_.Dispatch(event, tree_.Form());
    asking_ = false;
    // The default handling sets allowed, so a canClose method that disables it keeps the form
    // open. When the dispatch does not complete, the form closes all the same.
    return completed && !allowed;
}

void OpenForm::SendToEach(EventKind kind, const std::vector<FormNode*>& nodes) {
    for (FormNode* node : nodes) {
        // An open method may close the form, and the remaining objects then get no open event.
        // Close events are not cut short by this test.
        if (kind == EventKind::Open && Closing())
            return;
        FormEvent event(kind, node->path, {});
        dispatcher_.Dispatch(event, *node);
    }
}

pal::Value OpenForm::Call(std::string_view method, std::vector<pal::Arg>& args) {
    const auto keep = shared_from_this();
    // Object takes its scope from the dispatcher, so names used in the called method are looked up
    // from the form.
    EventDispatcher::RunningAs running(dispatcher_, tree_.Form());
    return CallMethod(*instance_, "the form " + Title(), method, args, shared_.errors);
}

std::string OpenForm::Title() const {
    return tree_.Form().text;
}

void OpenForm::SetTitle(std::string title) {
    tree_.Form().text = title;
    if (station_)
        station_->SetTitle(std::move(title));
}

pal::Rect OpenForm::Position() const {
    return window_ ? scale_.ToTwips(window_->geometry()) : pal::Rect{};
}

void OpenForm::SetPosition(const pal::Rect& rect) {
    if (window_)
        window_->setGeometry(scale_.ToPixels(
            pal::Rect{rect.left, rect.top, std::max(rect.width, 0), std::max(rect.height, 0)}));
}

pal::WindowState OpenForm::WindowState() const {
    return window_ ? WindowStateOf(*window_) : pal::WindowState::Normal;
}

void OpenForm::SetWindowState(pal::WindowState state) {
    if (window_)
        ShowInState(*window_, state);
}

void OpenForm::BringToFront() {
    if (!window_)
        return;
    shared_.desktop.setActiveSubWindow(window_);
    window_->raise();
}

bool OpenForm::StartTimer(int periodMs) {
    return timer_.Start(periodMs);
}

void OpenForm::StopTimer() {
    timer_.Stop();
}

void OpenForm::OnTimer() {
    // A tick that comes while the last one's method still runs (it yielded) is skipped, as
    // Windows merges timer messages.
    if (inTimer_ || state_ != State::Open)
        return;
    const auto keep = shared_from_this();
    inTimer_ = true;
    FormEvent event(EventKind::Timer, "", {});
    dispatcher_.Dispatch(event, tree_.Form());
    inTimer_ = false;
}

FormNode* OpenForm::Object(std::string_view name) {
    return tree_.Resolve(name, dispatcher_.Running());
}

pal::Point OpenForm::PageOnDesktop() const {
    if (!canvas_)
        return {};
    return scale_.ToTwips(canvas_->mapTo(shared_.desktop.viewport(), QPoint(0, 0)));
}

void OpenForm::NoteMouse(pal::Point page) {
    const pal::Point origin = PageOnDesktop();
    // With the page at (1500, 900) on the desktop, the page point (30, 40) is stored as (1530,
    // 940).
    shared_.mouseOnScreen = {origin.x + page.x, origin.y + page.y};
}

void OpenForm::Repaint() {
    if (canvas_)
        canvas_->update();
}

void OpenForm::OnStationMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    // Delivering a message may close the form and reset station_, so the pointer is tested after
    // Deliver, not before.
    if (!stationInput_.Deliver(*this, shared_.popUps, message, wParam, lParam) && station_)
        station_->DefaultProcedure(message, wParam, lParam);
}

} // namespace paradox
