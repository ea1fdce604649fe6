#pragma once
// Forms and the application object with its message loop.

#include "platform/vcl/Controls.h"

#include <string_view>

namespace vcl {

class TForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(vcl::ShortString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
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
    int ClientWidth() const;
    void SetClientWidth(int width);
    int ClientHeight() const;
    void SetClientHeight(int height);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFont* Font() { return &font_; }
    const TNotifyEvent& OnCreate() const { return onCreate_; }
    void SetOnCreate(const TNotifyEvent& event) { onCreate_ = event; }

    // Shows the form and runs a message loop until ModalResult is set or the form closes;
    // returns ModalResult (mrCancel when closed otherwise).
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    void Show();
    void Close();

protected:
    // Reads the stored design (form file text) into this form: its own properties, the
    // components it owns, and the events bound to its methods by name; then runs OnCreate.
    void ReadDesign(std::string_view formText);
    void Dispatch(TMessage& message) override;
    QWidget* CreateWidget(QWidget* parentWidget) override;
    bool IsTopLevel() const override { return true; }
    std::string WindowTitle() const override { return caption_.str(); }

private:
    ShortString caption_;
    TBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = TBorderIcons(biSystemMenu) | biMinimize | biMaximize;
    TPosition position_ = poDesigned;
    TColor color_ = clBtnFace;
    TFont font_;
    TNotifyEvent onCreate_;
    int modalResult_ = 0;
    bool modal_ = false;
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
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until it closes or Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();

    // Shows the exception in the error box: stop icon, the message with a period appended,
    // Title as caption.
    void HandleException(const Exception& exception);

    // The program file's full name as the system reports it.
    ShortString ExeName() const;
    // Default: the program file's name without path and extension, its first letter as the
    // system reports it, the rest in lower case ("QLDEMO2.EXE" gives "Qldemo2").
    const ShortString& Title() const { return title_; }
    void SetTitle(const ShortString& title) { title_ = title; }

private:
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    ShortString title_;
};

extern TApplication* Application;

} // namespace vcl
