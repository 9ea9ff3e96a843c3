/*
 * Handles the events now pending, then returns without waiting for more.
 */
#include "platform/CMessageQueue.h"

#include <QCoreApplication>

void CMessageQueue::Drain()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
