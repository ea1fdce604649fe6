#pragma once
// The icons of the message boxes as Windows 3.1 draws them, 32 by 32 pixels, from drawings
// of our own: the stop sign, the exclamation mark, the information "i" and the question
// mark.

#include <QPixmap>
#include <QStyle>

namespace win::qt {

inline constexpr int kMessageGlyphSize = 32;

// SP_MessageBoxCritical, SP_MessageBoxWarning, SP_MessageBoxInformation or
// SP_MessageBoxQuestion; a null pixmap for any other.
QPixmap MessageGlyph(QStyle::StandardPixmap icon);

} // namespace win::qt
