#pragma once
// An unattended journal made for one run when the environment names none: a new private
// file (mode 0600, a name of its own) in the temporary folder, named in QUILLON_UNATTENDED
// (so Paradox inherits it) and removed with this object, which must therefore outlive the
// run's Paradox.

#include <filesystem>

namespace cli {

class TemporaryJournal {
public:
    // Throws std::runtime_error when no file can be made.
    TemporaryJournal();
    ~TemporaryJournal();
    TemporaryJournal(const TemporaryJournal&) = delete;
    TemporaryJournal& operator=(const TemporaryJournal&) = delete;

private:
    std::filesystem::path path_;
};

} // namespace cli
