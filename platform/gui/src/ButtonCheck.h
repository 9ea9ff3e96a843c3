// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The check state of a check box or radio button widget as BST_ values; 0
// (and no change) for other widgets.
int ButtonCheck(const QWidget* pWidget);
void SetButtonCheck(QWidget* pWidget, int nCheck);
