#include "RecordingObjects.h"

#include "FakeHost.h"
#include "platform/paradox/runtime/ProgramEnded.h"

namespace agent_test {

RecordingObjects::RecordingObjects(FakeHost& host, paradox::FormPlugIn& forms)
    : host_(host), delivered_(host, host.errors, forms) {}

bool RecordingObjects::OpenLibrary(pal::Value& library, std::string_view name, int option) {
    host_.Log("open library " + std::string(name));
    return delivered_.OpenLibrary(library, name, option);
}

bool RecordingObjects::CloseLibrary(pal::Value& library) {
    host_.Log("close library");
    return delivered_.CloseLibrary(library);
}

bool RecordingObjects::OpenForm(pal::Value& form, std::string_view name) {
    host_.Log("open form " + std::string(name));
    return delivered_.OpenForm(form, name);
}

bool RecordingObjects::CloseForm(const pal::Value& form) {
    return delivered_.CloseForm(form);
}

pal::Value RecordingObjects::Call(const pal::Value& target, std::string_view method,
                                  std::vector<pal::Arg> args) {
    return delivered_.Call(target, method, std::move(args));
}

void RecordingObjects::PlayScript(std::string_view name) {
    host_.Log("play " + std::string(name));
    delivered_.PlayScript(name);
}

// As the program plays the script it was started with; its end is the test's to see.
void RecordingObjects::RunStartupScript(std::string_view name) {
    host_.Log("play " + std::string(name));
    host_.errors.Clear();
    try {
        delivered_.PlayStartupScript(name);
    } catch (const pal::Failure&) {
        host_.errors.Show();
    } catch (const paradox::ProgramEnded&) {
    }
}

} // namespace agent_test
