// SPDX-License-Identifier: MIT
#include "platform/gui/Dialog.h"

#include "DialogTestSupport.h"
#include "platform/gui/ControlFactory.h"
#include "platform/gui/Ddx.h"
#include "platform/gui/DialogBuilder.h"
#include "platform/gui/DialogScript.h"
#include "platform/gui/DialogUnits.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/QtConvert.h"
#include "platform/gui/ResourceRegistry.h"
#include "platform/gui/Static.h"
#include "platform/gui/WinApp.h"
#include "testsupport/TempDir.h"
#include "testsupport/gui/TemplateTextFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Builds dialogs from templates held in memory and checks the Qt widgets that result. A test hands
// a table function to CResourceRegistry, creates a CDialog on one of its template numbers or
// passes a template straight to CDialogBuilder, and then finds the widgets again by control number
// through Item. Modal runs are driven from a callback given to WhenModal before DoModal, because
// DoModal does not return until the dialog has ended. The registry's table is state shared by all
// tests, so those that set it put it back to null afterwards. Sizes are worked out from the
// template font rather than written down as pixels.
constexpr UINT kDialog = 700;
constexpr int kName = 1001;
constexpr int kCount = 1002;
constexpr int kFlag = 1003;
constexpr int kNotes = 1004;
constexpr int kLabel = 1005;

// The table is a local static, built on the first call, so the reference handed out stays valid
// for the rest of the run. The last item names a control class that does not exist; the dialog
// must still be built without it.
const TResourceTable& Table()
{
    static const TResourceTable table{
        .dialogs = {{kDialog,
                     Dialog("Options", 0, 0, 186, 108,
                            {RText("&Name:", kLabel, 7, 9, 30, 8),
                             EditText(kName, 40, 7, 100, 12, ES_AUTOHSCROLL | Not(WS_BORDER)),
                             EditText(kCount, 40, 22, 40, 12, Not(WS_BORDER)),
                             Control("button", "&Case", kFlag, 40, 37, 60, 10,
                                     WS_TABSTOP | BS_AUTOCHECKBOX),
                             Control("EDIT", "line 1\nline 2", kNotes, 7, 50, 172, 30,
                                     ES_MULTILINE | ES_READONLY | WS_VSCROLL),
                             DefPushButton("OK", IDOK, 76, 88, 33, 13),
                             PushButton("Cancel", IDCANCEL, 120, 88, 33, 13),
                             Control("NoSuchControl", "", 1999, 0, 0, 5, 5)})}},
    };
    return table;
}

constexpr UINT kPictures = 701;
constexpr UINT kPage = 702;

// Picture items and frames; the pictures are drawn into a temporary folder.
struct PictureFixture
{
    // Writes both picture files before the templates can be used. The pictures measure 32 by 32
    // and 20 by 18 pixels while their items ask for other sizes, so a test can tell which of the
    // two sizes won.
    PictureFixture()
    {
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        icon.save(QString::fromStdString(iconPath));
        QImage bitmap(20, 18, QImage::Format_RGB32);
        bitmap.fill(Qt::green);
        bitmap.save(QString::fromStdString(bitmapPath));
        table.icons = {{3011, iconPath}};
        table.bitmaps = {{3006, bitmapPath}};
        table.dialogs = {
            {kPictures, Dialog("Pictures", 0, 0, 100, 60,
                               {Icon(3011, 3018, 8, 7, 18, 20), Picture(3006, 3019, 40, 7, 5, 5),
                                GroupBox("Group", 3020, 2, 2, 96, 50),
                                Control("STATIC", "", 3021, 2, 54, 96, 1, SS_ETCHEDHORZ),
                                LText("hidden", 3022, 2, 54, 20, 8, Not(WS_VISIBLE))})},
            {kPage, Dialog("Page", 0, 0, 50, 20,
                           Not(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME) | WS_CHILD,
                           {LText("On page", 3030, 1, 1, 40, 8)})},
        };
    }
    // The registry takes a plain function with no object to go with it, so the fixture is reached
    // through s_pFixture. That pointer has to be set before anything looks up a resource.
    static const TResourceTable& Get() { return s_pFixture->table; }

    // Must stay ahead of the two paths, whose initialisers use it; members are initialised in the
    // order they are declared.
    CTempDir dir;
    std::string iconPath = dir / "icon.png";
    std::string bitmapPath = dir / "switch.bmp";
    TResourceTable table;
    static inline PictureFixture* s_pFixture = nullptr;
};

class OptionsDialog : public CDialog
{
public:
    OptionsDialog() : CDialog(kDialog) {}
    CString m_strName;
    int m_nCount = 0;
    int m_bCase = 0;
    // Counts the calls of OnInitDialog, which should come to one for each time the dialog is
    // built.
    int inits = 0;

protected:
    BOOL OnInitDialog() override
    {
        ++inits;
        return CDialog::OnInitDialog();
    }
    // One list of items serves both directions: it fills the controls from the members when the
    // dialog starts and the members from the controls when it is accepted with OK. Cancel leaves
    // out the second step.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, kName, m_strName);
        DDX_Text(pDX, kCount, m_nCount);
        DDX_Check(pDX, kFlag, m_bCase);
    }
};

// Looks through all descendants and stops at the first one with the number. Returns null when
// there is none and also when it is not a T, so a test for null checks the widget's type as well.
// A widget without the property reads as 0, so 0 is no use as a number to look for.
template <typename T> T* Item(QWidget* pDialog, int nID)
{
    for (QWidget* pChild : pDialog->findChildren<QWidget*>())
        if (pChild->property("platformCtrlId").toInt() == nID)
            return qobject_cast<T*>(pChild);
    return nullptr;
}

