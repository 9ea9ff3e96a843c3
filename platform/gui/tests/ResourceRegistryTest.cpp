// SPDX-License-Identifier: MIT
#include "platform/gui/ResourceRegistry.h"

#include "platform/gui/Bitmap.h"
#include "testsupport/TempDir.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Checks how lookups by number fall through the tables known to a process-wide registry: the
// program's table first, then the extension libraries in the order they were added. Three fixed
// tables overlap in some numbers, so the caption or text found tells which table answered. The
// registry is reached through static calls and its state outlasts a test, so the fixture takes out
// the program and both module names afterwards. The bitmap test follows a number through a table
// to a path and on to an image file.
TDialogTemplate Named(const char* caption)
{
    return TDialogTemplate{.caption = caption};
}

const TResourceTable& Program()
{
    // Built on the first call and kept until the process ends, so the reference handed out stays
    // valid however long the registry uses it.
    static const TResourceTable table{
        .dialogs = {{5000, Named("program's own")}},
        .strings = {{1, "program"}},
    };
    return table;
}

const TResourceTable& First()
{
    static const TResourceTable table{
        .dialogs = {{5000, Named("first library")}, {5001, Named("first library 5001")}},
        .strings = {{1, "first"}, {2, "first"}},
    };
    return table;
}

const TResourceTable& Second()
{
    static const TResourceTable table{
        .dialogs = {{5001, Named("second library 5001")}, {5002, Named("second library")}},
        .strings = {{3, "second"}},
    };
    return table;
}

class ResourceRegistryTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CResourceRegistry::SetProgram(nullptr);
        CResourceRegistry::RemoveExtension("First");
        CResourceRegistry::RemoveExtension("Second");
    }
    static std::string Caption(UINT nID)
    {
        const TDialogTemplate* pDialog = CResourceRegistry::FindDialog(nID);
        // A missing dialog becomes a text of its own, so the cases can expect a failed lookup in
        // the same way as a found one.
        return pDialog ? pDialog->caption : "(none)";
    }
};

TEST_F(ResourceRegistryTest, LookupsTryTheProgramThenEachLibraryInLoadOrder)
{
    CResourceRegistry::AddExtension("First", &First);
    CResourceRegistry::AddExtension("Second", &Second);
    struct Case
    {
        bool program;
        UINT id;
        const char* caption;
    };
    // 5000 is in the program and the first library, so it shows who wins with and without a
    // program. 5001 is in both libraries and the earlier one answers; 5003 is in no table.
    const Case cases[] = {
        {true, 5000, "program's own"},
        {false, 5000, "first library"},
        {true, 5001, "first library 5001"},
        {true, 5002, "second library"},
        {true, 5003, "(none)"},
    };
    for (const Case& c : cases) {
        CResourceRegistry::SetProgram(c.program ? &Program : nullptr);
        EXPECT_EQ(Caption(c.id), c.caption) << c.id << " " << c.program;
    }
    EXPECT_EQ(CResourceRegistry::ExtensionModules(), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(ResourceRegistryTest, StringsFallThroughTooAndMissingOnesLeaveTheTextAlone)
{
    CResourceRegistry::SetProgram(&Program);
    CResourceRegistry::AddExtension("First", &First);
    CString text("unchanged");
    EXPECT_TRUE(CResourceRegistry::LoadString(1, text));
    EXPECT_EQ(text, "program");
    EXPECT_TRUE(CResourceRegistry::LoadString(2, text));
    EXPECT_EQ(text, "first");
    // The text still holds "first" from the call before. String 3 exists only in the second
    // library, which this test does not add.
    text = "unchanged";
    EXPECT_FALSE(CResourceRegistry::LoadString(3, text));
    EXPECT_EQ(text, "unchanged");
}

TEST_F(ResourceRegistryTest, RegisteringAgainReplacesInPlaceAndRemovingDropsTheModule)
{
    CResourceRegistry::AddExtension("First", &First);
    CResourceRegistry::AddExtension("Second", &Second);
    // The name keeps its first place in the order but now gives the second table, which has no
    // 5000.
    CResourceRegistry::AddExtension("First", &Second);
    EXPECT_EQ(CResourceRegistry::ExtensionModules(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Caption(5000), "(none)");
    CResourceRegistry::RemoveExtension("First");
    EXPECT_EQ(CResourceRegistry::ExtensionModules(), (std::vector<std::string>{"Second"}));
}

TEST_F(ResourceRegistryTest, BitmapsLoadByNumberFromTheirPath)
{
    CTempDir dir;
    QImage picture(16, 14, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    const std::string path = dir / "glyph.bmp";
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    static std::string s_path;
    s_path = path;
    // The lambda below captures nothing, so it can reach the table only through a static. The
    // registry also keeps the provider until TearDown, when the locals of this body are gone.
    static const TResourceTable* s_pTable = nullptr;
    static TResourceTable table;
    table.bitmaps = {{3010, s_path}, {3011, dir / "missing.bmp"}};
    s_pTable = &table;
    CResourceRegistry::AddExtension("First", []() -> const TResourceTable& { return *s_pTable; });

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(3010));
    EXPECT_EQ(bitmap.GetBitmapSize(), CSize(16, 14));
    EXPECT_EQ(bitmap.GetImage().pixelColor(3, 3), QColor(10, 20, 30));
    CBitmap missing;
    // 3011 is in the table but no file was written at its path, while 4000 is in no table; both
    // must fail and leave the bitmap without a handle.
    EXPECT_FALSE(missing.LoadBitmap(3011));
    EXPECT_FALSE(missing.LoadBitmap(4000));
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
    BITMAP info{};
    EXPECT_EQ(missing.GetBitmap(&info), 0);
}

} // namespace
