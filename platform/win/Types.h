#pragma once
// The Win16 scalar types and message numbers that the system speaks.

#include <cstdint>

namespace win {

using HWND = std::uint16_t;   // window handle; 0 is never a window
using UINT = std::uint16_t;   // message number, show mode, WinExec result
using WPARAM = std::uint16_t; // 16-bit message parameter
using LPARAM = std::int32_t;  // 32-bit message parameter
using BOOL = int;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_USER = 0x0400;

constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

constexpr UINT SW_HIDE = 0;
constexpr UINT SW_SHOWNORMAL = 1;
constexpr UINT SW_SHOWMINIMIZED = 2;
constexpr UINT SW_SHOWMAXIMIZED = 3;

} // namespace win
