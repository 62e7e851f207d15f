/*
 * Gives the grids their shared font and look when the window is created, and sees key presses
 * before the base grid does. Ctrl+C goes through the copy check, which leads either to a message
 * or to the base grid's clipboard copy; Delete goes to a virtual hook. The base class still gets
 * the message afterwards, so neither key is swallowed here.
 */
#include "VizoGridCtrlEx.h"

#include "AppMessageBox.h"
#include "VizoGridColumnsInfo.h"
#include "VizoGridRow.h"

IMPLEMENT_DYNAMIC(CVizoGridCtrlEx, CVizoGridCtrl)

BEGIN_MESSAGE_MAP(CVizoGridCtrlEx, CVizoGridCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CVizoGridCtrlEx::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CVizoGridCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    LOGFONTW lf{};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
    // The structure is zeroed first, so a failed query leaves an empty face name and Arial is
    // used. The size is in tenths of a point: 90 is 9 points.
    const wchar_t* face = lf.lfFaceName[0] != L'\0' ? lf.lfFaceName : L"Arial";
    if (m_GridFont.CreatePointFont(90, face))
        SetFont(&m_GridFont);
    // A single blank: an empty grid draws no message.
    SetEmptyText(L" ");
    EnableColumnHeader(TRUE, 9);
    EnableRowHeader(TRUE, 8, 50);
    SetWholeRowSel(TRUE);
    EnableGridLines(FALSE);
    EnableAlternateRows(FALSE);
    // The look's colours; a change of look hands them in again.
    SetVisualManagerColorTheme(TRUE, TRUE);
    return 0;
}

void CVizoGridCtrlEx::OnDestroy()
{
    CVizoGridCtrl::OnDestroy();
}

LRESULT CVizoGridCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN) {
        if (wParam == 'C' && ::GetKeyState(VK_CONTROL) < 0)
            CopySelection();
        else if (wParam == VK_DELETE)
            OnDeleteSelectedRows();
    }
    return CVizoGridCtrl::WindowProc(message, wParam, lParam);
}

void CVizoGridCtrlEx::OnHeaderCheckBoxClick(int nColumn)
{
    CVizoGridCtrl::OnHeaderCheckBoxClick(nColumn);
    // Read only after the base call, so the rows take the state the click left the header in.
    const int nCheck = GetColumnsInfo().m_bHeaderCheck ? 1 : 0;
    for (int i = 0; i < GetRowCount(); ++i)
        if (CVizoGridRow* pRow = GetRow(i))
            pRow->SetCheck(nCheck);
}

CVizoGridCtrlEx::CopyCheck CVizoGridCtrlEx::CheckCopy() const
{
    CVizoGridRange range;
    // The limit counts rows inclusively: top 0 and bottom 100 differ by 100 and pass as 101 rows,
    // while bottom 101 is refused.
    if (GetSelectionRangeCount() == 0 || !GetSelectionRange(0, range))
        return CopyCheck::noSelection;
    // Only the first block is measured; the others of a multiple selection
    // are taken as they are.
    if (range.m_nBottom - range.m_nTop > MAX_COPY_ROWS - 1)
        return CopyCheck::tooLarge;
    return CopyCheck::allowed;
}

BOOL CVizoGridCtrlEx::CopySelection()
{
    switch (CheckCopy()) {
    case CopyCheck::noSelection:
        VIZOShowAppMessageBox(L"Content of the grid is too large, please make selection and repeat command.", MB_OK);
        return FALSE;
    case CopyCheck::tooLarge:
        VIZOShowAppMessageBox(L"Selection is too large, please make smaller selection and repeat command.", MB_OK);
        return FALSE;
    case CopyCheck::allowed:
        break;
    }
    return CopyToClipboard(static_cast<DWORD>(-1));
}
