/*
 * Carries posted messages between processes over Unix datagram sockets that are found by file
 * path. A sender's Outbox addresses each datagram to an inbox path and gives up at once if it
 * cannot be queued. The receiving Inbox checks the kernel's credentials and the size of what
 * arrives, and hands on only what DecodePost accepts. The socket file belongs to the Inbox that
 * bound it and goes with it, unless Abandon was called first.
 */
#include "platform/win/StationSockets.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace win::station {
namespace {

bool ToAddress(const std::filesystem::path& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The terminator needs room too: with Linux's 108-byte sun_path, 107 characters fit and 108 do
    // not.
    if (path.native().size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    return true;
}

std::string SystemError(const char* what) {
    // Reads errno, so it has to follow the failed call before anything else can change it.
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

std::unique_ptr<Inbox> Inbox::Bind(const std::filesystem::path& path, std::string& error) {
    sockaddr_un address;
    if (!ToAddress(path, address)) {
        error = "the inbox path " + path.string() + " is too long for a socket";
        return nullptr;
    }
    // Blocking, so that a wait for a message is one recvmsg(2); every other read says
    // MSG_DONTWAIT.
    UniqueFd fd(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!fd) {
        error = SystemError("cannot make the inbox socket");
        return nullptr;
    }
    // Before bind, so that no datagram ever arrives without its sender's credentials.
    const int on = 1;
    if (setsockopt(fd.Get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0) {
        error = SystemError("cannot ask for senders' credentials");
        return nullptr;
    }
    // Fails if something already exists at the path. No Inbox has been made yet, so the socket is
    // closed but that file is not unlinked.
    if (bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = SystemError(("cannot bind the inbox " + path.string()).c_str());
        return nullptr;
    }
    return std::unique_ptr<Inbox>(new Inbox(path, std::move(fd)));
}

Inbox::~Inbox() {
    // Closing a bound socket leaves its file behind, hence the unlink; after Abandon the
    // descriptor is empty and the file stays.
    if (static_cast<bool>(fd_))
        unlink(path_.c_str());
}

void Inbox::Abandon() {
    fd_.Reset();
}

std::optional<PostedMessage> Inbox::Receive(int flags) {
    for (;;) {
        // One byte more than a datagram, so that a longer one shows as such.
        unsigned char bytes[kDatagramSize + 1];
        iovec part{bytes, sizeof bytes};
        alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(ucred))];
        // Built anew on each turn, because recvmsg(2) overwrites the lengths and flags.
        msghdr header{};
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        const ssize_t size = recvmsg(fd_.Get(), &header, flags | MSG_CMSG_CLOEXEC);
        if (size < 0 && errno == EINTR)
            continue;
        // With MSG_DONTWAIT this is normally the empty inbox (EAGAIN); without it, a real failure.
        if (size < 0)
            return std::nullopt;

        const cmsghdr* item = CMSG_FIRSTHDR(&header);
        const bool fromUs = item && item->cmsg_level == SOL_SOCKET &&
                            item->cmsg_type == SCM_CREDENTIALS &&
                            item->cmsg_len == CMSG_LEN(sizeof(ucred)) &&
                            reinterpret_cast<const ucred*>(CMSG_DATA(item))->uid == uid_;
        // The datagram is already off the queue, so going on drops it and tries the next.
        if (!fromUs || (header.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0)
            continue;
        if (auto posted = DecodePost(bytes, static_cast<std::size_t>(size)))
            return posted;
    }
}

// Judges only that something can be read: Receive may still drop it and return nothing.
bool Inbox::AwaitDatagram(int timeoutMs) const {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd inbox{fd_.Get(), POLLIN, 0};
    for (;;) {
        // Rounded up, so that 0.4 ms left waits 1 ms instead of polling with 0 and ending early.
        // Working from a fixed deadline keeps interrupting signals from stretching the wait.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        // Held at 0 or more, since poll(2) takes a negative timeout as waiting forever.
        const int ready = poll(&inbox, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready != -1 || errno != EINTR)
            return ready > 0;
    }
}

std::unique_ptr<Outbox> Outbox::Open(std::string& error) {
    // Never connected, so one socket serves every inbox.
    UniqueFd fd(socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd) {
        error = SystemError("cannot make the outbox socket");
        return nullptr;
    }
    return std::unique_ptr<Outbox>(new Outbox(std::move(fd)));
}

bool Outbox::Send(const std::filesystem::path& inbox, const Datagram& datagram) const {
    sockaddr_un address;
    if (!ToAddress(inbox, address))
        return false;
    ssize_t sent;
    do
        sent = sendto(fd_.Get(), datagram.data(), datagram.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                      reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (sent < 0 && errno == EINTR);
    // A datagram is queued whole or not at all; a full inbox or a missing reader shows as -1.
    return sent == static_cast<ssize_t>(datagram.size());
}

} // namespace win::station
