#pragma once
// Keeps off stderr the messages of Qt whose cause is known and harmless to a program of the
// machine, so that what reaches stderr is the program's own and means something; every
// other message goes where Qt would send it. Every GUI program calls this before it makes
// its QApplication, whose start already speaks.

#include <string_view>

namespace win::qt {

void QuietHarmlessQtMessages();

// Whether a message of Qt is one of those kept off stderr.
bool IsHarmlessQtMessage(std::string_view message);

} // namespace win::qt
