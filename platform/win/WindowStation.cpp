#include "platform/win/WindowStation.h"

#include "platform/win/StartSignal.h"
#include "platform/win/StationMembership.h"

#include <pthread.h>

#include <cstdio>
#include <memory>
#include <mutex>

// Tells the start signal that this program links the station (StartSignal.cpp).
extern "C" {
extern const char quillon_station_linked;
const char quillon_station_linked = 1;
}

namespace win {
namespace {

using station::Membership;

std::mutex joinMutex;
std::unique_ptr<Membership> member;
bool joinFailed = false;

// A child made by fork() joins afresh when it first uses the station.
void AbandonAfterFork() {
    if (member)
        member->Abandon();
}

// This process's membership, joined on first use; null when the station is unusable,
// which is said once on stderr.
Membership* Member() {
    std::lock_guard lock(joinMutex);
    if (member && member->Abandoned())
        member.reset();
    if (!member && !joinFailed) {
        static const bool forkHandled = pthread_atfork(nullptr, nullptr, AbandonAfterFork) == 0;
        (void)forkHandled;
        std::string error;
        member = Membership::Join(error);
        joinFailed = !member;
        if (joinFailed)
            std::fprintf(stderr, "quillon: the window station is unavailable: %s\n", error.c_str());
    }
    return member.get();
}

} // namespace

HWND CreateWindow(const char* className, const char* title, WindowProc proc) {
    Membership* m = className ? Member() : nullptr;
    return m ? m->Create(className, title, std::move(proc)) : 0;
}

BOOL DestroyWindow(HWND hwnd) {
    Membership* m = Member();
    return m ? m->Destroy(hwnd) : FALSE;
}

BOOL SetWindowText(HWND hwnd, const char* title) {
    Membership* m = Member();
    return m ? m->SetText(hwnd, title) : FALSE;
}

std::string GetWindowText(HWND hwnd) {
    Membership* m = Member();
    const auto record = m ? m->Record(hwnd) : std::nullopt;
    return record ? record->title : std::string();
}

std::string GetClassName(HWND hwnd) {
    Membership* m = Member();
    const auto record = m ? m->Record(hwnd) : std::nullopt;
    return record ? record->className : std::string();
}

HWND FindWindow(const char* className, const char* title) {
    Membership* m = Member();
    return m ? m->Find(className, title) : 0;
}

BOOL IsWindow(HWND hwnd) {
    Membership* m = Member();
    return m && m->Record(hwnd) ? TRUE : FALSE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Membership* m = Member();
    return m ? m->Post(hwnd, message, wParam, lParam) : FALSE;
}

int MessageQueueDescriptor() {
    Membership* m = Member();
    return m ? m->Descriptor() : -1;
}

void DispatchMessages() {
    if (Membership* m = Member())
        m->Dispatch();
}

BOOL WaitAndDispatchMessages(int timeoutMs) {
    SignalStarted(); // the program's first wait for messages ends its start
    Membership* m = Member();
    return m ? m->WaitAndDispatch(timeoutMs) : FALSE;
}

} // namespace win
