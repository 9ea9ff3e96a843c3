// SPDX-License-Identifier: MIT
#include "kelvo/report/ReportCommandLine.h"

#include "kelvo/core/DirTable.h"
#include "platform/base/FileDescriptor.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <getopt.h>
#include <string_view>
#include <unistd.h>

namespace {

// Turns the argument list into options, an action and an error text. Parse runs getopt_long over
// its own copy of the arguments and hands each option to Take, which passes those of the history
// on to TakeHistory; both return an empty string when the value is accepted. Combinations are
// tested by Check and CheckHistory only after the last option, so the order on the command line
// does not matter to them. A message from any of these steps turns the action into kBadArguments.
enum ELongOnly
{
    // Numbered above any character, so that these codes cannot collide with the short options,
    // which getopt_long returns as their letter.
    kOptHelp = 1000,
    kOptVersion,
    kOptRaw,
    kOptFormat,
    kOptSi,
    kOptTotals,
    kOptExclude,
    kOptSkipHidden,
    kOptDiskUsage,
    kOptLinksOnce,
    kOptSort,
    kOptMinK,
    kOptFind,
    kOptMatchCase,
    kOptProgress,
    kOptImport,
    kOptHistoryFile,
    kOptSave,
    kOptKeep,
    kOptForget,
    kOptHistory,
    kOptCompare,
};

// With a null third field getopt_long returns the fourth, so a long option that has a short letter
// lands in the same case of Take as the letter does. The optional value of --compare is taken only
// when joined by "=": in "--compare 7d" the 7d is left over as a PATH. The row of zeros ends the
// table.
const option kLongOptions[] = {
    {"help", no_argument, nullptr, kOptHelp},
    {"version", no_argument, nullptr, kOptVersion},
    {"raw", no_argument, nullptr, kOptRaw},
    {"null", no_argument, nullptr, '0'},
    {"format", required_argument, nullptr, kOptFormat},
    {"human-readable", no_argument, nullptr, 'h'},
    {"si", no_argument, nullptr, kOptSi},
    {"totals", no_argument, nullptr, kOptTotals},
    {"max-depth", required_argument, nullptr, 'd'},
    {"one-file-system", no_argument, nullptr, 'x'},
    {"exclude", required_argument, nullptr, kOptExclude},
    {"exclude-from", required_argument, nullptr, 'X'},
    {"skip-hidden", no_argument, nullptr, kOptSkipHidden},
    {"disk-usage", no_argument, nullptr, kOptDiskUsage},
    {"count-links-once", no_argument, nullptr, kOptLinksOnce},
    {"jobs", required_argument, nullptr, 'j'},
    {"sort", required_argument, nullptr, kOptSort},
    {"min-k", required_argument, nullptr, kOptMinK},
    {"find", required_argument, nullptr, kOptFind},
    {"match-case", no_argument, nullptr, kOptMatchCase},
    {"progress", no_argument, nullptr, kOptProgress},
    {"import", required_argument, nullptr, kOptImport},
    {"history-file", required_argument, nullptr, kOptHistoryFile},
    {"save", no_argument, nullptr, kOptSave},
    {"keep", required_argument, nullptr, kOptKeep},
    {"forget", required_argument, nullptr, kOptForget},
    {"history", no_argument, nullptr, kOptHistory},
    {"compare", optional_argument, nullptr, kOptCompare},
    {nullptr, 0, nullptr, 0},
};

// A colon after a letter means that the option takes a value.
const char kShortOptions[] = "0hd:xX:j:";

// A whole decimal number from nMin to nMax, nothing else.
bool ParseNumber(std::string_view text, int nMin, int nMax, int& nOut)
{
    long long n = 0;
    for (char c : text) {
        // Testing n before the next digit is added keeps it from overflowing however long the text
        // is. With nMax 1024, "99999" has reached 9999 when its fifth digit comes up, and is
        // refused there.
        if (c < '0' || c > '9' || n > nMax)
            return false;
        n = n * 10 + (c - '0');
    }
    if (text.empty() || n < nMin || n > nMax)
        return false;
    // Written only on success, so a refused value leaves the caller's number as it was.
    nOut = static_cast<int>(n);
    return true;
}

// The kilobytes whose bytes still fit the filter's 64-bit threshold.
constexpr std::uint64_t kMaxMinK = UINT64_MAX / 1024;

// What the filter takes from the command line: an optional "+" and decimal
// digits, a count of kilobytes from 0 to kMaxMinK (a negative or larger one
// would wrap around in the threshold).
bool IsKilobyteCount(std::string_view text)
{
    // Only one plus is dropped: "+5" passes, while "+" is empty by now and "++5" still holds a
    // character that is no digit.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    std::uint64_t n = 0;
    for (char c : text) {
        // Before this step n is at most kMaxMinK, just under 2^54, so ten times that plus a digit
        // still fits 64 bits and the test below sees the true value.
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
        if (n > kMaxMinK)
            return false;
    }
    return true;
}

// The growth order is a flag of its own, while the others are appended, so repeated --sort options
// keep the order in which they were given. An unknown name changes nothing.
bool ParseSort(std::string_view name, TReportOptions& options)
{
    std::vector<int>& sorts = options.sorts;
    if (name == "growth")
        options.bSortGrowth = true;
    else if (name == "name")
        sorts.push_back(CDirTable::kByName);
    else if (name == "size-down")
        sorts.push_back(CDirTable::kBySizeDown);
    else if (name == "size-up")
        sorts.push_back(CDirTable::kBySizeUp);
    else
        return false;
    return true;
}

// Sets format only when the name matches exactly, upper and lower case being different; otherwise
// the earlier choice stays.
bool ParseFormat(std::string_view name, TReportOptions::EFormat& format)
{
    const struct
    {
        std::string_view name;
        TReportOptions::EFormat format;
    } kFormats[] = {{"text", TReportOptions::kText},
                    {"raw", TReportOptions::kRaw},
                    {"csv", TReportOptions::kCsv},
                    {"json", TReportOptions::kJson}};
    for (const auto& f : kFormats) {
        if (f.name == name) {
            format = f.format;
            return true;
        }
    }
    return false;
}

// 16 MiB. The message in ReadExcludeText spells the figure out, so the two have to change
// together.
constexpr std::size_t kMaxExcludeFile = std::size_t{16} << 20;
constexpr std::size_t kMaxExcludeLine = PATH_MAX;

// All of an --exclude-from file ("-": standard input), read to its end as
// a stream, so that a pipe or FIFO serves as well as a file; a device or a
// writer that never stops ends at the bound.
std::string ReadExcludeText(const char* pszFile, std::string& text)
{
    const bool bStdin = std::strcmp(pszFile, "-") == 0;
    // Only a file opened here goes into the descriptor object; standard input belongs to the
    // process and is used through fd alone.
    const CFileDescriptor file(bStdin ? -1 : open(pszFile, O_RDONLY | O_CLOEXEC));
    const int fd = bStdin ? STDIN_FILENO : file.get();
    const std::string name = std::string("'") + pszFile + "'";
    if (fd < 0)
        return "cannot read " + name + ": " + std::strerror(errno);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0)
            return {};
        // A read interrupted by a signal is no error: it adds nothing to text, and the loop reads
        // again.
        if (n < 0 && errno != EINTR)
            return "cannot read " + name + ": " + std::strerror(errno);
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        // Tested after each block, so text can pass the bound by at most one buffer before the
        // file is refused. Exactly 16 MiB is still accepted.
        if (text.size() > kMaxExcludeFile)
            return "cannot read " + name + ": more than 16 MiB of patterns";
    }
}

