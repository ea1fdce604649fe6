// station_post CLASS TITLE MESSAGE WPARAM: posts a message to the window of that class and
// title, as another program of the machine does. Exits 1 when there is no such window.

#include "platform/win/WindowStation.h"

#include <string>

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    const win::HWND window = win::FindWindow(argv[1], argv[2]);
    if (window == 0)
        return 1;
    const auto message = static_cast<win::UINT>(std::stoul(argv[3]));
    const auto wParam = static_cast<win::WPARAM>(std::stoul(argv[4]));
    return win::PostMessage(window, message, wParam, 0) ? 0 : 1;
}
