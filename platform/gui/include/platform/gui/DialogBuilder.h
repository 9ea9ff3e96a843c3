// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogUnits.h"

class QWidget;

// Builds the controls of a template into a host widget (a dialog, or a page
// inside a sheet): each item through the control factory, placed in pixels by
// the template font's dialog units, in tab order, the first item on top.
class CDialogBuilder
{
public:
    // Sets pHost's font to the template font and its size to the template
    // size; returns the scale used: the font's, widened where a button's
    // text would not fit its item. Items of unknown classes are left out.
    static CDialogUnits Build(const TDialogTemplate& dlg, QWidget* pHost);
};
