#pragma once
// How a run's Paradox is known on the station: its desktop's class, and the title the
// component tags it with before each start.

namespace Vandrel {

inline constexpr char kParadoxDesktopClass[] = "PDOXWINDESKTOP";
inline constexpr char kParadoxTagTitle[] = "Quillon for Paradox";

} // namespace Vandrel
