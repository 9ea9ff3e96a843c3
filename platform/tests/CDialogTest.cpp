/*
 * Builds dialogs from templates held in memory and checks the Qt widgets that result, the data
 * exchange with them and the conversion of dialog units. A template is found through the function
 * given to ResourceRegistry::SetProgram, so that call comes before a dialog is created and is
 * undone afterwards. DoModal blocks until the dialog ends; the modal tests therefore hand
 * WhenModal a callback first, which plays the user and has to close the dialog. Item finds the
 * widget for a control id inside these callbacks and after Create.
 */
#include "platform/CDialog.h"

#include "DialogTestSupport.h"
#include "platform/CPaintDC.h"
#include "platform/CStatic.h"
#include "platform/CWinApp.h"
#include "platform/DataExchange.h"
#include "platform/DialogUnits.h"
#include "platform/QtConvert.h"
#include "platform/ResourceRegistry.h"
#include "testsupport/TempDir.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr UINT kDialog = 700;
constexpr int kName = 1001;
constexpr int kCount = 1002;
constexpr int kFlag = 1003;
constexpr int kNotes = 1004;
constexpr int kLabel = 1005;

// The table is built on the first call and lives until the program ends, so the reference stays
// valid however often the registry asks. The order of the items matters to the tests: the label
// comes first and must lie on top, and the name field comes before the count field in the tab
// order. The lowercase "button" checks that the case of a class name is ignored, and the last item
// has a class that yields no widget.
const ResourceTable& Table()
{
    static const ResourceTable
        table{
            .dialogs = {{kDialog, DialogTemplate{.caption = "Options",
                                                 .cx = 186,
                                                 .cy = 108,
                                                 .items =
                                                     {
                                                         {.className = "STATIC",
                                                          .id = kLabel,
                                                          .text = "&Name:",
                                                          .x = 7,
                                                          .y = 9,
                                                          .cx = 30,
                                                          .cy = 8,
                                                          .style = WS_VISIBLE | SS_RIGHT},
                                                         {.className = "EDIT",
                                                          .id = kName,
                                                          .x = 40,
                                                          .y = 7,
                                                          .cx = 100,
                                                          .cy = 12,
                                                          .style = WS_VISIBLE | WS_TABSTOP |
                                                                   ES_AUTOHSCROLL},
                                                         {.className = "EDIT",
                                                          .id = kCount,
                                                          .x = 40,
                                                          .y = 22,
                                                          .cx = 40,
                                                          .cy = 12,
                                                          .style = WS_VISIBLE | WS_TABSTOP},
                                                         {.className = "button",
                                                          .id = kFlag,
                                                          .text = "&Case",
                                                          .x = 40,
                                                          .y = 37,
                                                          .cx = 60,
                                                          .cy = 10,
                                                          .style = WS_VISIBLE | WS_TABSTOP |
                                                                   BS_AUTOCHECKBOX},
                                                         {.className = "EDIT",
                                                          .id = kNotes,
                                                          .text = "line 1\nline 2",
                                                          .x = 7,
                                                          .y = 50,
                                                          .cx = 172,
                                                          .cy = 30,
                                                          .style = WS_VISIBLE | ES_MULTILINE |
                                                                   ES_READONLY | WS_VSCROLL},
                                                         {.className = "BUTTON",
                                                          .id = IDOK,
                                                          .text = "OK",
                                                          .x = 76,
                                                          .y = 88,
                                                          .cx = 33,
                                                          .cy = 13,
                                                          .style = WS_VISIBLE | WS_TABSTOP |
                                                                   BS_DEFPUSHBUTTON},
                                                         {.className = "BUTTON",
                                                          .id = IDCANCEL,
                                                          .text = "Cancel",
                                                          .x = 120,
                                                          .y = 88,
                                                          .cx = 33,
                                                          .cy = 13,
                                                          .style = WS_VISIBLE | WS_TABSTOP},
                                                         {.className = "NoSuchControl",
                                                          .id = 1999,
                                                          .x = 0,
                                                          .y = 0,
                                                          .cx = 5,
                                                          .cy = 5},
                                                     }}}},
        };
    return table;
}

constexpr UINT kPictures = 701;
constexpr UINT kPage = 702;

