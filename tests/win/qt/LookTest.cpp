// The Windows 3.1 look: colours from WIN.INI [colors] (menus' among them), the fonts, and
// the classic style with its touches: the default-button border, flat menus lit only when
// open, check boxes crossed by an X, the message boxes' own icons, tab captions in their
// widget's font, Qt's own title-bar icons.

#include "platform/win/Profile.h"
#include "platform/win/SystemColors.h"
#include "platform/win/qt/ClassicStyle.h"
#include "platform/win/qt/MessageGlyphs.h"
#include "platform/win/qt/WindowsFonts.h"
#include "platform/win/qt/WindowsLook.h"
#include "platform/win/qt/WindowsPalette.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

#include <memory>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using win::Rgb;
using win::SystemColor;

// Blanks alone, spaces or tabs in runs of any length, part the numbers and may also lead or trail:
// " 0\t0  128 " gives 0, 0, 128. One bad part spoils the whole entry, so "255 255 256" yields
// nothing rather than a clamped or partly filled colour.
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
        // Names the text in a failure's message, since the expectation itself would show only the
        // colours.
        SCOPED_TRACE(text);
        EXPECT_EQ(win::ParseRgb(text), rgb);
    }
}

// Covers the three ways a colour is settled: a valid entry wins, an unreadable one falls back to
// its default, and one without an entry keeps its default. The scheme is then carried into Qt's
// palette roles.
TEST(SystemColors, TheSchemeIsWinIniOverTheDefaults) {
    ASSERT_TRUE(win::WriteProfileString("colors", "ButtonFace", "0 128 128"));
    ASSERT_TRUE(win::WriteProfileString("colors", "Window", "not a colour"));
    const win::ColorScheme scheme = win::ColorScheme::FromWinIni();
    // A null key deletes the whole [colors] section, so the tests that follow don't inherit these
    // entries. The scheme has been read by now and keeps its values, as the expectations below
    // show.
    win::WriteProfileString("colors", nullptr, nullptr);
    EXPECT_EQ(scheme.Color(SystemColor::ButtonFace), (Rgb{0, 128, 128}));
    EXPECT_EQ(scheme.Color(SystemColor::Window), (Rgb{255, 255, 255}));
    EXPECT_EQ(scheme.Color(SystemColor::ActiveTitle), (Rgb{0, 0, 128}));

    const QPalette palette = win::qt::WindowsPalette(scheme);
    // The role names cross over here: Qt's Window is the ground of dialogs and takes ButtonFace,
    // while the scheme's own Window colour goes to Base, the ground of text fields.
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
    // A QFont sized in points reports -1 here, so this also pins that the size is set in pixels.
    EXPECT_EQ(dialog.pixelSize(), 11);
    EXPECT_EQ(win::qt::WindowsFont("courier new", 0).families(), QStringList{"Liberation Mono"});
    EXPECT_EQ(win::qt::WindowsFont("Tms Rmn", 12).families(), QStringList{"Liberation Serif"});
    EXPECT_EQ(win::qt::WindowsFont("Fancy Script", 20).families(), QStringList{"Fancy Script"});
}

TEST(ClassicStyle, TheDefaultButtonWearsABlackBorder) {
    // setStyle takes no ownership, so the style is declared before the widget and thus destroyed
    // after it. The other tests here keep the same order.
    win::qt::ClassicStyle style;
    QPushButton button("OK");
    button.setStyle(&style);
    button.resize(75, 23);
    button.setAutoDefault(true); // as buttons of dialogs are: room for the border
    button.setDefault(true);
    const QImage image = button.grab().toImage();
    // A 75 by 23 button has columns 0 to 74 and its middle row is 11, so these are the outermost
    // pixels at left and right, away from the corners.
    EXPECT_EQ(image.pixelColor(0, 11), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(74, 11), QColor(Qt::black));
}

TEST(ClassicStyle, AnMdiChildShowsTheControlMenuBoxNotQtsLogo) {
    win::qt::ClassicStyle style;
    QMdiArea area;
    area.setStyle(&style);
    QMdiSubWindow* child = area.addSubWindow(new QWidget);
    // Qt doesn't pass a widget's style on to its children, so the area's style alone would not
    // reach the sub-window.
    child->setStyle(&style);
    const QImage box =
        style.standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, child).pixmap(16).toImage();
    const QPalette palette = child->palette();
    EXPECT_EQ(box.pixel(0, 0), palette.color(QPalette::Button).rgb());
    EXPECT_EQ(box.pixel(7, 7), palette.color(QPalette::Light).rgb()); // the bar
    EXPECT_EQ(box.pixel(2, 6), palette.color(QPalette::Shadow).rgb());
}

