// The title bar in the colours of the user's Windows scheme, as WIN.INI keeps it.

#include "agent/form/ScreenUpdateHold.h"
#include "agent/form/ToolbarDesign.h"
#include "agent/form/ToolbarForm.h"

namespace agent {

// Windows keeps a colour as three decimal numbers separated by blanks, red first. A part
// that is missing converts as a value without one, which the host refuses like a part
// that is not a number: either raises a failure in the caller.
pal::Color ToolbarForm::GetWinIniColor(std::string_view key) {
    const pal::Array parts = pal::BreakApart(host().ProfileString("WIN.INI", "colors", key));
    std::int16_t rgb[3];
    for (std::size_t i = 0; i < 3; ++i)
        rgb[i] = host().SmallInt(i < parts.size() ? parts[i] : pal::Value());
    return pal::Rgb(rgb[0], rgb[1], rgb[2]);
}

bool ToolbarForm::PaintTitleBar(const std::function<pal::Color()>& color,
                                const std::function<pal::Color()>& textColor) {
    const ScreenUpdateHold hold(host());
    try {
        forms_.SetObjectColor(Self(), toolbar::TitleBar, color());
        forms_.SetObjectFontColor(Self(), toolbar::TitleBar, textColor());
    } catch (const pal::Failure&) {
        return false;
    }
    return true;
}

bool ToolbarForm::MXTBSetTitleBarColorAuto() {
    return PaintTitleBar([this] { return GetWinIniColor("ActiveTitle"); },
                         [this] { return GetWinIniColor("TitleText"); });
}

bool ToolbarForm::MXTBSetTitleBarColor(pal::Color color, pal::Color textColor) {
    return PaintTitleBar([color] { return color; }, [textColor] { return textColor; });
}

} // namespace agent
