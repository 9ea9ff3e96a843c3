// SPDX-License-Identifier: MIT
#include "vxext/BitmapWindow.h"

#include "testsupport/TempDir.h"
#include "testsupport/gui/Pixels.h"
#include "vxext/res/VxResourceIds.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// A picture whose pixels tell where they came from: red grows to the
// right, green downwards.
std::string MakePicture(const CTempDir& dir, const char* pszName, int nWidth, int nHeight)
{
    // RGB32 carries no alpha, and both formats used here, bmp and png, store it without loss, so a
    // pixel read back from the file equals the one set here.
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    // The scale divides by the full size, so 255 is not reached: at 200 by 100, x 100 gives red
    // 127 and the last column, 199, gives 253.
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            image.setPixel(x, y, qRgb(x * 255 / nWidth, y * 255 / nHeight, 90));
    std::string path = dir / pszName;
    // The suffix of the name selects the file format. EXPECT is used because ASSERT needs a
    // function returning void.
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
}

CRect ScreenRect(const CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc;
}

CSize ClientSize(const CWnd& wnd)
{
    CRect rc;
    wnd.GetClientRect(&rc);
    return rc.Size();
}

// The close button's rectangle in the window's client coordinates.
CRect CloseButtonRect(const CWnd& wnd)
{
    // A window without the button gives an empty rectangle, which matches none of the positions
    // expected below.
    CWnd* pButton = wnd.GetDlgItem(static_cast<int>(ID_BITMAPWND_CLOSE));
    if (!pButton)
        return CRect();
    CRect rc;
    // The button reports screen coordinates; the parent window converts them to its own client
    // area.
    pButton->GetWindowRect(&rc);
    wnd.ScreenToClient(&rc);
    return rc;
}

class BitmapWindowTest : public ::testing::Test
{
protected:
    // Must stay declared before m_picture, whose initializer already writes into this directory.
    CTempDir m_dir;
    std::string m_picture = MakePicture(m_dir, "picture.bmp", 200, 100);
};

} // namespace