// The patterns of an --exclude-from file, one a line as du reads them;
// empty lines stand for nothing. No pattern is longer than a path can be.
std::string ReadExcludes(const char* pszFile, std::vector<std::string>& excludes)
{
    std::string text;
    std::string strError = ReadExcludeText(pszFile, text);
    if (!strError.empty())
        return strError;
    std::size_t nLine = 1;
    for (std::size_t from = 0; from < text.size(); ++nLine) {
        std::size_t end = text.find('\n', from);
        // The last line counts even without a newline. In that case from ends up one past the
        // size, which ends the loop.
        if (end == std::string::npos)
            end = text.size();
        // A line of exactly the limit passes. On a longer one the patterns before it are already
        // in excludes, but the message makes Parse stop with kBadArguments.
        if (end - from > kMaxExcludeLine)
            return "cannot read '" + std::string(pszFile) + "': line " + std::to_string(nLine) +
                   " is longer than " + std::to_string(kMaxExcludeLine) + " bytes";
        if (end > from)
            excludes.emplace_back(text, from, end - from);
        from = end + 1;
    }
    return {};
}

constexpr int kMaxKeep = 1000000;
// ParseNumber delivers an int, which sets the highest id that can be named here.
constexpr int kMaxScanId = INT_MAX;

// The options of the scan history; a message when a value is wrong.
std::string TakeHistory(int nOption, const std::string& value, TReportOptions& options)
{
    int nId = 0;
    switch (nOption) {
    case kOptHistoryFile:
        // An empty path stands for the default file in the options, so taking it would silently
        // use another file than the user meant to name.
        if (value.empty())
            return "the --history-file PATH given is empty";
        options.strHistoryFile = value;
        break;
    case kOptSave:
        options.bSave = true;
        break;
    case kOptKeep:
        // The minimum of 1 lets CheckHistory read a positive nKeep as "--keep was given".
        if (!ParseNumber(value, 1, kMaxKeep, options.nKeep))
            return "invalid --keep '" + value + "' (a number of scans, 1 or more)";
        break;
    case kOptForget:
        // Ids start at 1 here, because 0 in nForget means that no scan is to be removed.
        if (!ParseNumber(value, 1, kMaxScanId, nId))
            return "invalid --forget '" + value + "' (the id of a saved scan, as --history lists)";
        options.nForget = nId;
        break;
    case kOptHistory:
        options.bHistory = true;
        break;
    case kOptCompare:
        options.bCompare = true;
        // Empty for a bare --compare, which asks for the last comparable scan. Whether the text is
        // an id, a date or an age is not examined here.
        options.strCompareWhen = value;
        break;
    // An option that is in the table but has no case in Take or here ends up accepted without
    // effect, so a new option needs both.
    default:
        break;
    }
    return {};
}

