/*
 * Keeps each window as one small file in a directory the user's processes share, and judges from
 * locks whether the process behind a file still lives. Join takes the station lock, clears
 * leftovers and makes the life lock that ProcessLives tests from elsewhere. AddRecord, under the
 * same station lock, writes a record aside and links it under the first free or dead handle;
 * ReplaceRecord renames a new file over it and RemoveRecord unlinks it. ReadRecord and
 * RecordedHandles take no lock, because a record's name leads to a complete file. PostingRecords
 * relies on the same replacement rule to keep copies in memory.
 */
#include "platform/win/StationDirectory.h"

#include "platform/win/FileWrites.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace win::station {
namespace {

constexpr unsigned kHandleCount = 0xFFFF; // every HWND but 0

// FNV-1a: a stable key for a path, the same in every process and every build.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // Taken as unsigned bytes, so a path with bytes above 0x7F gives the same key whether plain
    // char is signed or not.
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// At most `limit` + 1 bytes from `fd`, so the caller can tell when the file is too big.
std::optional<std::string> ReadSmallFile(const UniqueFd& fd, std::size_t limit) {
    if (!fd)
        return std::nullopt;
    std::string bytes;
    char chunk[4096];
    while (bytes.size() <= limit) {
        // With a limit of 8 and a file of 20 bytes this asks for 9 bytes at most; once they are
        // in, 9 > 8 ends the loop and the caller sees a size over its limit.
        const ssize_t n = read(fd.Get(), chunk, std::min(sizeof chunk, limit + 1 - bytes.size()));
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

UniqueFd OpenToRead(const std::filesystem::path& path) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    return UniqueFd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::size_t limit) {
    return ReadSmallFile(OpenToRead(path), limit);
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    const bool written = fd && WriteAll(fd.Get(), bytes);
    // A half-written file goes away again; when the open itself failed, whatever stands at the
    // path is left alone.
    if (fd && !written)
        unlink(path.c_str());
    return written;
}

// Rewrites a small file where it stands. Emptying it first (O_TRUNC) would have the file
// system write its blocks out at close, which costs every window's creation a disk write.
// What it holds is a hint under the station's lock: a write that fails leaves one to try.
void OverwriteSmallFile(const std::filesystem::path& path, std::string_view bytes) {
    const UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    const auto atItsPlace = [&](const char* from, std::size_t count, std::size_t done) {
        return pwrite(fd.Get(), from, count, static_cast<off_t>(done));
    };
    // Written first and cut to length after: going from "65535" to "1" leaves "15535" for a
    // moment, then "1". Without the cut the old tail would stay and be read as part of the number.
    if (fd && WriteAll(bytes, atItsPlace)) {
        [[maybe_unused]] const int ignored = ftruncate(fd.Get(), static_cast<off_t>(bytes.size()));
    }
}

std::optional<WindowRecord> DecodeRecord(const std::optional<std::string>& bytes) {
    // ReadSmallFile returns one byte more than the limit for a file that is too big, so this test
    // catches it without the whole file having been read.
    if (!bytes || bytes->size() > kMaxRecordBytes)
        return std::nullopt;
    return DecodeWindowRecord(*bytes);
}

std::optional<WindowRecord> ReadRecordFile(const std::filesystem::path& path) {
    return DecodeRecord(ReadSmallFile(path, kMaxRecordBytes));
}

std::optional<std::filesystem::path> AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // An empty or relative value counts as unset, so the station's place never depends on the
    // working directory.
    if (value && value[0] == '/')
        return value;
    return std::nullopt;
}

// $XDG_CACHE_HOME, else .cache in the home ($HOME, else the user database's).
std::optional<std::filesystem::path> UserCacheDirectory() {
    if (auto cache = AbsoluteVariable("XDG_CACHE_HOME"))
        return cache;
    auto home = AbsoluteVariable("HOME");
    if (!home) {
        // The entry belongs to the C library, so its directory is copied into `home` rather than
        // kept as a pointer.
        const passwd* entry = getpwuid(geteuid());
        if (entry && entry->pw_dir && entry->pw_dir[0] == '/')
            home = entry->pw_dir;
    }
    if (!home)
        return std::nullopt;
    return *home / ".cache";
}

} // namespace

