// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

// How far the report's rows reach to the right, as they were drawn: the
// widest row so far sets the width to scroll over, and the rows in sight
// tell whether the pointer rests on a path the window cuts.
class CRowExtents
{
public:
    // A new report: nothing drawn yet.
    void Reset();
    // A new drawing of the rows in sight.
    void BeginBand() { m_band.clear(); }
    // Row nRow's path was drawn from nLeft to nRight.
    void Add(int nRow, int nLeft, int nRight);
    // The right end of the widest row drawn since Reset.
    int Widest() const { return m_nWidest; }
    // Whether the path of row nRow, drawn in the last band, reaches past
    // either side of the columns [nViewLeft, nViewRight).
    bool IsCut(int nRow, int nViewLeft, int nViewRight) const;

private:
    struct TExtent
    {
        int nRow;
        int nLeft;
        int nRight;
    };
    std::vector<TExtent> m_band;
    int m_nWidest = 0;
};
