#pragma once
// How the class library shows a modal box: through the journal when unattended, else as a
// Qt message box, application-modal and centred on the screen; once the application is
// ending, answered at once with its default button.

#include "platform/win/Journal.h"

#include <cstddef>

namespace vcl {

// The index of the button pressed (unattended: the default button).
std::size_t ShowModalBox(const win::ModalBox& box);

} // namespace vcl