// The --jobs message in Take names this limit in its text, so both have to change together.
constexpr int kMaxJobs = 1024;
// Far enough below INT_MAX that adding a few levels to a depth cannot overflow an int.
constexpr int kMaxDepth = 1 << 30;

// Takes one option getopt_long returned; a message for the user when its value is wrong.
std::string Take(int nOption, const char* pszValue, TReportOptions& options,
                 CReportCommandLine::EAction& action)
{
    // getopt_long leaves the value null for an option without one, including a bare --compare, and
    // a std::string must not be built from a null pointer.
    const std::string value = pszValue ? pszValue : "";
    switch (nOption) {
    case kOptHelp:
        // Parsing goes on after this, so a wrong option later on the line still wins, and of
        // --help and --version the last one counts.
        action = CReportCommandLine::kHelp;
        break;
    case kOptVersion:
        action = CReportCommandLine::kVersion;
        break;
    case kOptRaw:
        options.format = TReportOptions::kRaw;
        // Tells a format the user asked for from the default. Parse lets --null switch only the
        // default to raw, and Check refuses --null beside another format that was asked for.
        options.bFormatGiven = true;
        break;
    case '0':
        options.bNull = true;
        break;
    case kOptFormat:
        if (!ParseFormat(value, options.format))
            return "unknown format '" + value + "' (text, raw, csv or json)";
        options.bFormatGiven = true;
        break;
    case 'h':
        // Shares its field with --si, so the last of the two on the command line decides.
        options.nHumanBase = 1024;
        break;
    case kOptSi:
        options.nHumanBase = 1000;
        break;
    case kOptTotals:
        options.bTotals = true;
        break;
    case 'd':
        if (!ParseNumber(value, 0, kMaxDepth, options.nMaxDepth))
            return "invalid maximum depth '" + value + "' (a whole number, 0 or more)";
        break;
    case 'x':
        options.walk.bOneFileSystem = TRUE;
        break;
    case kOptExclude:
        options.walk.excludes.push_back(value);
        break;
    case 'X':
        // Appends to the same list as --exclude, so patterns from both add up in the order given.
        // The value cannot be null, since the option requires one.
        return ReadExcludes(pszValue, options.walk.excludes);
    case kOptSkipHidden:
        options.walk.bSkipHidden = TRUE;
        break;
    case kOptDiskUsage:
        options.walk.bAllocated = TRUE;
        break;
    case kOptLinksOnce:
        options.walk.bLinksOnce = TRUE;
        break;
    case 'j':
        if (!ParseNumber(value, 1, kMaxJobs, options.walk.nJobs))
            return "invalid --jobs '" + value + "' (a number from 1 to 1024)";
        break;
    case kOptSort:
        if (!ParseSort(value, options))
            return "unknown sort '" + value + "' (name, size-down, size-up or growth)";
        break;
    case kOptMinK:
        if (!IsKilobyteCount(value))
            return "invalid --min-k '" + value + "' (a whole number of kilobytes, 0 to " +
                   std::to_string(kMaxMinK) + ")";
        options.bFilter = true;
        // Kept as text, since IsKilobyteCount only checks the number and does not hand it back.
        options.strMinK = value;
        break;
    case kOptFind:
        options.bFind = true;
        options.strFind = value;
        break;
    case kOptMatchCase:
        options.bMatchCase = true;
        break;
    case kOptProgress:
        options.bProgress = true;
        break;
    case kOptImport:
        // An empty strImport means a normal scan, so an empty value has to be refused here or the
        // option would be ignored.
        if (value.empty())
            return "the --import FILE given is empty";
        options.strImport = value;
        break;
    default:
        return TakeHistory(nOption, value, options);
    }
    return {};
}

} // namespace

