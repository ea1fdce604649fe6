#pragma once
// Holding screen updates: while held, no window of the program repaints, so a delivered
// object can change many things and have them appear at once. Holds nest; the last
// release repaints what was held.

#include <QPointer>
#include <QWidget>

#include <vector>

namespace paradox {

class ScreenUpdates {
public:
    void Hold();
    void Release(); // a release without a hold does nothing

private:
    int holds_ = 0;
    std::vector<QPointer<QWidget>> held_;
};

} // namespace paradox
