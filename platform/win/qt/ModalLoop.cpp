/*
 * Runs a nested event loop for one window and reports its answer. The ways to end it record their
 * state and quit the loop; Run then asks Ended whether to stop or go back to waiting. The list of
 * running loops lets WakeAll reach nested ones too.
 */
#include "platform/win/qt/ModalLoop.h"

#include "platform/win/Journal.h"
#include "platform/win/qt/ApplicationEnding.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace win::qt {
namespace {

std::vector<ModalLoop*> running; // innermost last

} // namespace

ModalLoop::ModalLoop(QWidget& window) : window_(&window) {
    window.setWindowModality(Qt::ApplicationModal);
    QObject::connect(&window, &QObject::destroyed, &loop_, &QEventLoop::quit);
}

ModalLoop::~ModalLoop() {
    Release();
}

bool ModalLoop::Ended() const {
    return answer_ || abandoned_ || !window_ || ApplicationEnding();
}

// The state is tested before exec because a quit sent before the loop starts is lost: a Finish
// called before Run still ends it.
std::optional<int> ModalLoop::Run(const std::function<int()>& defaultAnswer) {
    running_ = true;
    running.push_back(this);
    if (Unattended()) {
        QCoreApplication::processEvents();
        if (!Ended())
            Finish(defaultAnswer());
    }
    // exec refuses (-1) once the program's own loop was told to exit: it ends too.
    while (!Ended() && loop_.exec() != -1) {
    }
    running.erase(std::find(running.begin(), running.end(), this));
    running_ = false;
    return answer_;
}

// Quitting alone ends nothing: ApplicationEnding must already be true, or Run enters exec again.
void ModalLoop::WakeAll() {
    for (ModalLoop* loop : running)
        loop->loop_.quit();
}

void ModalLoop::Finish(int answer) {
    if (answer_ || abandoned_)
        return;
    answer_ = answer;
    loop_.quit();
}

void ModalLoop::Abandon() {
    abandoned_ = true;
    loop_.quit();
}

void ModalLoop::Release() {
    if (released_)
        return;
    released_ = true;
    if (window_)
        window_->setWindowModality(Qt::NonModal);
}

} // namespace win::qt
