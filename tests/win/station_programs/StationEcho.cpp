// station_echo <test's window> <title>: makes a window of class StationEcho, tells the
// test it is there, tallies the numbers posted to it and reports the tally when asked.
// Closes its window and exits on WM_CLOSE. Exits 1 when it cannot make its window.

#include "tests/win/station_programs/EchoProtocol.h"

#include "platform/win/WindowStation.h"

#include <cstdlib>

using namespace station_programs;

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const auto test = static_cast<win::HWND>(std::strtoul(argv[1], nullptr, 10));
    win::HWND self = 0;
    bool open = true;
    win::WPARAM inSequence = 0;
    win::LPARAM checksum = 0;
    self = win::CreateWindow(
        kEchoClass, argv[2],
        [&](win::HWND, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
            switch (message) {
            case kEchoNumber:
                if (wParam == inSequence)
                    ++inSequence;
                checksum = EchoChecksum(checksum, lParam);
                break;
            case kEchoTally:
                win::PostMessage(test, kEchoTally, inSequence, checksum);
                break;
            case win::WM_CLOSE:
                win::DestroyWindow(self);
                open = false;
                break;
            }
        });
    if (self == 0)
        return 1;
    if (!win::PostMessage(test, kEchoReady, self, 0))
        return 3;
    while (open)
        win::WaitAndDispatchMessages(-1);
    return 0;
}