// Picture items and frames; the pictures are drawn into a temporary folder.
struct PictureFixture
{
    // The table is filled at run time because it holds the paths of the pictures. Those paths are
    // ready here, as the members are initialised before the constructor body runs.
    PictureFixture()
    {
        // The two pictures differ in size and colour, so a test can tell which one an item shows
        // and that its size comes from the picture.
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        icon.save(QString::fromStdString(iconPath));
        QImage bitmap(20, 18, QImage::Format_RGB32);
        bitmap.fill(Qt::green);
        bitmap.save(QString::fromStdString(bitmapPath));
        table.icons = {{3011, iconPath}};
        table.bitmaps = {{3006, bitmapPath}};
        // A picture item names its picture by the number in its text: "3011" is the key in the
        // icon table and "3006" the one in the bitmap table. Item 3022 lacks WS_VISIBLE and must
        // stay hidden, and the second template has WS_CHILD, which makes it a page.
        table.dialogs = {
            {kPictures, DialogTemplate{.caption = "Pictures",
                                       .cx = 100,
                                       .cy = 60,
                                       .items = {{.className = "STATIC",
                                                  .id = 3018,
                                                  .text = "3011",
                                                  .x = 8,
                                                  .y = 7,
                                                  .cx = 18,
                                                  .cy = 20,
                                                  .style = WS_VISIBLE | SS_ICON},
                                                 {.className = "STATIC",
                                                  .id = 3019,
                                                  .text = "3006",
                                                  .x = 40,
                                                  .y = 7,
                                                  .cx = 5,
                                                  .cy = 5,
                                                  .style = WS_VISIBLE | SS_BITMAP},
                                                 {.className = "BUTTON",
                                                  .id = 3020,
                                                  .text = "Group",
                                                  .x = 2,
                                                  .y = 2,
                                                  .cx = 96,
                                                  .cy = 50,
                                                  .style = WS_VISIBLE | BS_GROUPBOX},
                                                 {.className = "STATIC",
                                                  .id = 3021,
                                                  .x = 2,
                                                  .y = 54,
                                                  .cx = 96,
                                                  .cy = 1,
                                                  .style = WS_VISIBLE | SS_ETCHEDHORZ},
                                                 {.className = "STATIC",
                                                  .id = 3022,
                                                  .text = "hidden",
                                                  .x = 2,
                                                  .y = 54,
                                                  .cx = 20,
                                                  .cy = 8,
                                                  .style = SS_LEFT}}}},
            {kPage, DialogTemplate{.caption = "Page",
                                   .cx = 50,
                                   .cy = 20,
                                   .style = WS_CHILD | DS_SETFONT,
                                   .items = {{.className = "STATIC",
                                              .id = 3030,
                                              .text = "On page",
                                              .x = 1,
                                              .y = 1,
                                              .cx = 40,
                                              .cy = 8,
                                              .style = WS_VISIBLE}}}},
        };
    }
    // Get takes no arguments, so it reaches the fixture through the static pointer. That pointer
    // must be set before the registry calls Get, and the fixture must still exist then.
    static const ResourceTable& Get() { return s_pFixture->table; }

    // This member has to stay ahead of the two paths: members are initialised in the order they
    // are declared, and both paths are built from the directory.
    TempDir dir;
    std::string iconPath = dir / "icon.png";
    std::string bitmapPath = dir / "switch.bmp";
    ResourceTable table;
    static inline PictureFixture* s_pFixture = nullptr;
};

class OptionsDialog : public CDialog
{
public:
    OptionsDialog() : CDialog(kDialog) {}
    CString m_strName;
    int m_nCount = 0;
    int m_bCase = 0;
    // Counts the calls of OnInitDialog, so a test can see that each run initialises the dialog
    // again.
    int inits = 0;

protected:
    BOOL OnInitDialog() override
    {
        ++inits;
        return CDialog::OnInitDialog();
    }
    // The same calls serve both directions: pDX decides whether the members fill the controls or
    // the controls fill the members. A new field needs one line here, not one for loading and one
    // for saving.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, kName, m_strName);
        DDX_Text(pDX, kCount, m_nCount);
        DDX_Check(pDX, kFlag, m_bCase);
    }
};

// Searches all descendants, not just direct children, for the control id stored as a property. The
// first widget with that id settles the result: if it is not a T, the answer is null and the
// search stops. A widget without the property counts as id 0, so 0 is no use as a search key.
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
    void SetUp() override { ResourceRegistry::SetProgram(&Table); }
    // Clearing the table also drops one that a test has put in place of the shared one, so nothing
    // carries over to the next test.
    void TearDown() override { ResourceRegistry::SetProgram(nullptr); }
};

