// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TScanRecord.h"
#include "platform/gui/Document.h"

#include <utility>

// The document of the template: what the report shown was made from. The
// directory table itself belongs to the view.
class CKelvoDoc : public CDocument
{
public:
    // The last scan's or import's record; empty before the first.
    const TScanRecord& GetScanRecord() const { return m_record; }
    void SetScanRecord(TScanRecord record) { m_record = std::move(record); }
    // TRUE while the report shows another program's export: its paths are
    // those of the computer that made it, so nothing may act on the files here.
    BOOL IsImported() const { return m_record.IsImported() ? TRUE : FALSE; }

private:
    TScanRecord m_record;
};
