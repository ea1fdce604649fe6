// The start benchmarks' baseline: a Qt program that opens one window and ends at its first
// wait for messages, which it reports as every program of the machine does.
//   bare_qt_window           the first wait comes at the event loop's first pass, before
//                            the window is drawn (as Paradox's, whose desktop shows after it)
//   bare_qt_window --drawn   the first wait comes once the window has been drawn, as
//                            Paradox's desktop has been when the agent says Paradox is open

#include "platform/win/qt/StationNotifier.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <memory>
#include <utility>

namespace {

void ReportFirstWaitAndEnd() {
    win::qt::InstallStationNotifier();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Its first paint, into the window's fresh buffer, is followed by the first wait.
class DrawnWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (!std::exchange(drawn_, true))
            ReportFirstWaitAndEnd();
    }

private:
    bool drawn_ = false;
};

} // namespace

int main(int argc, char** argv) {
    const bool drawn = argc > 1 && std::strcmp(argv[1], "--drawn") == 0;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const std::unique_ptr<QWidget> window =
        drawn ? std::make_unique<DrawnWindow>() : std::make_unique<QWidget>();
    window->resize(640, 480);
    window->show();
    if (drawn) // a platform that never shows the window must not hold the benchmark for ever
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    else
        ReportFirstWaitAndEnd();
    return QApplication::exec();
}
