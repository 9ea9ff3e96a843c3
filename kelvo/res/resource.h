// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/FrameIds.h"

// Resources of the program: menu, accelerators, icon and document strings.
constexpr UINT IDR_MAINFRAME = 128;

// Dialogs.
constexpr UINT IDD_SCANNING = 130;
constexpr UINT IDD_FILTER = 131;
constexpr UINT IDD_PATH = 132;
constexpr UINT IDD_FIND = 133;
constexpr UINT IDD_UNREAD = 134;
constexpr UINT IDD_COMPARE = 155;

// Dialog items.
constexpr int IDC_ONLY_LARGE = 1000;
constexpr int IDC_MIN_K = 1001;
constexpr int IDC_PATH = 1002;
constexpr int IDC_BROWSE = 1003;
constexpr int IDC_FIND_TEXT = 1004;
constexpr int IDC_MATCH_CASE = 1005;
constexpr int IDC_SCAN_COUNTS = 1006;
constexpr int IDC_SCAN_DIR = 1007;
constexpr int IDC_UNREAD_LIST = 1008;
constexpr int IDC_COMPARE_LIST = 1040;

// Commands.
constexpr UINT ID_RECENT_FIRST = 2000; // to 2003, one per recent path
// 2003 - 2000 + 1 makes four commands, 2000 to 2003. A longer list of recent paths needs this end
// moved, with the numbers up to it kept free of other commands.
constexpr UINT ID_RECENT_LAST = 2003;
constexpr UINT ID_CHANGE_DRIVE = 32771;
constexpr UINT ID_FILTER_OPTIONS = 32773;
constexpr UINT ID_SORT_BY_NAME = 32774;
constexpr UINT ID_VIEW_BY_SIZE = 32775; // a prompt only: no item carries it
constexpr UINT ID_SORT_BY_SIZE_UP = 32776;
constexpr UINT ID_FIND = 32778;
constexpr UINT ID_REVERT = 32779;
constexpr UINT ID_SORT_BY_SIZE_DOWN = 32780;
constexpr UINT ID_FIND_NEXT = 32781;
constexpr UINT ID_TOTALS = 32782;
constexpr UINT ID_UNREAD = 32783;
constexpr UINT ID_OPEN_FOLDER = 32784;
constexpr UINT ID_COPY_PATH = 32785;
constexpr UINT ID_RESCAN = 32786;
constexpr UINT ID_SCAN_THIS = 32787;
// The numbers are not in order here: 32795 stands before 32788. Search all the ID_ lines before
// choosing a new number, since two commands with one number cannot be told apart.
constexpr UINT ID_HUMAN_SIZES = 32795;
constexpr UINT ID_TREEMAP = 32788;
constexpr UINT ID_TREEMAP_UP = 32789;
constexpr UINT ID_OPEN_SCAN = 32820;
// The scan history.
constexpr UINT ID_KEEP_HISTORY = 32830;
constexpr UINT ID_SHOW_CHANGES = 32831;
constexpr UINT ID_SORT_BY_GROWTH = 32832;
constexpr UINT ID_COMPARE_WITH = 32833;
constexpr UINT ID_CLEAR_HISTORY = 32834;

// The Files window.
constexpr UINT IDD_FILES = 140;
// Item numbers go on from the dialogs above without a repeat, 1010 to 1013 here and 1020 and 1021
// further down, although items need to differ only within one dialog.
constexpr int IDC_FILES_LIST = 1010;
constexpr int IDC_FILES_STATUS = 1011;
constexpr int IDC_FILES_TRASH = 1012;
constexpr int IDC_FILES_DELETE = 1013;
constexpr UINT ID_SHOW_FILES = 32800;
// Move to Trash, Delete and Rescan This Directory.
constexpr UINT ID_MOVE_TO_TRASH = 32810;
constexpr UINT ID_DELETE_ROW = 32811;
constexpr UINT ID_RESCAN_DIR = 32812;
// Dialog numbers stay distinct over the whole header: 145 and 146 keep clear of 130 to 134, 140
// and 155.
constexpr UINT IDD_CONFIRM_DELETE = 145;
constexpr UINT IDD_STAYED = 146;
constexpr int IDC_CONFIRM_TEXT = 1020;
constexpr int IDC_STAYED_LIST = 1021;
