/*
 * Loads the printer module from the program's own folder and hands out its access object. Load
 * runs once, at the first SystemPrinters call, and its outcome is kept, so a failure is reported
 * again rather than retried.
 */
#include "platform/paradox/report/SystemPrinters.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace paradox::report {
namespace {

struct LoadedModule {
    const SystemPrinterAccess* access = nullptr;
    std::string why;
};

LoadedModule Load() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {nullptr, "the program's own folder is unknown: " + error.message()};
    const std::filesystem::path module = program.parent_path() / SYSTEM_PRINTERS_MODULE;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return {nullptr, dlerror()};
    const auto entry = reinterpret_cast<SystemPrintersEntry>(dlsym(handle, kSystemPrintersEntry));
    if (entry == nullptr)
        return {nullptr, module.string() + " has no " + kSystemPrintersEntry};
    // The library handle is deliberately not closed: the access object's code lives in the module
    // and must stay mapped while the pointer is in use.
    return {entry(), {}};
}

} // namespace

const SystemPrinterAccess* SystemPrinters(std::string& why) {
    static const LoadedModule loaded = Load();
    why = loaded.why;
    return loaded.access;
}

} // namespace paradox::report
