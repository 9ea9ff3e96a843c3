// SPDX-License-Identifier: MIT
#include "kelvo/core/SubtreeRecords.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A directory of a made-up tree: its sub-directories, or why it was not
// read, and its linked files.
struct TDir
{
    std::string name;
    std::uint64_t qwBytes = 0;
    std::vector<TDir> subs = {};
    int nUnread = 0; // entered, or the errno that kept it out
    std::vector<CSubtreeRecords::TLinkedFile> links = {};
};

// Made up from its figures, with numbers of every length up to 64 bits.
TFileIdentity IdentityOf(const TDir& dir)
{
    return {~dir.qwBytes, (dir.qwBytes << 12) | dir.name.size()};
}

// The records of dir's subtree joined as the threaded walk joins them: each
// directory takes its sub-directories' records, then adds its own; every
// other subtree gives back its spare room first, as one that waited would.
CSubtreeRecords Pack(const TDir& dir, int nDepth, const std::string& path, std::string& expected)
{
    CSubtreeRecords records;
    for (std::size_t i = 0; i < dir.subs.size(); ++i) {
        const TDir& sub = dir.subs[i];
        const std::string subPath = path + "/" + sub.name;
        if (sub.nUnread != 0) {
            records.AddUnread(subPath, sub.nUnread);
            expected += "unread " + subPath + " " + std::to_string(sub.nUnread) + "\n";
            continue;
        }
        CSubtreeRecords below = Pack(sub, nDepth + 1, subPath, expected);
        if (i % 2 == 1)
            below.Trim();
        records.Append(std::move(below));
    }
    records.AddRecord(nDepth, dir.name, dir.qwBytes, 1, IdentityOf(dir), dir.links);
    expected += std::to_string(nDepth) + " " + dir.name + " " + std::to_string(dir.qwBytes) +
                " id " + std::to_string(IdentityOf(dir).qwDevice) + ":" +
                std::to_string(IdentityOf(dir).qwInode) + "\n";
    return records;
}

// bIdentity: each record's device and inode too.
std::string Drained(CSubtreeRecords& records, bool bIdentity)
{
    std::ostringstream out;
    std::vector<TUnread> unread;
    records.Drain(
        [&](const CSubtreeRecords::TRecord& r) {
            out << r.nDepth << " " << r.name << " " << r.qwBytes;
            if (bIdentity)
                out << " id " << r.identity.qwDevice << ":" << r.identity.qwInode;
            out << " files " << r.qwFiles << "\n";
        },
        unread);
    for (const TUnread& u : unread)
        out << "unread " << u.strPath << " " << u.nErrno << "\n";
    return out.str();
}

// The expected text in Drained's order: records first, then the unread ones.
std::string InDrainOrder(const std::string& expected)
{
    std::istringstream in(expected);
    std::string records;
    std::string unread;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("unread "))
            unread += line + "\n";
        else
            records += line + " files 1\n";
    }
    return records + unread;
}

// A chain deep enough, names long enough and directories wide enough that
// subtrees are copied, linked, grown in place and spread over many chunks.
TDir MakeTree()
{
    TDir root{"/start"};
    TDir* level = &root;
    for (int i = 0; i < 300; ++i) {
        level->subs.push_back({"chain" + std::to_string(i), static_cast<std::uint64_t>(i)});
        if (i % 50 == 0)
            level->subs.push_back({"gone" + std::to_string(i), 0, {}, i == 0 ? -1 : 13});
        level = &level->subs.front();
    }
    for (int w = 0; w < 40; ++w) {
        TDir wide{"wide" + std::to_string(w) + std::string(static_cast<std::size_t>(w * 3), 'x'),
                  std::uint64_t{1} << (w + 20)};
        for (int s = 0; s < 5 * w; ++s)
            wide.subs.push_back({"s" + std::to_string(s), static_cast<std::uint64_t>(s * w)});
        root.subs.push_back(std::move(wide));
    }
    return root;
}

} // namespace

TEST(SubtreeRecordsTest, JoinedSubtreesGiveTheirRecordsInPostOrderAndTheUnreadInTheOrderMet)
{
    const TDir tree = MakeTree();
    std::string expected;
    CSubtreeRecords records = Pack(tree, 0, "/start", expected);
    EXPECT_EQ(records.RecordCount(), 300u + 1u + 40u + 5u * (39u * 40u / 2u));
    EXPECT_EQ(Drained(records, true), InDrainOrder(expected));
    EXPECT_TRUE(records.Empty());
    EXPECT_EQ(records.RecordCount(), 0u);
}

// A file linked from a directory and from one below it counts with the
// directory: it is met first when a directory is listed before what lies
// below it, though its record comes after.
TEST(SubtreeRecordsTest, SettleCountsALinkedFileWithTheFirstDirectoryMetInPreOrder)
{
    const CSubtreeRecords::TLinkedFile a{1, 10, 100};
    const CSubtreeRecords::TLinkedFile b{1, 20, 2000};
    const CSubtreeRecords::TLinkedFile c{2, 10, 30000};
    TDir root{"/t", 0, {}, 0, {}};
    root.subs.push_back({"first", 1, {{"deep", 2, {}, 0, {a, b}}}, 0, {b}});
    root.subs.push_back({"second", 3, {{"x", 4, {}, 0, {a, c}}}, 0, {c}});
    std::string expected;
    CSubtreeRecords records = Pack(root, 0, "/t", expected);
    CSeenFiles seen;
    records.Settle(seen);
    EXPECT_EQ(Drained(records, false), "2 deep 102 files 2\n"
                                       "1 first 2001 files 2\n"
                                       "2 x 4 files 1\n"
                                       "1 second 30003 files 2\n"
                                       "0 /t 0 files 1\n");
}
