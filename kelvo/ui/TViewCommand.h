// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

#include <functional>

class CCmdUI;

// A command a part of the report view answers, which the view maps as its
// own: what the command runs, and the rule that enables or checks its item.
struct TViewCommand
{
    UINT nID = 0;
    std::function<void()> run;
    std::function<void(CCmdUI*)> update;
};
