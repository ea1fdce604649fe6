#pragma once
// Whether the program is ending: once its main loop was told to end, nobody is left to
// answer a modal box or a modal window, so they end at once (as a Windows message box did
// with the quit message in its queue). The program says so when it starts ending; every
// running ModalLoop then ends.

namespace win::qt {

void SetApplicationEnding(bool ending);
bool ApplicationEnding();

} // namespace win::qt
