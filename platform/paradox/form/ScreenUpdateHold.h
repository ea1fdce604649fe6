#pragma once
// Holding the screen's updates while a method changes several things at once: nothing of
// the held widget (and what it holds) is repainted until the last hold is released. Holds
// nest; a release without a hold does nothing.

#include <QPointer>
#include <QWidget>

namespace paradox {

class ScreenUpdateHold {
public:
    explicit ScreenUpdateHold(QWidget& screen) : screen_(&screen) {}

    void Hold();
    void Release();

private:
    QPointer<QWidget> screen_;
    int depth_ = 0;
};

} // namespace paradox
