#pragma once
// Menu bars as data (pal::MenuBar) shown on Qt and journalled: the one model of the
// desktop's own menus and of report windows'. Choosing an item runs its command number, as
// WM_COMMAND with that number does. An item's attribute takes the bits of Windows' menu
// flags: 1 (grayed) or 2 (disabled) make it unavailable, 8 checks it; the others (such as
// 128) change nothing shown.

#include "platform/paradox/api/Menu.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

namespace paradox {

using MenuCommand = std::function<void(std::int32_t command)>;

// The drop-down menus of `menu`, made as children of `parent`, in order.
std::vector<QMenu*> MakeMenus(const pal::MenuBar& menu, QWidget& parent, const MenuCommand& choose);

// Replaces what the Qt menu bar holds.
void FillMenuBar(QMenuBar& bar, const pal::MenuBar& menu, const MenuCommand& choose);

// The journal's line for a menu bar installed on a window (kind "menu"): one
// "menu/item=command" per item, separators left out.
void JournalMenuBar(const std::string& windowClass, const std::string& windowTitle,
                    const pal::MenuBar& menu);

} // namespace paradox
