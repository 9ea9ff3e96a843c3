#include "kelvo/ui/ScanDlg.h"

#include "kelvo/res/resource.h"

CScanDlg::CScanDlg(CWnd* pParent) : CDialog(IDD_SCANNING, pParent) {}
