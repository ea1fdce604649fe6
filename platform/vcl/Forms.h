#pragma once
// Forms and the application object with its message loop.

#include "platform/vcl/Controls.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

class QApplication;

namespace win::qt {
class ModalLoop;
class StationWindow;
} // namespace win::qt

namespace vcl {

class TForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(vcl::ShortString Caption READ Caption WRITE SetCaption)
    Q_CLASSINFO("default:Visible", "False")
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth STORED false)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight STORED false)
    Q_PROPERTY(vcl::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_CLASSINFO("default:BorderStyle", "bsSizeable")
    Q_PROPERTY(vcl::TBorderIcons BorderIcons READ BorderIcons WRITE SetBorderIcons)
    Q_CLASSINFO("default:BorderIcons", "[biSystemMenu,biMinimize,biMaximize]")
    Q_PROPERTY(vcl::TPosition Position READ Position WRITE SetPosition)
    Q_CLASSINFO("default:Position", "poDesigned")
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "clBtnFace")
    Q_PROPERTY(vcl::TFont* Font READ Font)
    Q_PROPERTY(vcl::TNotifyEvent OnCreate READ OnCreate WRITE SetOnCreate)

public:
    // A plain form. A designed form's constructor calls ReadDesign with its stored design.
    Q_INVOKABLE explicit TForm(vcl::TComponent* AOwner);
    ~TForm() override;

    const ShortString& Caption() const { return caption_; }
    void SetCaption(const ShortString& caption);
    // The window manager keeps the frame to itself, so a form's Width and Height are its
    // client area's: ClientWidth and ClientHeight are the same values (and not stored).
    int ClientWidth() const { return Width(); }
    void SetClientWidth(int width) { SetWidth(width); }
    int ClientHeight() const { return Height(); }
    void SetClientHeight(int height) { SetHeight(height); }
    // bsDialog and bsSingle: a fixed size; bsDialog with a dialog's frame; bsNone: no frame.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    // The title bar's buttons: biSystemMenu alone leaves the close button only. A dialog
    // frame has no minimize or maximize button.
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    // poScreenCenter centres the form on the screen each time it is shown.
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The controls on the form take it unless they set their own.
    TFont* Font() { return &font_; }
    const TNotifyEvent& OnCreate() const { return onCreate_; }
    void SetOnCreate(const TNotifyEvent& event) { onCreate_ = event; }

    // Shows the form, the rest of the application closed to input, and runs a message loop
    // until ModalResult is set non-zero or the form closes; returns ModalResult (mrCancel
    // when the form was closed). A visible form cannot be made modal (EInvalidOperation).
    // Unattended, no loop waits: once the messages already waiting are handled, the form is
    // answered with its Default button's ModalResult (mrCancel without one).
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    // Shows the form and brings it to the front.
    void Show();
    // Ends a modal loop, else hides the form; closing the main form ends Application->Run.
    void Close();

protected:
    // Reads the stored design (form file text) into this form: its own properties, the
    // components it owns, and the events bound to its methods by name; then runs OnCreate.
    void ReadDesign(std::string_view formText);
    // WM_CLOSE closes the form; WM_SYSCOMMAND minimizes, maximizes, restores or closes it,
    // as the platform does with every top-level window.
    void Dispatch(TMessage& message) override;
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void UpdateWidget() override;
    void VisibleChanged() override;
    bool IsTopLevel() const override { return true; }
    std::string WindowTitle() const override { return caption_.str(); }
    HWND CreateWindowHandle() override;
    void DestroyWindowHandle(HWND handle) override;

private:
    friend class FormWidget;
    // The form's window as a top-level window of the station (and of the journal).
    win::qt::StationWindow& StationWindow();
    void ApplyFrame();
    void ApplyLook();
    ShortString caption_;
    TBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = TBorderIcons(biSystemMenu) | biMinimize | biMaximize;
    TPosition position_ = poDesigned;
    TColor color_ = clBtnFace;
    TFont font_;
    TNotifyEvent onCreate_;
    int modalResult_ = 0;
    win::qt::ModalLoop* modalLoop_ = nullptr; // while ShowModal runs
    std::unique_ptr<win::qt::StationWindow> stationWindow_;
};

class TApplication : public TComponent {
    Q_OBJECT

public:
    // Makes the Qt application and the global Application; one per program.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Creates a form owned by the application; the first becomes the main form.
    template <class T> void CreateForm(T*& reference) {
        reference = new T(this);
        if (mainForm_ == nullptr)
            mainForm_ = reference;
    }
    TForm* MainForm() const { return mainForm_.data(); }

    // Shows the main form and runs the message loop until it closes or Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();
    // Handles what is waiting; when nothing is, first waits for a message or a timer.
    void HandleMessage();

    // Shows the exception in the error box: stop icon, the message with a period appended
    // when it has none, Title as caption, one OK button.
    void HandleException(const Exception& exception);

    // The program file's full name as the system reports it: its DOS path when it runs
    // inside the machine, its host path otherwise.
    ShortString ExeName() const;
    // Default: DefaultTitle(win::ProgramFileName()).
    const ShortString& Title() const { return title_; }
    void SetTitle(const ShortString& title) { title_ = title; }
    // The program file's name without path and extension, its first letter as the system
    // reports it, the rest in lower case ("QLDEMO2.EXE" gives "Qldemo2").
    static ShortString DefaultTitle(std::string_view programFileName);

private:
    // Qt keeps argc and argv for the application's life: these are the copies it keeps.
    int argc_ = 0;
    std::vector<char*> argv_;
    std::unique_ptr<QApplication> qtApplication_; // null when the program made its own
    std::filesystem::path programPath_;
    QPointer<TForm> mainForm_;
    bool terminated_ = false;
    ShortString title_;
};

extern TApplication* Application;

// Whether windows can be shown: a display to show them on, or a Qt platform chosen for
// this program.
bool DisplayAvailable();
// This program and every program it starts afterwards draw on no display (Qt's offscreen
// platform). Call before the application object exists.
void UseNoDisplay();

} // namespace vcl
