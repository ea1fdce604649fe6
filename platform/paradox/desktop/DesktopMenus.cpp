#include "platform/paradox/desktop/DesktopMenus.h"

namespace paradox {
namespace {

struct Entry {
    DesktopMenuItem item;
    bool development; // the full edition's alone
};

constexpr const char* kFile = "&File";
constexpr const char* kWindow = "&Window";
constexpr const char* kHelp = "&Help";

constexpr Entry kEntries[] = {
    {{kFile, "&Open Report...", DesktopCommand::OpenReport}, false},
    {{kFile, "&Play Script...", DesktopCommand::PlayScript}, false},
    {{kFile, "&Working Directory...", DesktopCommand::WorkingDirectory}, true},
    {{kFile, "", DesktopCommand::Exit}, false},
    {{kFile, "E&xit", DesktopCommand::Exit}, false},
    {{kWindow, "&Cascade", DesktopCommand::Cascade}, false},
    {{kWindow, "&Tile", DesktopCommand::Tile}, false},
    {{kWindow, "Close &All", DesktopCommand::CloseAll}, false},
    {{kHelp, "&About...", DesktopCommand::About}, false},
};

} // namespace

std::vector<DesktopMenuItem> DesktopMenuItems(Edition edition) {
    std::vector<DesktopMenuItem> items;
    for (const Entry& entry : kEntries)
        if (!entry.development || edition == Edition::Full)
            items.push_back(entry.item);
    return items;
}

std::vector<std::string> JournalItems(const std::vector<DesktopMenuItem>& items) {
    std::vector<std::string> lines;
    for (const DesktopMenuItem& item : items)
        if (item.text[0] != '\0')
            lines.push_back(std::string(item.menu) + "/" + item.text + "=" +
                            std::to_string(static_cast<int>(item.command)));
    return lines;
}

} // namespace paradox
