#pragma once

#include <functional>
#include <string>

// Runs body in a forked child and returns the text body returned, for cases
// that change what a process cannot take back (its user, its root). Throws
// std::runtime_error when the child does not finish normally; body reports
// its own failure by calling _exit with a status other than 0.
std::string RunInChild(const std::function<std::string()>& body);
