// kelvo-report: scans a directory and prints the disk-usage report.
#include "kelvo/core/DirTable.h"
#include "kelvo/core/PathCursor.h"
#include "platform/base/CurrentDir.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kBadArguments = 2;

const char* const kUsage =
    "usage: kelvo-report [--raw] [--skip-hidden] [--jobs=N] [--sort=name|size-down|size-up]...\n"
    "                    [--min-k=TEXT] [--find=TEXT [--match-case]] [PATH]\n"
    "Scans PATH (default: the current directory) and prints one line per directory\n"
    "with the bytes of the files directly inside it. --skip-hidden leaves out the\n"
    "directories whose names begin with \".\", and everything below them. --jobs\n"
    "reads the tree on N threads (default: the usable cores, at most 16; 1 reads\n"
    "it on one), with the same report.\n";

struct TOptions
{
    bool bRaw = false;
    bool bSkipHidden = false;
    int nJobs = TWalkOptions::DefaultJobs();
    std::vector<int> sorts; // CDirTable sort modes, in the order given
    bool bFilter = false;
    std::string strMinK;
    bool bFind = false;
    std::string strFind;
    bool bMatchCase = false;
    bool bHelp = false;
    std::string strPath = ".";
};

bool StartsWith(std::string_view arg, std::string_view prefix, std::string_view& rest)
{
    if (arg.substr(0, prefix.size()) != prefix)
        return false;
    rest = arg.substr(prefix.size());
    return true;
}

// A whole decimal number from 1 to 1024.
bool ParseJobs(std::string_view text, int& nJobs)
{
    constexpr int kMaxJobs = 1024;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || n > kMaxJobs)
            return false;
        n = n * 10 + (c - '0');
    }
    if (text.empty() || n < 1 || n > kMaxJobs)
        return false;
    nJobs = n;
    return true;
}

bool ParseSort(std::string_view name, std::vector<int>& sorts)
{
    if (name == "name")
        sorts.push_back(CDirTable::kByName);
    else if (name == "size-down")
        sorts.push_back(CDirTable::kBySizeDown);
    else if (name == "size-up")
        sorts.push_back(CDirTable::kBySizeUp);
    else
        return false;
    return true;
}

// Fills options from argv; on bad arguments returns a message for the user.
std::string Parse(int argc, char** argv, TOptions& options)
{
    bool bPathSeen = false;
    bool bOptionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string_view rest;
        if (bOptionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (bPathSeen)
                return "more than one PATH given";
            options.strPath = arg;
            bPathSeen = true;
        } else if (arg == "--") {
            bOptionsEnded = true;
        } else if (arg == "--raw") {
            options.bRaw = true;
        } else if (arg == "--skip-hidden") {
            options.bSkipHidden = true;
        } else if (arg == "--match-case") {
            options.bMatchCase = true;
        } else if (arg == "--help") {
            options.bHelp = true;
        } else if (StartsWith(arg, "--sort=", rest)) {
            if (!ParseSort(rest, options.sorts))
                return "unknown sort '" + std::string(rest) + "' (name, size-down or size-up)";
        } else if (StartsWith(arg, "--jobs=", rest)) {
            if (!ParseJobs(rest, options.nJobs))
                return "invalid --jobs '" + std::string(rest) + "' (a number from 1 to 1024)";
        } else if (StartsWith(arg, "--min-k=", rest)) {
            options.bFilter = true;
            options.strMinK = rest;
        } else if (StartsWith(arg, "--find=", rest)) {
            options.bFind = true;
            options.strFind = rest;
        } else {
            return "unknown option '" + std::string(arg) + "'";
        }
    }
    if (options.bMatchCase && !options.bFind)
        return "--match-case needs --find=TEXT";
    return {};
}

// Applies a --sort as the window's sort commands do: not on a table they
// would leave disabled.
void ApplySort(CDirTable& table, int nSortMode)
{
    if (!table.CanSort())
        return;
    if (nSortMode == CDirTable::kByName)
        table.SortByName();
    else if (nSortMode == CDirTable::kBySizeDown)
        table.SortBySizeDown();
    else
        table.SortBySizeUp();
}

void Print(const CDirTable& table, bool bRaw, std::FILE* out)
{
    const std::uint64_t total = table.TotalBytes();
    CPathCursor paths(table.GetDirs());
    if (!bRaw)
        std::fprintf(out, "%s\n", CDirTable::HeaderText(table.GetDirCount()).c_str());
    for (int p = 0; p < table.GetDirCount(); ++p) {
        if (!table.IsShown(p))
            continue;
        const TDirInfo& dir = table.DirAt(p);
        if (bRaw) {
            std::fprintf(out, "%llu\t", static_cast<unsigned long long>(dir.dwSize));
        } else {
            const CString text =
                CDirTable::FormatBytes(dir.dwSize) +
                CDirTable::FormatShare(CDirTable::ShareOf(dir.dwSize, total) * 100.0);
            std::fprintf(out, "%s\t", text.c_str());
        }
        const std::string& path = paths.PathOf(table.GetOrder()[static_cast<std::size_t>(p)]);
        std::fwrite(path.data(), 1, path.size(), out);
        std::fputc('\n', out);
    }
    if (!bRaw)
        std::fprintf(out, "%s\n", CDirTable::TotalText(total).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    TOptions options;
    const std::string error = Parse(argc, argv, options);
    if (!error.empty()) {
        std::fprintf(stderr, "kelvo-report: %s\n%s", error.c_str(), kUsage);
        return kBadArguments;
    }
    if (options.bHelp) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!CCurrentDir::Set(options.strPath.c_str())) {
        std::fprintf(stderr, "kelvo-report: cannot enter %s: %s\n", options.strPath.c_str(),
                     std::strerror(errno));
        return kBadArguments;
    }
    CDirTable table;
    table.SetScanOptions(
        {.bSkipHidden = options.bSkipHidden ? TRUE : FALSE, .nJobs = options.nJobs});
    table.Scan();
    for (int nSortMode : options.sorts)
        ApplySort(table, nSortMode);
    if (options.bFilter)
        table.SetFilter(TRUE, options.strMinK.c_str());
    if (options.bFind) {
        const CDirTable::TFindResult result =
            table.Find(options.strFind.c_str(), options.bMatchCase ? TRUE : FALSE, 0);
        std::printf("%s\n", result.strStatus.c_str());
        return 0;
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    Print(table, options.bRaw, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
