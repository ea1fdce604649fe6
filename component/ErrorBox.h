#pragma once

#include "platform/vcl/ShortString.h"

namespace Vandrel {

// A failure that stops a run: the error dialog with one OK button.
void ShowErrorBox(const vcl::ShortString& text);

} // namespace Vandrel
