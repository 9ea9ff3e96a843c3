// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Colors.h"

#include <QImage>

class CButton;
// Runs one owner-draw request of the button on a w x h image that starts in
// crBack, and returns the image.
QImage DrawRequest(CButton& rButton, UINT nAction, UINT nState, int nWidth, int nHeight,
                   COLORREF crBack);
