// SPDX-License-Identifier: MIT
#include "kelvo/core/TWalkOptions.h"

#include <algorithm>
#include <sched.h>
#include <thread>

// The affinity mask rather than the machine's cores, so that taskset, cgroup
// cpusets and containers are respected as nproc respects them.
int TWalkOptions::DefaultJobs()
{
    int nCores = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        nCores = CPU_COUNT(&set);
    if (nCores <= 0)
        nCores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(nCores, 1, kMaxDefaultJobs);
}
