// SPDX-License-Identifier: MIT
#include "kelvo/core/DrainPacer.h"

#include <utility>

CDrainPacer::CDrainPacer(std::function<void()> drain, std::chrono::microseconds interval,
                         std::function<TClock::time_point()> now)
    : m_drain(std::move(drain)), m_interval(interval), m_now(std::move(now)),
      m_next(m_now() + m_interval)
{
}

void CDrainPacer::operator()()
{
    const TClock::time_point now = m_now();
    if (now < m_next)
        return;
    m_drain();
    // From the end of the drain, so a slow drain cannot take the whole scan.
    m_next = m_now() + m_interval;
}
