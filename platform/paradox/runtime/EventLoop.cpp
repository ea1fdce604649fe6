/*
 * Runs Qt's event handling on the calling thread, so handlers can run and re-enter the caller's
 * objects before either function returns.
 */
#include "platform/paradox/runtime/EventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace paradox {

void YieldToEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SleepWithEvents(std::int32_t milliseconds) {
    if (milliseconds <= 0) {
        YieldToEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace paradox
