/*
 * Maps each handle's id to an instance, its file and whether it is shared; several entries may
 * hold one instance. Add does not look for an existing instance: to reuse one, call Shared first
 * and pass its result to Add.
 */
#include "platform/paradox/runtime/LibraryInstances.h"

namespace paradox {

pal::Handle LibraryInstances::Add(std::shared_ptr<pal::Instance> instance, std::string file,
                                  bool shared) {
    const pal::Handle handle{pal::Kind::Library, ++lastId_};
    // The first handle becomes Self; a later Add of the same instance leaves it alone.
    if (!instance->Self().HasValue())
        instance->BindSelf(handle);
    open_.emplace(handle.id, Entry{std::move(instance), std::move(file), shared});
    return handle;
}

std::shared_ptr<pal::Instance> LibraryInstances::Shared(const std::string& file) const {
    // File names compare exactly, case included, so one file must be spelled alike at each open.
    for (const auto& [id, entry] : open_)
        if (entry.shared && entry.file == file)
            return entry.instance;
    return nullptr;
}

std::shared_ptr<pal::Instance> LibraryInstances::Find(const pal::Handle& library) const {
    const auto found = library.kind == pal::Kind::Library ? open_.find(library.id) : open_.end();
    return found == open_.end() ? nullptr : found->second.instance;
}

std::string LibraryInstances::Name(const pal::Handle& library) const {
    const auto found = open_.find(library.id);
    return found == open_.end() ? std::string("a closed library")
                                : "the library " + found->second.file;
}

bool LibraryInstances::Close(const pal::Handle& library) {
    const auto found = library.kind == pal::Kind::Library ? open_.find(library.id) : open_.end();
    if (found == open_.end())
        return false;
    // Keeps the instance alive past the erase, for the Self comparison below.
    const std::shared_ptr<pal::Instance> instance = std::move(found->second.instance);
    open_.erase(found);
    // A shared instance keeps a Self that is still open.
    if (instance->Self() == pal::Value(library))
        for (const auto& [id, entry] : open_)
            if (entry.instance == instance) {
                // With ids 1 and 3 on one instance and Self 1, closing 1 rebinds Self to 3.
                instance->BindSelf(pal::Handle{pal::Kind::Library, id});
                break;
            }
    return true;
}

bool LibraryInstances::IsOpen(const pal::Handle& library) const {
    return library.kind == pal::Kind::Library && open_.contains(library.id);
}

} // namespace paradox
