#include "kelvo/ui/ScanDlg.h"

#include "kelvo/res/resource.h"

CScanDlg::CScanDlg(CWnd* pParent) : CDialog(IDD_SCANNING, pParent) {}

void CScanDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}
