/*
 * Makes a uniquely named temporary folder and, in the process that made it, opens up the
 * permissions inside before removing it.
 */
#include "tests/support/ScratchFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace quillon::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(std::string_view prefix) : maker_(getpid()) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place, so `pattern` then holds the real folder's name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder from " + pattern);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (getpid() != maker_)
        return;
    std::error_code error;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    // A folder gets its permissions before increment() steps into it.
    for (auto it = fs::recursive_directory_iterator(path_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        fs::permissions(it->path(), fs::perms::owner_all,
                        fs::perm_options::add | fs::perm_options::nofollow, error);
    // The error_code overload reports failure without throwing, as a destructor must.
    fs::remove_all(path_, error);
}

} // namespace quillon::test
