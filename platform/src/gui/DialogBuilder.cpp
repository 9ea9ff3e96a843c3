/*
 * Turns a dialog template into child widgets of a host. The font comes first, since the dialog
 * units that size the host and place the items derive from it. Items are then made in template
 * order, which also sets the tab order, and the units are returned to the caller.
 */
#include "platform/DialogBuilder.h"

#include "platform/ControlFactory.h"

#include <QVariant>
#include <QWidget>
#include <vector>

namespace {

Qt::FocusPolicy FocusPolicyFor(const QWidget* pWidget, DWORD style)
{
    if (pWidget->focusPolicy() == Qt::NoFocus)
        return Qt::NoFocus;
    return (style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

void Place(QWidget* pWidget, const DialogItemTemplate& item, const DialogUnits& units)
{
    const CRect rc = units.ToPixels(CRect(item.x, item.y, item.x + item.cx, item.y + item.cy));
    const QVariant natural = pWidget->property("platformNaturalSize");
    // A widget with a size of its own takes only its position from the template: a 20 by 18
    // picture keeps that size in a 5 by 5 item.
    const QSize size = natural.isValid() ? natural.toSize() : QSize(rc.Width(), rc.Height());
    pWidget->setGeometry(rc.left, rc.top, size.width(), size.height());
}

} // namespace

DialogUnits DialogBuilder::Build(const DialogTemplate& dlg, QWidget* pHost)
{
    const QFont font = DialogUnits::TemplateFont(dlg.fontFace, dlg.pointSize);
    pHost->setFont(font);
    const DialogUnits units(font);
    pHost->resize(units.ToPixelsX(dlg.cx), units.ToPixelsY(dlg.cy));

    std::vector<QWidget*> made;
    for (const DialogItemTemplate& item : dlg.items) {
        QWidget* pWidget = ControlFactory::Create(item, pHost);
        // An item without a widget is left out, and the rest of the dialog is still built.
        if (!pWidget)
            continue;
        Place(pWidget, item, units);
        pWidget->setFocusPolicy(FocusPolicyFor(pWidget, item.style));
        pWidget->setEnabled(!(item.style & WS_DISABLED));
        pWidget->setVisible((item.style & WS_VISIBLE) != 0);
        if (!made.empty())
            QWidget::setTabOrder(made.back(), pWidget);
        made.push_back(pWidget);
    }
    // The first item lies on top, as the original platform stacks them.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        (*it)->raise();
    return units;
}
