// SPDX-License-Identifier: MIT
#include "testsupport/ChildProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Forks a child, runs a function in it and collects what it writes to two pipes along with its
// exit status. RunForked() does this work; RunInChild() sends the function's returned string
// through the first pipe and turns a non-zero status into an exception, and
// RunWithDescriptorLimit() sets a limit in the child first.
void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            _exit(1);
        done += static_cast<std::size_t>(n);
    }
}

// Reads both pipes as the child writes them, so that a child filling one
// pipe cannot block while the other is read; closes them at their ends.
void ReadBoth(int out, int err, TChildOutput& output)
{
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* texts[2] = {&output.out, &output.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event counts, since the end of a pipe may be reported as a hang-up alone; read()
            // then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            close(fds[i].fd);
            // poll() skips negative descriptors, so the other pipe keeps its index and its text.
            fds[i].fd = -1;
            --open;
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0)
            close(p.fd);
}

} // namespace

TChildOutput RunForked(const std::function<void(int out, int err)>& body)
{
    int out[2];
    int err[2];
    // Close-on-exec keeps spare pipe ends out of a program the child starts.
    if (pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("pipe failed");
    }
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(out[0]);
        close(err[0]);
        body(out[1], err[1]);
        _exit(0);
    }
    // While the parent holds a write end, the pipe never reports its end and ReadBoth() would wait
    // forever.
    close(out[1]);
    close(err[1]);
    TChildOutput output;
    ReadBoth(out[0], err[0], output);
    int status = 0;
    // Waiting comes after reading, because a child blocked on a full pipe cannot exit.
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code and gives -1, which RunInChild() treats as a
    // failure.
    output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

std::string RunInChild(const std::function<std::string()>& body)
{
    const TChildOutput output = RunForked([&](int out, int) { WriteAll(out, body()); });
    if (output.status != 0)
        throw std::runtime_error("the child process failed");
    return output.out;
}

std::string RunWithDescriptorLimit(unsigned long nLimit, const std::function<std::string()>& body)
{
    return RunInChild([&] {
        const rlimit limit{nLimit, nLimit};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            _exit(5);
        return body();
    });
}
