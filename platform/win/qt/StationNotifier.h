#pragma once
// The window station in a Qt program: the inbox is read from the Qt event loop, and each
// message handed to its window's procedure there, in order.

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace win::qt {

// Dispatches the station's messages whenever the inbox has some. Inert when the station
// is unavailable.
class StationNotifier : public QObject {
public:
    explicit StationNotifier(QObject* parent = nullptr);

private:
    void OnInboxReadable();

    std::unique_ptr<QSocketNotifier> notifier_;
};

// Makes one StationNotifier for the running QCoreApplication, which owns it, and has the
// event loop's first pass end the program's start (StartSignal.h); later calls do
// nothing. False when there is no application yet.
bool InstallStationNotifier();

} // namespace win::qt
