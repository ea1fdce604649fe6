#pragma once
// The menu bar the preview window shows in place of Paradox's own: every item carries one
// of Paradox's command numbers, so the report window does what Paradox does for it.

#include "platform/paradox/api/Menu.h"

namespace agent {

pal::MenuBar PreviewMenu();

} // namespace agent
