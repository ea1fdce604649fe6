#pragma once
// The station messages a form's window takes from other processes, so that a test (or any
// program of the machine) can play the user: press a button, click and drag a title bar,
// right-click and choose a pop-up item, type a key. They are posted, like every station
// message, to the form's window, found by its class and title:
//
//   win::HWND form = win::FindWindow(paradox::formmsg::WindowClass, "Toolbar");
//   win::PostMessage(form, FM_MOUSEDOWN, ObjectKey("TOOLBAROBJECT.TITLEBAR"), PackPoint(90, 60));
//
// Besides these the window obeys what every top-level window does: WM_CLOSE asks the form to
// close (its canClose may refuse), WM_SYSCOMMAND with SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE
// and SC_CLOSE.
//
// Objects: wParam names an object by ObjectKey of its dotted path from the page, 0 being the
// form itself. A key two objects of one form share names neither, and the message is
// dropped with a word on stderr.
//
// Mouse messages (lParam: PackPoint, twips in the named object's coordinates as the object
// lies when the message is handled): the mouse goes to that point and the button acts as a
// person's would. The events go where a real mouse would send them: to the topmost object
// at the point, or, while a button is held, to the object it went down on; moving also
// brings mouseExit and mouseEnter when the object under the mouse changes.
//
// All asynchronous; nothing answers.

#include "platform/win/AsciiCase.h"
#include "platform/win/Types.h"

#include <cstdint>
#include <string_view>

namespace paradox::formmsg {

inline constexpr char WindowClass[] = "PDOXWINFORM";

// The left button goes down, moves with the mouse, comes up (a press and a release on one
// button push it).
inline constexpr win::UINT FM_MOUSEDOWN = win::WM_USER + 0x300;
inline constexpr win::UINT FM_MOUSEMOVE = win::WM_USER + 0x301;
inline constexpr win::UINT FM_MOUSEUP = win::WM_USER + 0x302;
// The right button is released over the point (its press does nothing of its own).
inline constexpr win::UINT FM_MOUSERIGHTUP = win::WM_USER + 0x303;
// A key is pressed at the object: lParam's low word is the virtual key code (Windows' VK_
// numbers), its high word the key's character (0 for none).
inline constexpr win::UINT FM_KEY = win::WM_USER + 0x304;
// The next pop-up menu of this process is answered with its item wParam (1 for the first),
// 0 for choosing nothing; lParam is unused. Post it before the input that pops the menu up.
inline constexpr win::UINT FM_POPUPCHOICE = win::WM_USER + 0x305;

// The 16-bit key of an object's dotted path, letters compared without regard to case: FNV-1a
// over the upper-cased path, folded to 16 bits; 0 stays the form's own.
constexpr win::WPARAM ObjectKey(std::string_view path) {
    if (path.empty())
        return 0;
    std::uint32_t hash = 2166136261u;
    for (char c : path)
        hash = (hash ^ static_cast<unsigned char>(win::AsciiUpper(c))) * 16777619u;
    const auto key = static_cast<win::WPARAM>((hash >> 16) ^ (hash & 0xFFFF));
    return key == 0 ? 1 : key;
}

// A point in twips as lParam: x in the low word, y in the high word, each signed.
constexpr win::LPARAM PackPoint(std::int32_t x, std::int32_t y) {
    return static_cast<win::LPARAM>(
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
        static_cast<std::uint16_t>(x));
}
constexpr std::int32_t PointX(win::LPARAM packed) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(packed) & 0xFFFF);
}
constexpr std::int32_t PointY(win::LPARAM packed) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(packed) >> 16);
}

// The key and character of FM_KEY as lParam.
constexpr win::LPARAM PackKey(int virtualKey, char character) {
    return static_cast<win::LPARAM>(
        (static_cast<std::uint32_t>(static_cast<unsigned char>(character)) << 16) |
        static_cast<std::uint16_t>(virtualKey));
}

} // namespace paradox::formmsg
