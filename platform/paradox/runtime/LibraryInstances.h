#pragma once
// Open libraries by handle. Each open gives a handle of its own; opened Global, the handles
// of one file share one instance, which closes with the last of them; opened private
// (option 2), an instance belongs to its one handle. A closed handle stays closed: ids
// are never used again. Instances are held shared, so one whose method is running lives
// until that method returns even when its handle closes meanwhile.

#include "platform/paradox/api/Instance.h"
#include "platform/paradox/api/Value.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace paradox {

class LibraryInstances {
public:
    // A new handle on the instance of that file (its DOS name); a shared one is found by
    // later Global opens of the file.
    pal::Handle Add(std::shared_ptr<pal::Instance> instance, std::string file, bool shared);
    // The Global instance of that file while any of its handles is open.
    std::shared_ptr<pal::Instance> Shared(const std::string& file) const;
    std::shared_ptr<pal::Instance> Find(const pal::Handle& library) const;
    // The instance's file, for messages.
    std::string Name(const pal::Handle& library) const;
    bool Close(const pal::Handle& library);
    bool IsOpen(const pal::Handle& library) const;
    std::size_t OpenCount() const { return open_.size(); } // handles, not instances

private:
    struct Entry {
        std::shared_ptr<pal::Instance> instance;
        std::string file;
        bool shared = false;
    };
    std::map<std::uint32_t, Entry> open_;
    std::uint32_t lastId_ = 0;
};

} // namespace paradox