std::filesystem::path StationDirectoryPath(const std::filesystem::path& machineRoot) {
    std::error_code error;
    // Links and dots are resolved, so two spellings of one machine root give the same key and the
    // same station. The lexical form below is the fallback when the file system cannot answer.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(machineRoot, error);
    if (error)
        canonical = std::filesystem::absolute(machineRoot, error).lexically_normal();
    // Sixteen hexadecimal digits, padded with zeros, and the terminating NUL.
    char key[17];
    std::snprintf(key, sizeof key, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(canonical.native())));
    if (const auto runtime = AbsoluteVariable("XDG_RUNTIME_DIR"))
        return *runtime / ("quillon-" + std::to_string(geteuid()) + '-' + key);
    if (const auto cache = UserCacheDirectory())
        return *cache / "quillon" / (std::string("station-") + key);
    return {};
}

std::string PreparePrivateDirectory(const std::filesystem::path& dir) {
    if (dir.empty())
        return "XDG_RUNTIME_DIR is unset and the user has no home to keep it in";
    // sun_path holds the inbox's path and its terminating NUL.
    constexpr std::size_t kLongest = sizeof(sockaddr_un::sun_path) - 2 - kLongestInboxName;
    if (dir.native().size() > kLongest)
        return dir.string() + " is too long for the station's sockets (at most " +
               std::to_string(kLongest) +
               " characters); set XDG_RUNTIME_DIR to a shorter private directory";
    std::error_code ignored; // mkdir below says why when the folder above is missing
    std::filesystem::create_directories(dir.parent_path(), ignored);
    // An existing directory is no error here, since a second process finds the first one's; it
    // still has to pass the checks below.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return "cannot make " + dir.string() + ": " + std::strerror(errno);
    struct stat status {};
    // lstat examines the entry itself, so a link to a fine directory fails the S_ISDIR test
    // instead of being followed.
    if (lstat(dir.c_str(), &status) != 0)
        return "cannot examine " + dir.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return dir.string() + " is not a directory";
    if (status.st_uid != geteuid())
        return dir.string() + " belongs to another user";
    // The mask takes in the set-id and sticky bits too, so 02700 is refused as well as 0755.
    if ((status.st_mode & 07777) != 0700) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        return dir.string() + " has mode " + mode + ", not 0700";
    }
    return {};
}

std::unique_ptr<LifeLock> StationDirectory::Join(std::string_view token) {
    // Under the station lock, so that nobody reclaims our life lock in the instant
    // between making it and locking it.
    StationLock lock(Entry(kLockFileName));
    if (!lock.Held())
        return nullptr;
    ReclaimDeadEntries();
    // The station lock goes when this returns; the life lock lives on in the returned object.
    return LifeLock::Create(Entry(ProcessFileName(token)));
}

bool StationDirectory::ProcessLives(std::string_view token) const {
    // An owner that is not a well-formed token counts as dead before any file name is made from
    // it, so a damaged record cannot steer the lookup.
    return IsProcessToken(token) && LifeLockHeld(Entry(ProcessFileName(token)));
}

std::optional<WindowRecord> StationDirectory::ReadRecord(HWND hwnd) const {
    if (hwnd == 0)
        return std::nullopt;
    return ReadRecordFile(Entry(WindowRecordName(hwnd)));
}

std::optional<WindowRecord> StationDirectory::LiveRecord(HWND hwnd) const {
    auto record = ReadRecord(hwnd);
    if (record && !ProcessLives(record->owner))
        return std::nullopt;
    return record;
}

HWND StationDirectory::AddRecord(const WindowRecord& record) {
    const std::string bytes = EncodeWindowRecord(record);
    // Refused before anything is written: readers would treat an oversized record or one with a
    // malformed owner as garbage and reclaim it.
    if (bytes.size() > kMaxRecordBytes || !IsProcessToken(record.owner))
        return 0;
    StationLock lock(Entry(kLockFileName));
    if (!lock.Held())
        return 0;
    // Written aside and then linked under its handle's name: link(2) fails when the name
    // is taken, and the record never appears half-written.
    const auto temporary = Entry(TemporaryRecordName(record.owner, 0));
    if (!WriteWholeFile(temporary, bytes))
        return 0;
    const HWND start = NextHandleToTry();
    HWND found = 0;
    for (unsigned step = 0; step < kHandleCount && found == 0; ++step) {
        // Goes through 1 to 65535 and wraps past 0: from a start of 65535, step 0 gives 1 + 65534
        // % 65535 = 65535 and step 1 gives 1 + 65535 % 65535 = 1.
        const HWND candidate = static_cast<HWND>(1 + (start - 1 + step) % kHandleCount);
        const auto name = Entry(WindowRecordName(candidate));
        if (link(temporary.c_str(), name.c_str()) == 0) {
            found = candidate;
            continue;
        }
        // Only a taken name is worth another try; other errors end the search, and the caller gets
        // 0.
        if (errno != EEXIST)
            break;
        // A record left by a dead process is taken over when its handle comes round.
        if (RecordIsDead(name) && unlink(name.c_str()) == 0 &&
            link(temporary.c_str(), name.c_str()) == 0)
            found = candidate;
    }
    // Drops only the temporary name. On success the record stays under its handle's name, and on
    // failure nothing is left behind.
    unlink(temporary.c_str());
    if (found != 0)
        SetNextHandleToTry(static_cast<HWND>(found % kHandleCount + 1));
    return found;
}

