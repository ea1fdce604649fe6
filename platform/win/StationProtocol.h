#pragma once
// Everything the processes of one window station exchange, in one place. Nothing in it
// awaits a reply: the station is asynchronous through and through.
//
// Files in the station directory (each written whole, so a reader sees it before or
// after a change, never half):
//   lock              locked (OFD, exclusive) while a handle is allocated or a dead
//                     process's entries are reclaimed
//   next              decimal: where the search for the next free handle starts
//   p-<token>         a process's own file, OFD-locked by it for life: it lives while
//                     someone holds the lock
//   i-<token>         the process's inbox, an AF_UNIX datagram socket
//   w-<hhhh>          a window record (below), made by link(2) so that it appears whole
//                     and only once, replaced by rename(2) on every change
//   t-<token>-<hhhh>  a record being written by process <token>
//
// Datagrams to an inbox (all asynchronous):
//   Post              PostMessage: a message for one window of the inbox's process

#include "platform/win/Types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win::station {

inline constexpr char kLockFileName[] = "lock";
inline constexpr char kNextHandleFileName[] = "next";

// A process of the station: "<pid>-<16 hex digits of randomness>", so a recycled pid is
// never taken for the process that had it before. Nothing when the system has no
// randomness to give.
std::optional<std::string> NewProcessToken();
// True for what NewProcessToken makes; tokens read from files are checked before they
// become part of a file name.
bool IsProcessToken(std::string_view token);

std::string ProcessFileName(std::string_view token);
std::string InboxName(std::string_view token);
// The longest name InboxName makes (a pid has at most 10 digits): the station directory
// must leave room for it in a socket address.
inline constexpr std::size_t kLongestInboxName = 2 + 10 + 1 + 16;
std::string WindowRecordName(HWND hwnd);
std::string TemporaryRecordName(std::string_view token, HWND hwnd);

// The handle a record name stands for, or nothing when `name` is not a record's.
std::optional<HWND> HandleOfRecordName(std::string_view name);
// The token of a process-owned name ("p-", "i-" or "t-"), or nothing.
std::optional<std::string> OwnerOfName(std::string_view name);

// A window record: who owns the window and what it is called.
struct WindowRecord {
    std::string owner;        // the owning process's token
    std::uint64_t serial = 0; // tells this window from a later one with the same handle
    std::string className;
    std::string title;
};

// "<owner>\n<serial in hex>\n<length of class>\n<class><title>": the title runs to the
// end of the record, so no character of a class or title needs escaping.
std::string EncodeWindowRecord(const WindowRecord& record);
std::optional<WindowRecord> DecodeWindowRecord(std::string_view bytes);

// Asynchronous. Post: a message for window `hwnd` of the receiving process, meant for
// the window made with `serial`, so that it never reaches a later window that happens
// to get the same handle.
struct PostedMessage {
    HWND hwnd = 0;
    std::uint64_t serial = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

enum class DatagramKind : std::uint16_t { Post = 1 };

// kind (2), hwnd (2), serial (8), message (2), wParam (2), lParam (4); host byte order,
// as both ends run on this machine.
inline constexpr std::size_t kDatagramSize = 20;
using Datagram = std::array<unsigned char, kDatagramSize>;

Datagram EncodePost(const PostedMessage& posted);
// Nothing when the bytes are not a Post datagram (wrong size or kind).
std::optional<PostedMessage> DecodePost(const unsigned char* bytes, std::size_t size);

} // namespace win::station
