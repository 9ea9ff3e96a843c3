// SPDX-License-Identifier: MIT
#pragma once

// The user-interface thread's message queue.
class CMessageQueue
{
public:
    // Dispatches every message waiting now (peek with removal, no
    // translation), so windows repaint and buttons answer during long work.
    static void Drain();
};
