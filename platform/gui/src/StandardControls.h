// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/ControlFactory.h"

#include <map>
#include <string>

// Puts the creators of "STATIC", "BUTTON" and "EDIT" into the factory's table.
void RegisterStandardControls(std::map<std::string, CControlFactory::Creator>& creators);
