// VANDREL.SDL: the agent's entry point, which Paradox runs once after its start. It tells
// the component that Paradox is up, reads the run's directory and mode from the link
// table through the library, opens the toolbar form and starts the preview or print run
// on it. Every failure on the way is reported and ends Paradox.

#include "agent/AgentProtocol.h"
#include "platform/paradox/api/Description.h"
#include "platform/paradox/api/Failure.h"
#include "platform/paradox/api/Host.h"

#include <string>

namespace agent {

class StartupScript : public pal::Instance {
public:
    explicit StartupScript(pal::Host& host) : Instance(host) {
        Method("run", {}, [this](pal::Args&) {
            Run();
            return pal::Value();
        });
    }

private:
    pal::Value Call(const pal::Value& target, const char* method, std::vector<pal::Arg> args) {
        return host().GetObjects().Call(target, method, std::move(args));
    }
    bool Succeeded(const pal::Value& result) { return host().Logical(result); }

    void Run() {
        pal::Host& h = host();
        pal::Objects& objects = h.GetObjects();
        pal::Value library;
        pal::Value form;
        h.Yield();
        bool runFailed = false;
        try {
            if (!objects.OpenLibrary(library, "VANDREL"))
                FailWith(h, 105,
                         "There has been an error opening the main Quillon form.  Cannot "
                         "continue.");
            Call(library, "ShowErrors", {pal::Value(false)}); // the component hears, nobody sees
            h.Yield();
            if (!Succeeded(Call(library, "Init", {})))
                FailWith(h, 110, "There has been an error determining the Quillon window handle.");
            Call(library, "SendQuillonMessage",
                 {pal::Value(offset::ParadoxOpen), pal::Value(HandleParameter(h.DesktopHandle())),
                  pal::Value(std::int32_t{0})});
            h.Yield();
            const std::string agentDir =
                h.String(Call(library, "GetProperty", {pal::Value("QuillonDir")}));
            if (agentDir.empty())
                FailWith(h, 116,
                         "There has been an error determining the Quillon directory.  Cannot "
                         "continue.");
            const std::string mode =
                h.String(Call(library, "GetProperty", {pal::Value("QuillonMode")}));
            if (mode.empty())
                FailWith(h, 117, "There has been an error determining the Quillon mode.");
            h.Yield();
            if (!objects.OpenForm(form, "VANDREL"))
                FailWith(h, 100, "There has been an error opening the main Quillon form.");
            if (!Succeeded(Call(form, "MXTBInit", {pal::Value(agentDir)})))
                FailWith(h, 118, "There has been an error initializing the main Quillon form.");
            h.Yield();
            // A run method that fails has reported its own errors through the library.
            if (mode == "ViewSingle")
                runFailed = !Succeeded(Call(form, "ViewSingleReport", {}));
            else if (mode == "PrintSingle")
                runFailed = !Succeeded(Call(form, "PrintSingleReport", {}));
        } catch (const pal::Failure&) {
            runFailed = true;
            if (h.IsAssigned(library))
                Call(library, "WriteError",
                     {pal::Value(ReportedCode(h)), pal::Value(h.GetErrors().Message())});
            else
                h.GetErrors().Show(); // nobody else can hear of it
        }
        // The form keeps its own opening of the library.
        if (h.IsAssigned(library))
            objects.CloseLibrary(library);
        // Closing the form closes the report and ends Paradox through the library.
        if (runFailed && h.IsAssigned(form))
            objects.CloseForm(form);
        h.Yield();
        if (runFailed)
            h.ExitParadox();
    }
};

} // namespace agent

PAL_DELIVERED_SCRIPT(agent::StartupScript)
