/*
 * Paints the navigation bar in the dialog's colours and passes its questions and commands to the
 * window that owns it. Tooltips and menu commands go through GetOwnerOrParent, with the base class
 * as the fallback. The view images are loaded at the first draw and kept in m_imlViews until the
 * visual manager changes; m_bViewImagesLoaded guards that cache.
 */
#include "VizoFileDialogExplorerToolBar.h"

#include "VizoDrawManager.h"
#include "VizoFilePane.h"
#include "VizoFilePaneCore.h"
#include "VizoGlobalUtils.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

IMPLEMENT_SERIAL(CVizoFileDialogExplorerToolBar, CVizoExplorerToolBar, 1)

CWnd* CVizoFileDialogExplorerToolBar::GetOwnerOrParent() const
{
    CWnd* pOwner = GetOwner();
    return pOwner != nullptr ? pOwner : GetParent();
}

// The base fill runs first and the dialog's brush then covers the whole client area, so the
// dialog's background is what remains.
void CVizoFileDialogExplorerToolBar::OnFillBackground(CDC* pDC, CDC* pDCParent)
{
    CVizoExplorerToolBar::OnFillBackground(pDC, pDCParent);
    CRect rect;
    GetClientRect(rect);
    pDC->FillRect(rect, &CVizoVisualManager::GetActive()->GetDialogBackgroundBrush(GetParent()));
}

// The text colour is chosen to contrast with the brush that OnFillBackground paints with, so the
// two must keep using the same one. When the brush cannot be read, the base class decides.
COLORREF CVizoFileDialogExplorerToolBar::GetNavigationTextColor()
{
    LOGBRUSH lb{};
    CBrush& brush = CVizoVisualManager::GetActive()->GetDialogBackgroundBrush(GetParent());
    if (brush.GetSafeHandle() == nullptr || ::GetObjectW(brush.GetSafeHandle(), sizeof(lb), &lb) == 0)
        return CVizoExplorerToolBar::GetNavigationTextColor();
    return CVizoDrawManager::GetContrastTextColor(lb.lbColor);
}

BOOL CVizoFileDialogExplorerToolBar::GetButtonShortcutText(CVizoToolbarButton* pButton, CString& strText)
{
    if (pButton == nullptr)
        return FALSE;
    switch (pButton->m_nID) {
    case CVizoFilePaneCore::kCmdRefresh: strText = L"F5"; return TRUE;
    case CVizoFilePaneCore::kCmdUp: strText = L"Alt + Up Arrow"; return TRUE;
    case CVizoFilePaneCore::kCmdBack: strText = L"Alt + Left Arrow"; return TRUE;
    case CVizoFilePaneCore::kCmdForward: strText = L"Alt + Right Arrow"; return TRUE;
    case CVizoFilePaneCore::kCmdNewFolder: strText = L"Ctrl + Shift + N"; return TRUE;
    case CVizoFilePaneCore::kCmdChangeView: strText = L"F7"; return TRUE;
    default: return CVizoExplorerToolBar::GetButtonShortcutText(pButton, strText);
    }
}

BOOL CVizoFileDialogExplorerToolBar::AskFrameForToolTip(CVizoToolbarButton* pButton, CString& strText)
{
    auto* pPane = DYNAMIC_DOWNCAST(CVizoFilePane, GetOwnerOrParent());
    if (pPane != nullptr && pButton != nullptr && pPane->GetToolTipText(pButton->m_nID, strText))
        return TRUE;
    return CVizoExplorerToolBar::AskFrameForToolTip(pButton, strText);
}

void CVizoFileDialogExplorerToolBar::LoadViewImages()
{
    if (m_bViewImagesLoaded)
        return;
    // Set before loading, so a bitmap that fails to load is not tried again at each draw; only
    // OnChangeVisualManager clears it.
    m_bViewImagesLoaded = TRUE;
    CVizoToolBarImages images;
    images.SetImageSize(CSize(16, 16));
    if (!images.Load(IDB_VIZO_FILEDLG_VIEWS))
        return;
    // Dark themes want the glyphs in their own text colours.
    if (CVizoVisualManager::GetActive()->IsDarkTheme())
        images.OnSysColorChange();
    // If ScaleByDPI(100) gives 150, the factor is 1.5 and the 16-pixel images grow to 24; at 1.0
    // the resampling is skipped.
    const double dblScale = CVizoGlobalUtils::ScaleByDPI(100) / 100.0;
    if (dblScale != 1.0)
        images.SmoothResize(dblScale);
    images.ExportToImageList(m_imlViews);
}

// The images may hold the old theme's colours. List and flag are reset together, because
// LoadViewImages returns at once while the flag is set, even if the list is empty.
void CVizoFileDialogExplorerToolBar::OnChangeVisualManager()
{
    CVizoExplorerToolBar::OnChangeVisualManager();
    m_imlViews.DeleteImageList();
    m_bViewImagesLoaded = FALSE;
}

BOOL CVizoFileDialogExplorerToolBar::DrawViewStyleImage(CDC* pDC, int nView, const CRect& rect)
{
    LoadViewImages();
    if (m_imlViews.GetSafeHandle() == nullptr || nView < 0 || nView >= m_imlViews.GetImageCount())
        return FALSE;
    int cx = 16, cy = 16;
    ::ImageList_GetIconSize(m_imlViews.GetSafeHandle(), &cx, &cy);
    // With rect.left 10, a width of 30 and a 16-pixel image, x is 10 + 7 = 17.
    const CPoint pt(rect.left + (rect.Width() - cx) / 2, rect.top + (rect.Height() - cy) / 2);
    return m_imlViews.Draw(pDC, nView, pt, ILD_TRANSPARENT);
}

void CVizoFileDialogExplorerToolBar::SetViewStyleImage(int nView, int nIndex)
{
    CVizoToolbarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return;
    pButton->SetImage(nView);
    if (GetSafeHwnd() != nullptr)
        InvalidateRect(pButton->GetRect());
}

LRESULT CVizoFileDialogExplorerToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The view menu's items come back to the bar that opened it: the pane acts on them.
    if (message == WM_COMMAND && lParam == 0) {
        CWnd* pOwner = GetOwnerOrParent();
        // Without the test against this, the message would be sent back here without end.
        if (pOwner != nullptr && pOwner != this && pOwner->GetSafeHwnd() != nullptr)
            return pOwner->SendMessage(message, wParam, lParam);
    }
    const LRESULT lResult = CVizoExplorerToolBar::WindowProc(message, wParam, lParam);
    // The bar never keeps the focus: its parent's controls take it.
    if (message == WM_SETFOCUS) {
        if (CWnd* pParent = GetParent())
            pParent->SetFocus();
    }
    return lResult;
}
