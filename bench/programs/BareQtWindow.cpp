// The start benchmark's baseline: a Qt program that opens one window and ends at its first
// wait for messages, which it reports as every program of the machine does.

#include "platform/win/qt/StationNotifier.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(640, 480);
    window.show();
    win::qt::InstallStationNotifier();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
