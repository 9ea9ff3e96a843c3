// SPDX-License-Identifier: MIT
#include "kelvo/core/ScanImport.h"

#include "kelvo/core/ByteSum.h"
#include "platform/base/FileDescriptor.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// What an entry's object says; the fields nobody needs are read past.
struct TEntry
{
    std::string name;
    // Kept apart from name, since a name that is present but empty gets its own message in
    // OpenDir.
    bool bNamed = false;
    std::uint64_t qwApparent = 0;
    std::uint64_t qwAllocated = 0;
    bool bExcluded = false;
    bool bReadError = false;
};

// A directory whose closing ] is still to come. It stays on the m_open stack while its entries are
// read, and qwOwn gathers the sizes of the files directly in it.
struct TOpenDir
{
    std::string name;
    std::uint64_t qwOwn = 0;
    bool bReadError = false;
};

// One pass over the export's bytes, with the line and byte reached for the
// messages.
class CExportParser
{
public:
    CExportParser(int fd, bool bAllocated, TImportedScan& scan)
        : m_fd(fd), m_bAllocated(bAllocated), m_scan(scan)
    {
    }

    // Runs the parse once, as the buffer position and the stack of directories are not reset.
    // strError comes out empty on success.
    bool Run(std::string& strError)
    {
        const bool bOk = Document();
        strError = m_strError;
        return bOk;
    }

private:
    // Looks at the next byte without taking it, refilling the buffer when it is used up; -1 stands
    // for the end or a read error. The cast keeps a byte such as 0xFF at 255 instead of a negative
    // number that would look like the end.
    int Peek()
    {
        if (m_nPos == m_nEnd && !Fill())
            return -1;
        return static_cast<unsigned char>(m_buffer[m_nPos]);
    }

    // Takes a byte. Consuming goes through here so that the line and byte counts behind the
    // messages stay right; at the end nothing is counted.
    int Get()
    {
        const int c = Peek();
        if (c < 0)
            return c;
        ++m_nPos;
        ++m_nByte;
        if (c == '\n') {
            ++m_nLine;
            // m_nByte already includes the newline, so the first byte of the next line is reported
            // as byte 1.
            m_nLineStart = m_nByte;
        }
        return c;
    }

    // Called when the buffer is used up, as it overwrites it from the start. The end and a read
    // error both return false; m_nReadErrno tells them apart.
    bool Fill()
    {
        // Once the end or an error is met the descriptor is not read again, so repeated peeks give
        // the same answer.
        if (m_bEnd)
            return false;
        ssize_t n = 0;
        // A signal that interrupts the read before any data arrives is no fault of the export, so
        // the read is tried again.
        do {
            n = read(m_fd, m_buffer.data(), m_buffer.size());
        } while (n < 0 && errno == EINTR);
        if (n <= 0) {
            m_bEnd = true;
            m_nReadErrno = n < 0 ? errno : 0;
            return false;
        }
        m_nPos = 0;
        m_nEnd = static_cast<std::size_t>(n);
        return true;
    }

    // Records the message and returns false, so that callers can write "return Fail(...)".
    bool Fail(const std::string& strWhat)
    {
        // The first fault wins: as the failure passes up through the callers, a more general
        // message does not replace the precise one.
        if (!m_strError.empty())
            return false;
        // A known read error explains the fault better than the syntax it cut off.
        if (m_nReadErrno != 0) {
            m_strError = std::string("cannot read: ") + std::strerror(m_nReadErrno);
            return false;
        }
        const bool bAtEnd = Peek() < 0;
        // The position is that of the next byte to be taken. A fault found by Peek points at the
        // offending byte, one found after Get at the byte behind it.
        m_strError = "line " + std::to_string(m_nLine) + ", byte " +
                     std::to_string(m_nByte - m_nLineStart + 1) + ": " +
                     (bAtEnd ? "the export ends too soon (" + strWhat + ")" : strWhat);
        return false;
    }

    void SkipSpace()
    {
        for (int c = Peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = Peek())
            Get();
    }

    // Skips space, then takes c; pszWhat is the wording for the message. On a mismatch the byte is
    // left in place, so the position points at it.
    bool Expect(char c, const char* pszWhat)
    {
        SkipSpace();
        if (Peek() != static_cast<unsigned char>(c))
            return Fail(std::string("expected ") + pszWhat);
        Get();
        return true;
    }

