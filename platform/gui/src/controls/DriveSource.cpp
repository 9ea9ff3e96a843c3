// SPDX-License-Identifier: MIT
#include "platform/gui/DriveSource.h"

namespace {

DriveSource::Source& Replacement()
{
    static DriveSource::Source source;
    return source;
}

} // namespace

std::vector<DriveList::Drive> DriveSource::List()
{
    return Replacement() ? Replacement()() : DriveList::List();
}

void DriveSource::Replace(Source source)
{
    Replacement() = std::move(source);
}
