// SPDX-License-Identifier: MIT
#include "platform/gui/ResourceRegistry.h"

#include "platform/gui/Bitmap.h"
#include "testsupport/TempDir.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

DialogTemplate Named(const char* caption)
{
    return DialogTemplate{.caption = caption};
}

const ResourceTable& Program()
{
    static const ResourceTable table{
        .dialogs = {{5000, Named("program's own")}},
        .strings = {{1, "program"}},
    };
    return table;
}

const ResourceTable& First()
{
    static const ResourceTable table{
        .dialogs = {{5000, Named("first library")}, {5001, Named("first library 5001")}},
        .strings = {{1, "first"}, {2, "first"}},
    };
    return table;
}

const ResourceTable& Second()
{
    static const ResourceTable table{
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
        ResourceRegistry::SetProgram(nullptr);
        ResourceRegistry::RemoveExtension("First");
        ResourceRegistry::RemoveExtension("Second");
    }
    static std::string Caption(UINT nID)
    {
        const DialogTemplate* pDialog = ResourceRegistry::FindDialog(nID);
        return pDialog ? pDialog->caption : "(none)";
    }
};

TEST_F(ResourceRegistryTest, LookupsTryTheProgramThenEachLibraryInLoadOrder)
{
    ResourceRegistry::AddExtension("First", &First);
    ResourceRegistry::AddExtension("Second", &Second);
    struct Case
    {
        bool program;
        UINT id;
        const char* caption;
    };
    const Case cases[] = {
        {true, 5000, "program's own"},
        {false, 5000, "first library"},
        {true, 5001, "first library 5001"},
        {true, 5002, "second library"},
        {true, 5003, "(none)"},
    };
    for (const Case& c : cases) {
        ResourceRegistry::SetProgram(c.program ? &Program : nullptr);
        EXPECT_EQ(Caption(c.id), c.caption) << c.id << " " << c.program;
    }
    EXPECT_EQ(ResourceRegistry::ExtensionModules(), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(ResourceRegistryTest, StringsFallThroughTooAndMissingOnesLeaveTheTextAlone)
{
    ResourceRegistry::SetProgram(&Program);
    ResourceRegistry::AddExtension("First", &First);
    CString text("unchanged");
    EXPECT_TRUE(ResourceRegistry::LoadString(1, text));
    EXPECT_EQ(text, "program");
    EXPECT_TRUE(ResourceRegistry::LoadString(2, text));
    EXPECT_EQ(text, "first");
    text = "unchanged";
    EXPECT_FALSE(ResourceRegistry::LoadString(3, text));
    EXPECT_EQ(text, "unchanged");
}

TEST_F(ResourceRegistryTest, RegisteringAgainReplacesInPlaceAndRemovingDropsTheModule)
{
    ResourceRegistry::AddExtension("First", &First);
    ResourceRegistry::AddExtension("Second", &Second);
    ResourceRegistry::AddExtension("First", &Second);
    EXPECT_EQ(ResourceRegistry::ExtensionModules(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Caption(5000), "(none)");
    ResourceRegistry::RemoveExtension("First");
    EXPECT_EQ(ResourceRegistry::ExtensionModules(), (std::vector<std::string>{"Second"}));
}

TEST_F(ResourceRegistryTest, BitmapsLoadByNumberFromTheirPath)
{
    TempDir dir;
    QImage picture(16, 14, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    const std::string path = dir / "glyph.bmp";
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    static std::string s_path;
    s_path = path;
    static const ResourceTable* s_pTable = nullptr;
    static ResourceTable table;
    table.bitmaps = {{3010, s_path}, {3011, dir / "missing.bmp"}};
    s_pTable = &table;
    ResourceRegistry::AddExtension("First", []() -> const ResourceTable& { return *s_pTable; });

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(3010));
    EXPECT_EQ(bitmap.GetBitmapSize(), CSize(16, 14));
    EXPECT_EQ(bitmap.GetImage().pixelColor(3, 3), QColor(10, 20, 30));
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(3011));
    EXPECT_FALSE(missing.LoadBitmap(4000));
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
    BITMAP info{};
    EXPECT_EQ(missing.GetBitmap(&info), 0);
}

} // namespace
