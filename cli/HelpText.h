#pragma once

namespace cli {

// What `quillon --help` prints.
const char* HelpText();

} // namespace cli
