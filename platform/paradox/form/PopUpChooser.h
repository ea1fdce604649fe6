#pragma once
// Pop-up menus of text items. Each menu shown, and its answer, goes to the unattended
// journal (kind "popup"). An answer queued from outside (a test playing the user) answers the next
// menu; otherwise, unattended, a menu is answered with no choice, and with a person there it is a
// real menu at the mouse.

#include <QPoint>

#include <optional>
#include <string>
#include <vector>

namespace paradox {

class PopUpChooser {
public:
    // The next menu is answered with its item `item` (1 for the first); 0 or an item the menu
    // does not have answers with no choice.
    void QueueAnswer(int item) { queued_ = item; }

    // The chosen item's text, or nothing; `at` is where the menu pops up, on the screen.
    std::optional<std::string> Choose(const std::vector<std::string>& items, QPoint at);

private:
    std::optional<int> queued_;
};

} // namespace paradox