// Reads all options first, then the PATH, then checks how they go together, and stops at the first
// error. When getopt_long itself finds the error it has already printed a message, so
// kBadArguments can come back with an empty strError.
CReportCommandLine::TParsed CReportCommandLine::Parse(const std::vector<std::string>& args)
{
    // getopt_long names the program by argv[0] in its messages and permutes
    // argv, so it gets its own copy under the program's plain name.
    std::vector<std::string> texts{"kelvo-report"};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    // The pointers lead into the strings of texts, so texts must be complete before this loop and
    // must not change its size while argv is in use.
    for (std::string& text : texts)
        argv.push_back(text.data());
    // getopt_long expects the null pointer that ends the argv of main; argc does not count it.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(texts.size());

    TParsed parsed;
    optind = 0; // a full restart of getopt's scan, for a second Parse in one process
    opterr = 1;
    int nOption = 0;
    while ((nOption = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr)) != -1) {
        // An unknown or ambiguous option or a missing value. With opterr set, getopt_long has
        // reported it on standard error, so no text is added.
        if (nOption == '?' || nOption == ':') {
            parsed.action = kBadArguments;
            return parsed;
        }
        parsed.strError = Take(nOption, optarg, parsed.options, parsed.action);
        if (!parsed.strError.empty()) {
            parsed.action = kBadArguments;
            return parsed;
        }
    }
    // Help and version skip the checks below, so "--help a b" still shows the help instead of
    // complaining about two paths.
    if (parsed.action != kRun)
        return parsed;
    // getopt_long has moved everything that is no option to the end, so the paths run from optind
    // up to argc wherever they stood on the command line.
    if (argc - optind > 1) {
        parsed.strError = "more than one PATH given";
    } else {
        if (optind < argc && !parsed.options.strImport.empty())
            parsed.strError = "--import reports the tree of its FILE: give no PATH with it";
        else if (optind < argc)
            parsed.options.strPath = argv[static_cast<std::size_t>(optind)];
        // Without a PATH strPath keeps its default, so this flag is what tells a directory named
        // by the user from the default one.
        parsed.options.bPathGiven = optind < argc;
        // Has to wait until all options are read, because --format may come after --null.
        // bFormatGiven stays false, as the user named no format.
        if (parsed.options.bNull && !parsed.options.bFormatGiven)
            parsed.options.format = TReportOptions::kRaw;
        // Skipped when a message is already set, so that Check does not replace it.
        if (parsed.strError.empty())
            parsed.strError = Check(parsed.options);
    }
    if (!parsed.strError.empty())
        parsed.action = kBadArguments;
    return parsed;
}

// Tests the finished options for combinations that make no sense and returns the first message
// that applies, or what CheckHistory finds. An empty strPath is taken as an empty argument such as
// "", not as a missing one.
std::string CReportCommandLine::Check(const TReportOptions& options)
{
    if (options.strPath.empty())
        return "the PATH given is empty: name a directory, or give none for the current one";
    if (options.bMatchCase && !options.bFind)
        return "--match-case needs --find=TEXT";
    if (options.bNull && options.bFormatGiven && options.format != TReportOptions::kRaw)
        return "--null goes with the raw format only";
    const TWalkOptions& walk = options.walk;
    // --disk-usage is left out of the list on purpose of its meaning: it also picks the allocated
    // sizes of an imported tree.
    if (!options.strImport.empty() &&
        (walk.bOneFileSystem || walk.bSkipHidden || walk.bLinksOnce || !walk.excludes.empty()))
        return "--one-file-system, --exclude, --skip-hidden and --count-links-once choose what a "
               "scan reads: they do not go with --import";
    return CheckHistory(options);
}

