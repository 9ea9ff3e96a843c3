// SPDX-License-Identifier: MIT
#include "platform/gui/DriveSource.h"

namespace {

// Lists drives through a replaceable function kept in one static: List calls it when set, and
// CDriveList::List otherwise.
CDriveSource::Source& Replacement()
{
    static CDriveSource::Source source;
    return source;
}

} // namespace

std::vector<CDriveList::TDrive> CDriveSource::List()
{
    return Replacement() ? Replacement()() : CDriveList::List();
}

void CDriveSource::Replace(Source source)
{
    Replacement() = std::move(source);
}
