#pragma once
// Keeps off stderr the messages of Qt whose cause is known and harmless to a program of the
// machine, so that what reaches stderr is the program's own and means something; every
// other message goes where Qt would send it. Every GUI program calls this before it makes
// its QApplication, whose start already speaks.

namespace win::qt {

void QuietHarmlessQtMessages();

} // namespace win::qt
