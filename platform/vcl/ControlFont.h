#pragma once
// A control's font: its own TFont, which follows the parent's while ParentFont is on. A
// change made to it turns ParentFont off, as when a form file sets Font.Name.
//
// On the widget a control that follows its parent sets no font and no text colour, so Qt
// passes the parent widget's on, also when the parent's font changes later.

#include "platform/vcl/Graphics.h"

#include <functional>

class QPalette;
class QWidget;

namespace vcl {

class TControl;

class ControlFont {
public:
    // `changed` runs after every change, to apply the font to the control's widget.
    ControlFont(const TControl& control, std::function<void()> changed);
    ControlFont(const ControlFont&) = delete;
    ControlFont& operator=(const ControlFont&) = delete;

    // Brought up to date with the parent's first while ParentFont is on.
    TFont* Font();
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    // Gives the widget the font, and the text colours of `palette` the font's colour,
    // unless the control follows its parent.
    void ApplyTo(QWidget& widget, QPalette& palette);

private:
    const TFont* ParentsFont() const;

    const TControl& control_;
    TFont font_;
    bool parentFont_ = true;
    bool following_ = false; // while the font takes the parent's
    std::function<void()> changed_;
};

} // namespace vcl
