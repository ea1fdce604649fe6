/*
 * Walks a pal::MenuBar into separate QMenus, into a QMenuBar or into a journal line. Both Qt forms
 * fill their menus through AddItems, so an item looks and acts the same in either.
 */
#include "platform/paradox/runtime/MenuBars.h"

#include "platform/win/Journal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace paradox {
namespace {

constexpr std::int32_t kGrayed = 1, kDisabled = 2, kChecked = 8;

void AddItems(QMenu& qmenu, const pal::PopUpMenu& popUp, const MenuCommand& choose) {
    for (const pal::MenuItem& item : popUp.Items()) {
        if (item.separator) {
            qmenu.addSeparator();
            continue;
        }
        QAction* action = qmenu.addAction(QString::fromStdString(item.text));
        // Attribute 9 (1 + 8) gives a checked item that cannot be chosen; 128 alone leaves it
        // enabled and unchecked.
        action->setEnabled((item.attribute & (kGrayed | kDisabled)) == 0);
        if (item.attribute & kChecked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        const std::int32_t number = item.command;
        // The lambda holds copies of choose and the number, so neither the caller's function
        // object nor the item need outlive this call. With qmenu as context, the connection ends
        // with the menu.
        QObject::connect(action, &QAction::triggered, &qmenu, [choose, number] { choose(number); });
    }
}

} // namespace

std::vector<QMenu*> MakeMenus(const pal::MenuBar& menu, QWidget& parent,
                              const MenuCommand& choose) {
    std::vector<QMenu*> menus;
    for (const auto& [title, popUp] : menu.Menus()) {
        // Owned by parent, which deletes the menu with itself; the returned pointers must not be
        // used after that.
        auto* qmenu = new QMenu(QString::fromStdString(title), &parent);
        AddItems(*qmenu, popUp, choose);
        menus.push_back(qmenu);
    }
    return menus;
}

void FillMenuBar(QMenuBar& bar, const pal::MenuBar& menu, const MenuCommand& choose) {
    bar.clear();
    for (const auto& [title, popUp] : menu.Menus())
        AddItems(*bar.addMenu(QString::fromStdString(title)), popUp, choose);
}

void JournalMenuBar(const std::string& windowClass, const std::string& windowTitle,
                    const pal::MenuBar& menu) {
    win::journal::MenuBarLine line{windowClass, windowTitle, {}};
    for (const auto& [title, popUp] : menu.Menus())
        for (const pal::MenuItem& item : popUp.Items())
            if (!item.separator)
                line.items.push_back(title + "/" + item.text + "=" + std::to_string(item.command));
    win::JournalMenuBar(line);
}

} // namespace paradox
