#pragma once
// The window station: windows with 16-bit handles, shared by every process of one
// machine, and the message queue of this process. Posting never waits; each process
// reads its own inbox and hands each message to its window's procedure, in the order
// posted. A window of a dead process (even one killed by SIGKILL) is gone at once.
// Each call works in the station of the machine the environment names at that moment.

#include "platform/win/Types.h"

#include <functional>
#include <string>

namespace win {

using WindowProc = std::function<void(HWND, UINT message, WPARAM, LPARAM)>;

// Creates a window owned by this process; a null title is empty. Returns 0 for a null
// class, or when the station is out of handles or cannot be reached (the reason is
// written to stderr once).
HWND CreateWindow(const char* className, const char* title, WindowProc proc);

// Destroys a window of this process; messages still queued for it are dropped.
BOOL DestroyWindow(HWND hwnd);

// Retitles a window of this process; FALSE for any other window.
BOOL SetWindowText(HWND hwnd, const char* title);
// The title and class of any live window; empty when there is no such window.
std::string GetWindowText(HWND hwnd);
std::string GetClassName(HWND hwnd);

// A window whose class and title match; a null class or title matches any. Case-insensitive.
HWND FindWindow(const char* className, const char* title);

// TRUE while the window exists and its process lives.
BOOL IsWindow(HWND hwnd);

// Queues a message for the window's process and returns at once; FALSE when the window
// does not exist or its inbox cannot take the message. An inbox holds only a few
// messages (the kernel's datagram queue, net.unix.max_dgram_qlen), as a Win16
// application's queue did.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// This process's inbox as a file descriptor to wait on (poll, or a socket notifier).
int MessageQueueDescriptor();

// Hands the messages waiting in the inbox to their windows' procedures, one at a time,
// in order; a procedure may dispatch further messages itself (a modal loop). Messages
// from another user, or for windows that no longer exist, are dropped. Stops after a
// few hundred, so that a window posting to itself cannot hold the caller's event loop:
// the descriptor then stays readable.
void DispatchMessages();

// Waits up to `timeoutMs` (-1: for ever) for a message, then dispatches what came.
// FALSE when the wait timed out. For programs without an event loop of their own.
BOOL WaitAndDispatchMessages(int timeoutMs);

} // namespace win
