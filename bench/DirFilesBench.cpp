// SPDX-License-Identifier: MIT
// The files of one directory read and sorted largest first, against ls -f and
// du -s on the same directory in the same run (the wide tree: 1,000,000
// files in one directory). Each figure is the median of the rounds.
#include "kelvo/core/DirFiles.h"
#include "platform/base/FileDescriptor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Median(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

double Timed(const std::function<void()>& body)
{
    const TClock::time_point start = TClock::now();
    body();
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// Runs a peer with its output thrown away.
void Run(const std::vector<const char*>& argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const char* arg : argv)
            args.push_back(const_cast<char*>(arg));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-dir-files DIR [ROUNDS]\n");
        return 2;
    }
    const char* dir = argv[1];
    const int nRounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const CFileDescriptor fd(open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        std::perror(dir);
        return 1;
    }
    std::vector<double> ours;
    std::vector<double> ls;
    std::vector<double> du;
    int nFiles = 0;
    for (int round = 0; round <= nRounds; ++round) { // round 0 warms the caches
        const double listed = Timed([&] {
            CDirFiles files;
            files.Read(fd.get(), false);
            files.Sort(CDirFiles::EColumn::kSize);
            nFiles = files.GetCount();
        });
        const double lsF = Timed([&] { Run({"ls", "-f", dir}); });
        const double duS = Timed([&] { Run({"du", "-s", dir}); });
        if (round == 0)
            continue;
        ours.push_back(listed);
        ls.push_back(lsF);
        du.push_back(duS);
    }
    std::printf("files: %d\n", nFiles);
    std::printf("read and sorted by size: %.3f s (target: under 1 s)\n", Median(ours));
    std::printf("ls -f: %.3f s, du -s: %.3f s; ratio to du -s %.2f\n", Median(ls), Median(du),
                Median(ours) / Median(du));
    return 0;
}
