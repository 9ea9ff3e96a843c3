// SPDX-License-Identifier: MIT
// Built only by the include probes: it includes the one header its target
// names and does nothing else.
#include PROBE_HEADER

int main()
{
    return 0;
}
