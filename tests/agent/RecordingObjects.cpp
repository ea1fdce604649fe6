/*
 * Wraps the program's loader of delivered objects, passing each request on and returning its
 * result unchanged. Opening, closing a library and playing a script are logged before the loader
 * is called, so a request that fails still leaves its entry.
 */
#include "RecordingObjects.h"

#include "HostRecord.h"
#include "platform/paradox/api/Failure.h"
#include "platform/paradox/runtime/ProgramEnded.h"

namespace agent_test {

bool RecordingObjects::OpenLibrary(pal::Value& library, std::string_view name, int option) {
    record_.Log("open library " + std::string(name));
    return delivered_.OpenLibrary(library, name, option);
}

bool RecordingObjects::CloseLibrary(pal::Value& library) {
    record_.Log("close library");
    return delivered_.CloseLibrary(library);
}

bool RecordingObjects::OpenForm(pal::Value& form, std::string_view name) {
    record_.Log("open form " + std::string(name));
    return delivered_.OpenForm(form, name);
}

bool RecordingObjects::CloseForm(const pal::Value& form) {
    // Passed on without an entry of its own, as is Call.
    return delivered_.CloseForm(form);
}

pal::Value RecordingObjects::Call(const pal::Value& target, std::string_view method,
                                  std::vector<pal::Arg> args) {
    return delivered_.Call(target, method, std::move(args));
}

void RecordingObjects::PlayScript(std::string_view name) {
    record_.Log("play " + std::string(name));
    delivered_.PlayScript(name);
}

// As the program plays the script it was started with; its end is the test's to see.
void RecordingObjects::RunStartupScript(std::string_view name) {
    record_.Log("play " + std::string(name));
    // Errors left from earlier work would otherwise be on the stack when Show is called below.
    record_.errors.Clear();
    try {
        delivered_.PlayStartupScript(name);
    } catch (const pal::Failure&) {
        // The failure stops here, and so does ProgramEnded in the next handler: the caller gets a
        // normal return in both cases.
        record_.errors.Show();
    } catch (const paradox::ProgramEnded&) {
    }
}

} // namespace agent_test