class CDialogTest : public ::testing::Test
{
protected:
    // Set before each test and cleared after it, so a test may register a table of its own without
    // affecting the next one.
    void SetUp() override { CResourceRegistry::SetProgram(&Table); }
    void TearDown() override { CResourceRegistry::SetProgram(nullptr); }
};

TEST_F(CDialogTest, TemplateBecomesWidgetsPlacedInDialogUnits)
{
    OptionsDialog dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    QWidget* pDialog = dlg.m_hWnd;
    // Made from the template font in the same way as the dialog's own units, so the expected sizes
    // hold on any desktop font.
    const CDialogUnits units(CDialogUnits::TemplateFont("MS Sans Serif", 8));
    EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(pDialog->size(), QSize(units.ToPixelsX(186), units.ToPixelsY(108)));
    CRect rc(40, 7, 140, 19);
    dlg.MapDialogRect(&rc);
    EXPECT_EQ(rc, units.ToPixels(CRect(40, 7, 140, 19)));

    auto* pName = Item<QLineEdit>(pDialog, kName);
    ASSERT_NE(pName, nullptr);
    // The template gives x 40, y 7, width 100 and height 12, which is the rectangle 40, 7, 140, 19
    // mapped above.
    EXPECT_EQ(FromQRect(pName->geometry()), rc);
    auto* pLabel = Item<QLabel>(pDialog, kLabel);
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text(), QStringLiteral("&Name:"));
    EXPECT_TRUE(pLabel->alignment() & Qt::AlignRight);
    EXPECT_TRUE(pLabel->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto* pNotes = Item<QPlainTextEdit>(pDialog, kNotes);
    ASSERT_NE(pNotes, nullptr);
    EXPECT_TRUE(pNotes->isReadOnly());
    EXPECT_EQ(pNotes->toPlainText(), QStringLiteral("line 1\nline 2"));
    EXPECT_EQ(pNotes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    auto* pOK = Item<QPushButton>(pDialog, IDOK);
    ASSERT_NE(pOK, nullptr);
    EXPECT_TRUE(pOK->isDefault());
    EXPECT_NE(Item<QCheckBox>(pDialog, kFlag), nullptr);
    // The item of unknown class leaves no control behind, and the creation above has succeeded all
    // the same.
    EXPECT_EQ(dlg.GetDlgItem(1999), nullptr);

    // Tab order follows the template; the first item lies on top.
    EXPECT_EQ(pName->nextInFocusChain(), Item<QLineEdit>(pDialog, kCount));
    // Qt paints children in list order, so a later one lies on top. The label comes first in the
    // template and must therefore have a higher index than the OK button.
    const QObjectList& stack = pDialog->children();
    EXPECT_GT(stack.indexOf(pLabel), stack.indexOf(pOK));
    dlg.DestroyWindow();
}

TEST_F(CDialogTest, DataExchangeGoesBothWays)
{
    OptionsDialog dlg;
    dlg.m_strName = "/home/user";
    dlg.m_nCount = 42;
    dlg.m_bCase = 1;
    bool shown = false;
    // The callback has to be in place before DoModal. It only records what it saw in shown, which
    // is checked once the dialog has closed.
    WhenModal([&](QWidget* pDialog) {
        auto* pName = Item<QLineEdit>(pDialog, kName);
        auto* pCount = Item<QLineEdit>(pDialog, kCount);
        auto* pFlag = Item<QCheckBox>(pDialog, kFlag);
        ASSERT_TRUE(pName && pCount && pFlag);
        shown = pName->text() == QStringLiteral("/home/user") &&
                pCount->text() == QStringLiteral("42") && pFlag->isChecked();
        pName->setText(QStringLiteral("/tmp"));
        // Blanks around the number are accepted: the member ends up as -7.
        pCount->setText(QStringLiteral(" -7 "));
        pFlag->setChecked(false);
        QTest::mouseClick(Item<QPushButton>(pDialog, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(dlg.m_strName, "/tmp");
    EXPECT_EQ(dlg.m_nCount, -7);
    EXPECT_EQ(dlg.m_bCase, 0);
    // The window is gone after the modal run, while the members keep what was entered.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(CDialogTest, CancelAndEscapeLeaveTheMembersAlone)
{
    // Both ways out must act alike: the Cancel button and the Escape key.
    for (const bool bEscape : {false, true}) {
        OptionsDialog dlg;
        dlg.m_strName = "kept";
        WhenModal([&](QWidget* pDialog) {
            Item<QLineEdit>(pDialog, kName)->setText(QStringLiteral("changed"));
            if (bEscape)
                QTest::keyClick(pDialog, Qt::Key_Escape);
            else
                QTest::mouseClick(Item<QPushButton>(pDialog, IDCANCEL), Qt::LeftButton);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << bEscape;
        EXPECT_EQ(dlg.m_strName, "kept") << bEscape;
    }
}

TEST_F(CDialogTest, BadNumberIsRefusedWithAMessageAndTheDialogStays)
{
    // The message box takes its caption from the application's name, so the object must exist
    // before the dialog runs.
    CWinApp app("Kelvo");
    OptionsDialog dlg;
    QString caption;
    QString message;
    WhenModal([&](QWidget* pDialog) {
        Item<QLineEdit>(pDialog, kCount)->setText(QStringLiteral("12x"));
        // The message box is modal over the dialog: read it, close it, then
        // cancel the dialog that is still open.
        QTimer::singleShot(0, [&, pDialog] {
            // The message box is the active modal widget now, in front of the dialog that opened
            // it.
            QWidget* pBox = QApplication::activeModalWidget();
            caption = pBox->windowTitle();
            if (auto* pText = pBox->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                message = pText->text();
            QTest::keyClick(pBox, Qt::Key_Return);
            // Queued rather than sent at once, so that the message box has closed and control is
            // back with the dialog when Escape arrives.
            QTimer::singleShot(0, [pDialog] { QTest::keyClick(pDialog, Qt::Key_Escape); });
        });
        // The timer above has to be set before this click: the click opens the message box and
        // does not return until that is closed.
        QTest::mouseClick(Item<QPushButton>(pDialog, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, QStringLiteral("Kelvo"));
    EXPECT_EQ(message, QStringLiteral("Please enter an integer."));
    // The refused text leaves the member at its old value.
    EXPECT_EQ(dlg.m_nCount, 0);
}

TEST_F(CDialogTest, EachRunBuildsTheDialogAnew)
{
    OptionsDialog dlg;
    // The second pass uses the same object after its first window has gone. It must show the new
    // text and not the old one, and run OnInitDialog once more.
    for (int run = 1; run <= 2; ++run) {
        dlg.m_strName.Format("run %d", run);
        QString seen;
        WhenModal([&](QWidget* pDialog) {
            seen = Item<QLineEdit>(pDialog, kName)->text();
            QTest::keyClick(pDialog, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(seen, QStringLiteral("run %1").arg(run));
        EXPECT_EQ(dlg.inits, run);
    }
}

// A label that paints itself, attached to its item by data exchange.
class RedLabel : public CStatic
{
public:
    // Lets the test see that painting went through this class and not through the plain label.
    int paints = 0;

protected:
    void OnPaint() override
    {
        ++paints;
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(255, 0, 0));
    }
};

class AttachingDialog : public CDialog
{
public:
    AttachingDialog() : CDialog(kDialog) {}
    RedLabel m_label;
    // Holds 7 bytes of text and the closing null; the size passed along with it in the exchange is
    // what limits the copy.
    char m_szPath[8] = "abc";

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Ties m_label to the widget the template has already made, so from then on the widget's
        // paint requests arrive at RedLabel::OnPaint.
        DDX_Control(pDX, kLabel, m_label);
        DDX_Text(pDX, kName, m_szPath, sizeof m_szPath);
    }
};

TEST_F(CDialogTest, ControlsAttachThroughDataExchangeAndLetGoWhenTheDialogEnds)
{
    AttachingDialog dlg;
    bool attached = false;
    QColor painted;
    WhenModal([&](QWidget* pDialog) {
        auto* pLabel = Item<QLabel>(pDialog, kLabel);
        attached = CWnd::FromHandlePermanent(pLabel) == &dlg.m_label;
        // Grabbing paints the label there and then, so the colour can be read without waiting for
        // the event loop.
        painted = pLabel->grab().toImage().pixelColor(1, 1);
        EXPECT_EQ(Item<QLineEdit>(pDialog, kName)->text(), QStringLiteral("abc"));
        // Longer than the buffer: at most 7 bytes, and not inside the two-byte "é".
        Item<QLineEdit>(pDialog, kName)->setText(QStringLiteral("/tmp/x\u00e9t"));
        QTest::keyClick(pDialog, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(attached);
    EXPECT_EQ(painted, QColor(Qt::red));
    EXPECT_GT(dlg.m_label.paints, 0);
    EXPECT_EQ(dlg.m_label.m_hWnd, nullptr);
    // "/tmp/x" takes 6 bytes and the next letter 2 more, which makes 8 and passes the limit of 7.
    // The letter is dropped whole, and so is the rest of the text, even though one byte is still
    // free.
    EXPECT_STREQ(dlg.m_szPath, "/tmp/x");
}

TEST_F(CDialogTest, EnterWithoutADefaultButtonIsOK)
{
    // Static, so that the lambda below can return it without capturing anything; only such a
    // lambda converts to a plain function pointer.
    static const TResourceTable table{
        .dialogs = {{kDialog, Dialog("Plain", 0, 0, 100, 40,
                                     {EditText(kName, 5, 5, 80, 12, Not(WS_BORDER))})}}};
    CResourceRegistry::SetProgram([]() -> const TResourceTable& { return table; });
    // This dialog also exchanges kCount and kFlag, which the template here does not have. The run
    // must still end with OK, so items that are missing must not stop the exchange.
    OptionsDialog dlg;
    WhenModal([](QWidget* pDialog) {
        Item<QLineEdit>(pDialog, kName)->setText(QStringLiteral("typed"));
        QTest::keyClick(Item<QLineEdit>(pDialog, kName), Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, "typed");
}

// A check box that gets the focus, by the mouse or by the program, shows it
// at once, not only after a key has moved the focus once.
TEST_F(CDialogTest, AFocusedCheckBoxShowsItsFocusAtOnce)
{
    OptionsDialog dlg;
    bool bActive = false;
    bool bShown = false;
    WhenModal([&](QWidget* pDialog) {
        pDialog->activateWindow();
        // A widget has the keyboard focus only while its window is the active one, so this has to
        // come before the focus is moved.
        bActive = QTest::qWaitForWindowActive(pDialog);
        auto* pCheck = Item<QCheckBox>(pDialog, kFlag);
        // Takes the focus to another control first, so that the picture taken next shows the check
        // box without it.
        Item<QLineEdit>(pDialog, kName)->setFocus(Qt::MouseFocusReason);
        const QImage without = pCheck->grab().toImage();
        pCheck->setFocus(Qt::MouseFocusReason);
        bShown = pCheck->hasFocus() && pCheck->grab().toImage() != without;
        QTest::keyClick(pDialog, Qt::Key_Escape);
    });
    dlg.DoModal();
    // Checked out here and not in the callback: a failed ASSERT there would return before Escape
    // is pressed and leave the dialog open.
    ASSERT_TRUE(bActive);
    EXPECT_TRUE(bShown);
}

TEST_F(CDialogTest, MissingTemplateFails)
{
    CDialog dlg(12345);
    // An unknown template number gives -1, which differs from IDOK and IDCANCEL, so a caller can
    // tell a failure from an answer.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(12345));
}

TEST(CDialogPicturesTest, PictureItemsTakeThePictureSizeAndFramesLetTheMouseThrough)
{
    PictureFixture fixture;
    // The pointer goes in before the registry learns of Get, which reads through it.
    PictureFixture::s_pFixture = &fixture;
    CResourceRegistry::SetProgram(&PictureFixture::Get);
    CDialog dlg(kPictures);
    ASSERT_TRUE(dlg.Create(kPictures));
    QWidget* pDialog = dlg.m_hWnd;
    auto* pIcon = Item<QLabel>(pDialog, 3018);
    ASSERT_NE(pIcon, nullptr);
    // The item asks for 18 by 20 dialog units, yet the label takes the 32 by 32 pixels of the
    // icon.
    EXPECT_EQ(pIcon->size(), QSize(32, 32));
    EXPECT_EQ(pIcon->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
    auto* pBitmap = Item<QLabel>(pDialog, 3019);
    ASSERT_NE(pBitmap, nullptr);
    EXPECT_EQ(pBitmap->size(), QSize(20, 18));
    auto* pGroup = Item<QGroupBox>(pDialog, 3020);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->title(), QStringLiteral("Group"));
    // A frame lies over the controls inside it, so it has to let the mouse through to them.
    EXPECT_TRUE(pGroup->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto* pEtched = Item<QLabel>(pDialog, 3021);
    ASSERT_NE(pEtched, nullptr);
    EXPECT_EQ(pEtched->frameShape(), QFrame::HLine);
    EXPECT_EQ(pEtched->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(Item<QLabel>(pDialog, 3022)->isHidden());
    dlg.DestroyWindow();

    // A child template becomes a page inside its parent.
    QWidget sheet;
    // Wraps the plain Qt widget so that it can be passed as the parent of the page.
    CWnd sheetWnd;
    ASSERT_TRUE(sheetWnd.SubclassWindow(&sheet));
    CDialog page(kPage);
    // A template with WS_CHILD cannot run on its own as a modal dialog, so this is refused; the
    // same object can still be created as a page afterwards.
    EXPECT_EQ(page.DoModal(), -1);
    ASSERT_TRUE(page.Create(kPage, &sheetWnd));
    EXPECT_EQ(page.m_hWnd->parentWidget(), &sheet);
    EXPECT_FALSE(page.m_hWnd->isWindow());
    CString text;
    page.GetDlgItemText(3030, text);
    EXPECT_EQ(text, "On page");
    // Done by hand, as this test has no fixture class to do it, and before the local table behind
    // Get is destroyed.
    CResourceRegistry::SetProgram(nullptr);
}

// A label drawn on white, its own children only, as ARGB pixels.
QImage Rendered(QWidget* pLabel)
{
    QImage image(pLabel->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Leaves out the flag that paints the window background, so the white fill stays and only the
    // label's own drawing differs from it.
    pLabel->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A label of the same font, size and alignment that shows plainText as it is.
QImage RenderedPlain(const QLabel* pModel, const QString& plainText)
{
    QLabel plain(plainText);
    // Plain text on a label without a buddy is drawn with its ampersands as they are, which makes
    // this a reference for what should be on screen.
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(pModel->font());
    plain.setAlignment(pModel->alignment());
    plain.setWordWrap(pModel->wordWrap());
    plain.resize(pModel->size());
    return Rendered(&plain);
}

// Both bounds are inclusive, as QRect gives them, and an empty area has no ink. The area has to
// lie inside the image: a pixel outside it reads as an invalid colour, which is not white.
bool HasInk(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

// All sizes are in dialog units. The top is fixed at 7 and the number at kLabel, so a template can
// hold one such label that Item will find.
TDialogItemTemplate LabelItem(const std::string& text, int x, int cx, int cy, DWORD style)
{
    return Control("STATIC", text, kLabel, x, 7, cx, cy, style);
}

TDialogItemTemplate EditItem(int nID, int y)
{
    return EditText(nID, 7, y, 100, 12, Not(WS_BORDER));
}

TEST(DialogLabelTest, AnAmpersandMarksTheMnemonicUnlessTheItemSaysNoPrefix)
{
    struct Case
    {
        const char* text;
        DWORD style;
        const char* shown;
        int underlined; // index in shown of the underlined letter, -1 for none
    };
    // A single ampersand marks the next letter, a double one stands for itself, and with
    // SS_NOPREFIX each is drawn as written. In "Save As" the marked letter has index 5.
    const Case cases[] = {
        {"&Name:", SS_LEFT, "Name:", 0},
        {"Save &As", SS_LEFT, "Save As", 5},
        {"Fish && Chips", SS_LEFT, "Fish & Chips", -1},
        {"&Centred", SS_CENTER, "Centred", 0},
        {"&Name:", SS_LEFT | SS_NOPREFIX, "&Name:", -1},
        {"No mnemonic", SS_LEFT, "No mnemonic", -1},
    };
    for (const Case& c : cases) {
        const TDialogTemplate dlg{
            .cx = 120,
            .cy = 40,
            .items = {LabelItem(c.text, 7, 100, 8, c.style), EditItem(kName, 20)}};
        QWidget host;
        CDialogBuilder::Build(dlg, &host);
        auto* pLabel = Item<QLabel>(&host, kLabel);
        ASSERT_NE(pLabel, nullptr) << c.text;
        EXPECT_EQ(pLabel->text(), QString::fromUtf8(c.text))
            << "the window text keeps its ampersands";

        const QImage drawn = Rendered(pLabel);
        // Drawn with the same font, size and alignment, so the two pictures may differ only where
        // the underline is.
        const QImage plain = RenderedPlain(pLabel, QString::fromUtf8(c.shown));
        const QFontMetrics fm(pLabel->font());
        const QString shown = QString::fromUtf8(c.shown);
        // The free space to the left of the text: half of what is left over for a centred label, 0
        // for one aligned to the left.
        const int left =
            (pLabel->width() - fm.horizontalAdvance(shown)) * ((c.style & SS_CENTER) ? 1 : 0) / 2;
        QRect underline;
        // The area runs from the baseline to the bottom of the label and is one pixel wider than
        // the letter on each side. Without a mnemonic it stays empty and contains no point, so
        // every difference then counts as wrong.
        if (c.underlined >= 0)
            underline = QRect(left + fm.horizontalAdvance(shown.left(c.underlined)) - 1,
                              fm.ascent(), fm.horizontalAdvance(shown.mid(c.underlined, 1)) + 2,
                              pLabel->height() - fm.ascent());
        bool bUnderlined = false;
        bool bOtherwiseSame = true;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixelColor(x, y) == plain.pixelColor(x, y))
                    continue;
                if (underline.contains(x, y))
                    bUnderlined = true;
                else
                    bOtherwiseSame = false;
            }
        EXPECT_TRUE(bOtherwiseSame) << c.text << ": drawn as \"" << c.shown << "\"";
        EXPECT_EQ(bUnderlined, c.underlined >= 0) << c.text;
    }
}

// Alt with the mnemonic letter gives the focus to the next control in tab
// order that takes it; a label with no such control after it, or one that
// says SS_NOPREFIX, moves nothing.
TEST(DialogLabelTest, APathEllipsisLabelLosesTheMiddleOfAWideTextAndKeepsItWhole)
{
    struct Case
    {
        std::string text;
        bool elided;
    };
    const Case cases[] = {
        {"/short", false},
        {"/home/user/" + std::string(20, 'x') + "/a_rather_long_directory_name/last", true},
    };
    for (const Case& c : cases) {
        // The label starts out empty, so the text set further down is what has to be shortened,
        // not one known when the dialog was built.
        const TDialogTemplate dlg{
            .cx = 120, .cy = 40, .items = {LabelItem("", 7, 80, 8, SS_LEFT | SS_PATHELLIPSIS)}};
        QWidget host;
        CDialogBuilder::Build(dlg, &host);
        auto* pLabel = Item<QLabel>(&host, kLabel);
        ASSERT_NE(pLabel, nullptr);
        CWnd label;
        // The text must be set through the window object, which keeps the whole text; the QLabel
        // holds only what is shown.
        label.SubclassWindow(pLabel);
        label.SetWindowText(c.text.c_str());
        const QString shown = pLabel->text();
        EXPECT_EQ(shown.contains(QChar(0x2026)), c.elided) << c.text;
        EXPECT_TRUE(shown.startsWith("/")) << c.text;
        // A shortened text must still end in the last part of the path, so together with the check
        // above only the middle can have gone.
        EXPECT_TRUE(shown.endsWith(c.elided ? "last" : "/short")) << shown.toStdString();
        EXPECT_LE(QFontMetrics(pLabel->font()).horizontalAdvance(shown), pLabel->width());
        CString whole;
        label.GetWindowText(whole);
        EXPECT_EQ(whole, c.text.c_str()) << "the window text is the whole text";
        label.Detach();
    }
}

TEST(DialogLabelTest, AltAndTheLetterFocusesTheNextControl)
{
    struct Case
    {
        const char* name;
        std::vector<TDialogItemTemplate> items;
        int focused; // the item that has the focus after Alt+N
    };
    // The focus starts on kCount in every case, so an expected kCount means that Alt+N moved
    // nothing. In the second case the plain label takes no focus and is passed over.
    const Case cases[] = {
        {"label, edit",
         {LabelItem("&Name:", 7, 40, 8, SS_LEFT), EditItem(kName, 20), EditItem(kCount, 35)},
         kName},
        {"a second label in between",
         {LabelItem("&Name:", 7, 40, 8, SS_LEFT), LText("plain", 1100, 0, 0, 20, 8),
          EditItem(kName, 20), EditItem(kCount, 35)},
         kName},
        {"label last",
         {EditItem(kName, 20), EditItem(kCount, 35), LabelItem("&Name:", 7, 40, 8, SS_LEFT)},
         kCount},
        {"no prefix",
         {LabelItem("&Name:", 7, 40, 8, SS_LEFT | SS_NOPREFIX), EditItem(kName, 20),
          EditItem(kCount, 35)},
         kCount},
    };
    for (const Case& c : cases) {
        const TDialogTemplate dlg{.cx = 120, .cy = 70, .items = c.items};
        QWidget host;
        CDialogBuilder::Build(dlg, &host);
        host.show();
        host.activateWindow();
        // Without an active window there would be no focus widget to ask for and the key could not
        // move the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host)) << c.name;
        Item<QLineEdit>(&host, kCount)->setFocus();
        QTest::keyClick(&host, Qt::Key_N, Qt::AltModifier);
        QWidget* pFocus = QApplication::focusWidget();
        // 0 stands for no focus at all and matches none of the expected numbers.
        EXPECT_EQ(pFocus ? CControlFactory::IdOf(pFocus) : 0, c.focused) << c.name;
    }
}

// The item widths here are made from the font, a little short of or well
// beyond what the text needs, so the cases hold whatever the desktop font.
TEST(DialogLabelTest, ALabelTooNarrowForItsTextGrowsToTheRightUpToTheDialogEdge)
{
    const QFont font = CDialogUnits::TemplateFont("MS Sans Serif", 8);
    const CDialogUnits units(font);
    const QFontMetrics fm(font);
    const QString line = QStringLiteral("Search subdirectory names for:");
    const int needed = fm.boundingRect(line).width();
    // Turns pixels into units by 4 / BaseX. If the text needs 150 pixels and BaseX is 6, that is
    // 100 units; taking 2 off gives 98, or 147 pixels, which is just too narrow. The roomy width
    // would be 108 units, or 162 pixels.
    const int shortUnits = needed * 4 / units.BaseX() - 2; // two units too few
    const int roomyUnits = needed * 4 / units.BaseX() + 8;
    const std::string text = line.toStdString();
    const std::string paragraph = text + " " + text + " " + text;
    struct Case
    {
        const char* name;
        TDialogItemTemplate item;
        int dialogUnits;     // width of the dialog
        bool grows;          // wider than the template says
        bool reachesTheEdge; // and stops at the dialog's right edge
        bool whole = true;   // every line is shown
    };
    // Only a label whose text does not fit in width may grow. One that has too many lines keeps
    // its size, since growing to the right would not help. In the last case the dialog is 20 units
    // wider than the item, which itself starts at 7, so 13 units are left and the text stays cut.
    const Case cases[] = {
        {"one line, a little short", LabelItem(text, 7, shortUnits, 8, SS_LEFT), 300, true, false},
        {"one line with a mnemonic", LabelItem("&" + text, 7, shortUnits, 8, SS_LEFT), 300, true,
         false},
        {"no word wrap", LabelItem(text, 7, shortUnits, 8, SS_LEFTNOWORDWRAP), 300, true, false},
        {"room to spare", LabelItem(text, 7, roomyUnits, 8, SS_LEFT), 300, false, false},
        {"wrapped paragraph that fits", LabelItem(paragraph, 7, roomyUnits, 40, SS_LEFT), 300,
         false, false},
        {"more lines than the item holds",
         LabelItem(text + "\nsecond line", 7, roomyUnits, 8, SS_LEFT), 300, false, false, false},
        {"near the edge", LabelItem(text, 7, shortUnits / 2, 8, SS_LEFT), shortUnits / 2 + 20, true,
         true, false},
    };
    for (const Case& c : cases) {
        const TDialogTemplate dlg{.cx = c.dialogUnits, .cy = 50, .items = {c.item}};
        QWidget host;
        CDialogBuilder::Build(dlg, &host);
        auto* pLabel = Item<QLabel>(&host, kLabel);
        ASSERT_NE(pLabel, nullptr) << c.name;
        // The rectangle the template asks for. Growing may move only the right edge away from it;
        // position and height have to stay.
        const CRect rc =
            units.ToPixels(CRect(c.item.x, c.item.y, c.item.x + c.item.cx, c.item.y + c.item.cy));
        EXPECT_EQ(pLabel->pos(), QPoint(rc.left, rc.top)) << c.name;
        EXPECT_EQ(pLabel->height(), rc.Height()) << c.name;
        EXPECT_EQ(pLabel->width() > rc.Width(), c.grows) << c.name;
        // QRect's right is the last column inside, so a label touching the edge has it at the
        // host's width less one.
        EXPECT_LE(pLabel->geometry().right(), host.width() - 1) << c.name;
        EXPECT_EQ(pLabel->geometry().right() == host.width() - 1, c.reachesTheEdge) << c.name;
        if (!c.whole)
            continue;
        // Wrapped text fits when the height it needs at the final width is no more than the label
        // has.
        if (pLabel->wordWrap()) {
            EXPECT_LE(pLabel->heightForWidth(pLabel->width()), pLabel->height()) << c.name;
        }
        // The last word is drawn on the first line, where it ends the text.
        const int lastWord =
            fm.horizontalAdvance(line.left(line.lastIndexOf(QLatin1Char(' ')) + 1));
        // lastWord is the width of everything up to and including the last space, so the area
        // examined is where the final word stands. Ink there shows that it was neither cut off nor
        // wrapped to the next line.
        EXPECT_TRUE(HasInk(Rendered(pLabel), QRect(lastWord, 0, needed - lastWord, fm.height())))
            << c.name;
    }
}

// An owner window with a menu bar and a view below it that fills the rest,
// standing away from the screen's corner.
struct OwnerFixture
{
    // The menu bar belongs to the layout, and with no margins or spacing the top left corner of
    // pView is exactly the corner of the client area that the placement tests measure from.
    OwnerFixture()
    {
        auto* pLayout = new QVBoxLayout(&window);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setSpacing(0);
        auto* pBar = new QMenuBar(&window);
        pBar->addMenu(QStringLiteral("&File"));
        pLayout->setMenuBar(pBar);
        pView = new QWidget(&window);
        pLayout->addWidget(pView);
        window.setGeometry(120, 90, 640, 480);
        window.show();
        // Positions on the screen are compared later, so the window must really be up before a
        // test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(windowWnd.SubclassWindow(&window));
        EXPECT_TRUE(viewWnd.SubclassWindow(pView));
    }
    QWidget window; // outlives the window objects, which let go of it first
    QWidget* pView = nullptr;
    CWnd windowWnd;
    CWnd viewWnd;
};

constexpr UINT kAtOrigin = 710;
constexpr UINT kAtOffset = 711;
constexpr UINT kCentred = 712;

// The third template has the same position as the second and differs by DS_CENTER, so a dialog
// that wrongly keeps its template position is noticed.
const TResourceTable& PlacedTable()
{
    constexpr TStyleBits popup = WS_VISIBLE | Not(DS_SETFONT);
    static const TResourceTable table{
        .dialogs = {
            {kAtOrigin, Dialog("Scanning", 0, 0, 186, 49, popup, {})},
            {kAtOffset, Dialog("Offset", 10, 20, 100, 40, popup, {})},
            {kCentred, Dialog("Centred", 10, 20, 100, 40, popup | DS_CENTER, {})},
        }};
    return table;
}

// Compares the centres of the outer frames, title bars included. One pixel of difference is
// allowed on each axis, because a centre is rounded to a whole pixel.
bool CentredOver(const QWidget* pDialog, const QWidget* pOwner)
{
    const QPoint gap = pDialog->frameGeometry().center() - pOwner->frameGeometry().center();
    return std::abs(gap.x()) <= 1 && std::abs(gap.y()) <= 1;
}

// A modeless dialog stands at its template position in its owner's client
// area, below the menu bar, whichever child of the owner it was created
// with; DS_CENTER and every modal run centre it over the owner instead.
TEST(CDialogPlacementTest, ModelessDialogsStandAtTheirTemplatePositionModalOnesAreCentred)
{
    CResourceRegistry::SetProgram(&PlacedTable);
    OwnerFixture owner;
    const CDialogUnits units(CDialogUnits::TemplateFont("MS Sans Serif", 8));
    const QPoint client = owner.pView->mapToGlobal(QPoint(0, 0));
    struct Case
    {
        UINT nID;
        bool modal;
        bool centred;
        QPoint offset; // from the client area's corner, when not centred
    };
    const Case cases[] = {
        {kAtOrigin, false, false, QPoint(0, 0)},
        {kAtOffset, false, false, QPoint(units.ToPixelsX(10), units.ToPixelsY(20))},
        {kCentred, false, true, {}},
        {kAtOrigin, true, true, {}},
        {kAtOffset, true, true, {}},
    };
    for (const Case& c : cases) {
        // The view is given as the parent although it is only a child; the dialog is expected to
        // attach itself to the top-level window around it.
        CDialog dlg(c.nID, &owner.viewWnd);
        QPoint placed;
        bool bCentred = false;
        if (c.modal) {
            WhenModal([&](QWidget* pDialog) {
                // Read while the dialog is running, because its window no longer exists after
                // DoModal.
                placed = pDialog->pos();
                bCentred = CentredOver(pDialog, &owner.window);
                QTest::keyClick(pDialog, Qt::Key_Escape);
            });
            EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.nID;
        } else {
            ASSERT_TRUE(dlg.Create(c.nID, &owner.viewWnd)) << c.nID;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.m_hWnd)) << c.nID;
            EXPECT_EQ(dlg.m_hWnd->parentWidget(), &owner.window) << c.nID;
            placed = dlg.m_hWnd->pos();
            bCentred = CentredOver(dlg.m_hWnd, &owner.window);
            dlg.DestroyWindow();
        }
        EXPECT_EQ(bCentred, c.centred) << c.nID << (c.modal ? " modal" : " modeless");
        // A centred dialog was already checked against the owner's frame, so the exact position
        // matters only for the others.
        if (!c.centred) {
            EXPECT_EQ(placed, client + c.offset) << c.nID;
        }
    }
    CResourceRegistry::SetProgram(nullptr);
}

// The window manager may place a freshly shown owner after its modeless
// dialog stood; the dialog keeps its place in the owner unless it was moved.
TEST(CDialogPlacementTest, AModelessDialogKeepsItsPlaceWhenItsOwnerIsPlacedLate)
{
    CResourceRegistry::SetProgram(&PlacedTable);
    OwnerFixture owner;
    const CDialogUnits units(CDialogUnits::TemplateFont("MS Sans Serif", 8));
    const QPoint offset(units.ToPixelsX(10), units.ToPixelsY(20));
    for (const bool bMovedAway : {false, true}) {
        // The first pass leaves the owner at (200,150), so each pass starts by putting it back.
        owner.window.move(120, 90);
        CDialog dlg(kAtOffset, &owner.viewWnd);
        ASSERT_TRUE(dlg.Create(kAtOffset));
        const QPoint away(5, 600);
        // Stands for a user who has put the dialog elsewhere; from then on it must no longer
        // follow its owner.
        if (bMovedAway)
            dlg.m_hWnd->move(away);
        owner.window.move(200, 150);
        // Lets the event loop run so that the dialog can react to the move of its owner.
        QTest::qWait(20);
        // The client corner is asked for again after the move, so a dialog left alone must have
        // moved by the same distance and still stand at its offset.
        const QPoint expected = bMovedAway ? away : owner.pView->mapToGlobal(QPoint(0, 0)) + offset;
        EXPECT_EQ(dlg.m_hWnd->pos(), expected) << bMovedAway;
        dlg.DestroyWindow();
    }
    CResourceRegistry::SetProgram(nullptr);
}

TEST(DialogUnitsTest, BaseUnitsAreTheAverageLetterWidthAndTheHeightOfALine)
{
    for (const int points : {8, 10, 13, 14}) {
        const QFont font = CDialogUnits::TemplateFont("MS Sans Serif", points);
        const QFontMetrics fm(font);
        const int letters = fm.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        const CDialogUnits units(font);
        // There are 52 letters, so dividing by 26 gives twice the average width, and adding 1
        // before halving rounds it. A total of 312 gives 12, then 13 / 2 = 6; a total of 338 gives
        // 13, then 14 / 2 = 7.
        EXPECT_EQ(units.BaseX(), (letters / 26 + 1) / 2) << points;
        // The cell height, or a pixel more where a laid-out line needs it.
        const int nLine =
            fm.boundingRect(QRect(0, 0, 1000, 1000), 0, QStringLiteral("Ag")).height();
        EXPECT_EQ(units.BaseY(), std::max(fm.ascent() + fm.descent(), nLine)) << points;
        // Keeps the correction for a laid-out line small: at most one pixel above the cell height.
        EXPECT_LE(units.BaseY(), fm.ascent() + fm.descent() + 1) << points;
    }
}

TEST(DialogUnitsTest, TheBaseWidthGrowsUntilEveryButtonsTextFitsItsItem)
{
    const char* const kLong = "Only include directories that contain at least";
    struct Case
    {
        const char* name;
        TDialogItemTemplate item;
        bool bWidened;
    };
    // Buttons and check boxes with too little room widen the units for the whole dialog. A label
    // does not, because it can grow by itself.
    const Case kCases[] = {
        {"a box that holds its text", AutoCheckBox("Short", 1000, 7, 9, 153, 10), false},
        {"a box too narrow", AutoCheckBox(kLong, 1000, 7, 9, 60, 10), true},
        {"a button too narrow", PushButton(kLong, 1001, 7, 9, 40, 14), true},
        {"a label is left to grow on its own", LText(kLong, IDC_STATIC, 7, 9, 40, 8), false},
    };
    for (const Case& c : kCases) {
        const std::map<UINT, TDialogTemplate> dialogs{
            {100,
             Dialog("Fit", 0, 0, 263, 95, {c.item, LText("K bytes", IDC_STATIC, 7, 30, 24, 8)})}};
        QWidget host;
        // Build returns the units it really used, which may be wider than those the font alone
        // gives.
        const CDialogUnits units = CDialogBuilder::Build(dialogs.at(100), &host);
        const CDialogUnits fontUnits(CDialogUnits::TemplateFont("", 8));
        EXPECT_EQ(units.BaseX() > fontUnits.BaseX(), c.bWidened) << c.name;
        EXPECT_EQ(units.BaseY(), fontUnits.BaseY()) << c.name;
        EXPECT_EQ(host.width(), units.ToPixelsX(263)) << c.name << ": the dialog widens alike";
        if (c.bWidened) {
            // With the widened units no text of the template may be cut any more, so the list of
            // cut texts is empty.
            EXPECT_EQ(CutTemplateTexts(dialogs), std::vector<std::string>{}) << c.name;
        }
    }
}

TEST(DialogUnitsTest, UnitsScaleAndRoundToPixels)
{
    const CDialogUnits units(6, 13);
    struct Case
    {
        int units;
        int x;
        int y;
    };
    // Across it is units * 6 / 4 and down units * 13 / 8, rounded to the nearest pixel with halves
    // away from zero. 3 gives 4.5 and so 5 across; 186 gives 302.25 and so 302 down; -3 gives -4.5
    // and so -5.
    const Case cases[] = {
        {0, 0, 0}, {4, 6, 7}, {3, 5, 5}, {8, 12, 13}, {186, 279, 302}, {-3, -5, -5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(units.ToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(units.ToPixelsY(c.units), c.y) << c.units;
    }
    // Each edge is converted by itself: 7 gives 10.5 and so 11, and 11 gives 16.5 and so 17.
    EXPECT_EQ(units.ToPixels(CRect(7, 8, 11, 16)), CRect(11, 13, 17, 26));
}

TEST(DialogUnitsTest, TheOldDialogFontIsTheDesktopSansSerif)
{
    const QFont font = CDialogUnits::TemplateFont("MS Sans Serif", 8);
    EXPECT_EQ(font.pointSize(), 8);
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);
    // Another font name is kept as it is; only the old dialog font is replaced.
    EXPECT_EQ(CDialogUnits::TemplateFont("Arial", 10).family(), QStringLiteral("Arial"));
}

} // namespace

// A dialog as the program's main window, ended through its own Close
// command: the program ends, although the dialog, still on screen when the
// end is asked for, answers a close request only by sending its Cancel.
TEST_F(CDialogTest, DestroyingAModelessMainDialogEndsTheProgram)
{
    struct App : CWinApp
    {
        CDialog dlg{kDialog};
        bool bGaveUp = false;
        App() : CWinApp("Runner") {}
        BOOL InitInstance() override
        {
            if (!dlg.Create(kDialog))
                return FALSE;
            dlg.ShowWindow(SW_SHOW);
            // Makes the dialog the main window, so that its end is also the end of the program.
            m_pMainWnd = &dlg;
            // Runs only once the event loop is going, when the dialog is already on the screen.
            QTimer::singleShot(10, [this] { dlg.DestroyWindow(); });
            // Ends a program that would not end, so the test cannot hang.
            QTimer::singleShot(3000, [this] {
                bGaveUp = true;
                QCoreApplication::exit(1);
            });
            return TRUE;
        }
        // AfxWinMain is expected to hand this value back. The timeout ends the program through the
        // same path, so bGaveUp is needed as well to tell the two ends apart.
        int ExitInstance() override { return 3; }
    } app;
    char name[] = "runner";
    char* argv[] = {name, nullptr};
    // The application object is not passed in; AfxWinMain has to find the one constructed above,
    // so app must exist before this call.
    EXPECT_EQ(AfxWinMain(1, argv), 3);
    EXPECT_FALSE(app.bGaveUp);
    EXPECT_EQ(app.dlg.m_hWnd, nullptr);
}
