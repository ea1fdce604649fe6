/*
 * Forwards the Win16-style window calls to this process's memberships in window stations, which
 * one shared registry holds. Creating, finding, reading and posting go through the current
 * membership, while destroying and retitling go through the one that owns the handle. Without a
 * membership a call answers 0, FALSE or an empty string. Messages reach the window procedures
 * through DispatchMessages or WaitAndDispatchMessages, and the latter first reports the program as
 * started.
 */
#include "platform/win/WindowStation.h"

#include "platform/win/StartSignal.h"
#include "platform/win/StationMemberships.h"

#include <pthread.h>

#include <memory>
#include <mutex>

// Tells the start signal that this program links the station (StartSignal.cpp).
extern "C" {
extern const char quillon_station_linked;
// A const at namespace scope is private to its file by default; the extern declaration before it
// makes the symbol visible to the linker.
const char quillon_station_linked = 1;
}

namespace win {
namespace {

station::Memberships& Stations() {
    static station::Memberships stations;
    // Registered once, on the first call; only the child of a fork runs the handler.
    static const bool forkHandled =
        pthread_atfork(nullptr, nullptr, [] { stations.AbandonAfterFork(); }) == 0;
    (void)forkHandled;
    return stations;
}

std::shared_ptr<station::Membership> Member() {
    return Stations().Current();
}

} // namespace

HWND CreateWindow(const char* className, const char* title, WindowProc proc) {
    // A null class is turned away before the station is asked for.
    const auto m = className ? Member() : nullptr;
    return m ? m->Create(className, title, std::move(proc)) : 0;
}

BOOL DestroyWindow(HWND hwnd) {
    const auto m = Stations().OwnerOf(hwnd);
    return m ? m->Destroy(hwnd) : FALSE;
}

BOOL SetWindowText(HWND hwnd, const char* title) {
    const auto m = Stations().OwnerOf(hwnd);
    return m ? m->SetText(hwnd, title) : FALSE;
}

std::string GetWindowText(HWND hwnd) {
    const auto m = Member();
    const auto record = m ? m->Record(hwnd) : std::nullopt;
    return record ? record->title : std::string();
}

std::string GetClassName(HWND hwnd) {
    const auto m = Member();
    const auto record = m ? m->Record(hwnd) : std::nullopt;
    return record ? record->className : std::string();
}

HWND FindWindow(const char* className, const char* title) {
    const auto m = Member();
    return m ? m->Find(className, title) : 0;
}

BOOL IsWindow(HWND hwnd) {
    const auto m = Member();
    return m && m->Record(hwnd) ? TRUE : FALSE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto m = Member();
    return m ? m->Post(hwnd, message, wParam, lParam) : FALSE;
}

int MessageQueueDescriptor() {
    return Stations().Descriptor();
}

void DispatchMessages() {
    // Serves every membership, whereas WaitAndDispatchMessages waits on the current one alone.
    for (const auto& member : Stations().All())
        member->Dispatch();
}

BOOL WaitAndDispatchMessages(int timeoutMs) {
    SignalStarted(); // the program's first wait for messages ends its start
    const auto m = Member();
    return m ? m->WaitAndDispatch(timeoutMs) : FALSE;
}

} // namespace win
