/*
 * Finds the station the environment points to and stays in earlier ones for as long as they have
 * windows. The public calls other than AbandonAfterFork take mutex_ and go through CurrentLocked,
 * which chooses again only when the environment has changed: LeaveIdle drops stations without
 * windows, then Choose reuses, joins or refuses the new one. A single InboxWatch covers the joined
 * inboxes, so a caller needs just one descriptor.
 */
#include "platform/win/StationMemberships.h"

#include "platform/win/Machine.h"
#include "platform/win/StationDirectory.h"

#include <cstdio>
#include <cstdlib>

namespace win::station {
namespace {

// Every variable the station's directory follows from. Compared on each call, so that
// finding the station again costs nothing while they stay as they are.
std::string StationEnvironment() {
    std::string environment;
    for (const char* name :
         {"QUILLON_MACHINE", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"}) {
        const char* value = std::getenv(name);
        environment += value ? value : "";
        // The separator keeps a value from sliding into its neighbour: "/a" then nothing differs
        // from nothing then "/a". Unset and empty compare equal.
        environment += '\0';
    }
    return environment;
}

void SayUnusable(const std::string& error) {
    std::fprintf(stderr, "quillon: the window station is unavailable: %s\n", error.c_str());
}

} // namespace

std::shared_ptr<Membership> Memberships::Current() {
    std::lock_guard lock(mutex_);
    return CurrentLocked();
}

std::shared_ptr<Membership> Memberships::OwnerOf(HWND hwnd) {
    std::lock_guard lock(mutex_);
    // Handles are unique only within one station, so when two stations both have this number the
    // current one wins.
    if (auto current = CurrentLocked(); current && current->Owns(hwnd))
        return current;
    for (const auto& [dir, member] : joined_)
        if (member->Owns(hwnd))
            return member;
    return nullptr;
}

std::vector<std::shared_ptr<Membership>> Memberships::All() {
    std::lock_guard lock(mutex_);
    // Called for its effect: it brings joined_ up to date with the environment before the list is
    // copied.
    CurrentLocked();
    std::vector<std::shared_ptr<Membership>> all;
    for (const auto& [dir, member] : joined_)
        all.push_back(member);
    return all;
}

int Memberships::Descriptor() {
    std::lock_guard lock(mutex_);
    // A current membership implies a watch, since Choose makes the watch before it joins anything.
    return CurrentLocked() ? watch_->Descriptor() : -1;
}

void Memberships::AbandonAfterFork() {
    // Only a mark here; the containers are cleared at the child's next call, in CurrentLocked, and
    // not inside the fork handler.
    forked_ = true;
    for (const auto& [dir, member] : joined_)
        member->Abandon();
    if (watch_)
        watch_->Abandon();
}

std::shared_ptr<Membership> Memberships::CurrentLocked() {
    if (forked_) {
        forked_ = false;
        // Forgetting the environment makes the comparison below fail, so the child joins under a
        // token of its own even when no variable changed.
        environment_.reset();
        current_.reset();
        joined_.clear(); // abandoned: their records and inboxes stay the parent's
        unusable_.clear();
        watch_.reset();
    }
    std::string environment = StationEnvironment();
    if (environment_ != environment) {
        environment_ = std::move(environment);
        const auto dir = StationDirectoryPath(MachineRoot());
        LeaveIdle(dir);
        current_ = Choose(dir);
    }
    return current_;
}

std::shared_ptr<Membership> Memberships::Choose(const std::filesystem::path& dir) {
    if (const auto known = joined_.find(dir); known != joined_.end())
        return known->second;
    // A directory that failed once is not tried again, and its error is printed only once.
    if (unusable_.contains(dir))
        return nullptr;
    std::string error;
    if (!watch_) {
        watch_ = std::make_unique<InboxWatch>(error);
        if (!error.empty()) {
            watch_.reset();
            SayUnusable(error);
            return nullptr;
        }
    }
    std::shared_ptr<Membership> member = Membership::Join(dir, error);
    if (member && !watch_->Add(member->Descriptor())) {
        error = "cannot watch the inbox in " + dir.string();
        member.reset();
    }
    if (!member) {
        unusable_.insert(dir);
        SayUnusable(error);
        return nullptr;
    }
    joined_.emplace(dir, member);
    return member;
}

void Memberships::LeaveIdle(const std::filesystem::path& dir) {
    for (auto it = joined_.begin(); it != joined_.end();) {
        if (it->first != dir && !it->second->OwnsWindows()) {
            // Taken out of the watch while the descriptor is sure to be open; the erase may
            // destroy the membership, unless a caller still shares it.
            watch_->Remove(it->second->Descriptor());
            it = joined_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace win::station
