/*
 * Converts lengths between twips and pixels, with a resolution for each axis; points and
 * rectangles go through the same four one-number conversions.
 */
#include "platform/paradox/form/Twips.h"

#include <cmath>

namespace paradox {
namespace {

constexpr int TwipsPerInch = 1440;

// The product is a double, so large values do not overflow an int, and halves round away from
// zero. At 96 dpi 100 twips are 6.67, so 7 pixels, which convert back to 105 twips: a round trip
// can change a value.
int Scaled(double value, int numerator, int denominator) {
    return static_cast<int>(std::lround(value * numerator / denominator));
}

} // namespace

// The fallback also keeps the divisor of ToTwipsX and ToTwipsY above zero.
TwipsScale::TwipsScale(int dpiX, int dpiY)
    : dpiX_(dpiX > 0 ? dpiX : 96), dpiY_(dpiY > 0 ? dpiY : 96) {}

int TwipsScale::ToPixelsX(std::int32_t twips) const {
    return Scaled(twips, dpiX_, TwipsPerInch);
}
int TwipsScale::ToPixelsY(std::int32_t twips) const {
    return Scaled(twips, dpiY_, TwipsPerInch);
}
std::int32_t TwipsScale::ToTwipsX(int pixels) const {
    return Scaled(pixels, TwipsPerInch, dpiX_);
}
std::int32_t TwipsScale::ToTwipsY(int pixels) const {
    return Scaled(pixels, TwipsPerInch, dpiY_);
}

QPoint TwipsScale::ToPixels(pal::Point twips) const {
    return {ToPixelsX(twips.x), ToPixelsY(twips.y)};
}

QRect TwipsScale::ToPixels(const pal::Rect& twips) const {
    return {ToPixelsX(twips.left), ToPixelsY(twips.top), ToPixelsX(twips.width),
            ToPixelsY(twips.height)};
}

pal::Point TwipsScale::ToTwips(QPoint pixels) const {
    return {ToTwipsX(pixels.x()), ToTwipsY(pixels.y())};
}

pal::Rect TwipsScale::ToTwips(const QRect& pixels) const {
    return {ToTwipsX(pixels.x()), ToTwipsY(pixels.y()), ToTwipsX(pixels.width()),
            ToTwipsY(pixels.height())};
}

} // namespace paradox
