#pragma once
// Delivered objects by name (pal::Objects): libraries are opened and kept here, forms go to
// the form service, scripts are played and gone. Every instance is made with the program's
// host, the one Host& every delivered object reaches Paradox through.

#include "platform/paradox/api/Host.h"
#include "platform/paradox/runtime/LibraryInstances.h"
#include "platform/paradox/runtime/ObjectNames.h"
#include "platform/paradox/runtime/ServicePlugIns.h"

#include <optional>
#include <string>

namespace paradox {

class DeliveredObjects : public pal::Objects {
public:
    DeliveredObjects(pal::Host& host, pal::Errors& errors, FormPlugIn& forms);

    bool OpenLibrary(pal::Value& library, std::string_view name, int option = Global) override;
    bool CloseLibrary(pal::Value& library) override;
    bool OpenForm(pal::Value& form, std::string_view name) override;
    bool CloseForm(const pal::Value& form) override;
    pal::Value Call(const pal::Value& target, std::string_view method,
                    std::vector<pal::Arg> args) override;
    void PlayScript(std::string_view name) override;

    bool IsOpen(const pal::Handle& library) const { return libraries_.IsOpen(library); }
    std::size_t OpenLibraryCount() const { return libraries_.OpenCount(); }
    // Plays the script Paradox was started with; its directory is where bare names are
    // looked up after the working directory from now on.
    void PlayStartupScript(std::string_view name);

private:
    // The first candidate file that exists, or nothing with ObjectNotFound pushed.
    std::optional<std::string> Find(std::string_view name, pal::ObjectKind kind);
    void PlayFile(const std::string& file);
    std::unique_ptr<pal::Instance> Create(const pal::Description& description,
                                          const std::string& file);

    pal::Host& host_;
    pal::Errors& errors_;
    FormPlugIn& forms_;
    LibraryInstances libraries_;
    std::string startupDirectory_;
};

} // namespace paradox
