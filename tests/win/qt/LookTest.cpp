// The Windows 3.1 look: colours from WIN.INI [colors], the fonts, and the classic style
// with its default-button border.

#include "platform/win/Profile.h"
#include "platform/win/SystemColors.h"
#include "platform/win/qt/ClassicStyle.h"
#include "platform/win/qt/WindowsFonts.h"
#include "platform/win/qt/WindowsPalette.h"

#include <QFontDatabase>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using win::Rgb;
using win::SystemColor;

TEST(SystemColors, AnEntryIsThreeDecimalNumbersUpTo255) {
    const std::pair<const char*, std::optional<Rgb>> cases[] = {
        {"192 192 192", Rgb{192, 192, 192}},
        {" 0\t0  128 ", Rgb{0, 0, 128}},
        {"255 255 256", std::nullopt},
        {"-1 0 0", std::nullopt},
        {"1 2", std::nullopt},
        {"1 2 3 4", std::nullopt},
        {"1,2,3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, rgb] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(win::ParseRgb(text), rgb);
    }
}

TEST(SystemColors, TheSchemeIsWinIniOverTheDefaults) {
    ASSERT_TRUE(win::WriteProfileString("colors", "ButtonFace", "0 128 128"));
    ASSERT_TRUE(win::WriteProfileString("colors", "Window", "not a colour"));
    const win::ColorScheme scheme = win::ColorScheme::FromWinIni();
    win::WriteProfileString("colors", nullptr, nullptr);
    EXPECT_EQ(scheme.Color(SystemColor::ButtonFace), (Rgb{0, 128, 128}));
    EXPECT_EQ(scheme.Color(SystemColor::Window), (Rgb{255, 255, 255}));
    EXPECT_EQ(scheme.Color(SystemColor::ActiveTitle), (Rgb{0, 0, 128}));

    const QPalette palette = win::qt::WindowsPalette(scheme);
    EXPECT_EQ(palette.color(QPalette::Window), QColor(0, 128, 128));
    EXPECT_EQ(palette.color(QPalette::Button), QColor(0, 128, 128));
    EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(palette.color(QPalette::Highlight), QColor(0, 0, 128));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(128, 128, 128));
}

// The host has the stand-ins (fonts-liberation) and none of the 3.1 fonts: each name is
// asked for by one installed family, so Qt never searches fontconfig for a missing one.
TEST(WindowsFonts, AWindowsNameIsAskedForByOneInstalledFamilyOfItsKind) {
    ASSERT_FALSE(QFontDatabase::hasFamily("MS Sans Serif"));
    const QFont dialog = win::qt::DialogFont();
    EXPECT_EQ(dialog.families(), QStringList{"Liberation Sans"});
    EXPECT_EQ(dialog.pixelSize(), 11);
    EXPECT_EQ(win::qt::WindowsFont("courier new", 0).families(), QStringList{"Liberation Mono"});
    EXPECT_EQ(win::qt::WindowsFont("Tms Rmn", 12).families(), QStringList{"Liberation Serif"});
    EXPECT_EQ(win::qt::WindowsFont("Fancy Script", 20).families(), QStringList{"Fancy Script"});
}

TEST(ClassicStyle, TheDefaultButtonWearsABlackBorder) {
    win::qt::ClassicStyle style;
    QPushButton button("OK");
    button.setStyle(&style);
    button.resize(75, 23);
    button.setAutoDefault(true); // as buttons of dialogs are: room for the border
    button.setDefault(true);
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 11), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(74, 11), QColor(Qt::black));
}

TEST(ClassicStyle, AnMdiChildShowsTheControlMenuBoxNotQtsLogo) {
    win::qt::ClassicStyle style;
    QMdiArea area;
    area.setStyle(&style);
    QMdiSubWindow* child = area.addSubWindow(new QWidget);
    child->setStyle(&style);
    const QImage box =
        style.standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, child).pixmap(16).toImage();
    const QPalette palette = child->palette();
    EXPECT_EQ(box.pixel(0, 0), palette.color(QPalette::Button).rgb());
    EXPECT_EQ(box.pixel(7, 7), palette.color(QPalette::Light).rgb()); // the bar
    EXPECT_EQ(box.pixel(2, 6), palette.color(QPalette::Shadow).rgb());
}

} // namespace
