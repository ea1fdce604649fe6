#pragma once
// Forms are designed in twips (1440 to the inch) and drawn at the screen's resolution.

#include "platform/paradox/api/FormDesign.h"
#include "platform/paradox/api/Value.h"

#include <QPoint>
#include <QRect>

namespace paradox {

class TwipsScale {
public:
    // Dots per inch across and down; a resolution of 0 or less counts as 96.
    TwipsScale(int dpiX, int dpiY);

    int ToPixelsX(std::int32_t twips) const;
    int ToPixelsY(std::int32_t twips) const;
    std::int32_t ToTwipsX(int pixels) const;
    std::int32_t ToTwipsY(int pixels) const;

    QPoint ToPixels(pal::Point twips) const;
    QRect ToPixels(const pal::Rect& twips) const;
    pal::Point ToTwips(QPoint pixels) const;
    pal::Rect ToTwips(const QRect& pixels) const;

private:
    int dpiX_;
    int dpiY_;
};

} // namespace paradox