TEST_F(CDialogTest, TemplateBecomesWidgetsPlacedInDialogUnits)
{
    OptionsDialog dlg;
    ASSERT_TRUE(dlg.Create(kDialog));
    QWidget* pDialog = dlg.m_hWnd;
    // The template names no font, so the test expects its defaults to give the same units as this
    // face at 8 points.
    const DialogUnits units(DialogUnits::TemplateFont("MS Sans Serif", 8));
    EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(pDialog->size(), QSize(units.ToPixelsX(186), units.ToPixelsY(108)));
    // This is the name field's rectangle from the template: x 40 and width 100 give the right edge
    // 140, y 7 and height 12 give the bottom edge 19. MapDialogRect converts it in place, and the
    // result is compared with the field's real geometry further down.
    CRect rc(40, 7, 140, 19);
    dlg.MapDialogRect(&rc);
    EXPECT_EQ(rc, units.ToPixels(CRect(40, 7, 140, 19)));

    auto* pName = Item<QLineEdit>(pDialog, kName);
    ASSERT_NE(pName, nullptr);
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
    // The item with the unknown class was skipped, yet the dialog was created and the other items
    // are there.
    EXPECT_EQ(dlg.GetDlgItem(1999), nullptr);

    // Tab order follows the template; the first item lies on top.
    EXPECT_EQ(pName->nextInFocusChain(), Item<QLineEdit>(pDialog, kCount));
    const QObjectList& stack = pDialog->children();
    // Qt keeps child widgets in stacking order, with later ones higher. The label was made first,
    // so without being raised it would have a lower index than the OK button.
    EXPECT_GT(stack.indexOf(pLabel), stack.indexOf(pOK));
    dlg.DestroyWindow();
}

