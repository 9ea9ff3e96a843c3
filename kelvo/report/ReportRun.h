// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirTable.h"
#include "kelvo/history/ScanHistory.h"
#include "kelvo/report/ReportFormat.h"
#include "kelvo/report/ReportOutput.h"
#include "kelvo/report/TReportOptions.h"
#include "kelvo/report/TReportSummary.h"

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

// One run of kelvo-report after its command line was read: enters PATH and
// scans it, or reads an export, names what could not be read on standard
// error, then prints the report or the find result on standard output;
// compares it with a saved scan and saves it when asked to.
class CReportRun
{
public:
    enum
    {
        kAllRead = 0,
        kSomethingMissing = 1, // unread, interrupted, nothing found, write error
        kBadArguments = 2,
    };

    explicit CReportRun(const TReportOptions& options);

    // The exit status.
    int Run();

private:
    // Enters PATH and scans it; false when PATH cannot be entered.
    bool EnterAndScan();
    void Scan();
    // The table of the export the options name; false when it cannot be read.
    bool Import();
    void ReportUnread() const;
    void Arrange();
    bool Find();
    void Print();
    // false once an interrupt ends the rows.
    bool PrintRow(CReportFormat& format, const TReportRow& row, int nDepth);
    // The shown positions of the table, in the order --sort=growth gives.
    std::vector<int> PrintOrder() const;
    std::uint64_t OldShown(const TDirChange& change) const;
    std::vector<int> DepthsInScanOrder() const;
    void Complain(const std::string& text) const;
    // --history and --forget: the exit status.
    int RunHistory();
    // The record the history keeps of this scan.
    THistoryScan Record() const;
    // Opens the history and starts reading the baseline, while the scan runs.
    void BeginHistory(const std::string& strRoot);
    // Compares, when asked; false with a message when the history or the
    // comparison asked for could not be had.
    bool CompareWithHistory();
    bool Save(const THistoryScan& scan);

    const TReportOptions& m_options;
    CDirTable m_table;
    TReportSummary m_summary;
    CReportOutput m_out;
    CScanHistory m_history;
    std::time_t m_tStarted = 0;
    std::chrono::steady_clock::duration m_took{};
    // An import's own counts and maker ("ncdu 1.18"); empty for a scan.
    std::uint64_t m_nImportedFiles = 0;
    std::string m_strMadeBy;
    bool m_bCanStop = true; // an interrupt may still end the rows
};
