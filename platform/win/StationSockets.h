#pragma once
// The station's message transport: each process reads an inbox, an AF_UNIX datagram
// socket in the station directory, and posts through an outbox that never waits.

#include "platform/win/StationProtocol.h"
#include "platform/win/UniqueFd.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace win::station {

// This process's inbox. It takes datagrams from processes of our own user only: the
// sender's credentials, which the kernel attaches to each datagram, are checked one by
// one, besides the station directory being private.
class Inbox {
public:
    // Binds a new inbox at `path`; nothing (and why in `error`) when that fails.
    static std::unique_ptr<Inbox> Bind(const std::filesystem::path& path, std::string& error);
    ~Inbox();
    Inbox(const Inbox&) = delete;
    Inbox& operator=(const Inbox&) = delete;

    int Descriptor() const { return fd_.Get(); }

    // The next message posted by our own user, dropping anything else on the way;
    // nothing when the inbox is empty. Never waits.
    std::optional<PostedMessage> Receive() { return Receive(MSG_DONTWAIT); }
    // The same, waiting for as long as it takes; nothing only when the socket fails.
    std::optional<PostedMessage> ReceiveWaiting() { return Receive(0); }
    // Waits up to `timeoutMs` for a datagram; false when none came in time.
    bool AwaitDatagram(int timeoutMs) const;

    // In a child made by fork(): closes the parent's inbox without removing it.
    void Abandon();

private:
    Inbox(std::filesystem::path path, UniqueFd fd) : path_(std::move(path)), fd_(std::move(fd)) {}

    std::optional<PostedMessage> Receive(int flags);

    std::filesystem::path path_;
    UniqueFd fd_;
    uid_t uid_ = getuid();
};

// Sends datagrams to inboxes.
class Outbox {
public:
    // Nothing (and why in `error`) when no socket can be made.
    static std::unique_ptr<Outbox> Open(std::string& error);

    // Queues the datagram in the inbox at `inbox` without waiting: false when that inbox
    // is full, or nobody reads it any more.
    bool Send(const std::filesystem::path& inbox, const Datagram& datagram) const;

private:
    explicit Outbox(UniqueFd fd) : fd_(std::move(fd)) {}

    UniqueFd fd_;
};

} // namespace win::station
