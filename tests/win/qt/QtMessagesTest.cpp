// Qt's notes kept off stderr: only those whose cause is known and harmless; every other
// message, a runtime folder of the wrong mode among them, still goes where Qt sends it.

#include "platform/win/qt/QtMessages.h"

#include <QString>
#include <QtMessageHandler>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> heard;

void Hear(QtMsgType, const QMessageLogContext&, const QString& message) {
    heard.push_back(message.toStdString());
}

TEST(QtMessages, OnlyTheHarmlessNotesAreKeptBack) {
    const QtMessageHandler before = qInstallMessageHandler(Hear); // where Qt would send them
    win::qt::QuietHarmlessQtMessages();
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-me'");
    qWarning("This plugin does not support propagateSizeHints()");
    qWarning("QStandardPaths: wrong permissions on runtime directory /tmp/r, 0755 instead of 0700");
    qWarning("The report window could not be drawn");
    qInstallMessageHandler(before);
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "QStandardPaths: wrong permissions on runtime directory /tmp/r, 0755 "
                         "instead of 0700",
                         "The report window could not be drawn"}));
}

} // namespace
