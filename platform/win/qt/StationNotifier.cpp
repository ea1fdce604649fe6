#include "platform/win/qt/StationNotifier.h"

#include "platform/win/StartSignal.h"
#include "platform/win/WindowStation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>

#include <exception>

namespace win::qt {

StationNotifier::StationNotifier(QObject* parent) : QObject(parent) {
    const int inbox = MessageQueueDescriptor();
    if (inbox < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(inbox, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &StationNotifier::OnInboxReadable);
}

void StationNotifier::OnInboxReadable() {
    // Nothing may escape into Qt's event loop; the class library's procedures catch
    // their own, so this only guards against a procedure that does not.
    try {
        DispatchMessages();
    } catch (const std::exception& error) {
        qCritical("quillon: a window procedure failed: %s", error.what());
    } catch (...) {
        qCritical("quillon: a window procedure failed");
    }
}

bool InstallStationNotifier() {
    static QPointer<StationNotifier> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    if (!installed) {
        installed = new StationNotifier(application);
        // The event loop's first pass is the program's first wait for messages.
        QTimer::singleShot(0, application, [] { SignalStarted(); });
    }
    return true;
}

} // namespace win::qt
