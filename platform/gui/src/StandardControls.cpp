// SPDX-License-Identifier: MIT
// The control classes every template may name: "STATIC", "BUTTON", "EDIT".
#include "StandardControls.h"

#include "platform/gui/QtConvert.h"
#include "platform/gui/ResourceRegistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>

namespace {

// The frame look of the static kinds that draw only a rectangle or a line.
int StaticFrameStyle(DWORD kind)
{
    // The etched and boxed kinds get a non-zero frame style; a filled rectangle, a picture or a
    // text kind ends in the default.
    switch (kind) {
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        return QFrame::Box | QFrame::Plain;
    case SS_ETCHEDHORZ:
        return QFrame::HLine | QFrame::Sunken;
    case SS_ETCHEDVERT:
        return QFrame::VLine | QFrame::Sunken;
    case SS_ETCHEDFRAME:
        return QFrame::Box | QFrame::Sunken;
    default:
        // CreateStatic also reads NoFrame as "this kind shows text", so a new kind that draws only
        // lines needs its own case above.
        return QFrame::NoFrame;
    }
}

void ShowPicture(QLabel* pLabel, DWORD kind, const std::string& text)
{
    // The item's text is a decimal resource id: "101" gives 101, and text that does not start with
    // a number gives 0.
    const UINT nID = static_cast<UINT>(std::strtoul(text.c_str(), nullptr, 10));
    const std::string* pPath =
        kind == SS_ICON ? CResourceRegistry::FindIcon(nID) : CResourceRegistry::FindBitmap(nID);
    // An id the registry does not know leaves the label empty and without the natural size
    // property.
    if (!pPath)
        return;
    // An icon is asked for at 32 by 32, while a bitmap keeps the size stored in its file.
    const QPixmap picture = kind == SS_ICON ? QIcon(ToQString(pPath->c_str())).pixmap(32, 32)
                                            : QPixmap(ToQString(pPath->c_str()));
    pLabel->setPixmap(picture);
    // A picture item takes the picture's size, as on the original platform.
    pLabel->setProperty("platformNaturalSize", picture.size());
}

QWidget* CreateStatic(const TDialogItemTemplate& item, QWidget* pParent)
{
    auto* pLabel = new QLabel(pParent);
    // Plain text keeps Qt from taking a caption that contains tags for rich text.
    pLabel->setTextFormat(Qt::PlainText);
    // The kind is a number within the masked bits, not a set of flags, so it is compared with ==
    // throughout; SS_NOTIFY and SS_SUNKEN lie outside and are tested as bits.
    const DWORD kind = item.style & SS_TYPEMASK;
    pLabel->setFrameStyle(StaticFrameStyle(kind));
    // Pictures and filled rectangles must be sorted out before the text branch, because
    // StaticFrameStyle gives NoFrame for them as well.
    if (kind == SS_ICON || kind == SS_BITMAP) {
        ShowPicture(pLabel, kind, item.text);
    } else if (kind == SS_BLACKRECT || kind == SS_GRAYRECT || kind == SS_WHITERECT) {
        const QColor fill = kind == SS_BLACKRECT  ? Qt::black
                            : kind == SS_GRAYRECT ? Qt::gray
                                                  : Qt::white;
        // Without this the label would not paint its own background and the Window colour set
        // below would not show.
        pLabel->setAutoFillBackground(true);
        QPalette palette = pLabel->palette();
        palette.setColor(QPalette::Window, fill);
        pLabel->setPalette(palette);
    } else if (StaticFrameStyle(kind) == QFrame::NoFrame) {
        pLabel->setText(ToQString(item.text.c_str()));
        const Qt::Alignment across = kind == SS_CENTER  ? Qt::AlignHCenter
                                     : kind == SS_RIGHT ? Qt::AlignRight
                                                        : Qt::AlignLeft;
        pLabel->setAlignment(across | Qt::AlignTop);
        // Only the three plain alignments wrap; any other text kind is left-aligned on one line,
        // cut at the label's edge.
        pLabel->setWordWrap(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
    }
    // This comes last because it replaces the frame set above, whatever the kind.
    if (item.style & SS_SUNKEN)
        pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Static items let the mouse through unless they ask for notifications.
    if (!(item.style & SS_NOTIFY))
        pLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return pLabel;
}

// Picks the Qt widget by the button kind. The kinds with and without AUTO share a widget class,
// and a kind not named here becomes a push button.
QWidget* CreateButton(const TDialogItemTemplate& item, QWidget* pParent)
{
    const QString text = ToQString(item.text.c_str());
    const DWORD kind = item.style & BS_TYPEMASK;
    if (kind == BS_GROUPBOX) {
        auto* pGroup = new QGroupBox(text, pParent);
        // The box is drawn around other controls of the same parent, so the mouse has to reach
        // those it overlaps. It returns before the connection below and sends no BN_CLICKED.
        pGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
        return pGroup;
    }
    QAbstractButton* pButton = nullptr;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
        kind == BS_AUTO3STATE) {
        auto* pCheck = new QCheckBox(text, pParent);
        // The third, partly checked state can be reached only with the two 3STATE kinds.
        pCheck->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
        pButton = pCheck;
    } else if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
        pButton = new QRadioButton(text, pParent);
    } else {
        auto* pPush = new QPushButton(text, pParent);
        pPush->setDefault(kind == BS_DEFPUSHBUTTON);
        pButton = pPush;
    }
    // Qt emits clicked for a user's click or a call to click(), but not when code merely sets the
    // check state. With the button as context, the connection ends when the button does.
    QObject::connect(pButton, &QAbstractButton::clicked, pButton,
                     [pButton] { CControlFactory::NotifyParent(pButton, BN_CLICKED); });
    return pButton;
}

