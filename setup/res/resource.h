// SPDX-License-Identifier: MIT
#pragma once

// Resource and control numbers of the installer.

// Icon and title of the start window.
constexpr unsigned IDR_MAINFRAME = 128;
// 57344 is 0xE000, the value MFC gives this name.
constexpr unsigned AFX_IDS_APP_TITLE = 57344;

// Dialogs.
constexpr unsigned IDD_WELCOME = 107;
// Dialog numbers must differ from each other but not from the picture numbers below, where 140 and
// 141 occur again.
constexpr unsigned IDD_READING = 132;
constexpr unsigned IDD_PREVIOUS = 133;
constexpr unsigned IDD_NOTES = 138;
constexpr unsigned IDD_LICENSE = 140;
constexpr unsigned IDD_COPY = 141;
constexpr unsigned IDD_CHOOSE_DIR = 142;

// Pictures.
constexpr unsigned IDB_WELCOME = 136;
// The bitmap file names in SetupResources.cpp contain these numbers, so renumbering a picture
// leaves its file name out of step.
constexpr unsigned IDB_PREVIOUS = 137;
constexpr unsigned IDB_LICENSE = 140;
constexpr unsigned IDB_COPY = 141;
constexpr unsigned IDB_BACKGROUND = 143;
constexpr unsigned IDB_CHOOSE_DIR = 144;

// Controls.
constexpr int IDC_READING_TEXT = 1000;
// No two controls share a number, so a number names one control across all the dialogs.
constexpr int IDC_PRODUCT = 1013;
constexpr int IDC_NOTES = 1015;
constexpr int IDC_PREV_DIR = 1016;
constexpr int IDC_FOUND = 1017;
constexpr int IDC_LICENSE = 1020;
constexpr int IDC_PROGRESS = 1021;
constexpr int IDC_CURRENT_FILE = 1022;
constexpr int IDC_STATUS = 1023;
constexpr int IDC_INSTALL_DIR = 1024;
