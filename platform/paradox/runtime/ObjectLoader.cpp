/*
 * Takes a DOS file name through a chain of checks to a description the caller can use. Each step
 * relies on the ones before it, and the first to fail pushes one error and ends the load with
 * null. Messages carry the DOS name, while dlopen gets the host path.
 */
#include "platform/paradox/runtime/ObjectLoader.h"

#include "platform/paradox/api/ErrorCodes.h"
#include "platform/paradox/runtime/HostFailure.h"
#include "platform/paradox/runtime/ObjectNames.h"
#include "platform/paradox/runtime/SharedObjectCheck.h"
#include "platform/win/Machine.h"

#include <dlfcn.h>

#include <exception>
#include <string>

namespace paradox {
namespace {

namespace hostcode = pal::hostcode;

const pal::Description* Refused(pal::Errors& errors, std::string_view dosFile,
                                std::string_view why) {
    Refuse(errors, hostcode::BadObject, std::string(dosFile) + " " + std::string(why));
    return nullptr;
}

// A form needs its design function as well as create; the other kinds need create alone.
bool Complete(const pal::Description& description) {
    return description.create != nullptr &&
           (description.kind != pal::ObjectKind::Form || description.design != nullptr);
}

} // namespace

const pal::Description* LoadDescription(std::string_view dosFile, pal::ObjectKind kind,
                                        pal::Errors& errors) {
    const auto host = win::ToHostPath(dosFile);
    if (!win::FileExists(dosFile) || !host) {
        Refuse(errors, hostcode::ObjectNotFound,
               "The file " + std::string(dosFile) + " does not exist.");
        return nullptr;
    }
    // Comes before dlopen because opening a module already runs its static constructors.
    if (const auto problem = SharedObjectProblem(*host))
        return Refused(errors, dosFile, "is no delivered object: " + *problem + ".");
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the module's symbols from serving modules loaded later.
    void* module = dlopen(host->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        // Reading dlerror clears it, so it is called once and its result kept.
        const char* why = dlerror();
        return Refused(errors, dosFile,
                       "is no delivered object (" + std::string(why ? why : "unreadable") + ").");
    }
    auto describe = reinterpret_cast<pal::DescribeFunction>(dlsym(module, pal::DescribeSymbol));
    if (!describe)
        return Refused(errors, dosFile, "is no delivered object: it has no entry point.");
    const pal::Description* description = nullptr;
    try {
        description = describe(pal::ApiVersion);
    } catch (const std::exception& error) {
        return Refused(errors, dosFile, "cannot describe itself: " + std::string(error.what()));
    } catch (...) {
        return Refused(errors, dosFile, "cannot describe itself.");
    }
    // The version is checked before kind and completeness, since the other fields mean what is
    // expected only when the versions agree.
    if (!description || description->apiVersion != pal::ApiVersion)
        return Refused(errors, dosFile, "was made for another version of Paradox.");
    if (description->kind != kind)
        return Refused(errors, dosFile,
                       "is a " + std::string(KindWord(description->kind)) + ", not a " +
                           std::string(KindWord(kind)) + ".");
    if (!Complete(*description))
        return Refused(errors, dosFile, "is an incomplete delivered object.");
    return description;
}

} // namespace paradox
