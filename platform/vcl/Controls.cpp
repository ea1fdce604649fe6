/*
 * Connects the controls to two worlds: Qt widgets, which show them, and station windows, which
 * receive messages. Both are made on demand, parents first, and the fields hold the state until a
 * widget exists to take it. Messages run from the station window through Perform and Dispatch to
 * DefaultHandler; painting runs from the widget's paint event through PaintWith to Paint. Parent
 * links and controls_ are kept in step by SetParent and the destructors.
 */
#include "platform/vcl/Controls.h"

#include "platform/win/WindowStation.h"

#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace vcl {

namespace {

void ApplyCursor(QWidget& widget, TCursor cursor) {
    switch (cursor) {
    case crHourGlass:
        widget.setCursor(Qt::WaitCursor);
        break;
    case crIBeam:
        widget.setCursor(Qt::IBeamCursor);
        break;
    case crCross:
        widget.setCursor(Qt::CrossCursor);
        break;
    case crArrow:
        widget.setCursor(Qt::ArrowCursor);
        break;
    case crNone:
        widget.setCursor(Qt::BlankCursor);
        break;
    default:
        // The widget then shows its parent's cursor.
        widget.unsetCursor();
        break;
    }
}

// Clears a canvas's painter however painting ends.
class PaintingOn {
public:
    PaintingOn(TCanvas& canvas, QPainter& painter) : canvas_(canvas) {
        canvas_.SetPainter(&painter);
    }
    ~PaintingOn() { canvas_.SetPainter(nullptr); }
    PaintingOn(const PaintingOn&) = delete;
    PaintingOn& operator=(const PaintingOn&) = delete;

private:
    TCanvas& canvas_;
};

} // namespace

// ---- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    ApplyPublishedDefaults();
}

TControl::~TControl() {
    Destroying();
    // A parent destroyed earlier has already cleared parent_, so this never calls into one that is
    // gone.
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    parent_ = nullptr;
    // Null if the widget already went with its parent's: Qt deletes child widgets, and the
    // QPointer notices.
    delete widget_.data();
}

void TControl::SetLeft(int left) {
    SetBounds(left, top_, width_, height_);
}
void TControl::SetTop(int top) {
    SetBounds(left_, top, width_, height_);
}
void TControl::SetWidth(int width) {
    SetBounds(left_, top_, width, height_);
}
void TControl::SetHeight(int height) {
    SetBounds(left_, top_, width_, height);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyBounds();
}

// Only records the bounds. Applying them would send the widget's own move or resize back to it.
void TControl::TakeBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void TControl::ApplyBounds() {
    if (!widget_)
        return;
    // A window is placed by its frame, as Left and Top of a form are.
    if (widget_->isWindow()) {
        widget_->move(left_, top_);
        // A window of fixed size stays fixed, at its new size.
        if (widget_->minimumSize() == widget_->maximumSize())
            widget_->setFixedSize(std::max(width_, 0), std::max(height_, 0));
        else
            widget_->resize(std::max(width_, 0), std::max(height_, 0));
    } else {
        // Qt gets no negative size: a Width of -5 stays -5 in the field while the widget is 0
        // wide.
        widget_->setGeometry(left_, top_, std::max(width_, 0), std::max(height_, 0));
    }
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    VisibleChanged();
}

void TControl::VisibleChanged() {
    // A control without a parent has a window of its own in Qt: it must never show.
    if (widget_ && !widget_->isWindow())
        widget_->setVisible(visible_);
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (widget_)
        ApplyCursor(*widget_, cursor_);
}

void TControl::SetHint(const ShortString& hint) {
    hint_ = hint;
    if (widget_)
        widget_->setToolTip(QString::fromStdString(hint_.str()));
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    // Walks up from the new parent. Meeting this control there would close a loop that later walks
    // could never leave; the check comes before any change, so a refusal leaves the old parent.
    for (TControl* inside = parent; inside != nullptr; inside = inside->Parent())
        if (inside == this)
            throw EInvalidOperation("A control cannot have itself as its parent");
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_ != nullptr)
        parent_->InsertControl(this);
    if (widget_) {
        // Qt hides a widget when its parent changes, so the UpdateWidget after it is also what
        // shows it again.
        widget_->setParent(parent_ != nullptr ? parent_->Widget() : nullptr);
        UpdateWidget();
    } else if (parent_ != nullptr) {
        Widget();
    }
}

QWidget* TControl::Widget() {
    if (!widget_) {
        // Asking for the parent's widget makes the missing ones up the chain first. The field is
        // set before UpdateWidget runs, since that works on the existing widget.
        widget_ = CreateWidget(parent_ != nullptr ? parent_->Widget() : nullptr);
        UpdateWidget();
    }
    return widget_;
}

QWidget* TControl::ExistingWidget() const {
    return widget_;
}

QWidget* TControl::CreateWidget(QWidget* parentWidget) {
    return new QWidget(parentWidget);
}

