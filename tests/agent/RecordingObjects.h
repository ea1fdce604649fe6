#pragma once
// The program host's delivered objects (paradox::DeliveredObjects, the program's own
// loader), with what is asked of them recorded in the host's log before it is done.

#include "platform/paradox/runtime/DeliveredObjects.h"

namespace agent_test {

struct HostRecord;

class RecordingObjects : public pal::Objects {
public:
    RecordingObjects(HostRecord& record, paradox::DeliveredObjects& delivered)
        : record_(record), delivered_(delivered) {}

    bool OpenLibrary(pal::Value& library, std::string_view name, int option) override;
    bool CloseLibrary(pal::Value& library) override;
    bool OpenForm(pal::Value& form, std::string_view name) override;
    bool CloseForm(const pal::Value& form) override;
    pal::Value Call(const pal::Value& target, std::string_view method,
                    std::vector<pal::Arg> args) override;
    void PlayScript(std::string_view name) override;

    // Plays the script as Paradox's command line does: a failure that leaves it is shown.
    void RunStartupScript(std::string_view name);
    bool IsOpen(const pal::Handle& library) const { return delivered_.IsOpen(library); }
    int libraryInstances() const { return static_cast<int>(delivered_.OpenLibraryCount()); }

private:
    HostRecord& record_;
    paradox::DeliveredObjects& delivered_;
};

} // namespace agent_test
