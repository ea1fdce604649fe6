#pragma once

#include "platform/vcl/ShortString.h"

#include <optional>

namespace Vandrel {

// The Windows directory as the system reports it (a buffer of 254 characters), or nothing.
std::optional<vcl::ShortString> GetWindowsDirectory();

// The same, showing "There has been an error getting the Windows directory.  Cannot
// continue." when there is none.
std::optional<vcl::ShortString> GetWindowsDirectoryOrReport();

} // namespace Vandrel
