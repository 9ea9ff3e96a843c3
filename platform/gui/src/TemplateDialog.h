// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class CWnd;

// The Qt dialog of a CDialog. Enter without a default button, Escape and the
// close box become the commands IDOK and IDCANCEL of the dialog object, so
// OnOK and OnCancel decide, as on the original platform.
class CTemplateDialog : public QDialog
{
    Q_OBJECT
public:
    CTemplateDialog(QWidget* pParent, CWnd* pOwner);

    void accept() override;
    void reject() override;

protected:
    // Enter clicks the default button; with none, it is the command IDOK.
    void keyPressEvent(QKeyEvent* pEvent) override;
    // The focused control shows its focus from the start, not only once a
    // key has moved it: a dialog is worked from the keyboard.
    bool event(QEvent* pEvent) override;

private:
    CWnd* m_pOwner; // not owned
};
