#pragma once
// Property values in form-file syntax, shared by the published defaults (Q_CLASSINFO
// "default:<Name>") and the form files.
//
//   numbers      12, -5, $1F                     (within the property type's range)
//   Booleans     True, False
//   enumerations bsDialog                        (by name)
//   sets         [biSystemMenu,biMinimize], []   (by the names of their members)
//   colours      clBtnFace, 12632256, $00C0C0C0  (TColor is the library's only unsigned
//                                                 32-bit property type)
//   strings      'It''s'#13#10'done'             (pieces may be joined by +)
//   string lists ('One' 'Two')
//
// Names are matched case-insensitively, as the form reader of the class library does.

#include <QMetaProperty>
#include <QVariant>

#include <string>
#include <string_view>

namespace vcl {

// The value that `text` gives `property`, of the property's type; an invalid QVariant when
// the text is no value of that type (junk, an unknown name, out of range, or a type that
// form files do not hold as a value, such as an event or an object).
QVariant ParsePropertyValue(const QMetaProperty& property, std::string_view text);

// `value` of `property` as a form file holds it; empty for a type it cannot hold.
std::string FormatPropertyValue(const QMetaProperty& property, const QVariant& value);

} // namespace vcl
