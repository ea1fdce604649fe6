#include "platform/vcl/Forms.h"

#include "platform/vcl/FormFile.h"
#include "platform/win/qt/ModalLoop.h"
#include "platform/win/qt/StationWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace vcl {

// The form's window: closing it by the window manager is the form's Close, and where the
// user moves or sizes it becomes the form's bounds.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        CallSafely([this] { form_.Close(); });
    }
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        TakeBoundsFrom(*event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        TakeBoundsFrom(*event);
    }

private:
    // Only what the window system did: while Qt itself places a window it is about to show,
    // its frame position is not yet settled.
    void TakeBoundsFrom(const QEvent& event) {
        if (event.spontaneous())
            form_.TakeBounds(x(), y(), width(), height());
    }
    TForm& form_;
};

namespace {

// The ModalResult of the Default button (a control with the published properties Default
// and ModalResult) among the controls inside `container`; mrNone when there is none.
int DefaultButtonResult(const TWinControl& container) {
    for (TControl* control : container.Controls()) {
        int result = mrNone;
        if (control->property("Default").toBool())
            result = control->property("ModalResult").toInt();
        else if (auto* inner = qobject_cast<TWinControl*>(control))
            result = DefaultButtonResult(*inner);
        if (result != mrNone)
            return result;
    }
    return mrNone;
}

} // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    font_.OnChange = [this] { ApplyLook(); };
    ApplyPublishedDefaults();
}

TForm::~TForm() {
    Destroying();
    if (modalLoop_ != nullptr)
        modalLoop_->Abandon();
    DestroyHandle();        // while this part of the form still answers for it
    stationWindow_.reset(); // a form that goes while shown is closed
    if (Application != nullptr && Application->MainForm() == this)
        Application->Terminate();
    delete ExistingWidget(); // its events call back into this part of the form
}

void TForm::SetCaption(const ShortString& caption) {
    caption_ = caption;
    ApplyLook();
    if (stationWindow_)
        stationWindow_->SetTitle(caption_.str());
}

win::qt::StationWindow& TForm::StationWindow() {
    if (!stationWindow_) {
        stationWindow_ =
            std::make_unique<win::qt::StationWindow>(*Widget(), WindowClassName(), caption_.str());
        // The station may still hold messages for a form that is gone; one being destroyed
        // gets them as long as its window exists.
        QPointer<TForm> self(this);
        stationWindow_->SetProcedure([self](win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
            if (self.isNull())
                return;
            TMessage message{msg, wParam, lParam, 0};
            self->Perform(message);
        });
        stationWindow_->SetOnClose([this] { Close(); });
    }
    return *stationWindow_;
}

HWND TForm::CreateWindowHandle() {
    return StationWindow().Handle();
}

void TForm::DestroyWindowHandle(HWND /*the station window's*/) {
    stationWindow_.reset();
}

void TForm::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    ApplyFrame();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    borderIcons_ = icons;
    ApplyFrame();
}

void TForm::SetPosition(TPosition position) {
    position_ = position;
}

void TForm::SetColor(TColor color) {
    color_ = color;
    ApplyLook();
}

QWidget* TForm::CreateWidget(QWidget* /*parentWidget: a form is a window of its own*/) {
    return new FormWidget(*this);
}

void TForm::UpdateWidget() {
    ApplyFrame();
    TWinControl::UpdateWidget();
    ApplyLook();
}

void TForm::ApplyFrame() {
    QWidget* window = ExistingWidget();
    if (window == nullptr)
        return;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        if (borderStyle_ == bsDialog)
            flags |= Qt::Dialog;
        // As in Windows, the minimize and maximize boxes come only with the system menu.
        if (borderIcons_.testFlag(biSystemMenu)) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (borderStyle_ != bsDialog && borderIcons_.testFlag(biMinimize))
                flags |= Qt::WindowMinimizeButtonHint;
            if (borderStyle_ != bsDialog && borderIcons_.testFlag(biMaximize))
                flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    if (window->windowFlags() != flags) {
        // Qt hides a window whose flags change.
        const bool shown = window->isVisible();
        window->setWindowFlags(flags);
        if (shown)
            window->show();
    }
    if (borderStyle_ == bsDialog || borderStyle_ == bsSingle) {
        window->setFixedSize(std::max(Width(), 0), std::max(Height(), 0));
    } else {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TForm::ApplyLook() {
    QWidget* window = ExistingWidget();
    if (window == nullptr)
        return;
    window->setWindowTitle(QString::fromStdString(caption_.str()));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, ToQColor(color_));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    // Qt passes the font on to every child widget that sets none of its own.
    window->setFont(ToQFont(font_));
}

void TForm::VisibleChanged() {
    if (!Visible()) {
        if (QWidget* window = ExistingWidget(); window != nullptr && window->isVisible())
            window->hide();
        return;
    }
    QWidget* window = Widget();
    // A shown form is a window of the station, for other programs to find. Without the
    // station (it said why on stderr) the form still shows; only they cannot find it.
    StationWindow();
    try {
        Handle();
    } catch (const EOutOfResources&) {
    }
    if (position_ == poScreenCenter)
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            SetBounds(area.x() + (area.width() - Width()) / 2,
                      area.y() + (area.height() - Height()) / 2, Width(), Height());
        }
    window->show();
}

void TForm::Show() {
    // A window just shown is in front already; one that was showing is brought there.
    const bool wasVisible = Visible();
    SetVisible(true);
    if (QWidget* window = ExistingWidget(); wasVisible && window != nullptr) {
        window->raise();
        window->activateWindow();
    }
}

void TForm::Close() {
    if (modalLoop_ != nullptr) {
        SetModalResult(mrCancel);
        return;
    }
    Hide();
    if (Application != nullptr && Application->MainForm() == this)
        Application->Terminate();
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && modalLoop_ != nullptr)
        modalLoop_->Finish(result);
}

int TForm::ShowModal() {
    if (Visible() || modalLoop_ != nullptr)
        throw EInvalidOperation("Cannot make a visible window modal");
    QPointer<TForm> self(this);
    win::qt::ModalLoop loop(*Widget());
    modalResult_ = mrNone;
    modalLoop_ = &loop;
    try {
        Show();
    } catch (...) {
        modalLoop_ = nullptr;
        throw;
    }
    // Unattended, the form is answered as its default button would answer it.
    const std::optional<int> answer = loop.Run([this] {
        const int result = DefaultButtonResult(*this);
        return result != mrNone ? result : int(mrCancel);
    });
    if (!self)
        return mrCancel; // freed while it was shown
    modalLoop_ = nullptr;
    modalResult_ = answer.value_or(mrCancel);
    Hide();
    loop.Release();
    return modalResult_;
}

void TForm::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case win::WM_CLOSE:
    case win::WM_SYSCOMMAND:
    case win::WM_COMMAND:
        StationWindow().DefaultProcedure(message.Msg, message.WParam, message.LParam);
        return;
    default:
        TWinControl::Dispatch(message);
    }
}

void TForm::ReadDesign(std::string_view formText) {
    ReadComponentText(*this, formText);
    CallSafely([this] { onCreate_(this); });
}

} // namespace vcl
