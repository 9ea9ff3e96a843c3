// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Button.h"

// The bitmap window's close button: 17 x 17, owner-drawn with the close
// glyph whatever its state.
class CCloseBtn : public CButton
{
public:
    static constexpr int kSize = 17;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
