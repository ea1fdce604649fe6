/*
 * Makes the process a member of a station, with its windows stored as records in the directory and
 * messages carried as datagrams between inboxes. Post reads the target's record for its owner and
 * serial and sends to that owner's inbox; on the receiving side DispatchFrom has ProcedureFor
 * match handle and serial before it calls the procedure. mutex_ guards the window map and the
 * serial counter, and is released before a procedure runs.
 */
#include "platform/win/StationMembership.h"

#include "platform/win/DosPath.h"

namespace win::station {
namespace {

// A window procedure that keeps posting to itself must not keep one dispatch going for
// ever: the rest of the caller's event loop would starve.
constexpr int kMaxMessagesPerDispatch = 256;

// Window classes and titles compare as DOS names do, without regard to case; a null
// name matches any.
bool NameMatches(const char* wanted, const std::string& actual) {
    return !wanted || DosNameEquals(wanted, actual);
}

} // namespace

std::unique_ptr<Membership> Membership::Join(const std::filesystem::path& dir, std::string& error) {
    error = PreparePrivateDirectory(dir);
    if (!error.empty())
        return nullptr;
    const auto token = NewProcessToken();
    if (!token) {
        error = "no randomness for a process token";
        return nullptr;
    }
    auto member = std::unique_ptr<Membership>(new Membership(dir, *token));
    member->lifeLock_ = member->directory_.Join(*token);
    if (!member->lifeLock_) {
        error = "cannot enter the station in " + dir.string();
        return nullptr;
    }
    // Bound only once the life lock is held, because another process entering the station removes
    // entries whose owner has no live lock. On failure, destroying `member` gives the life lock up
    // again.
    member->inbox_ = Inbox::Bind(member->directory_.Entry(InboxName(*token)), error);
    member->outbox_ = member->inbox_ ? Outbox::Open(error) : nullptr;
    if (!member->outbox_)
        return nullptr;
    return member;
}

Membership::~Membership() {
    // In a forked child the map is a copy of the parent's, and removing those records would make
    // the parent's windows vanish.
    if (abandoned_)
        return;
    for (const auto& [hwnd, window] : windows_)
        directory_.RemoveRecord(hwnd);
}

void Membership::Abandon() {
    abandoned_ = true;
    inbox_->Abandon();
    lifeLock_->Abandon();
}

HWND Membership::Create(const char* className, const char* title, WindowProc proc) {
    std::lock_guard lock(mutex_);
    OwnWindow window{{token_, nextSerial_++, className, title ? title : ""}, std::move(proc)};
    const HWND hwnd = directory_.AddRecord(window.record);
    // Other processes can see the record before this entry exists; a message that arrives
    // meanwhile waits for mutex_ in ProcedureFor and then finds the window.
    if (hwnd != 0)
        windows_.emplace(hwnd, std::move(window));
    return hwnd;
}

BOOL Membership::Destroy(HWND hwnd) {
    std::lock_guard lock(mutex_);
    if (windows_.erase(hwnd) == 0)
        return FALSE;
    directory_.RemoveRecord(hwnd);
    return TRUE;
}

BOOL Membership::SetText(HWND hwnd, const char* title) {
    std::lock_guard lock(mutex_);
    const auto it = windows_.find(hwnd);
    if (it == windows_.end())
        return FALSE;
    // Changed in a copy, so that a failed write leaves memory and file agreeing on the old title.
    WindowRecord changed = it->second.record;
    changed.title = title ? title : "";
    if (!directory_.ReplaceRecord(hwnd, changed))
        return FALSE;
    it->second.record = std::move(changed);
    return TRUE;
}

bool Membership::Owns(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    return windows_.contains(hwnd);
}

bool Membership::OwnsWindows() const {
    std::lock_guard lock(mutex_);
    return !windows_.empty();
}

std::optional<WindowRecord> Membership::Record(HWND hwnd) const {
    {
        std::lock_guard lock(mutex_);
        if (const auto it = windows_.find(hwnd); it != windows_.end())
            return it->second.record;
    }
    return directory_.LiveRecord(hwnd);
}

HWND Membership::Find(const char* className, const char* title) const {
    // Remembers the answer for each owner, so ten matching windows of one dead process cost a
    // single lock test.
    std::map<std::string, bool> lives;
    for (const HWND hwnd : directory_.RecordedHandles()) {
        const auto record = directory_.ReadRecord(hwnd);
        if (!record || !NameMatches(className, record->className) ||
            !NameMatches(title, record->title))
            continue;
        auto [known, isNew] = lives.try_emplace(record->owner);
        if (isNew)
            known->second = directory_.ProcessLives(record->owner);
        if (known->second)
            return hwnd;
    }
    return 0;
}

// The owner's liveness is not asked here: a dead process's inbox refuses the post.
BOOL Membership::Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto record = postingRecords_.Read(hwnd);
    if (!record)
        return FALSE;
    // The serial ties the message to this window, not just its number: if the handle's window with
    // serial 3 is destroyed and the number comes back with serial 7, ProcedureFor finds 3 != 7 and
    // the message is dropped.
    const auto datagram = EncodePost({hwnd, record->serial, message, wParam, lParam});
    return outbox_->Send(directory_.Entry(InboxName(record->owner)), datagram) ? TRUE : FALSE;
}

BOOL Membership::WaitAndDispatch(int timeoutMs) {
    if (timeoutMs >= 0) {
        if (!inbox_->AwaitDatagram(timeoutMs))
            return FALSE;
        Dispatch();
        // TRUE says that a datagram came, not that a procedure was called for it.
        return TRUE;
    }
    auto first = inbox_->ReceiveWaiting();
    if (!first)
        return FALSE;
    DispatchFrom(std::move(first));
    return TRUE;
}

void Membership::DispatchFrom(std::optional<PostedMessage> posted) {
    for (int count = 0; posted;) {
        // Called without the lock, with a copy: the procedure may destroy its own
        // window or run a nested dispatch loop (a modal dialog).
        if (WindowProc proc = ProcedureFor(*posted))
            proc(posted->hwnd, posted->message, posted->wParam, posted->lParam);
        // Messages without a matching window count too. The test comes before the next Receive, so
        // nothing is taken from the inbox and then lost; the rest waits for the next dispatch.
        if (++count == kMaxMessagesPerDispatch)
            return;
        posted = inbox_->Receive();
    }
}

WindowProc Membership::ProcedureFor(const PostedMessage& posted) const {
    std::lock_guard lock(mutex_);
    const auto it = windows_.find(posted.hwnd);
    if (it == windows_.end() || it->second.record.serial != posted.serial)
        return nullptr;
    return it->second.proc;
}

} // namespace win::station
