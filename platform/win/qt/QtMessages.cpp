#include "platform/win/qt/QtMessages.h"

#include <QString>
#include <QtMessageHandler>

#include <atomic>
#include <string_view>

namespace win::qt {
namespace {

// Each the start of a message, with why it is harmless here.
constexpr std::string_view kHarmless[] = {
    // Qt then keeps its runtime files in a private folder of its own under /tmp; the
    // programs keep nothing there (the window station has its own place).
    "QStandardPaths: XDG_RUNTIME_DIR not set",
    // The offscreen platform of runs without a display has no window manager to be told
    // a window's size limits.
    "This plugin does not support propagateSizeHints()",
};

std::atomic<QtMessageHandler> qtHandler{nullptr};

bool IsHarmlessQtMessage(std::string_view message) {
    for (const std::string_view harmless : kHarmless)
        if (message.starts_with(harmless))
            return true;
    return false;
}

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg && IsHarmlessQtMessage(message.toStdString()))
        return;
    if (const QtMessageHandler handler = qtHandler.load())
        handler(type, context, message);
}

} // namespace

void QuietHarmlessQtMessages() {
    if (qtHandler.load() != nullptr)
        return; // installed already
    qtHandler.store(qInstallMessageHandler(FilterMessage));
}

} // namespace win::qt
