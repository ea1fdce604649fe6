#include "platform/win/WindowStation.h"

#include "platform/win/Machine.h"
#include "platform/win/StationDirectory.h"
#include "platform/win/StationSockets.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace win {
namespace {

using namespace station;

// A window procedure that keeps posting to itself must not keep one dispatch going for
// ever: the rest of the caller's event loop would starve.
constexpr int kMaxMessagesPerDispatch = 256;

struct OwnWindow {
    WindowRecord record;
    WindowProc proc;
};

// This process's place in the station: its life lock, inbox, outbox and windows.
class Membership {
public:
    // Nothing, and why in `error`, when the station cannot be used.
    static std::unique_ptr<Membership> Join(std::string& error) {
        const auto dir = StationDirectoryPath(MachineRoot());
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
        member->inbox_ = Inbox::Bind(member->directory_.Entry(InboxName(*token)), error);
        member->outbox_ = member->inbox_ ? Outbox::Open(error) : nullptr;
        if (!member->outbox_)
            return nullptr;
        return member;
    }

    ~Membership() {
        if (abandoned_)
            return;
        for (const auto& [hwnd, window] : windows_)
            directory_.RemoveRecord(hwnd);
    }

    // In a child made by fork(): the parent's windows, inbox and life lock stay the
    // parent's. Only closes descriptors, as a fork handler may.
    void Abandon() {
        abandoned_ = true;
        inbox_->Abandon();
        lifeLock_->Abandon();
    }
    bool Abandoned() const { return abandoned_; }

    HWND Create(const char* className, const char* title, WindowProc proc) {
        std::lock_guard lock(mutex_);
        OwnWindow window{{token_, nextSerial_++, className, title ? title : ""}, std::move(proc)};
        const HWND hwnd = directory_.AddRecord(window.record);
        if (hwnd != 0)
            windows_.emplace(hwnd, std::move(window));
        return hwnd;
    }

    BOOL Destroy(HWND hwnd) {
        std::lock_guard lock(mutex_);
        if (windows_.erase(hwnd) == 0)
            return FALSE;
        directory_.RemoveRecord(hwnd);
        return TRUE;
    }

    BOOL SetText(HWND hwnd, const char* title) {
        std::lock_guard lock(mutex_);
        const auto it = windows_.find(hwnd);
        if (it == windows_.end())
            return FALSE;
        WindowRecord changed = it->second.record;
        changed.title = title ? title : "";
        if (!directory_.ReplaceRecord(hwnd, changed))
            return FALSE;
        it->second.record = std::move(changed);
        return TRUE;
    }

    // Our own windows answer from memory; others' from their records.
    std::optional<WindowRecord> Record(HWND hwnd) const {
        {
            std::lock_guard lock(mutex_);
            if (const auto it = windows_.find(hwnd); it != windows_.end())
                return it->second.record;
        }
        return directory_.LiveRecord(hwnd);
    }

