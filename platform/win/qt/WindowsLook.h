#pragma once
// Gives a Qt program the look of a Windows 3.1 program of the machine: the classic style,
// the colour scheme of WIN.INI [colors] and the dialog font. Every GUI program of the
// machine calls it once its QApplication exists.

class QApplication;

namespace win::qt {

void ApplyWindowsLook(QApplication& application);

} // namespace win::qt
