#pragma once
// The scalar types of the class library, named as its users know them.

#include "platform/win/Types.h"

#include <cstdint>

namespace vcl {

using Word = std::uint16_t;   // 16-bit unsigned
using Longint = std::int32_t; // 32-bit signed
using Boolean = bool;
using Integer = std::int32_t;
using HWND = win::HWND;

// A window message as a handler sees it.
struct TMessage {
    win::UINT Msg = 0;
    win::WPARAM WParam = 0;
    win::LPARAM LParam = 0;
    Longint Result = 0;
};

} // namespace vcl
