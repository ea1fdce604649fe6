#pragma once
// How every Qt program of the machine shows a modal box: unattended, through the journal,
// answered with its default button; once the application is ending, answered at once
// with its default button (and journalled when unattended); else as a Qt message box,
// application-modal and centred on the screen, with Escape answering as Cancel, No, or the
// only button there is.

#include "platform/win/Journal.h"

#include <cstddef>

namespace win::qt {

// The index of the button pressed.
std::size_t ShowModalBox(const ModalBox& box);

} // namespace win::qt
