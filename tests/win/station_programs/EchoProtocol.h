#pragma once
// What WindowStationTest and station_echo say to each other, through the station.

#include "platform/win/Types.h"

#include <cstdint>

namespace station_programs {

inline constexpr char kEchoClass[] = "StationEcho";

// echo -> test, once its window exists: wParam is the echo's window.
inline constexpr win::UINT kEchoReady = win::WM_USER + 1;
// test -> echo: wParam is the sequence number (0, 1, ...), lParam a value to sum.
inline constexpr win::UINT kEchoNumber = win::WM_USER + 2;
// test -> echo: asks for the tally; echo -> test: wParam counts the numbers that came in
// sequence, lParam is the checksum of all values, in the order they came.
inline constexpr win::UINT kEchoTally = win::WM_USER + 3;

// Depends on order: the same values in another order give another sum.
inline win::LPARAM EchoChecksum(win::LPARAM sum, win::LPARAM value) {
    return static_cast<win::LPARAM>(static_cast<std::uint32_t>(sum) * 31u +
                                    static_cast<std::uint32_t>(value));
}

} // namespace station_programs
