#pragma once
// One open form: its instance (variables and methods), its live objects, its window (a
// subwindow of the desktop bound to a station window titled with the form's title), its
// timer, and its life from the open events to the close events. Every way in from outside
// (Qt, the station, the timer) keeps the form alive until it returns, so a method may close
// its own form.

#include "platform/paradox/api/FormDesign.h"
#include "platform/paradox/api/Host.h"
#include "platform/paradox/api/Instance.h"
#include "platform/paradox/form/EventDispatcher.h"
#include "platform/paradox/form/EventTable.h"
#include "platform/paradox/form/FormInput.h"
#include "platform/paradox/form/FormShared.h"
#include "platform/paradox/form/FormTree.h"
#include "platform/paradox/form/StationInput.h"
#include "platform/paradox/form/Twips.h"
#include "platform/win/qt/StationWindow.h"
#include "platform/win/qt/SystemTimer.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace paradox {

class FormCanvas;

class OpenForm : public std::enable_shared_from_this<OpenForm> {
public:
    using ClosedHandler = std::function<void(const OpenForm&)>;

    // The design must have no fault (FormTree::Fault, EventTable::Fault).
    OpenForm(std::uint32_t id, std::unique_ptr<pal::Instance> instance,
             const pal::FormDesign& design, FormShared& shared, ClosedHandler closed);
    ~OpenForm();
    OpenForm(const OpenForm&) = delete;
    OpenForm& operator=(const OpenForm&) = delete;

    // Makes the window, binds Self, sends open to the form and then to each object, and
    // shows the window unless a method closed the form meanwhile.
    void Start();

    pal::Handle Handle() const { return {pal::Kind::Form, id_}; }
    // From the first close event on.
    bool Closing() const { return state_ >= State::Closing; }
    bool Closed() const { return state_ == State::Closed; }

    // Asks canClose first when `ask` (a form may refuse there by disabling its default
    // handling), then sends close to each object and last to the form, and takes the window
    // away. close runs once: a close asked for while one is under way does nothing more,
    // except that one not asking (Paradox ends) takes the window away at once. False when
    // the form refused, or was closed already.
    bool Close(bool ask);

    pal::Value Call(std::string_view method, std::vector<pal::Arg>& args);

    std::string Title() const;
    // The text of the form is its title.
    void SetTitle(std::string title);
    // Twips in the desktop's client area: the window with its frame, if it has one.
    pal::Rect Position() const;
    void SetPosition(const pal::Rect& rect);
    pal::WindowState WindowState() const;
    void SetWindowState(pal::WindowState state);
    void BringToFront();
    // A timer event to the form every periodMs; starting again changes the period. False
    // when the process holds all its timers.
    bool StartTimer(int periodMs);
    void StopTimer();

    FormTree& Tree() { return tree_; }
    // An object as the code of the running method names it (FormTree::Resolve); null when
    // there is none.
    FormNode* Object(std::string_view name);
    EventDispatcher& Dispatcher() { return dispatcher_; }
    FormInput& Input() { return input_; }
    const TwipsScale& Scale() const { return scale_; }
    // Where the page's top-left corner lies in the desktop's client area, in twips.
    pal::Point PageOnDesktop() const;
    // The mouse is at that point of the page, for MouseOnScreen.
    void NoteMouse(pal::Point page);
    // Shows what changed.
    void Repaint();

private:
    enum class State : std::uint8_t { Made, Opening, Open, Closing, Closed };

    void SendToEach(pal::EventKind kind, const std::vector<FormNode*>& nodes);
    void TakeWindowAway();
    bool AsksToStay();
    void OnTimer();
    void OnStationMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

    std::uint32_t id_;
    std::unique_ptr<pal::Instance> instance_;
    FormTree tree_;
    EventTable methods_;
    EventDispatcher dispatcher_;
    FormInput input_;
    StationInput stationInput_;
    FormShared& shared_;
    ClosedHandler closed_;
    TwipsScale scale_;
    bool frameless_;
    State state_ = State::Made;
    QPointer<QMdiSubWindow> window_;
    QPointer<FormCanvas> canvas_;
    std::unique_ptr<win::qt::StationWindow> station_;
    win::qt::SystemTimer timer_;
    bool inTimer_ = false;
    bool asking_ = false; // canClose runs
};

} // namespace paradox