// Those made only when first drawn: the same sizes and pixels as the Windows style's.
TEST(ClassicStyle, TheTitleBarAndOverflowIconsAreQtsOwn) {
    win::qt::ClassicStyle style;
    const std::unique_ptr<QStyle> windows(QStyleFactory::create("Windows"));
    for (const auto icon : {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
                            QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton,
                            QStyle::SP_ToolBarHorizontalExtensionButton}) {
        SCOPED_TRACE(icon);
        const QIcon made = style.standardIcon(icon);
        const QIcon own = windows->standardIcon(icon);
        // Two null icons would agree in sizes and in pixels, so the comparisons below prove
        // something only once this holds.
        EXPECT_FALSE(made.isNull());
        EXPECT_EQ(made.availableSizes(), own.availableSizes());
        for (const int extent : {10, 16, 32})
            EXPECT_EQ(made.pixmap(extent).toImage(), own.pixmap(extent).toImage()) << extent;
    }
}

TEST(SystemColors, MenusWearWinInisMenuAndHighlightColours) {
    const std::pair<const char*, const char*> entries[] = {{"Menu", "1 2 3"},
                                                           {"MenuText", "4 5 6"},
                                                           {"Hilight", "7 8 9"},
                                                           {"HilightText", "10 11 12"}};
    for (const auto& [key, value] : entries)
        ASSERT_TRUE(win::WriteProfileString("colors", key, value));
    // The look is applied to the whole application, which the other tests share, so its palette is
    // kept to be put back.
    const QPalette saved = QApplication::palette();
    win::qt::ApplyWindowsLook(*qApp);
    QMenu menu;
    QMenuBar bar;
    menu.ensurePolished(); // as when shown: a class's palette comes with the polish
    bar.ensurePolished();
    // Copied before the application's palette is restored, because the widgets' own palettes
    // change with it.
    const QPalette menus[] = {menu.palette(), bar.palette()};
    const QColor face = QApplication::palette().color(QPalette::Button);
    QApplication::setPalette(saved); // and the menus' with it
    win::WriteProfileString("colors", nullptr, nullptr);
    for (const QPalette& palette : menus) {
        EXPECT_EQ(palette.color(QPalette::Button), QColor(1, 2, 3));
        EXPECT_EQ(palette.color(QPalette::Window), QColor(1, 2, 3));
        EXPECT_EQ(palette.color(QPalette::ButtonText), QColor(4, 5, 6));
        EXPECT_EQ(palette.color(QPalette::WindowText), QColor(4, 5, 6));
        EXPECT_EQ(palette.color(QPalette::Highlight), QColor(7, 8, 9));
        EXPECT_EQ(palette.color(QPalette::HighlightedText), QColor(10, 11, 12));
    }
    // No ButtonFace entry was written, so buttons outside menus must still show the default grey
    // and not the menu's 1, 2, 3.
    EXPECT_EQ(face, QColor(192, 192, 192)) << "the rest keeps the button face";
}

// What the style paints for an element of `size`, on a ground of magenta.
template <class Option, class Paint>
QImage Painted(const QSize& size, Option option, const Paint& paint) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. Magenta is none of the colours the tests expect, so a
    // spot the style leaves unpainted can't pass for a painted one.
    image.fill(Qt::magenta);
    // The option came in by value, so setting its rectangle leaves the caller's alone.
    option.rect = QRect(QPoint(0, 0), size);
    QPainter painter(&image);
    paint(option, painter);
    return image;
}

// Starts from a default-made ColorScheme instead of FromWinIni, so the colours expected don't hang
// on what WIN.INI holds.
QPalette DefaultScheme() {
    return win::qt::WindowsPalette(win::ColorScheme());
}

TEST(ClassicStyle, ACheckedBoxIsCrossedByAnXFromCornerToCorner) {
    win::qt::ClassicStyle style;
    const int side = style.pixelMetric(QStyle::PM_IndicatorWidth);
    // The spots checked at the end must lie off both diagonals. With a side of 9, row 2 is crossed
    // at columns 2 and 6, clear of column 4; with a side of 5, column 2 of row 2 would be the
    // crossing itself.
    ASSERT_GE(side, 9);
    const auto box = [&](QStyle::State state) {
        QStyleOptionButton option;
        option.palette = DefaultScheme();
        option.state = QStyle::State_Enabled | state;
        return Painted(QSize(side, side), option, [&](const auto& box, QPainter& painter) {
            style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
        });
    };
    const QImage checked = box(QStyle::State_On);
    const QImage unchecked = box(QStyle::State_Off);
    const QColor ink = DefaultScheme().color(QPalette::WindowText);
    const QColor field = DefaultScheme().color(QPalette::Base);
    // Leaves out the first and last pixel, which belong to the frame. With a side of 13, i runs
    // from 1 to 11, and i = 1 looks at (1, 1) and (1, 11).
    for (int i = 1; i < side - 1; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(checked.pixelColor(i, i), ink) << "falling diagonal";
        EXPECT_EQ(checked.pixelColor(i, side - 1 - i), ink) << "rising diagonal";
        EXPECT_EQ(unchecked.pixelColor(i, i), field);
        EXPECT_EQ(checked.pixelColor(0, i), ink) << "the frame";
    }
    // Ink on the diagonals alone would also be found in a box filled solid, so two spots between
    // the strokes must still show the field.
    EXPECT_EQ(checked.pixelColor(side / 2, 2), field) << "no tick's stroke off the diagonals";
    EXPECT_EQ(checked.pixelColor(2, side / 2), field);
}

