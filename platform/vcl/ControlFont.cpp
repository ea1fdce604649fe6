/*
 * Keeps a control's own font in step with its parent's until the control's font is changed. Font()
 * copies the parent's font on demand, and following_ tells that copy apart from a real change,
 * which turns ParentFont off and calls the control back.
 */
#include "platform/vcl/ControlFont.h"

#include "platform/vcl/Controls.h"

#include <QFont>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace vcl {

ControlFont::ControlFont(const TControl& control, std::function<void()> changed)
    : control_(control), changed_(std::move(changed)) {
    font_.OnChange = [this] {
        // Without this the copy made in Font() would count as a change and turn ParentFont off.
        if (following_)
            return;
        parentFont_ = false;
        changed_();
    };
}

const TFont* ControlFont::ParentsFont() const {
    // Read through Qt's property system, so a parent type that has no Font property simply yields
    // null.
    const TWinControl* parent = control_.Parent();
    return parent ? qvariant_cast<TFont*>(parent->property("Font")) : nullptr;
}

TFont* ControlFont::Font() {
    if (parentFont_) {
        if (const TFont* parentsFont = ParentsFont(); parentsFont && parentsFont != &font_) {
            following_ = true;
            font_.Assign(*parentsFont);
            following_ = false;
        }
    }
    return &font_;
}

void ControlFont::SetParentFont(bool parentFont) {
    if (parentFont == parentFont_)
        return;
    Font(); // turning it off keeps the font the parent gave
    parentFont_ = parentFont;
    changed_();
}

void ControlFont::ApplyTo(QWidget& widget, QPalette& palette) {
    if (parentFont_) {
        // A default QFont sets no attributes, so Qt lets the widget inherit its parent's. The
        // palette stays untouched for the same reason.
        widget.setFont(QFont());
        return;
    }
    widget.setFont(ToQFont(font_));
    const QColor colour = ToQColor(font_.Color());
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
}

} // namespace vcl
