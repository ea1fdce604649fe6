// SERVICES.SDL: the services of the program itself: the Windows directory, the desktop's
// handle, WIN.INI, posting a message to the window WIN.INI [Tests] Probe names, and events
// flowing during yield and sleep; then ends Paradox.

#include "tests/paradox/objects/Results.h"

#include <chrono>

namespace {

using pal::Value;
using paradox_test::Result;

constexpr std::uint16_t kWmCommand = 0x0111;
constexpr std::uint16_t kAbout = 3001; // the desktop's Help > About

class Services : public pal::Instance {
public:
    explicit Services(pal::Host& paradox) : Instance(paradox) {
        Method("run", {}, [this](pal::Args&) -> Value {
            Run();
            paradox_test::EndParadox(host());
        });
    }

private:
    void Run() {
        pal::Host& h = host();
        h.MsgStop("Stop", "A stop box.");
        Result(h, "windows directory", h.WindowsDirectory());
        Result(h, "desktop", std::to_string(h.DesktopHandle()));
        Result(h, "active title", h.ProfileString("WIN.INI", "colors", "ActiveTitle"));
        Result(h, "missing key", "'" + h.ProfileString("WIN.INI", "colors", "Nope") + "'");
        Result(h, "other file", h.ProfileString("C:\\WINDOWS\\PDOXWIN.INI", "Properties", "Title"));
        const Value probe(h.ProfileString("WIN.INI", "Tests", "Probe"));
        Result(h, "post",
               h.PostMessage(static_cast<pal::WindowHandle>(h.SmallInt(probe)), 0x0400 + 5, 7, 99)
                   ? "True"
                   : "False");
        Result(h, "post to no window", h.PostMessage(0, 0x0400, 0, 0) ? "True" : "False");

        // A command posted to the desktop runs while the script yields or sleeps.
        h.PostMessage(h.DesktopHandle(), kWmCommand, kAbout, 0);
        h.Yield();
        Result(h, "yielded", "after About");
        const auto start = std::chrono::steady_clock::now();
        h.PostMessage(h.DesktopHandle(), kWmCommand, kAbout, 0);
        h.Sleep(300);
        const auto slept = std::chrono::steady_clock::now() - start;
        Result(h, "slept", slept >= std::chrono::milliseconds(300) ? "at least 300 ms" : "less");
    }
};

} // namespace

PAL_DELIVERED_SCRIPT(Services)
