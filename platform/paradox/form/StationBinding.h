#pragma once
// A form's window as a window of the station, so other processes find it by class and title
// and post to it; and its "window shown" and "window closed" journal lines. Without the
// station (the reason went to stderr) the form still shows; only other processes cannot
// find it.

#include "platform/win/WindowStation.h"

#include <string>

namespace paradox {

class StationBinding {
public:
    StationBinding(std::string className, std::string title, win::WindowProc proc);
    // Journals "closed" when the window had been shown.
    ~StationBinding();
    StationBinding(const StationBinding&) = delete;
    StationBinding& operator=(const StationBinding&) = delete;

    win::HWND Handle() const { return handle_; }
    void SetTitle(std::string title);
    void Shown();

private:
    void Journal(const char* event) const;

    std::string className_;
    std::string title_;
    win::HWND handle_ = 0;
    bool shown_ = false;
};

} // namespace paradox
