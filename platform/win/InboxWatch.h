#pragma once
// One descriptor for all of this process's inboxes: it is readable while any inbox it
// watches holds a datagram, so an event loop waits on it once however many stations the
// process has joined (one per machine it used).

#include "platform/win/UniqueFd.h"

#include <string>

namespace win::station {

class InboxWatch {
public:
    // An empty `error` when the watch could be made.
    explicit InboxWatch(std::string& error);

    int Descriptor() const { return fd_.Get(); }
    bool Add(int inbox);
    void Remove(int inbox);

    // In a child made by fork(): the watch is the parent's as well, so it is only closed,
    // never changed.
    void Abandon() { fd_.Reset(); }

private:
    UniqueFd fd_;
};

} // namespace win::station
