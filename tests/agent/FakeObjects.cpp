// Delivered objects by name: the built files of the agent, loaded with dlopen, made into
// instances and called by name as Paradox calls them. C:\VANDREL stands for the folder
// of the built files, which is also where bare names are found.

#include "FakeHost.h"

#include <algorithm>
#include <cctype>
#include <dlfcn.h>
#include <stdexcept>

namespace agent_test {

namespace {

// The one folder a full object name may give; Load maps it to objectDir_.
constexpr std::string_view AgentDirectory = "C:\\VANDREL";

// The event a handler is given. What the handler does about the default action is logged and
// nothing else happens, so a test reads the decision from the log.
class FakeEvent : public pal::Event {
public:
    FakeEvent(FakeHost& host, pal::EventKind kind, std::string target, bool prefilter,
              pal::Point mouse, std::string keyChar)
        : host_(host), kind_(kind), target_(std::move(target)), prefilter_(prefilter),
          mouse_(mouse), char_(std::move(keyChar)) {}
    pal::EventKind GetKind() const override { return kind_; }
    const std::string& Target() const override { return target_; }
    bool IsPrefilter() const override { return prefilter_; }
    pal::Point Mouse() const override { return mouse_; }
    const std::string& Char() const override { return char_; }
    int VirtualKey() const override { return 0; }
    void DisableDefault() override { host_.Log("default disabled"); }
    void DoDefault() override { host_.Log("default"); }

private:
    FakeHost& host_;
    pal::EventKind kind_;
    std::string target_;
    bool prefilter_;
    pal::Point mouse_;
    std::string char_;
};

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

} // namespace

FakeObjects::FakeObjects(FakeHost& host, std::filesystem::path objectDir)
    : host_(host), objectDir_(std::move(objectDir)) {}

// Instances go before the modules they come from; the modules stay loaded.
FakeObjects::~FakeObjects() {
    forms_.clear();
    libraries_.clear();
}

// Finds the file for a name, loads it once and returns its description. "C:\VANDREL\vandrel" with
// ".LDL" loses its folder, is put in capitals and gets the extension, which gives VANDREL.LDL in
// objectDir_. A name that already has a dot keeps its own extension. Another folder, a file listed
// in missing or one that isn't there fails with ObjectNotFound.
const pal::Description& FakeObjects::Load(std::string_view name, const char* extension) {
    std::string file(name);
    if (const std::size_t slash = file.rfind('\\'); slash != std::string::npos) {
        if (!pal::SameName(file.substr(0, slash), AgentDirectory))
            host_.HostFailure(pal::hostcode::ObjectNotFound, "Cannot find " + file);
        file = file.substr(slash + 1);
    }
    // Host file names may be case-sensitive, so names are brought to the capitals the files are
    // stored under.
    file = Upper(file);
    if (file.find('.') == std::string::npos)
        file += extension;
    const std::filesystem::path path = objectDir_ / file;
    if (missing.contains(file) || !std::filesystem::exists(path))
        host_.HostFailure(pal::hostcode::ObjectNotFound, "Cannot find " + std::string(name));
    // A reference into the map, so the handle from dlopen is remembered for later calls. After a
    // failed load it stays null and the next call tries again.
    void*& module = modules_[file];
    if (!module)
        module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // A module that won't load is an error of the test setup and not of Paradox: this exception is
    // no pal::Failure, so OpenLibrary and OpenForm let it through.
    if (!module)
        throw std::runtime_error(::dlerror());
    const auto describe =
        reinterpret_cast<pal::DescribeFunction>(::dlsym(module, pal::DescribeSymbol));
    // A module without the symbol, or one that returns null for this API version, is refused below
    // as BadObject.
    const pal::Description* description = describe ? describe(pal::ApiVersion) : nullptr;
    if (!description)
        host_.HostFailure(pal::hostcode::BadObject, file + " is no delivered object.");
    return *description;
}

// Each open gets a new handle. With Global, handles to the same name share one instance and thus
// its variables; with another option each gets an instance of its own. A failure comes back as
// false, with the reason left on the error stack.
bool FakeObjects::OpenLibrary(pal::Value& library, std::string_view name, int option) {
    host_.Log("open library " + std::string(name));
    try {
        const pal::Description& description = Load(name, ".LDL");
        std::shared_ptr<pal::Instance> instance;
        // With no backslash, rfind gives npos and npos + 1 is 0, so a bare name is kept whole and
        // shares its key with the full name.
        const std::string key = Upper(name.substr(name.rfind('\\') + 1));
        auto& shared = globalLibraries_[key];
        // The map doesn't keep the instance alive: once the last handle is closed, lock gives null
        // and a fresh instance is made.
        if (option == Global)
            instance = shared.lock();
        if (!instance)
            instance = description.create(host_);
        if (option == Global)
            shared = instance;
        const std::uint32_t id = nextLibrary_++;
        libraries_[id] = instance;
        library = pal::Value(pal::Handle{pal::Kind::Library, id});
        // A shared instance keeps the handle of its first opening as its own; later opens don't
        // rebind it.
        if (!instance->Self().HasValue())
            instance->BindSelf(library);
        return true;
    } catch (const pal::Failure&) {
        return false;
    }
}

bool FakeObjects::IsLibraryOpen(const pal::Value& library) const {
    const pal::Handle* handle = library.IfHandle();
    return handle && handle->kind == pal::Kind::Library && libraries_.contains(handle->id);
}

bool FakeObjects::CloseLibrary(pal::Value& library) {
    if (!IsLibraryOpen(library))
        host_.HostFailure(pal::hostcode::ClosedObject, "The library is not open.");
    host_.Log("close library");
    // Drops this handle's share; the instance lives on while another handle holds it.
    libraries_.erase(library.IfHandle()->id);
    return true;
}

// Creates the form, registers it, then runs its open handlers. Fire shows a handler's failure
// itself, so the form still counts as opened; false means that loading or creating it failed.
bool FakeObjects::OpenForm(pal::Value& form, std::string_view name) {
    host_.Log("open form " + std::string(name));
    try {
        const pal::Description& description = Load(name, ".FDL");
        std::unique_ptr<pal::Instance> instance = description.create(host_);
        const pal::Value handle = host_.forms.Add(instance.get(), description.design());
        instance->BindSelf(handle);
        pal::Instance* opened = instance.get();
        // Ownership moves before any handler runs, so the instance outlives this call even if a
        // handler ends the program by an exception.
        forms_[handle.IfHandle()->id] = std::move(instance);
        for (const pal::EventSpec& event : opened->Events()) {
            if (event.kind == pal::EventKind::Open)
                Fire(handle, event.objectPath, pal::EventKind::Open);
        }
        // Set last: while the open handlers run, the caller's variable still has its old value.
        form = handle;
        return true;
    } catch (const pal::Failure&) {
        return false;
    }
}

// Runs the close event once and then marks the form closed. Its instance stays in forms_ until
// this object is destroyed, so a form's own code can close the form and still return into a live
// instance.
bool FakeObjects::CloseForm(const pal::Value& form) {
    if (!host_.forms.IsOpen(form)) {
        host_.errors.Push(pal::hostcode::ClosedObject, "The form is not open.");
        return false;
    }
    FakeForm& closing = host_.forms.Get(form);
    // A close asked for from within the close event ends here, which keeps the event from running
    // again.
    if (closing.closing)
        return true;
    closing.closing = true;
    host_.Log("form closing");
    try {
        // The form must still be open at this point, since Fire reaches the instance through Get,
        // which refuses a closed form.
        Fire(form, "", pal::EventKind::Close);
    } catch (...) {
        // Fire handles ordinary failures itself, so what arrives here is something like the end of
        // the program; the form is marked closed before it travels on.
        closing.open = false;
        throw;
    }
    closing.open = false;
    host_.Log("form closed");
    return true;
}

// Turns a handle into the instance behind it. A value that is no handle fails as unassigned, while
// a handle that is closed or of another kind fails as closed.
pal::Instance& FakeObjects::Target(const pal::Value& target) {
    const pal::Handle* handle = target.IfHandle();
    if (!handle)
        host_.HostFailure(pal::hostcode::UnassignedValue, "The object is unassigned.");
    if (handle->kind == pal::Kind::Library && IsLibraryOpen(target))
        return *libraries_.at(handle->id);
    if (handle->kind == pal::Kind::Form && host_.forms.IsOpen(target))
        return *host_.forms.Get(target).instance;
    host_.HostFailure(pal::hostcode::ClosedObject, "The object is closed.");
}

// Looks the method up by name and checks the argument count and the passing modes before its body
// runs, so a bad call has no effect. A reference parameter gets the caller's variable itself; any
// other gets a copy, so changes made by the method don't reach the caller.
pal::Value FakeObjects::Call(const pal::Value& target, std::string_view method,
                             std::vector<pal::Arg> args) {
    pal::Instance& instance = Target(target);
    const auto& methods = instance.Methods();
    const auto declared = std::find_if(methods.begin(), methods.end(), [&](const auto& m) {
        return pal::SameName(m.name, method);
    });
    if (declared == methods.end())
        host_.HostFailure(pal::hostcode::NoSuchMethod, "No method " + std::string(method));
    if (declared->params.size() != args.size())
        host_.HostFailure(pal::hostcode::BadArguments, "Wrong count for " + std::string(method));
    std::vector<pal::Value> copies;
    // Needed for correctness: values points into copies, and growing the vector would move its
    // elements and leave those pointers dangling.
    copies.reserve(args.size());
    std::vector<pal::Value*> values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (declared->params[i] == pal::Pass::ByReference) {
            if (!args[i].IsReference())
                host_.HostFailure(pal::hostcode::BadArguments,
                                  "A variable is needed for " + std::string(method));
            values.push_back(&args[i].Get());
        } else {
            values.push_back(&copies.emplace_back(args[i].Get()));
        }
    }
    pal::Args passed(std::move(values));
    return declared->body(passed);
}

