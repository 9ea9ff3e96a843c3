// SPDX-License-Identifier: MIT
#include "kelvo/ui/RowExtents.h"

#include <algorithm>

// BeginBand empties the list of spans but keeps the widest right end, so scrolling past a long row
// does not narrow the width; a row not drawn counts as uncut.
void CRowExtents::Reset()
{
    m_band.clear();
    m_nWidest = 0;
}

void CRowExtents::Add(int nRow, int nLeft, int nRight)
{
    m_band.push_back({nRow, nLeft, nRight});
    m_nWidest = std::max(m_nWidest, nRight);
}

bool CRowExtents::IsCut(int nRow, int nViewLeft, int nViewRight) const
{
    const auto it = std::find_if(m_band.begin(), m_band.end(),
                                 [nRow](const TExtent& extent) { return extent.nRow == nRow; });
    return it != m_band.end() && (it->nLeft < nViewLeft || it->nRight > nViewRight);
}