bool StationDirectory::ReplaceRecord(HWND hwnd, const WindowRecord& record) {
    const std::string bytes = EncodeWindowRecord(record);
    if (bytes.size() > kMaxRecordBytes || !IsProcessToken(record.owner))
        return false;
    const auto temporary = Entry(TemporaryRecordName(record.owner, hwnd));
    if (!WriteWholeFile(temporary, bytes))
        return false;
    // A reader gets the old file or the new one, never a mixture. The old file loses its link
    // here, which is how PostingRecords notices the change.
    if (rename(temporary.c_str(), Entry(WindowRecordName(hwnd)).c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

void StationDirectory::RemoveRecord(HWND hwnd) {
    unlink(Entry(WindowRecordName(hwnd)).c_str());
}

std::vector<HWND> StationDirectory::RecordedHandles() const {
    std::vector<HWND> handles;
    std::error_code error;
    // With the error code passed in, a directory that cannot be opened gives an empty list instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir_, error))
        if (const auto hwnd = HandleOfRecordName(entry.path().filename().native()))
            handles.push_back(*hwnd);
    // Directory order is arbitrary; sorting lets Membership::Find settle on the lowest matching
    // handle.
    std::sort(handles.begin(), handles.end());
    return handles;
}

void StationDirectory::ReclaimDeadEntries() {
    // Names are gathered before the first unlink, because a directory changed during a scan may
    // show its entries inconsistently.
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, error))
        names.push_back(entry.path().filename().native());
    for (const std::string& name : names) {
        bool dead = false;
        // A window record is judged by the owner written inside it, other entries by the owner in
        // their name; a name that yields neither is left alone. Removing a life lock early in the
        // loop does no harm, since a missing one also counts as dead.
        if (HandleOfRecordName(name)) {
            dead = RecordIsDead(Entry(name));
        } else if (const auto owner = OwnerOfName(name)) {
            dead = !ProcessLives(*owner);
        }
        if (dead)
            unlink(Entry(name).c_str());
    }
}

bool StationDirectory::RecordIsDead(const std::filesystem::path& path) const {
    const auto bytes = ReadSmallFile(path, kMaxRecordBytes);
    if (!bytes)
        return false; // unreadable proves nothing
    const auto record = DecodeRecord(bytes);
    // Oversized or undecodable content counts as dead, so garbage does not block its handle for
    // good.
    return !record || !ProcessLives(record->owner);
}

HWND StationDirectory::NextHandleToTry() const {
    const auto text = ReadSmallFile(Entry(kNextHandleFileName), 8);
    unsigned value = 0;
    if (text) {
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        // The whole text must be a number. A missing or empty file, trailing characters, 0 or
        // 70000 all make the search start at 1.
        if (error != std::errc{} || end != text->data() + text->size())
            value = 0;
    }
    return value >= 1 && value <= kHandleCount ? static_cast<HWND>(value) : HWND{1};
}

void StationDirectory::SetNextHandleToTry(HWND hwnd) const {
    OverwriteSmallFile(Entry(kNextHandleFileName), std::to_string(hwnd));
}

std::optional<WindowRecord> PostingRecords::Read(HWND hwnd) {
    std::lock_guard lock(mutex_);
    if (const auto it = held_.find(hwnd); it != held_.end()) {
        struct stat status {};
        // A replaced or removed record has no link left, so its held copy is dropped and the name
        // is opened afresh below.
        if (fstat(it->second.fd.Get(), &status) == 0 && status.st_nlink > 0)
            return it->second.record;
        held_.erase(it);
    }
    if (hwnd == 0)
        return std::nullopt;
    UniqueFd fd = OpenToRead(directory_.Entry(WindowRecordName(hwnd)));
    // Decoded from the very descriptor that is kept. Opening the name a second time could pair one
    // file's content with another file's link count if a rename came between.
    auto record = DecodeRecord(ReadSmallFile(fd, kMaxRecordBytes));
    if (!record)
        return std::nullopt;
    if (held_.size() >= kMaxHeld)
        held_.erase(held_.begin());
    held_.insert_or_assign(hwnd, Held{std::move(fd), *record});
    return record;
}

} // namespace win::station