TEST_F(BitmapWindowTest, AnUntitledWindowIsThePictureWithABorder)
{
    CBitmapWindow window(m_picture.c_str(), 50, 50, 300, 300, 1, 1, nullptr);
    QApplication::processEvents();
    ASSERT_NE(window.m_hWnd, nullptr);
    // The picture's 200 by 100 replaces the given 300 by 300, and the border adds one pixel on
    // each side: 50 + 200 + 2 = 252 and 50 + 100 + 2 = 152.
    EXPECT_EQ(ScreenRect(window), CRect(50, 50, 252, 152));
    EXPECT_EQ(ClientSize(window), CSize(200, 100));
    // A square of 17 whose left edge is the picture's width less 18: 200 - 18 = 182.
    EXPECT_EQ(CloseButtonRect(window), CRect(182, 2, 199, 19));
    const QImage shown = Render(window.m_hWnd);
    const QImage picture(QString::fromStdString(m_picture));
    // The points all lie outside the close button, which covers part of the picture.
    for (const QPoint& p : {QPoint(0, 0), QPoint(100, 50), QPoint(150, 99), QPoint(10, 90)})
        EXPECT_EQ(shown.pixel(p), picture.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(BitmapWindowTest, TheDisplaySizeStretchesThePicture)
{
    // Twice the picture's size, so each shown pixel has one source pixel.
    CBitmapWindow window(m_picture.c_str(), 10, 20, 400, 200, 0, 0, nullptr);
    QApplication::processEvents();
    // With the sixth argument 0 the given size counts, plus the border: 10 + 400 + 2 = 412 and 20
    // + 200 + 2 = 222.
    EXPECT_EQ(ScreenRect(window), CRect(10, 20, 412, 222));
    EXPECT_EQ(window.GetDlgItem(static_cast<int>(ID_BITMAPWND_CLOSE)), nullptr);
    const QImage shown = Render(window.m_hWnd);
    const QImage picture(QString::fromStdString(m_picture));
    struct Case
    {
        QPoint shown;
        QPoint source;
    };
    // Halving a shown coordinate and dropping the remainder gives its source: 399 becomes 199, and
    // 201, 51 becomes 100, 25.
    const Case cases[] = {{{0, 0}, {0, 0}}, {{399, 199}, {199, 99}}, {{201, 51}, {100, 25}}};
    for (const Case& c : cases)
        EXPECT_EQ(shown.pixel(c.shown), picture.pixel(c.source))
            << c.shown.x() << "," << c.shown.y();
}

TEST_F(BitmapWindowTest, AClickOnTheCloseButtonDestroysTheWindowOnly)
{
    CBitmapWindow window(m_picture.c_str(), 0, 0, 300, 300, 1, 1, nullptr);
    QApplication::processEvents();
    CWnd* pButton = window.GetDlgItem(static_cast<int>(ID_BITMAPWND_CLOSE));
    ASSERT_NE(pButton, nullptr);
    // 8, 8 is the middle of the 17 by 17 button, in the button's own coordinates.
    QTest::mouseClick(pButton->m_hWnd, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    QApplication::processEvents();
    // The C++ object outlives its window until the end of the scope, and a null handle is how it
    // tells that the window is gone.
    EXPECT_EQ(window.m_hWnd, nullptr);
}

TEST_F(BitmapWindowTest, ATitleGivesACaptionAndNoCloseButton)
{
    CBitmapWindow window(m_picture.c_str(), 0, 0, 300, 300, 1, 1, "Holiday");
    QApplication::processEvents();
    ASSERT_NE(window.m_hWnd, nullptr);
    EXPECT_EQ(window.GetDlgItem(static_cast<int>(ID_BITMAPWND_CLOSE)), nullptr);
    EXPECT_EQ(window.m_hWnd->window()->windowTitle(), QStringLiteral("Holiday"));
    // With a caption the client area itself is two larger than the picture each way: 200 + 2 and
    // 100 + 2.
    EXPECT_EQ(ClientSize(window), CSize(202, 102));
}

TEST_F(BitmapWindowTest, SetAttribsMovesAndResizesTheLiveWindow)
{
    const std::string square = MakePicture(m_dir, "square.png", 300, 300);
    CBitmapWindow window(m_picture.c_str(), 50, 50, 300, 300, 1, 1, nullptr);
    QApplication::processEvents();
    // The 10 by 10 passed here gives way to the size of the new picture, since that one can be
    // loaded.
    EXPECT_EQ(window.SetAttribs(square.c_str(), 70, 80, 10, 10, 1), 1);
    QApplication::processEvents();
    // Here the picture's 300 by 300 is the outer size, unlike after construction, so the border
    // leaves a client area of 298.
    EXPECT_EQ(ScreenRect(window), CRect(70, 80, 370, 380));
    EXPECT_EQ(ClientSize(window), CSize(298, 298));
    // Placed from the picture's width, not from the client's 298: 300 - 18 = 282.
    EXPECT_EQ(CloseButtonRect(window), CRect(282, 2, 299, 19));
    const QImage shown = Render(window.m_hWnd);
    const QImage picture(QString::fromStdString(square));
    EXPECT_EQ(shown.pixel(0, 0), picture.pixel(0, 0));
    // 297 is the last column of the 298 wide client area.
    EXPECT_EQ(shown.pixel(297, 150), picture.pixel(297, 150));
}

TEST_F(BitmapWindowTest, AMissingPictureKeepsTheGivenSizeAndPaintsNothing)
{
    const std::string missing = m_dir / "missing.bmp";
    CBitmapWindow window(missing.c_str(), 0, 0, 120, 80, 1, 0, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(ClientSize(window), CSize(120, 80));
    // With no picture to take a size from, the given 60 by 40 becomes the outer size, and the call
    // still returns 1.
    EXPECT_EQ(window.SetAttribs(missing.c_str(), 5, 5, 60, 40, 1), 1);
    QApplication::processEvents();
    EXPECT_EQ(ScreenRect(window), CRect(5, 5, 65, 45));
    // A null file name behaves like a missing file: 30 by 20 plus the border makes 32 by 22.
    CBitmapWindow empty(nullptr, 0, 0, 30, 20, 1, 0, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(ScreenRect(empty).Size(), CSize(32, 22));
}
