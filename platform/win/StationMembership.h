#pragma once
// This process's place in one window station: its life lock, inbox and outbox, and the
// windows it owns with their procedures. StationMemberships keeps one per station the
// process uses.

#include "platform/win/StationDirectory.h"
#include "platform/win/StationSockets.h"
#include "platform/win/WindowStation.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace win::station {

class Membership {
public:
    // Enters the station kept in `dir`; nothing, and why in `error`, when the station
    // cannot be used.
    static std::unique_ptr<Membership> Join(const std::filesystem::path& dir, std::string& error);
    ~Membership();
    Membership(const Membership&) = delete;
    Membership& operator=(const Membership&) = delete;

    // In a child made by fork(): the parent's windows, inbox and life lock stay the
    // parent's. Only closes descriptors, as a fork handler may.
    void Abandon();
    bool Abandoned() const { return abandoned_; }

    HWND Create(const char* className, const char* title, WindowProc proc);
    BOOL Destroy(HWND hwnd);
    BOOL SetText(HWND hwnd, const char* title);
    bool Owns(HWND hwnd) const;
    bool OwnsWindows() const;
    // Any live window's record: ours from memory, others' from their files.
    std::optional<WindowRecord> Record(HWND hwnd) const;
    HWND Find(const char* className, const char* title) const;
    BOOL Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    int Descriptor() const { return inbox_->Descriptor(); }
    void Dispatch() { DispatchFrom(inbox_->Receive()); }
    // A negative timeout waits for ever.
    BOOL WaitAndDispatch(int timeoutMs);

private:
    struct OwnWindow {
        WindowRecord record;
        WindowProc proc;
    };

    Membership(const std::filesystem::path& dir, std::string token)
        : directory_(dir), token_(std::move(token)) {}

    // Hands `posted` and the messages after it to their windows' procedures.
    void DispatchFrom(std::optional<PostedMessage> posted);
    // The procedure of the window a message was posted to, if that window still exists.
    WindowProc ProcedureFor(const PostedMessage& posted) const;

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

} // namespace win::station
