#pragma once
// Paradox's command numbers for report windows, as menus, WM_COMMAND and the action
// service give them. A delivered object that builds a report window's menu or posts to
// it uses these; the report window runs them.

#include <cstdint>

namespace pal::report_command {

constexpr std::int32_t PrinterSetup = 133;
constexpr std::int32_t Zoom25 = 7301;
constexpr std::int32_t Zoom50 = 7302;
constexpr std::int32_t Zoom100 = 7303;
constexpr std::int32_t Zoom200 = 7304;
constexpr std::int32_t Zoom400 = 7305;
constexpr std::int32_t FitWidth = 7306;
constexpr std::int32_t FitHeight = 7307;
constexpr std::int32_t BestFit = 7308;
constexpr std::int32_t Print = 7401;
constexpr std::int32_t FirstPage = 7451;
constexpr std::int32_t LastPage = 7452;
constexpr std::int32_t NextPage = 7453;
constexpr std::int32_t PreviousPage = 7454;
constexpr std::int32_t GoToPage = 7455;
constexpr std::int32_t Close = 0xF060; // the system command SC_CLOSE

} // namespace pal::report_command