    HWND Find(const char* className, const char* title) const {
        std::map<std::string, bool> lives;
        for (const HWND hwnd : directory_.RecordedHandles()) {
            const auto record = directory_.ReadRecord(hwnd);
            if (!record || !Matches(className, record->className) || !Matches(title, record->title))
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
    BOOL Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        const auto record = postingRecords_.Read(hwnd);
        if (!record)
            return FALSE;
        const auto datagram = EncodePost({hwnd, record->serial, message, wParam, lParam});
        return outbox_->Send(directory_.Entry(InboxName(record->owner)), datagram) ? TRUE : FALSE;
    }

    int Descriptor() const { return inbox_->Descriptor(); }

    void Dispatch() {
        for (int count = 0; count < kMaxMessagesPerDispatch; ++count) {
            const auto posted = inbox_->Receive();
            if (!posted)
                return;
            // Called without the lock, with a copy: the procedure may destroy its own
            // window or run a nested dispatch loop (a modal dialog).
            if (WindowProc proc = ProcedureFor(*posted))
                proc(posted->hwnd, posted->message, posted->wParam, posted->lParam);
        }
    }

private:
    Membership(const std::filesystem::path& dir, std::string token)
        : directory_(dir), token_(std::move(token)) {}

    static bool Matches(const char* wanted, const std::string& actual) {
        if (!wanted)
            return true;
        const std::string_view text(wanted);
        return text.size() == actual.size() &&
               std::equal(text.begin(), text.end(), actual.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    }

    // The procedure of the window a message was posted to, if that window still exists.
    WindowProc ProcedureFor(const PostedMessage& posted) const {
        std::lock_guard lock(mutex_);
        const auto it = windows_.find(posted.hwnd);
        if (it == windows_.end() || it->second.record.serial != posted.serial)
            return nullptr;
        return it->second.proc;
    }

    StationDirectory directory_;
    PostingRecords postingRecords_{directory_};
    const std::string token_;
    std::unique_ptr<LifeLock> lifeLock_;
    std::unique_ptr<Inbox> inbox_;
    std::unique_ptr<Outbox> outbox_;
    mutable std::mutex mutex_;
    std::map<HWND, OwnWindow> windows_;
    std::uint64_t nextSerial_ = 1;
    bool abandoned_ = false;
};

std::mutex joinMutex;
std::unique_ptr<Membership> member;
bool joinFailed = false;

void AbandonAfterFork() {
    if (member)
        member->Abandon();
    joinFailed = false;
}

// This process's membership, joined on first use; null when the station is unusable,
// which is said once on stderr.
Membership* Member() {
    std::lock_guard lock(joinMutex);
    if (member && member->Abandoned())
        member.reset();
    if (!member && !joinFailed) {
        static const bool forkHandled = pthread_atfork(nullptr, nullptr, AbandonAfterFork) == 0;
        (void)forkHandled;
        std::string error;
        member = Membership::Join(error);
        joinFailed = !member;
        if (joinFailed)
            std::fprintf(stderr, "quillon: the window station is unavailable: %s\n", error.c_str());
    }
    return member.get();
}

} // namespace

HWND CreateWindow(const char* className, const char* title, WindowProc proc) {
    Membership* m = className ? Member() : nullptr;
    return m ? m->Create(className, title, std::move(proc)) : 0;
}

BOOL DestroyWindow(HWND hwnd) {
    Membership* m = Member();
    return m ? m->Destroy(hwnd) : FALSE;
}

BOOL SetWindowText(HWND hwnd, const char* title) {
    Membership* m = Member();
    return m ? m->SetText(hwnd, title) : FALSE;
}

std::string GetWindowText(HWND hwnd) {
    Membership* m = Member();
    const auto record = m ? m->Record(hwnd) : std::nullopt;
    return record ? record->title : std::string();
}

std::string GetClassName(HWND hwnd) {
    Membership* m = Member();
    const auto record = m ? m->Record(hwnd) : std::nullopt;
    return record ? record->className : std::string();
}

HWND FindWindow(const char* className, const char* title) {
    Membership* m = Member();
    return m ? m->Find(className, title) : 0;
}

BOOL IsWindow(HWND hwnd) {
    Membership* m = Member();
    return m && m->Record(hwnd) ? TRUE : FALSE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Membership* m = Member();
    return m ? m->Post(hwnd, message, wParam, lParam) : FALSE;
}

int MessageQueueDescriptor() {
    Membership* m = Member();
    return m ? m->Descriptor() : -1;
}

void DispatchMessages() {
    if (Membership* m = Member())
        m->Dispatch();
}

BOOL WaitAndDispatchMessages(int timeoutMs) {
    Membership* m = Member();
    if (!m)
        return FALSE;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd inbox{m->Descriptor(), POLLIN, 0};
    for (;;) {
        int wait = timeoutMs;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            wait = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        const int ready = poll(&inbox, 1, wait);
        if (ready > 0)
            break;
        if (ready == 0 || errno != EINTR)
            return FALSE;
    }
    m->Dispatch();
    return TRUE;
}

} // namespace win