    // Matches byte by byte from the current position. What follows the word is left to the caller,
    // which wants a comma or a closing bracket.
    bool Literal(const char* pszWord)
    {
        for (const char* p = pszWord; *p; ++p) {
            if (Get() != static_cast<unsigned char>(*p))
                return Fail(std::string("expected ") + pszWord);
        }
        return true;
    }

    // Takes exactly four digits, most significant first: "00e9" gives 0xE9. Get returns -1 at the
    // end of the input, which is no digit and so fails too.
    bool Hex4(std::uint32_t& nCode)
    {
        nCode = 0;
        for (int i = 0; i < 4; ++i) {
            const int c = Get();
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0)
                return Fail("a \\u escape needs four hexadecimal digits");
            nCode = nCode * 16 + static_cast<std::uint32_t>(d);
        }
        return true;
    }

    // The first byte carries the length and the top bits, and each byte after it six more bits:
    // 0xE9 becomes 0xC3 0xA9.
    static void AppendUtf8(std::string& out, std::uint32_t nCode)
    {
        if (nCode < 0x80) {
            out += static_cast<char>(nCode);
        } else if (nCode < 0x800) {
            out += static_cast<char>(0xC0 | (nCode >> 6));
            out += static_cast<char>(0x80 | (nCode & 0x3F));
        } else if (nCode < 0x10000) {
            out += static_cast<char>(0xE0 | (nCode >> 12));
            out += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (nCode & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (nCode >> 18));
            out += static_cast<char>(0x80 | ((nCode >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (nCode & 0x3F));
        }
    }

    bool UnicodeEscape(std::string& out)
    {
        std::uint32_t nCode = 0;
        if (!Hex4(nCode))
            return false;
        // A low half is valid only after a high one, where it is taken below.
        if (nCode >= 0xDC00 && nCode < 0xE000)
            return Fail("a \\u escape holds half a surrogate pair");
        if (nCode >= 0xD800 && nCode < 0xDC00) {
            std::uint32_t nLow = 0;
            // The order of the tests matters, as each Get takes a byte: the backslash, the u, then
            // the four digits.
            if (Get() != '\\' || Get() != 'u' || !Hex4(nLow) || nLow < 0xDC00 || nLow >= 0xE000)
                return Fail("a \\u escape holds half a surrogate pair");
            nCode = 0x10000 + ((nCode - 0xD800) << 10) + (nLow - 0xDC00);
        }
        AppendUtf8(out, nCode);
        return true;
    }

    // A string's bytes as they stand, escapes decoded; at most nLimit.
    bool String(std::string& out, std::size_t nLimit)
    {
        out.clear();
        if (!Expect('"', "a string"))
            return false;
        for (;;) {
            const int c = Get();
            if (c < 0)
                return Fail("a string is not closed");
            if (c == '"')
                return true;
            // Bytes from 0x80 up pass, so names that are not UTF-8 survive unchanged.
            if (c < 0x20)
                return Fail("a control character inside a string");
            if (c == '\\') {
                const int e = Get();
                static const char kFrom[] = "\"\\/bfnrt";
                static const char kTo[] = "\"\\/\b\f\n\r\t";
                // kFrom and kTo run in parallel: the index of the letter in one is that of its
                // byte in the other. Testing e > 0 keeps out the end of input and a zero byte,
                // which strchr would find at the terminator.
                const char* p = e > 0 ? std::strchr(kFrom, e) : nullptr;
                if (e == 'u') {
                    if (!UnicodeEscape(out))
                        return false;
                } else if (p && *p) {
                    out += kTo[p - kFrom];
                } else {
                    return Fail("an unknown escape in a string");
                }
            } else {
                out += static_cast<char>(c);
            }
            // Checked after each character, so out outgrows the limit by a few bytes at most,
            // however long the string in the export is.
            if (out.size() > nLimit)
                return Fail("a string longer than " + std::to_string(nLimit) + " bytes");
        }
    }

    // Reads a run of digits and refuses signs, fractions and exponents, so a size is exact or an
    // error. qw holds a partial value when this fails.
    bool Unsigned(std::uint64_t& qw)
    {
        SkipSpace();
        qw = 0;
        if (Peek() < '0' || Peek() > '9')
            return Fail("expected a size or count (a whole number, 0 or more)");
        while (Peek() >= '0' && Peek() <= '9') {
            const auto d = static_cast<std::uint64_t>(Get() - '0');
            // Tested before multiplying, so that qw * 10 + d cannot pass kMax and wrap round to a
            // small size.
            if (qw > (CByteSum::kMax - d) / 10)
                return Fail("a number too large for 64 bits");
            qw = qw * 10 + d;
        }
        // Without this, "1.5" would be read as 1 and the fault reported as a missing comma.
        if (Peek() == '.' || Peek() == 'e' || Peek() == 'E')
            return Fail("expected a whole number");
        return true;
    }

    // Finds where a number ends without working out its value, so its size does not matter.
    // SkipValue sends anything here that starts no other kind of value, hence the general message.
    bool SkipNumber()
    {
        if (Peek() == '-')
            Get();
        if (Peek() < '0' || Peek() > '9')
            return Fail("expected a value");
        const auto digits = [&] {
            while (Peek() >= '0' && Peek() <= '9')
                Get();
        };
        digits();
        if (Peek() == '.') {
            Get();
            digits();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            Get();
            if (Peek() == '+' || Peek() == '-')
                Get();
            digits();
        }
        return true;
    }

    // Any JSON value, with objects and arrays at most kMaxExtraNesting deep.
    bool SkipValue(int nDepth)
    {
        SkipSpace();
        const int c = Peek();
        std::string scratch;
        // Skipped strings may be longer than names, up to 65536 bytes; they land in scratch, which
        // goes away on return.
        if (c == '"')
            return String(scratch, CScanImport::kMaxNameBytes * 16);
        if (c == 't')
            return Literal("true");
        if (c == 'f')
            return Literal("false");
        if (c == 'n')
            return Literal("null");
        if (c != '{' && c != '[')
            return SkipNumber();
        // Each level is a recursive call, so the limit bounds the stack. An entry's field starts
        // at 0, which allows 32 containers inside one another; a plain value in the innermost
        // still passes.
        if (nDepth >= CScanImport::kMaxExtraNesting)
            return Fail("values nested deeper than " +
                        std::to_string(CScanImport::kMaxExtraNesting) + " levels");
        const char close = c == '{' ? '}' : ']';
        Get();
        SkipSpace();
        // An empty container is settled here, as the loop expects a value first. That also refuses
        // a comma right before the closing bracket.
        if (Peek() == close)
            return Get(), true;
        for (;;) {
            if (close == '}' && (!String(scratch, CScanImport::kMaxNameBytes) || !Expect(':', ":")))
                return false;
            if (!SkipValue(nDepth + 1))
                return false;
            SkipSpace();
            const int next = Get();
            if (next == close)
                return true;
            if (next != ',')
                return Fail(close == '}' ? "expected , or } in an object" : "expected , or ]");
        }
    }

    // Sets bFlag from the first letter, before the rest of the word is checked; on failure its
    // value means nothing.
    bool Flag(bool& bFlag)
    {
        SkipSpace();
        if (Peek() == 't')
            return bFlag = true, Literal("true");
        if (Peek() == 'f')
            return bFlag = false, Literal("false");
        return Fail("expected true or false");
    }

    // An object's fields, each value read by field(key); pszWhat names the
    // object in messages.
    template <typename TField> bool Fields(const char* pszWhat, TField field)
    {
        if (!Expect('{', (std::string(pszWhat) + "'s {").c_str()))
            return false;
        SkipSpace();
        if (Peek() == '}')
            return Get(), true;
        std::string key;
        for (;;) {
            // field must take the whole value, whichever key it gets, because the next byte is
            // expected to be a comma or the closing brace. An unknown key therefore goes to
            // SkipValue.
            if (!String(key, CScanImport::kMaxNameBytes) || !Expect(':', ":") || !field(key))
                return false;
            SkipSpace();
            const int next = Get();
            if (next == '}')
                return true;
            if (next != ',')
                return Fail(std::string("expected , or } in ") + pszWhat);
        }
    }

    // One entry's object: a file, or a directory's first element.
    bool Entry(TEntry& entry)
    {
        // Starting afresh makes a missing size count as 0. When a key is repeated, the last value
        // stays.
        entry = TEntry{};
        const bool bRead = Fields("an entry", [&](const std::string& key) {
            if (key == "name")
                return entry.bNamed = true, String(entry.name, CScanImport::kMaxNameBytes);
            if (key == "asize")
                return Unsigned(entry.qwApparent);
            if (key == "dsize")
                return Unsigned(entry.qwAllocated);
            if (key == "read_error")
                return Flag(entry.bReadError);
            // The key's presence is what counts: the value is skipped like any other, whatever it
            // says.
            if (key == "excluded")
                entry.bExcluded = true;
            return SkipValue(0);
        });
        if (!bRead)
            return false;
        if (!entry.bNamed)
            return Fail("an entry without a name");
        return true;
    }

    // Counts files, directories and excluded entries alike. Exactly kMaxEntries pass; the next one
    // fails.
    bool Counted()
    {
        if (++m_nEntries > CScanImport::kMaxEntries)
            return Fail("more than " + std::to_string(CScanImport::kMaxEntries) + " entries");
        return true;
    }

    // Reads a directory's first element, its own entry, and pushes it. The caller has already
    // taken the [.
    bool OpenDir()
    {
        if (m_open.size() >= static_cast<std::size_t>(CScanImport::kMaxDepth))
            return Fail("directories nested deeper than " + std::to_string(CScanImport::kMaxDepth) +
                        " levels");
        TEntry info;
        if (!Entry(info) || !Counted())
            return false;
        // Names below the start are single path components. The start directory is exempt from the
        // slash test, as its name may be a whole path.
        if (!m_open.empty() && (info.name.empty() || info.name.find('/') != std::string::npos))
            return Fail("a directory name that is empty or holds a /");
        if (m_open.empty() && info.name.empty())
            return Fail("the start directory has no name");
        // The own total starts at 0: the sizes in the directory's own entry are not added.
        m_open.push_back({std::move(info.name), 0, info.bReadError});
        return true;
    }

    // Hands the finished directory to the table. It runs at the closing ], when qwOwn is complete,
    // so subdirectories are appended before their parent.
    void CloseDir()
    {
        TOpenDir& dir = m_open.back();
        if (dir.bReadError) {
            std::string path;
            for (const TOpenDir& open : m_open) {
                // The slash is added only where none is yet: "/" and "etc" give "/etc", not
                // "//etc".
                if (!path.empty() && path.back() != '/')
                    path += '/';
                path += open.name;
            }
            m_scan.unread.push_back({path, TUnread::kNotReadForExport});
        }
        // The depth is the number of directories still open around this one, 0 for the start. The
        // append must come before the pop, which destroys dir.
        m_scan.dirs.Append(static_cast<int>(m_open.size() - 1), dir.name, dir.qwOwn);
        m_open.pop_back();
    }

    // Needs an open directory to add to, which the loop in Tree guarantees.
    bool File()
    {
        TEntry file;
        if (!Entry(file) || !Counted())
            return false;
        // An excluded entry is parsed in full and counts towards the entry limit, but adds neither
        // a file nor bytes.
        if (file.bExcluded)
            return true;
        ++m_scan.nFiles;
        TOpenDir& dir = m_open.back();
        dir.qwOwn = CByteSum::Add(dir.qwOwn, m_bAllocated ? file.qwAllocated : file.qwApparent);
        return true;
    }

    // The start directory's array and everything in it, in one loop: a
    // tree of any depth takes no stack.
    bool Tree()
    {
        if (!Expect('[', "the start directory's [") || !OpenDir())
            return false;
        // Each turn takes one separator. In [{r},{a},[{d}]] the first comma leads to file a and
        // the second opens d; the first ] then closes d at depth 1 and the last one closes r at
        // depth 0, which empties the stack and ends the loop.
        while (!m_open.empty()) {
            SkipSpace();
            const int c = Get();
            if (c == ']') {
                CloseDir();
                continue;
            }
            if (c != ',')
                return Fail("expected , or ] after an entry");
            SkipSpace();
            if (Peek() == '{') {
                if (!File())
                    return false;
            } else if (Peek() == '[') {
                // The [ is taken here because OpenDir starts at the {. For a file the { stays,
                // since Fields expects it.
                Get();
                if (!OpenDir())
                    return false;
            } else {
                return Fail("expected a file's { or a directory's [");
            }
        }
        return true;
    }

    // Reads the header object. The fields may come in any order, so the program's name and version
    // are joined only after the last of them.
    bool Metadata()
    {
        std::string progname, progver;
        const bool bRead = Fields("the export's header", [&](const std::string& key) {
            if (key == "progname")
                return String(progname, CScanImport::kMaxNameBytes);
            if (key == "progver")
                return String(progver, CScanImport::kMaxNameBytes);
            if (key != "timestamp")
                return SkipValue(0);
            // Going through Unsigned refuses a negative or fractional time.
            std::uint64_t qwTime = 0;
            if (!Unsigned(qwTime))
                return false;
            m_scan.nTimestamp = static_cast<std::int64_t>(qwTime);
            return true;
        });
        m_scan.strProgram = progver.empty() ? progname : progname + " " + progver;
        return bRead;
    }

    // The whole grammar: [1, minor, {header}, [tree]]. The minor number must be there, but its
    // value is not checked.
    bool Document()
    {
        std::uint64_t qwMajor = 0, qwMinor = 0;
        SkipSpace();
        // Tested by hand rather than with Expect, so that a file of another kind gets a message
        // saying what was wanted.
        if (Peek() != '[')
            return Fail("not an export of ncdu or gdu (it begins with [1,)");
        Get();
        if (!Unsigned(qwMajor))
            return false;
        if (qwMajor != 1)
            return Fail("an export of format " + std::to_string(qwMajor) +
                        "; only format 1 is read");
        // The chain stops at the first part that fails, and that part has already recorded its
        // message.
        if (!Expect(',', ",") || !Unsigned(qwMinor) || !Expect(',', ",") || !Metadata() ||
            !Expect(',', ",") || !Tree() || !Expect(']', "the export's closing ]"))
            return false;
        SkipSpace();
        if (Peek() >= 0)
            return Fail("more after the export's end");
        // Peek gives -1 for a read error as well as for the end, so an error right after the
        // closing ] would otherwise pass as success. Fail then reports the system's text for the
        // error.
        return m_nReadErrno == 0 || Fail("read error");
    }

    int m_fd;
    bool m_bAllocated;
    TImportedScan& m_scan;
    std::array<char, 65536> m_buffer{};
    // The bytes from m_nPos up to m_nEnd are still to be taken; when the two are equal the buffer
    // is used up.
    std::size_t m_nPos = 0;
    std::size_t m_nEnd = 0;
    bool m_bEnd = false;
    int m_nReadErrno = 0;
    std::uint64_t m_nByte = 0; // bytes taken so far
    std::uint64_t m_nLine = 1;
    std::uint64_t m_nLineStart = 0; // m_nByte where the line began
    std::uint64_t m_nEntries = 0;
    std::vector<TOpenDir> m_open; // the directories read into, the start first
    std::string m_strError;
};

} // namespace

bool CScanImport::Read(int fd, TImportedScan& scan)
{
    // Results and message of an earlier read are cleared first, so the same objects can be used
    // again.
    scan = TImportedScan{};
    m_strError.clear();
    CExportParser parser(fd, m_bAllocated, scan);
    if (parser.Run(m_strError)) {
        scan.dirs.Compact();
        return true;
    }
    // Directories read before the fault are dropped, so the caller gets an empty scan and not a
    // partial one.
    scan = TImportedScan{};
    return false;
}

bool CScanImport::ReadFile(const std::string& strPath, TImportedScan& scan)
{
    // Closed when the function returns, on success and on failure. Read itself leaves its
    // descriptor open for the caller.
    const CFileDescriptor fd(open(strPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        m_strError = strPath + ": " + std::strerror(errno);
        return false;
    }
    if (Read(fd.get(), scan))
        return true;
    m_strError = strPath + ": " + m_strError;
    return false;
}
