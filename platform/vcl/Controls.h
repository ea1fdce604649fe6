#pragma once
// Controls: the visual component, the windowed control with its station window, and the
// custom control that paints itself.
//
// A control wraps a Qt widget (created on first use); its Parent is the windowed control
// it sits in, which is not always its Owner. A windowed control's Handle is a window of the
// station, created on first use inside its parent's: so another process can find it and post
// to it. Messages that reach the window go to Dispatch, which a class overrides to handle the
// numbers it knows and passes the rest on to its base; the base ends in DefaultHandler.

#include "platform/vcl/Classes.h"
#include "platform/vcl/Enums.h"
#include "platform/vcl/Graphics.h"

#include <memory>

class QWidget;

namespace vcl {

class TWinControl;

class TControl : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_CLASSINFO("default:Visible", "True")
    Q_PROPERTY(vcl::TCursor Cursor READ Cursor WRITE SetCursor)
    Q_CLASSINFO("default:Cursor", "crDefault")
    Q_PROPERTY(vcl::ShortString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(vcl::Longint HelpContext READ HelpContext WRITE SetHelpContext)
    Q_CLASSINFO("default:HelpContext", "0")

public:
    Q_INVOKABLE explicit TControl(vcl::TComponent* AOwner);
    ~TControl() override;

    int Left() const { return left_; }
    void SetLeft(int left);
    int Top() const { return top_; }
    void SetTop(int top);
    int Width() const { return width_; }
    void SetWidth(int width);
    int Height() const { return height_; }
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    const ShortString& Hint() const { return hint_; }
    void SetHint(const ShortString& hint);
    Longint HelpContext() const { return helpContext_; }
    void SetHelpContext(Longint context) { helpContext_ = context; }

    // A control with a parent gets its widget inside the parent's at once. A control
    // cannot sit inside itself or its own children (EInvalidOperation).
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    // Internal: the Qt widget behind the control, created on first use.
    QWidget* Widget();

protected:
    virtual QWidget* CreateWidget(QWidget* parentWidget);
    // Called when the widget exists, to apply geometry, visibility and the rest to it.
    virtual void UpdateWidget();
    // Called after Visible changed. A control shows only inside a parent.
    virtual void VisibleChanged();
    QWidget* ExistingWidget() const; // null until Widget() made it
    // Takes the bounds the widget got from outside (a window the user moved or sized).
    void TakeBounds(int left, int top, int width, int height);

private:
    friend class TWinControl;
    void ApplyBounds();
    TWinControl* parent_ = nullptr;
    QPointer<QWidget> widget_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    TCursor cursor_ = crDefault;
    ShortString hint_;
    Longint helpContext_ = 0;
};

class TWinControl : public TControl {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TWinControl(vcl::TComponent* AOwner);
    ~TWinControl() override;

    // The station window, created on first use inside the parent's; without a parent
    // EInvalidOperation "Control '%s' has no parent window".
    HWND Handle();
    bool HandleAllocated() const { return handle_ != 0; }
    const std::vector<TControl*>& Controls() const { return controls_; }

    // Delivers a message as the station does: to Dispatch, with exceptions handed to
    // Application->HandleException.
    void Perform(TMessage& message);

protected:
    // A class handles the numbers it knows and calls its base's Dispatch for the rest.
    virtual void Dispatch(TMessage& message);
    // What a window does with a message nobody handled: WM_CLOSE destroys the window,
    // SC_CLOSE is taken as WM_CLOSE; the rest is ignored.
    virtual void DefaultHandler(TMessage& message);
    // The window's class on the station (the class name) and title (the name).
    virtual std::string WindowClassName() const;
    virtual std::string WindowTitle() const;
    virtual bool IsTopLevel() const { return false; }
    // Makes the station window whose messages go to Perform; 0 when the station refuses.
    virtual HWND CreateWindowHandle();
    virtual void DestroyWindowHandle(HWND handle);
    void DestroyHandle();
    void RecreateWindowTitle(); // pushes WindowTitle() to the station window

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    std::vector<TControl*> controls_;
    HWND handle_ = 0;
};

class TCustomControl : public TWinControl {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCustomControl(vcl::TComponent* AOwner);
    ~TCustomControl() override;

    // Valid while Paint runs.
    TCanvas& Canvas();
    // Paints the control onto the bitmap (made the control's size by the caller), for
    // printing and tests.
    void PaintTo(TBitmap& bitmap);

protected:
    virtual void Paint();
    QWidget* CreateWidget(QWidget* parentWidget) override;

private:
    friend class CustomControlWidget;
    void PaintWith(QPainter& painter);
    std::unique_ptr<TCanvas> canvas_;
};

} // namespace vcl