TEST(ClassicStyle, TheMenuBarLightsAnItemOnlyWhileItsMenuIsOpen) {
    win::qt::ClassicStyle style;
    QMenuBar bar;
    bar.setStyle(&style);
    const QPalette palette = win::qt::MenuPalette(win::ColorScheme());
    // Paints one item in the given state; pixel (1, 1) of the result lies near the corner, clear
    // of the centred caption, and so shows the item's ground.
    const auto item = [&](QStyle::State state) {
        QStyleOptionMenuItem option;
        option.palette = palette;
        option.state = QStyle::State_Enabled | state;
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = "&File";
        return Painted(QSize(40, 18), option, [&](const auto& item, QPainter& painter) {
            style.drawControl(QStyle::CE_MenuBarItem, &item, &painter, &bar);
        });
    };
    // Qt marks an item whose menu is open as both selected and sunken, and one merely under the
    // mouse as selected only. The style has to tell the two apart by the sunken flag.
    EXPECT_EQ(item(QStyle::State_Selected | QStyle::State_Sunken).pixelColor(1, 1),
              palette.color(QPalette::Highlight))
        << "open";
    EXPECT_EQ(item(QStyle::State_Selected).pixelColor(1, 1), palette.color(QPalette::Button))
        << "the mouse over it";
    // Written as plain white, not looked up in the palette, so this also pins the default menu
    // colour.
    EXPECT_EQ(item(QStyle::State_None).pixelColor(1, 1), QColor(Qt::white));
}

TEST(ClassicStyle, MessageBoxesShowTheirOwnIconsAtIconSize) {
    win::qt::ClassicStyle style;
    const std::unique_ptr<QStyle> qtWindows(QStyleFactory::create("Windows"));
    const std::pair<QMessageBox::Icon, QStyle::StandardPixmap> icons[] = {
        {QMessageBox::Critical, QStyle::SP_MessageBoxCritical},
        {QMessageBox::Warning, QStyle::SP_MessageBoxWarning},
        {QMessageBox::Information, QStyle::SP_MessageBoxInformation},
        {QMessageBox::Question, QStyle::SP_MessageBoxQuestion},
    };
    // Collects the drawings so that each is compared with those before it: four icons make six
    // pairs, and no two may be alike.
    std::vector<QImage> seen;
    for (const auto& [kind, icon] : icons) {
        SCOPED_TRACE(icon);
        const QIcon ours = style.standardIcon(icon);
        ASSERT_FALSE(ours.isNull());
        EXPECT_EQ(ours.availableSizes(), QList<QSize>{QSize(32, 32)});
        QMessageBox box;
        box.setStyle(&style);
        box.setIcon(kind);
        // QImage counts images of different formats as unequal, so both sides of each comparison
        // are brought to ARGB32 and only the pixels decide.
        const QImage shown = box.iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown.size(), QSize(32, 32));
        EXPECT_EQ(shown,
                  win::qt::MessageGlyph(icon).toImage().convertToFormat(QImage::Format_ARGB32));
        EXPECT_NE(shown, qtWindows->standardIcon(icon).pixmap(32).toImage().convertToFormat(
                             QImage::Format_ARGB32))
            << "not Qt's own";
        for (const QImage& other : seen)
            EXPECT_NE(shown, other) << "each its own drawing";
        seen.push_back(shown);
    }
    // A standard icon that isn't one of the message box kinds has no glyph, and a null pixmap says
    // so.
    EXPECT_TRUE(win::qt::MessageGlyph(QStyle::SP_DirIcon).isNull());
}

TEST(ClassicStyle, TabCaptionsKeepTheirWidgetsFont) {
    // The design gives the weight (a notebook's TabFont); the style adds none.
    win::qt::ClassicStyle style;
    const std::unique_ptr<QStyle> qtWindows(QStyleFactory::create("Windows"));
    QTabBar classic, plain;
    classic.setStyle(&style);
    plain.setStyle(qtWindows.get());
    for (QTabBar* bar : {&classic, &plain}) {
        // Both bars get the same font and caption, so only their styles can make their sizes
        // differ. A caption measured in bold would make the classic bar's hint wider.
        bar->setFont(win::qt::DialogFont());
        bar->addTab("Configuration");
    }
    EXPECT_EQ(classic.sizeHint(), plain.sizeHint());
}

} // namespace
