/*
 * Turns a name into a file, the file into a description and the description into an instance, then
 * keeps, hands on or runs that instance according to its kind. Find, LoadDescription and Create
 * run in that order for a new object, and each answers a failure with null or nothing. The opening
 * methods pass such a failure back as false, while Call and the script methods leave by an
 * exception. startupDirectory_, set by PlayStartupScript, is handed to the later searches in Find.
 */
#include "platform/paradox/runtime/DeliveredObjects.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/runtime/HandleCheck.h"
#include "platform/paradox/runtime/HostFailure.h"
#include "platform/paradox/runtime/MethodCall.h"
#include "platform/paradox/runtime/ObjectLoader.h"
#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"

namespace paradox {

namespace hostcode = pal::hostcode;

DeliveredObjects::DeliveredObjects(pal::Host& host, pal::Errors& errors, FormPlugIn& forms)
    : host_(host), errors_(errors), forms_(forms) {}

std::optional<std::string> DeliveredObjects::Find(std::string_view name, pal::ObjectKind kind) {
    // A full name is its only candidate, found without the current directory.
    const std::string current = win::IsFullDosPath(name) ? "" : win::CurrentDosDirectory();
    for (const std::string& candidate : CandidateFiles(name, kind, {current, startupDirectory_})) {
        if (!win::FileExists(candidate))
            continue;
        // A candidate that exists but can't be resolved is passed over like a missing one.
        // OpenLibrary looks up shared instances by this upper-case path, so the case in which a
        // name is written makes no difference.
        if (const auto path = win::ResolveFromCurrentDirectory(candidate))
            return win::DosUpperCase(path->ToString());
    }
    Refuse(errors_, hostcode::ObjectNotFound,
           "The " + std::string(KindWord(kind)) + " " + std::string(name) + " was not found.");
    return std::nullopt;
}

std::unique_ptr<pal::Instance> DeliveredObjects::Create(const pal::Description& description,
                                                        const std::string& file) {
    const std::string what = "Opening the " + std::string(KindWord(description.kind)) + " " + file;
    // description.create runs the delivered object's own code. A pal::Failure from it ends here
    // and becomes null, the same answer as for a create that made nothing.
    try {
        auto instance = GuardObjectCode(errors_, what, [&] { return description.create(host_); });
        if (!instance)
            Refuse(errors_, hostcode::BadObject, file + " made no instance.");
        return instance;
    } catch (const pal::Failure&) {
        return nullptr; // its error is on the stack
    }
}

bool DeliveredObjects::OpenLibrary(pal::Value& library, std::string_view name, int option) {
    // Checked before anything changes, so a bad option leaves the variable and its library as they
    // were.
    if (option != Global && option != PrivateToOpener)
        return Refuse(errors_, hostcode::BadArguments,
                      "There is no library-open option " + std::to_string(option) + ".");
    // The library the variable holds is closed before the new name is looked up, so a failed open
    // leaves the variable unassigned and not on its old library.
    if (const pal::Handle* old = library.IfHandle(); old && libraries_.IsOpen(*old)) {
        libraries_.Close(*old);
        library = {};
    }
    const auto file = Find(name, pal::ObjectKind::Library);
    if (!file)
        return false;
    const bool shared = option == Global;
    // A Global open of a file that already has a shared instance adds that same instance again,
    // without LoadDescription or Create. A private open skips the lookup and makes its own
    // instance.
    if (auto instance = shared ? libraries_.Shared(*file) : nullptr) {
        library = libraries_.Add(std::move(instance), *file, true);
        return true;
    }
    const pal::Description* description = LoadDescription(*file, pal::ObjectKind::Library, errors_);
    if (!description)
        return false;
    std::unique_ptr<pal::Instance> instance = Create(*description, *file);
    if (!instance)
        return false;
    library = libraries_.Add(std::move(instance), *file, shared);
    return true;
}

bool DeliveredObjects::CloseLibrary(pal::Value& library) {
    const pal::Handle& handle =
        RequireHandle(errors_, library, {pal::Kind::Library, "library"},
                      [this](const pal::Handle& open) { return IsOpen(open); });
    // The variable is not cleared and keeps its handle; Call raises ClosedObject when libraries_
    // finds no instance for a handle.
    libraries_.Close(handle);
    return true;
}

bool DeliveredObjects::OpenForm(pal::Value& form, std::string_view name) {
    const auto file = Find(name, pal::ObjectKind::Form);
    if (!file)
        return false;
    const pal::Description* description = LoadDescription(*file, pal::ObjectKind::Form, errors_);
    if (!description)
        return false;
    // The design is fetched before the instance is made, so a design that fails costs no instance.
    // The caller's form is assigned last and keeps its former value on any failure.
    pal::FormDesign design;
    try {
        design = GuardObjectCode(errors_, "The design of the form " + *file,
                                 [&] { return description->design(); });
    } catch (const pal::Failure&) {
        return false;
    }
    std::unique_ptr<pal::Instance> instance = Create(*description, *file);
    if (!instance)
        return false;
    pal::Value opened = forms_.Open(std::move(instance), std::move(design));
    if (!opened.HasValue())
        return false;
    form = std::move(opened);
    return true;
}

bool DeliveredObjects::CloseForm(const pal::Value& form) {
    return forms_.Close(form);
}

pal::Value DeliveredObjects::Call(const pal::Value& target, std::string_view method,
                                  std::vector<pal::Arg> args) {
    if (!target.HasValue())
        RaiseHostFailure(errors_, hostcode::UnassignedValue,
                         "The method " + std::string(method) +
                             " was called on an unassigned value.");
    const pal::Handle* handle = target.IfHandle();
    if (handle && handle->kind == pal::Kind::Library) {
        // This shared_ptr keeps the instance alive for the whole call, even if the method closes
        // its own library meanwhile.
        const std::shared_ptr<pal::Instance> library = libraries_.Find(*handle);
        if (!library)
            RaiseHostFailure(errors_, hostcode::ClosedObject,
                             "The method " + std::string(method) +
                                 " was called on a closed library.");
        return CallMethod(*library, libraries_.Name(*handle), method, args, errors_);
    }
    if (handle && handle->kind == pal::Kind::Form)
        return forms_.Call(target, method, std::move(args));
    RaiseHostFailure(errors_, hostcode::BadArguments,
                     "The method " + std::string(method) +
                         " was called on a value that is no library or form.");
}

void DeliveredObjects::PlayScript(std::string_view name) {
    const auto file = Find(name, pal::ObjectKind::Script);
    if (!file)
        errors_.Fail();
    PlayFile(*file);
}

void DeliveredObjects::PlayStartupScript(std::string_view name) {
    const auto file = Find(name, pal::ObjectKind::Script);
    if (!file)
        errors_.Fail();
    // Set before the script runs, so that bare names it opens itself are looked up in its
    // directory too. The directory stays set if the script fails.
    startupDirectory_ = win::DosDirectoryOf(*file);
    PlayFile(*file);
}

void DeliveredObjects::PlayFile(const std::string& file) {
    const pal::Description* description = LoadDescription(file, pal::ObjectKind::Script, errors_);
    if (!description)
        errors_.Fail();
    const std::unique_ptr<pal::Instance> script = Create(*description, file);
    if (!script)
        errors_.Fail();
    const pal::MethodSpec* run = FindMethod(*script, "run");
    if (!run)
        RaiseHostFailure(errors_, hostcode::NoSuchMethod,
                         "The script " + file + " has no method run.");
    // run's parameters, if it declares any, are Paradox's event record, which no script reads.
    std::vector<pal::Value> blanks(run->params.size());
    std::vector<pal::Arg> args;
    // The arguments refer to the elements of blanks, so blanks must not grow from here on and must
    // outlive the call.
    for (pal::Value& blank : blanks)
        args.push_back(pal::Arg::Ref(blank));
    // A failure inside run is caught just to put ScriptFailed on top of what the stack already
    // holds; the script still ends in a failure for the caller.
    try {
        CallMethod(*script, "the script " + file, "run", args, errors_);
    } catch (const pal::Failure&) {
        RaiseHostFailure(errors_, hostcode::ScriptFailed, "The script " + file + " failed.");
    }
}

} // namespace paradox
