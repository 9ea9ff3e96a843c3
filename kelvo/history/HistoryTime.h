// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// Times as the store keeps them: UTC text "2026-12-25T21:47:00Z", which
// sorts as the times do.
class CHistoryTime
{
public:
    static std::string Utc(std::time_t tWhen);
    // A stored time as the window shows it, in local time: "2026-12-25
    // 22:47"; the text itself when it is no stored time.
    static std::string Local(const std::string& strUtc);
    // The latest start time a baseline may have for WHEN: a date
    // "2026-12-01" (up to the end of that day, UTC) or an age before tNow,
    // "7d" or "12h"; nothing when when is neither.
    static std::optional<std::string> Until(std::string_view when, std::time_t tNow);
};
