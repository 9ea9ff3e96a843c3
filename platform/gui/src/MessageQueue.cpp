// SPDX-License-Identifier: MIT
#include "platform/gui/MessageQueue.h"

#include <QCoreApplication>

// Handles the events pending now, user input included, and returns without waiting for more.
void CMessageQueue::Drain()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