TEST_F(CDialogTest, DataExchangeGoesBothWays)
{
    OptionsDialog dlg;
    dlg.m_strName = "/home/user";
    dlg.m_nCount = 42;
    dlg.m_bCase = 1;
    // Collects the check of what the controls show on opening. It starts false, so the test also
    // fails if the callback never runs or leaves early.
    bool shown = false;
    WhenModal([&](QWidget* pDialog) {
        auto* pName = Item<QLineEdit>(pDialog, kName);
        auto* pCount = Item<QLineEdit>(pDialog, kCount);
        auto* pFlag = Item<QCheckBox>(pDialog, kFlag);
        ASSERT_TRUE(pName && pCount && pFlag);
        shown = pName->text() == QStringLiteral("/home/user") &&
                pCount->text() == QStringLiteral("42") && pFlag->isChecked();
        pName->setText(QStringLiteral("/tmp"));
        // The blanks around the number must be accepted and ignored: " -7 " is stored as -7.
        pCount->setText(QStringLiteral(" -7 "));
        pFlag->setChecked(false);
        // The click ends DoModal and makes the exchange run the other way, from the controls to
        // the members.
        QTest::mouseClick(Item<QPushButton>(pDialog, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(dlg.m_strName, "/tmp");
    EXPECT_EQ(dlg.m_nCount, -7);
    EXPECT_EQ(dlg.m_bCase, 0);
    // The window is gone once DoModal returns, so the results can be read only from the members.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// Both ways of cancelling must end with IDCANCEL and without the exchange that saves. The field
// says "changed" by then, so a save would overwrite "kept".
TEST_F(CDialogTest, CancelAndEscapeLeaveTheMembersAlone)
{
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
    // Constructing the object registers it as the application, and the message box is expected to
    // carry its name as caption.
    CWinApp app("Kelvo");
    OptionsDialog dlg;
    QString caption;
    QString message;
    WhenModal([&](QWidget* pDialog) {
        Item<QLineEdit>(pDialog, kCount)->setText(QStringLiteral("12x"));
        // The message box is modal over the dialog: read it, close it, then
        // cancel the dialog that is still open.
        QTimer::singleShot(0, [&, pDialog] {
            // This timer has to be queued before the click on OK, because the click does not
            // return while the message box is open; the box's own event loop runs the timer. The
            // dialog pointer is captured by value, as it is a parameter of the outer callback and
            // may be gone when the inner timer fires.
            QWidget* pBox = QApplication::activeModalWidget();
            caption = pBox->windowTitle();
            // Qt gives the text label of a message box this object name, which sets it apart from
            // the label that holds the icon.
            if (auto* pText = pBox->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                message = pText->text();
            QTest::keyClick(pBox, Qt::Key_Return);
            // Escape is put off by another timer so that the box can close first and the key
            // reaches the dialog, not the box.
            QTimer::singleShot(0, [pDialog] { QTest::keyClick(pDialog, Qt::Key_Escape); });
        });
        QTest::mouseClick(Item<QPushButton>(pDialog, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, QStringLiteral("Kelvo"));
    EXPECT_EQ(message, QStringLiteral("Please enter an integer."));
    // The refused text leaves the member at its old value, not at the 12 that could be read from
    // "12x".
    EXPECT_EQ(dlg.m_nCount, 0);
}

TEST_F(CDialogTest, EachRunBuildsTheDialogAnew)
{
    OptionsDialog dlg;
    for (int run = 1; run <= 2; ++run) {
        // The member changes between the runs of one object, so the field shows "run 2" only if
        // the second run makes and fills its controls anew. The counter of initialisations must
        // then be 2 as well.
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
    int paints = 0;

protected:
    // Fills the whole client area with one colour, so a single pixel is enough to tell this
    // painting from the label's normal look.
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
    // The label object is a member and outlives the window of each run, so it has to be detached
    // when the dialog ends.
    RedLabel m_label;
    // Room for seven bytes of text and the terminating zero. The exchange learns the size from
    // sizeof, which works because this is an array and not a pointer.
    char m_szPath[8] = "abc";

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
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
        // Looks the object up from the widget, which shows that the link between the two holds in
        // that direction as well.
        attached = CWnd::FromHandlePermanent(pLabel) == &dlg.m_label;
        // grab makes the widget paint itself into a pixmap, so OnPaint runs here whether or not
        // the screen has been updated yet.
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
    // The text begins with the six bytes "/tmp/x". The next letter would take bytes seven and
    // eight, but the eighth is needed for the terminating zero, so the whole letter is dropped.
    EXPECT_STREQ(dlg.m_szPath, "/tmp/x");
}

TEST_F(CDialogTest, EnterWithoutADefaultButtonIsOK)
{
    // The table is static so that the lambda below can refer to it without a capture.
    static const ResourceTable table{
        .dialogs = {{kDialog, DialogTemplate{.caption = "Plain",
                                             .cx = 100,
                                             .cy = 40,
                                             .items = {{.className = "EDIT",
                                                        .id = kName,
                                                        .x = 5,
                                                        .y = 5,
                                                        .cx = 80,
                                                        .cy = 12,
                                                        .style = WS_VISIBLE | WS_TABSTOP}}}}}};
    // Replaces the table from SetUp and must come before DoModal, which looks the template up.
    // This template has only the name field, while OptionsDialog also exchanges a count and a
    // flag, so controls that are missing must not stop the exchange.
    ResourceRegistry::SetProgram([]() -> const ResourceTable& { return table; });
    OptionsDialog dlg;
    WhenModal([](QWidget* pDialog) {
        Item<QLineEdit>(pDialog, kName)->setText(QStringLiteral("typed"));
        // The key goes to the edit field, not to the dialog, so it has to travel up from there
        // before it can count as OK.
        QTest::keyClick(Item<QLineEdit>(pDialog, kName), Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, "typed");
}

// An unknown template id is an ordinary failure: DoModal gives -1, which is neither IDOK nor
// IDCANCEL, and Create gives FALSE.
TEST_F(CDialogTest, MissingTemplateFails)
{
    CDialog dlg(12345);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(12345));
}

TEST(CDialogPicturesTest, PictureItemsTakeThePictureSizeAndFramesLetTheMouseThrough)
{
    PictureFixture fixture;
    // The pointer is set before the registration, because Get reads it. This test does not use the
    // CDialogTest fixture, so it registers and clears its table itself.
    PictureFixture::s_pFixture = &fixture;
    ResourceRegistry::SetProgram(&PictureFixture::Get);
    CDialog dlg(kPictures);
    ASSERT_TRUE(dlg.Create(kPictures));
    QWidget* pDialog = dlg.m_hWnd;
    auto* pIcon = Item<QLabel>(pDialog, 3018);
    ASSERT_NE(pIcon, nullptr);
    // The item asks for 18 by 20 dialog units, but the icon's own 32 by 32 pixels win. The bitmap
    // below likewise keeps 20 by 18 pixels although its item is 5 by 5 units.
    EXPECT_EQ(pIcon->size(), QSize(32, 32));
    EXPECT_EQ(pIcon->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
    auto* pBitmap = Item<QLabel>(pDialog, 3019);
    ASSERT_NE(pBitmap, nullptr);
    EXPECT_EQ(pBitmap->size(), QSize(20, 18));
    auto* pGroup = Item<QGroupBox>(pDialog, 3020);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->title(), QStringLiteral("Group"));
    // A group box covers the area of the controls it frames, so it must let mouse events pass
    // through.
    EXPECT_TRUE(pGroup->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto* pEtched = Item<QLabel>(pDialog, 3021);
    ASSERT_NE(pEtched, nullptr);
    EXPECT_EQ(pEtched->frameShape(), QFrame::HLine);
    EXPECT_EQ(pEtched->frameShadow(), QFrame::Sunken);
    // isHidden reports the widget's own state, whereas isVisible would also be false for a shown
    // widget in a hidden dialog.
    EXPECT_TRUE(Item<QLabel>(pDialog, 3022)->isHidden());
    dlg.DestroyWindow();

    // A child template becomes a page inside its parent.
    QWidget sheet;
    CWnd sheetWnd;
    // Attaches the wrapper to an existing widget, which lets a plain Qt widget serve as the parent
    // in Create.
    ASSERT_TRUE(sheetWnd.SubclassWindow(&sheet));
    CDialog page(kPage);
    // A child template cannot run as a modal dialog. The refusal must leave the object usable, as
    // Create succeeds on it right afterwards.
    EXPECT_EQ(page.DoModal(), -1);
    ASSERT_TRUE(page.Create(kPage, &sheetWnd));
    EXPECT_EQ(page.m_hWnd->parentWidget(), &sheet);
    EXPECT_FALSE(page.m_hWnd->isWindow());
    CString text;
    page.GetDlgItemText(3030, text);
    EXPECT_EQ(text, "On page");
    ResourceRegistry::SetProgram(nullptr);
}

TEST(DialogUnitsTest, BaseUnitsAreTheAverageLetterWidthAndCellHeight)
{
    for (const int points : {8, 10, 14}) {
        const QFont font = DialogUnits::TemplateFont("MS Sans Serif", points);
        const QFontMetrics fm(font);
        const int letters = fm.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        const DialogUnits units(font);
        // The string has 52 letters, so its width divided by 26 is twice the average; adding 1 and
        // halving then rounds. A width of 338 gives 13, and 14 / 2 = 7 for an average of 6.5.
        EXPECT_EQ(units.BaseX(), (letters / 26 + 1) / 2) << points;
        EXPECT_EQ(units.BaseY(), fm.ascent() + fm.descent()) << points;
    }
}

TEST(DialogUnitsTest, UnitsScaleAndRoundToPixels)
{
    // With a base of 6 by 13, a horizontal unit is 6/4 of a pixel and a vertical one 13/8. Halves
    // round away from zero: 3 across gives 4.5 and so 5, -3 gives -5, and 4 down gives 6.5 and so
    // 7.
    const DialogUnits units(6, 13);
    struct Case
    {
        int units;
        int x;
        int y;
    };
    const Case cases[] = {
        {0, 0, 0}, {4, 6, 7}, {3, 5, 5}, {8, 12, 13}, {186, 279, 302}, {-3, -5, -5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(units.ToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(units.ToPixelsY(c.units), c.y) << c.units;
    }
    // Each edge is converted by itself: 7 gives 10.5 and so 11, and 11 gives 16.5 and so 17. The
    // top 8 becomes 13 and the bottom 16 becomes 26.
    EXPECT_EQ(units.ToPixels(CRect(7, 8, 11, 16)), CRect(11, 13, 17, 26));
}

TEST(DialogUnitsTest, TheOldDialogFontIsTheDesktopSansSerif)
{
    const QFont font = DialogUnits::TemplateFont("MS Sans Serif", 8);
    EXPECT_EQ(font.pointSize(), 8);
    // The old face is replaced by a sans serif style hint at the same point size, while another
    // face keeps its own name, as the next check shows.
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);
    EXPECT_EQ(DialogUnits::TemplateFont("Arial", 10).family(), QStringLiteral("Arial"));
}

} // namespace
