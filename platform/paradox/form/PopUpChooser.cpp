/*
 * Takes the answer to a menu from the first source that applies: a queued answer, no choice when
 * unattended or without items, or a real menu; each way ends in one journal record.
 */
#include "platform/paradox/form/PopUpChooser.h"

#include "platform/win/Journal.h"

#include <QAction>
#include <QMenu>

namespace paradox {
namespace {

std::optional<std::string> ShowMenu(const std::vector<std::string>& items, QPoint at) {
    QMenu menu;
    for (const std::string& item : items)
        menu.addAction(QString::fromStdString(item));
    const QAction* chosen = menu.exec(at);
    if (chosen == nullptr)
        return std::nullopt;
    // Actions were added in item order, so the action's index is the item's, even where two items
    // share a text.
    return items[static_cast<std::size_t>(menu.actions().indexOf(chosen))];
}

} // namespace

std::optional<std::string> PopUpChooser::Choose(const std::vector<std::string>& items, QPoint at) {
    std::optional<std::string> answer;
    if (queued_) {
        if (*queued_ >= 1 && static_cast<std::size_t>(*queued_) <= items.size())
            answer = items[static_cast<std::size_t>(*queued_ - 1)];
        // Used up even when out of range, so it cannot answer a later menu.
        queued_.reset();
    } else if (!win::Unattended() && !items.empty()) {
        answer = ShowMenu(items, at);
    }
    win::JournalPopUp({items, answer.value_or("")});
    return answer;
}

} // namespace paradox
