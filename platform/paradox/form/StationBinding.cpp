/*
 * Keeps a station window for as long as the object lives and journals its showing and closing; the
 * stored title serves both, so the closing line carries the latest one.
 */
#include "platform/paradox/form/StationBinding.h"

#include "platform/win/Journal.h"

namespace paradox {

StationBinding::StationBinding(std::string className, std::string title, win::WindowProc proc)
    : className_(std::move(className)), title_(std::move(title)) {
    handle_ = win::CreateWindow(className_.c_str(), title_.c_str(), std::move(proc));
}

StationBinding::~StationBinding() {
    if (handle_ != 0)
        win::DestroyWindow(handle_);
    if (shown_)
        Journal("closed");
}

void StationBinding::SetTitle(std::string title) {
    title_ = std::move(title);
    if (handle_ != 0)
        win::SetWindowText(handle_, title_.c_str());
}

void StationBinding::Shown() {
    // Later calls journal nothing, so there is at most one "shown" line to pair with the
    // destructor's "closed".
    if (shown_)
        return;
    shown_ = true;
    Journal("shown");
}

void StationBinding::Journal(const char* event) const {
    win::JournalRecord("window", {{"event", event}, {"class", className_}, {"title", title_}});
}

} // namespace paradox
