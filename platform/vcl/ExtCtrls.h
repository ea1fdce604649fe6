#pragma once
// The timer, radio group, image and bevel.

#include "platform/vcl/ControlFont.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <vector>

namespace win::qt {
class SystemTimer;
}

namespace vcl {

// Fires OnTimer every Interval milliseconds while Enabled, the interval is not 0 and an
// event is bound. A new interval restarts a running timer. EOutOfResources "Not enough
// timers available" when the platform refuses a timer, which leaves the timer disabled.
class TTimer : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "True")
    Q_PROPERTY(vcl::Word Interval READ Interval WRITE SetInterval)
    Q_CLASSINFO("default:Interval", "1000")
    Q_PROPERTY(vcl::TNotifyEvent OnTimer READ OnTimer WRITE SetOnTimer)

public:
    Q_INVOKABLE explicit TTimer(vcl::TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    Word Interval() const { return interval_; }
    void SetInterval(Word interval);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(const TNotifyEvent& event);

private:
    void UpdateTimer();
    void Tick();
    bool enabled_ = true;
    Word interval_ = 1000;
    TNotifyEvent onTimer_;
    std::unique_ptr<win::qt::SystemTimer> systemTimer_;
};

// A group box of radio buttons, one per item, top to bottom in Columns columns. ItemIndex
// is the item chosen, -1 for none; a value out of range is brought to the nearest item, as
// the user could choose it (while a form file is read, only once it is read).
class TRadioGroup : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(vcl::ShortString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_CLASSINFO("default:Columns", "1")
    Q_PROPERTY(vcl::TFont* Font READ Font)
    Q_PROPERTY(std::vector<vcl::ShortString> Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_CLASSINFO("default:ItemIndex", "-1")
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("default:ParentFont", "True")

public:
    static constexpr int MaxColumns = 16;

    Q_INVOKABLE explicit TRadioGroup(vcl::TComponent* AOwner);
    ~TRadioGroup() override;

    const ShortString& Caption() const { return caption_; }
    void SetCaption(const ShortString& caption);
    int Columns() const { return columns_; }
    void SetColumns(int columns); // 1 to MaxColumns
    TFont* Font() { return font_.Font(); }
    const std::vector<ShortString>& Items() const { return items_; }
    void SetItems(const std::vector<ShortString>& items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool ParentFont() const { return font_.ParentFont(); }
    void SetParentFont(bool parentFont) { font_.SetParentFont(parentFont); }

    void Loaded() override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void UpdateWidget() override;

private:
    friend class RadioGroupWidget;
    int Clamped(int index) const;
    void ArrangeButtons();

    ShortString caption_;
    int columns_ = 1;
    ControlFont font_;
    std::vector<ShortString> items_;
    int itemIndex_ = -1;
};

// Shows a picture at its top-left corner, or stretched over the control. With AutoSize the
// control takes the picture's size whenever the picture changes.
class TImage : public TControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("default:AutoSize", "False")
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_CLASSINFO("default:Stretch", "False")

public:
    Q_INVOKABLE explicit TImage(vcl::TComponent* AOwner);
    ~TImage() override;

    TPicture& Picture() { return picture_; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;

private:
    friend class ImageWidget;
    void PictureChanged();

    TPicture picture_;
    bool autoSize_ = false;
    bool stretch_ = false;
};

// A sunken or raised box, frame or line, drawn in the button shadow and highlight colours.
class TBevel : public TControl {
    Q_OBJECT
    Q_PROPERTY(vcl::TBevelShape Shape READ Shape WRITE SetShape)
    Q_CLASSINFO("default:Shape", "bsBox")
    Q_PROPERTY(vcl::TBevelStyle Style READ Style WRITE SetStyle)
    Q_CLASSINFO("default:Style", "bsLowered")

public:
    Q_INVOKABLE explicit TBevel(vcl::TComponent* AOwner);
    ~TBevel() override;

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle style);

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;

private:
    friend class BevelWidget;
    void Repaint();

    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

} // namespace vcl
