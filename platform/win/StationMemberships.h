#pragma once
// The stations this process is in. The station follows the machine: the one of the
// machine the environment names now (QUILLON_MACHINE, and XDG_RUNTIME_DIR or the user's
// cache for where it is kept) is joined on first use, so a process that changes its
// machine works in the new machine's station. A station left behind is kept while it
// holds windows of ours, so they can still be destroyed and get what is posted to them;
// one holding none is left at the change. WindowStation.cpp keeps one for the process.

#include "platform/win/InboxWatch.h"
#include "platform/win/StationMembership.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace win::station {

class Memberships {
public:
    // The station of the machine the environment names now; null when it cannot be used,
    // which is said once per station on stderr.
    std::shared_ptr<Membership> Current();
    // The station where our window `hwnd` lives, the current one asked first.
    std::shared_ptr<Membership> OwnerOf(HWND hwnd);
    std::vector<std::shared_ptr<Membership>> All();
    // Readable while any of our inboxes holds a message; -1 when no station can be used.
    int Descriptor();

    // In a child made by fork(): the parent's places stay the parent's, and the child
    // joins afresh on first use. Takes no lock, as a fork handler may not.
    void AbandonAfterFork();

private:
    std::shared_ptr<Membership> CurrentLocked();
    std::shared_ptr<Membership> Choose(const std::filesystem::path& dir);
    // Leaves every station but `dir`'s that holds no window of ours.
    void LeaveIdle(const std::filesystem::path& dir);

    std::mutex mutex_;
    std::optional<std::string> environment_; // what current_ was chosen by
    std::shared_ptr<Membership> current_;
    std::map<std::filesystem::path, std::shared_ptr<Membership>> joined_;
    std::set<std::filesystem::path> unusable_;
    std::unique_ptr<InboxWatch> watch_;
    bool forked_ = false;
};

} // namespace win::station
