// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

// Runs body in a forked child that has dropped to the user "nobody" when the
// tests run as root, who may read anything, or as the user they run as
// otherwise, and returns the text body returned. Throws std::runtime_error
// when the child cannot drop its rights or does not finish normally.
std::string RunAsNobody(const std::function<std::string()>& body);