void TControl::UpdateWidget() {
    if (!widget_)
        return;
    ApplyBounds();
    ApplyCursor(*widget_, cursor_);
    widget_->setToolTip(QString::fromStdString(hint_.str()));
    // Called by its qualified name, so an override of VisibleChanged is not run when the widget is
    // merely brought up to date.
    TControl::VisibleChanged();
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    Destroying();
    // The derived parts are gone by now, so DestroyWindowHandle resolves to this class's version.
    // A class that needs its own has to call DestroyHandle in its own destructor.
    DestroyHandle();
    // The children outlive this part of their parent only as long as their owner keeps
    // them; their widgets go with ours.
    for (TControl* control : controls_)
        control->parent_ = nullptr;
    controls_.clear();
}

HWND TWinControl::Handle() {
    if (handle_ != 0)
        return handle_;
    if (!IsTopLevel()) {
        if (Parent() == nullptr)
            throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
        // Called for its effect alone: for an edit in a group box on a form, the form's window is
        // made first, then the box's, then the edit's. The check above thus also catches a missing
        // parent further up.
        Parent()->Handle();
    }
    const HWND handle = CreateWindowHandle();
    if (handle == 0)
        throw EOutOfResources("Error creating window");
    // Stored only on success, so after a failure the next call tries again.
    handle_ = handle;
    return handle_;
}

HWND TWinControl::CreateWindowHandle() {
    // The station may still hold messages for a control that is gone. One being destroyed
    // gets them as long as its window exists, as a window's procedure does.
    QPointer<TWinControl> self(this);
    return win::CreateWindow(WindowClassName().c_str(), WindowTitle().c_str(),
                             [self](HWND, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
                                 if (self.isNull())
                                     return;
                                 TMessage message{msg, wParam, lParam, 0};
                                 self->Perform(message);
                             });
}

void TWinControl::DestroyWindowHandle(HWND handle) {
    win::DestroyWindow(handle);
}

void TWinControl::Perform(TMessage& message) {
    // The caller is the station's callback, so an exception from a handler ends here.
    CallSafely([this, &message] { Dispatch(message); });
}

void TWinControl::Dispatch(TMessage& message) {
    DefaultHandler(message);
}

void TWinControl::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
    case win::WM_CLOSE:
        DestroyHandle();
        break;
    case win::WM_SYSCOMMAND:
        // The low four bits of a system command are the system's own.
        if ((message.WParam & 0xFFF0) == win::SC_CLOSE) {
            TMessage close{win::WM_CLOSE, 0, 0, 0};
            // Sent through Dispatch rather than handled here, so a class that overrides WM_CLOSE
            // sees this way of closing too.
            Dispatch(close);
        }
        break;
    default:
        break;
    }
}

std::string TWinControl::WindowClassName() const {
    return ClassName();
}

std::string TWinControl::WindowTitle() const {
    return Name().str();
}

void TWinControl::DestroyHandle() {
    // Children's windows go first, as they do when a parent window is destroyed.
    for (TControl* control : controls_)
        if (auto* windowed = qobject_cast<TWinControl*>(control))
            windowed->DestroyHandle();
    if (handle_ == 0)
        return;
    // handle_ is zero before the window goes, so a DestroyHandle reached during the call finds
    // nothing left to destroy.
    DestroyWindowHandle(std::exchange(handle_, 0));
}

void TWinControl::RecreateWindowTitle() {
    // Without a window there is nothing to do: CreateWindowHandle asks for the title when it makes
    // one.
    if (handle_ != 0)
        win::SetWindowText(handle_, WindowTitle().c_str());
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
}

// Changes the list alone; the caller sets the control's parent_, as with InsertControl.
void TWinControl::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

// ---- TCustomControl

class CustomControlWidget : public QWidget {
public:
    CustomControlWidget(TCustomControl& control, QWidget* parent)
        : QWidget(parent), control_(control) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // An exception from Paint must not pass through Qt's paint event. The painter is declared
        // outside, so it outlives the canvas's use of it.
        CallSafely([&] { control_.PaintWith(painter); });
    }

private:
    TCustomControl& control_;
};

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), canvas_(std::make_unique<TCanvas>()) {}

// The widget paints through this part of the control: it must not outlive it.
TCustomControl::~TCustomControl() {
    // This clears the QPointer in TControl, so the delete in its destructor then meets null.
    delete ExistingWidget();
}

TCanvas& TCustomControl::Canvas() {
    return *canvas_;
}

void TCustomControl::Paint() {}

QWidget* TCustomControl::CreateWidget(QWidget* parentWidget) {
    return new CustomControlWidget(*this, parentWidget);
}

void TCustomControl::PaintWith(QPainter& painter) {
    // Lends the painter to the canvas for this one call and takes it back even when Paint throws.
    PaintingOn painting(*canvas_, painter);
    Paint();
}

void TCustomControl::PaintTo(TBitmap& bitmap) {
    QPainter* painter = bitmap.Canvas().Painter();
    if (painter == nullptr)
        throw EInvalidOperation("Canvas does not allow drawing");
    // Paint still draws on the control's own canvas, which here borrows the bitmap's painter.
    // Unlike in a paint event, an exception reaches the caller.
    PaintWith(*painter);
}

} // namespace vcl
