#pragma once
// The station directory: the files through which the processes of one machine see each
// other's windows (names and formats in StationProtocol.h).

#include "platform/win/StationLocks.h"
#include "platform/win/StationProtocol.h"
#include "platform/win/Types.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win::station {

// Where the station of the machine at `machineRoot` lives, in a place of the user's that
// no other user can take first: "quillon-<uid>-<key>" in the user's runtime directory
// ($XDG_RUNTIME_DIR), else "quillon/station-<key>" in the user's cache directory
// ($XDG_CACHE_HOME, else ~/.cache). <key> is a hash of the machine root's canonical path,
// so each machine has a station of its own. Empty when neither place is known (no
// runtime directory and no home).
std::filesystem::path StationDirectoryPath(const std::filesystem::path& machineRoot);

// Makes `dir` (mode 0700) when it is missing, and the folders above it that are missing.
// Returns why it may not be used: there is no such place (empty), it is too long for the
// station's sockets, it is not a directory of its own (a link counts as not), belongs to
// another user or is not mode 0700; an empty string when it is fine.
std::string PreparePrivateDirectory(const std::filesystem::path& dir);

// A record larger than this is refused (and never read), so a title cannot grow without
// bound.
inline constexpr std::size_t kMaxRecordBytes = 64 * 1024;

class StationDirectory {
public:
    explicit StationDirectory(std::filesystem::path dir) : dir_(std::move(dir)) {}

    std::filesystem::path Entry(std::string_view name) const { return dir_ / name; }

    // Enters the station as process `token`: reclaims what dead processes left behind
    // and makes this process's life lock. Nothing when that fails.
    std::unique_ptr<LifeLock> Join(std::string_view token);

    bool ProcessLives(std::string_view token) const;

    // The record of `hwnd` as stored, whether or not its owner lives.
    std::optional<WindowRecord> ReadRecord(HWND hwnd) const;
    // The record of `hwnd` when its owner lives.
    std::optional<WindowRecord> LiveRecord(HWND hwnd) const;

    // Stores `record` under a free handle and returns it: the search starts where the
    // last one ended, so a freed handle comes back only after all others were used.
    // 0 when every handle is taken or the record cannot be written.
    HWND AddRecord(const WindowRecord& record);
    // For the owner only: replaces the record of `hwnd` whole.
    bool ReplaceRecord(HWND hwnd, const WindowRecord& record);
    // For the owner only.
    void RemoveRecord(HWND hwnd);

    // Every handle that has a record, in ascending order.
    std::vector<HWND> RecordedHandles() const;

private:
    // Both need the station lock held.
    void ReclaimDeadEntries();
    // True for a record that is garbage or whose owner is gone.
    bool RecordIsDead(const std::filesystem::path& path) const;
    HWND NextHandleToTry() const;
    void SetNextHandleToTry(HWND hwnd) const;

    std::filesystem::path dir_;
};

// The records of the windows this process posts to, each kept open: a record file that
// is still linked under its name is still current (a change replaces it by rename, a
// destroy unlinks it), so one fstat(2) tells whether the copy held is good.
class PostingRecords {
public:
    explicit PostingRecords(const StationDirectory& directory) : directory_(directory) {}

    // The record of `hwnd` as stored now, whether or not its owner lives.
    std::optional<WindowRecord> Read(HWND hwnd);

private:
    struct Held {
        UniqueFd fd;
        WindowRecord record;
    };
    static constexpr std::size_t kMaxHeld = 32; // descriptors are not free

    const StationDirectory& directory_;
    std::mutex mutex_;
    std::map<HWND, Held> held_;
};

} // namespace win::station