// Runs the first method of a script on an instance that lives for this call. A script that can't
// be found fails with Load's error, as loading is outside the try; a failure while it runs is
// followed by ScriptFailed, pushed after the entries already there.
void FakeObjects::PlayScript(std::string_view name) {
    host_.Log("play " + std::string(name));
    const pal::Description& description = Load(name, ".SDL");
    const std::unique_ptr<pal::Instance> script = description.create(host_);
    try {
        pal::Args none({});
        script->Methods().at(0).body(none);
    } catch (const pal::Failure&) {
        host_.HostFailure(pal::hostcode::ScriptFailed,
                          "The script " + std::string(name) + " failed.");
    }
}

// The outermost level of a run: a failure is shown as a dialog and the program's end simply stops
// here, so neither reaches the test.
void FakeObjects::RunStartupScript(std::string_view name) {
    try {
        PlayScript(name);
    } catch (const pal::Failure&) {
        host_.errors.Show();
    } catch (const ParadoxExited&) {
    }
}

// Runs the handlers declared for this kind and path, and does nothing when there are none. A form
// that isn't open fails in the caller, outside the try below.
void FakeObjects::Fire(const pal::Value& form, std::string_view path, pal::EventKind kind,
                       pal::Point mouse, std::string keyChar, bool prefilter) {
    pal::Instance& instance = *host_.forms.Get(form).instance;
    // Prefilter handlers are declared on the form itself, under the empty path, yet the event
    // still names the real object as its target.
    const std::string handlerPath = prefilter ? std::string() : std::string(path);
    for (const pal::EventSpec& declared : instance.Events()) {
        if (declared.kind != kind || !pal::SameName(declared.objectPath, handlerPath))
            continue;
        FakeEvent event(host_, kind, std::string(path), prefilter, mouse, keyChar);
        // The try is inside the loop, so a failure in one handler doesn't keep the next from
        // running.
        try {
            declared.body(event);
        } catch (const pal::Failure&) {
            host_.errors.Show(); // a failure that leaves an event is the host's to show
        }
    }
}

} // namespace agent_test
