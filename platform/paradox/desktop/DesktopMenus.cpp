/*
 * Builds the desktop's menu bar from constant tables, one for each drop-down. DesktopMenu hands
 * each table and the edition to DropDown, which adds the rows in table order, so a new item needs
 * a row here and a command number in DesktopCommand.
 */
#include "platform/paradox/desktop/DesktopMenus.h"

namespace paradox {
namespace {

struct Entry {
    const char* text; // empty for a separator
    // Not read for a separator, whose row names Exit only to fill the field.
    DesktopCommand command;
    bool development; // the full edition's alone
};

constexpr Entry kFile[] = {
    {"&Open Report...", DesktopCommand::OpenReport, false},
    {"&Play Script...", DesktopCommand::PlayScript, false},
    {"&Working Directory...", DesktopCommand::WorkingDirectory, true},
    {"", DesktopCommand::Exit, false},
    {"E&xit", DesktopCommand::Exit, false},
};
constexpr Entry kWindow[] = {
    {"&Cascade", DesktopCommand::Cascade, false},
    {"&Tile", DesktopCommand::Tile, false},
    {"Close &All", DesktopCommand::CloseAll, false},
};
constexpr Entry kHelp[] = {
    {"&About...", DesktopCommand::About, false},
};

template <std::size_t N> pal::PopUpMenu DropDown(const Entry (&entries)[N], Edition edition) {
    pal::PopUpMenu menu;
    for (const Entry& entry : entries) {
        // Outside the full edition the five rows of kFile give four entries: Working Directory
        // drops out and the separator stays.
        if (entry.development && edition != Edition::Full)
            continue;
        if (entry.text[0] == '\0')
            menu.AddSeparator();
        else
            menu.AddText(entry.text, 0, static_cast<std::int32_t>(entry.command));
    }
    return menu;
}

} // namespace

pal::MenuBar DesktopMenu(Edition edition) {
    pal::MenuBar bar;
    bar.AddPopUp("&File", DropDown(kFile, edition));
    bar.AddPopUp("&Window", DropDown(kWindow, edition));
    bar.AddPopUp("&Help", DropDown(kHelp, edition));
    return bar;
}

} // namespace paradox
