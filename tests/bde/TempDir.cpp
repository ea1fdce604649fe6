/*
 * Makes the directory with mkdtemp, which fills in the X's of the pattern in place, and removes it
 * without reporting failures.
 */
#include "TempDir.h"

#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace bde::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bde-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace bde::testing