// Makes one of two unrelated Qt classes, so each branch sets its own options and connects its own
// textChanged signal. The text goes in through the constructor, before the connection, so creation
// sends no EN_CHANGE; later changes send it, also those made by code.
QWidget* CreateEdit(const TDialogItemTemplate& item, QWidget* pParent)
{
    const QString text = ToQString(item.text.c_str());
    const bool bReadOnly = (item.style & ES_READONLY) != 0;
    if (item.style & ES_MULTILINE) {
        auto* pEdit = new QPlainTextEdit(text, pParent);
        pEdit->setReadOnly(bReadOnly);
        // Lines wrap only if the style allows no sideways scrolling. ES_AUTOHSCROLL alone turns
        // wrapping off yet shows no bar, since the bar below depends on WS_HSCROLL.
        const bool bWrap = !(item.style & (WS_HSCROLL | ES_AUTOHSCROLL));
        pEdit->setLineWrapMode(bWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        // The bars follow the style alone, not the amount of text: always there or never.
        pEdit->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
        pEdit->setHorizontalScrollBarPolicy((item.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
        QObject::connect(pEdit, &QPlainTextEdit::textChanged, pEdit,
                         [pEdit] { CControlFactory::NotifyParent(pEdit, EN_CHANGE); });
        return pEdit;
    }
    auto* pLine = new QLineEdit(text, pParent);
    pLine->setReadOnly(bReadOnly);
    if (item.style & ES_PASSWORD)
        pLine->setEchoMode(QLineEdit::Password);
    // Left alignment is the absence of both bits; if both are set, neither comparison matches and
    // the text is left-aligned too.
    const DWORD align = item.style & (ES_CENTER | ES_RIGHT);
    pLine->setAlignment(align == ES_CENTER  ? Qt::AlignHCenter
                        : align == ES_RIGHT ? Qt::AlignRight
                                            : Qt::AlignLeft);
    QObject::connect(pLine, &QLineEdit::textChanged, pLine,
                     [pLine] { CControlFactory::NotifyParent(pLine, EN_CHANGE); });
    return pLine;
}

} // namespace

void RegisterStandardControls(std::map<std::string, CControlFactory::Creator>& creators)
{
    // The names are exact, case-sensitive keys, and assignment replaces a creator already stored
    // under the same name.
    creators["STATIC"] = CreateStatic;
    creators["BUTTON"] = CreateButton;
    creators["EDIT"] = CreateEdit;
}