// Separates the options that need a new scan from those that work on the saved ones, then tests
// those that depend on another option.
std::string CReportCommandLine::CheckHistory(const TReportOptions& options)
{
    const bool bScanOnly = options.bSave || options.bCompare || options.nKeep > 0;
    if ((options.bHistory || options.nForget != 0) && bScanOnly)
        return "--history and --forget work on the saved scans: --save, --compare and --keep "
               "do not go with them";
    // Beside --history a PATH is accepted, since it narrows the list: "--forget=3 DIR" is refused,
    // but "--history --forget=3 DIR" passes.
    if (options.nForget != 0 && !options.bHistory && options.bPathGiven)
        return "--forget removes a saved scan by its id: give no PATH with it";
    if (options.nKeep > 0 && !options.bSave)
        return "--keep=N says how many scans stay after a save: it goes with --save";
    if (options.bSortGrowth && !options.bCompare)
        return "--sort=growth orders by the change since a saved scan: it needs --compare";
    return {};
}

// One string literal, written by hand: options, limits and defaults named here do not follow the
// table or the constants above and have to be updated with them.
const char* CReportCommandLine::Usage()
{
    return "Usage: kelvo-report [OPTION]... [PATH]\n"
           "Scans PATH (default: the current directory) and prints one line per directory\n"
           "with the bytes of the files directly inside it.\n"
           "\n"
           "Output:\n"
           "      --format=FORMAT    text (default), raw, csv or json\n"
           "      --raw              the same as --format=raw: \"bytes TAB path\" records\n"
           "  -0, --null             end each raw record with NUL instead of newline\n"
           "  -h, --human-readable   sizes in powers of 1024 (1.5K, 23M, 4.0G)\n"
           "      --si               sizes in powers of 1000\n"
           "      --totals           each directory's subtree bytes instead of its own\n"
           "  -d, --max-depth=N      print only directories at most N levels below PATH\n"
           "      --sort=ORDER       name, size-down, size-up or growth; repeatable, as the\n"
           "                         menu\n"
           "      --min-k=N          print only directories of at least N kilobytes\n"
           "      --find=TEXT        print the line of the first path holding TEXT\n"
           "      --match-case       with --find: upper and lower case differ\n"
           "      --progress         a progress line on standard error, on a terminal\n"
           "      --import=FILE      report the tree of an export of ncdu (ncdu -o FILE) or\n"
           "                         gdu (gdu -o FILE) instead of scanning; with\n"
           "                         --disk-usage its allocated sizes\n"
           "\n"
           "History (a SQLite file, by default ~/.local/share/kelvo/history.sqlite):\n"
           "      --save             keep this scan in the history\n"
           "      --compare[=WHEN]   add each directory's change since a saved scan of\n"
           "                         PATH: the last one made with the same options, the\n"
           "                         last one up to a date (2026-12-01) or an age (7d,\n"
           "                         12h), or the scan of an id; gone directories last\n"
           "      --sort=growth      with --compare: the largest growth first\n"
           "      --keep=N           with --save: keep the N newest complete scans of\n"
           "                         PATH (default 30)\n"
           "      --history          list the saved scans (of PATH when given)\n"
           "      --forget=ID        remove the saved scan ID\n"
           "      --history-file=FILE  keep the history in FILE\n"
           "\n"
           "Walk (directories on the kernel's pseudo file systems below PATH, such as\n"
           "proc, sysfs, devtmpfs, devpts, cgroup or mqueue, are never entered):\n"
           "  -x, --one-file-system  do not enter directories on other file systems\n"
           "      --exclude=PATTERN  skip entries whose name or path matches PATTERN, the\n"
           "                         path full or as spelled from PATH (./x, ../a/x)\n"
           "  -X, --exclude-from=FILE  skip entries matching a pattern of FILE, one a\n"
           "                         line (\"-\": standard input)\n"
           "      --skip-hidden      do not enter or report directories named \".*\"\n"
           "      --disk-usage       count allocated bytes instead of apparent size\n"
           "      --count-links-once count a file with several hard links once\n"
           "  -j, --jobs=N           read on N threads (default: the usable cores, at\n"
           "                         most 16; 1 reads on one), with the same report\n"
           "\n"
           "      --help             show this help and exit\n"
           "      --version          show the version and exit\n"
           "\n"
           "Exit status: 0 when everything was read, 1 when a directory could not be\n"
           "read, --find found nothing, the output could not be written or --save,\n"
           "--compare or --forget could not be done, 2 for bad arguments or a PATH that\n"
           "cannot be entered. See kelvo-report(1).\n";
}
