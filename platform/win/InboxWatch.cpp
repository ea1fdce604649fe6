/*
 * Gathers inbox descriptors in one epoll set; failure to create the set is told only through the
 * constructor's error text, failure to add an inbox by Add's result.
 */
#include "platform/win/InboxWatch.h"

#include <sys/epoll.h>

#include <cerrno>
#include <cstring>

namespace win::station {

InboxWatch::InboxWatch(std::string& error) : fd_(epoll_create1(EPOLL_CLOEXEC)) {
    if (!fd_)
        error = std::string("cannot watch the inboxes: ") + std::strerror(errno);
}

bool InboxWatch::Add(int inbox) {
    epoll_event event{};
    event.events = EPOLLIN; // level-triggered: readable until every inbox is drained
    event.data.fd = inbox;
    return epoll_ctl(fd_.Get(), EPOLL_CTL_ADD, inbox, &event) == 0;
}

void InboxWatch::Remove(int inbox) {
    epoll_ctl(fd_.Get(), EPOLL_CTL_DEL, inbox, nullptr);
}

} // namespace win::station
