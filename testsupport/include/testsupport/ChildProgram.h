// SPDX-License-Identifier: MIT
#pragma once

#include "testsupport/ChildOutput.h"

#include <string>
#include <utility>
#include <vector>

// Another program a test starts and waits for, collecting its standard
// output and standard error apart. It inherits the test's environment with
// the variables given here set on top, starts in the test's current
// directory unless given another, and reads the null device unless given a
// file as its standard input.
class CChildProgram
{
public:
    // argv[0] is the program: a path, or a name looked up on PATH.
    explicit CChildProgram(std::vector<std::string> argv) : m_argv(std::move(argv)) {}

    CChildProgram& inDir(std::string dir);
    CChildProgram& withEnv(const std::string& name, const std::string& value);
    CChildProgram& withInput(std::string path);
    // Sets the soft and hard limit of resource (RLIMIT_AS, ...) for the program.
    CChildProgram& withLimit(int resource, unsigned long value);

    // Runs the program to its end. When it cannot be started, the status is
    // 127 and standard error says why.
    TChildOutput run() const;

private:
    std::vector<std::string> m_argv;
    std::vector<std::string> m_env; // NAME=VALUE
    std::string m_dir;
    std::string m_input = "/dev/null";
    std::vector<std::pair<int, unsigned long>> m_limits;
};
