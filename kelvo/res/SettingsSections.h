// SPDX-License-Identifier: MIT
#pragma once

// The sections of Kelvo's settings file.
namespace SettingsSections {

inline constexpr const char* kSettings = "Settings"; // "Case", "Totals", "Window", "HumanSizes"
inline constexpr const char* kHistory = "History";   // "Size", "Path 1" to "Path 4"

} // namespace SettingsSections
