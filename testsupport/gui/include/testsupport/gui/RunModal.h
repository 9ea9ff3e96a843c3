// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

// Runs run(), which opens a modal dialog, and meanwhile each step in turn on
// the modal widget active at that moment (a step a tick, a tick every 50 ms,
// steps waiting while no modal widget is up). A guard rejects any modal
// dialog still open after a few seconds so that a failing test cannot hang;
// returns false when the guard had to step in or steps were left over.
using ModalStep = std::function<void(QWidget* pModal)>;
bool RunModal(const std::function<void()>& run, std::vector<ModalStep> steps);
