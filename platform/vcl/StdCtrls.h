#pragma once
// The standard controls: label, edit field, button, check box and group box.
//
// An "&" in a caption marks the letter that works with Alt as the control's accelerator;
// "&&" is a plain "&". A control's Font follows its parent's while ParentFont is on;
// setting any of its members turns ParentFont off.

#include "platform/vcl/ControlFont.h"
#include "platform/vcl/Controls.h"

#include <string>

class QShortcut;

namespace vcl {

class TForm;

// A caption. With AutoSize it takes the size of its text, keeping its right edge when it
// is right-justified.
class TLabel : public TControl {
    Q_OBJECT
    Q_PROPERTY(vcl::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_CLASSINFO("default:Alignment", "taLeftJustify")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("default:AutoSize", "True")
    Q_PROPERTY(vcl::ShortString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vcl::TFont* Font READ Font)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_CLASSINFO("default:Transparent", "False")
    // A new label sizes itself to its caption, so its size is always stored.
    Q_CLASSINFO("nodefault:Width", "")
    Q_CLASSINFO("nodefault:Height", "")

public:
    Q_INVOKABLE explicit TLabel(vcl::TComponent* AOwner);
    ~TLabel() override;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    const ShortString& Caption() const { return caption_; }
    void SetCaption(const ShortString& caption);
    TFont* Font() { return font_.Font(); }
    bool ParentFont() const { return font_.ParentFont(); }
    void SetParentFont(bool parentFont) { font_.SetParentFont(parentFont); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    void Loaded() override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void UpdateWidget() override;

private:
    friend class LabelWidget;
    void AdjustBounds();
    void FontChanged();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    ShortString caption_;
    ControlFont font_;
    bool transparent_ = false;
};

// A one-line edit field; white unless told otherwise. Text is what the user typed.
class TEdit : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(vcl::TColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "clWindow")
    Q_PROPERTY(vcl::TFont* Font READ Font)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(vcl::ShortString Text READ Text WRITE SetText)

public:
    Q_INVOKABLE explicit TEdit(vcl::TComponent* AOwner);
    ~TEdit() override;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFont* Font() { return font_.Font(); }
    bool ParentFont() const { return font_.ParentFont(); }
    void SetParentFont(bool parentFont) { font_.SetParentFont(parentFont); }
    // The field holds any length; as a String its first 255 characters.
    ShortString Text() const { return ShortString(text_); }
    void SetText(const ShortString& text);

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void UpdateWidget() override;

private:
    void ShowText();
    void ApplyLook();

    TColor color_ = clWindow;
    ControlFont font_;
    std::string text_;
};

// A push button. Pressing it sets the ModalResult of the form it is on (when not mrNone),
// then runs OnClick. In the active form Enter presses the button that has the focus, else
// the Default button, and Escape the Cancel button, while that button is visible: one on a
// hidden notebook page is not.
class TButton : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_CLASSINFO("default:Cancel", "False")
    Q_PROPERTY(vcl::ShortString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_CLASSINFO("default:Default", "False")
    Q_PROPERTY(vcl::TFont* Font READ Font)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_CLASSINFO("default:ModalResult", "0")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")
    Q_PROPERTY(vcl::TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

public:
    Q_INVOKABLE explicit TButton(vcl::TComponent* AOwner);
    ~TButton() override;

    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel);
    const ShortString& Caption() const { return caption_; }
    void SetCaption(const ShortString& caption);
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    TFont* Font() { return font_.Font(); }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool ParentFont() const { return font_.ParentFont(); }
    void SetParentFont(bool parentFont) { font_.SetParentFont(parentFont); }
    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(const TNotifyEvent& event) { onClick_ = event; }

    // What pressing the button does; an exception of OnClick reaches the caller.
    void Click();

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void UpdateWidget() override;

private:
    TForm* ParentForm() const;
    void UpdateKeys();

    bool cancel_ = false;
    ShortString caption_;
    bool default_ = false;
    ControlFont font_;
    int modalResult_ = 0;
    TNotifyEvent onClick_;
    QPointer<QShortcut> enterKeys_; // while Default
    QPointer<QShortcut> escapeKey_; // while Cancel
};

class TCheckBox : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(vcl::ShortString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_CLASSINFO("default:Checked", "False")
    Q_PROPERTY(vcl::TFont* Font READ Font)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")

public:
    Q_INVOKABLE explicit TCheckBox(vcl::TComponent* AOwner);
    ~TCheckBox() override;

    const ShortString& Caption() const { return caption_; }
    void SetCaption(const ShortString& caption);
    // What the user ticked.
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    TFont* Font() { return font_.Font(); }
    bool ParentFont() const { return font_.ParentFont(); }
    void SetParentFont(bool parentFont) { font_.SetParentFont(parentFont); }

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void UpdateWidget() override;

private:
    ShortString caption_;
    bool checked_ = false;
    ControlFont font_;
};

// A frame with a caption that holds other controls.
class TGroupBox : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(vcl::ShortString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vcl::TFont* Font READ Font)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")

public:
    Q_INVOKABLE explicit TGroupBox(vcl::TComponent* AOwner);
    ~TGroupBox() override;

    const ShortString& Caption() const { return caption_; }
    void SetCaption(const ShortString& caption);
    TFont* Font() { return font_.Font(); }
    bool ParentFont() const { return font_.ParentFont(); }
    void SetParentFont(bool parentFont) { font_.SetParentFont(parentFont); }

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void UpdateWidget() override;

private:
    ShortString caption_;
    ControlFont font_;
};

} // namespace vcl
