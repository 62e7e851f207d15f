/*
 * Hosts one grid as the content of a document view and ties the grid's lifetime to the view's
 * window. OnCreate makes the grid through CreateGrid, the size and focus handlers pass their
 * events on to it, and OnDestroy removes it. A print job runs in order: OnPreparePrinting sets the
 * row range, OnBeginPrinting gives the grid its DC and gets the page count, OnPrint draws a page,
 * and OnEndPrinting drops the DC.
 */
#include "VizoGridView.h"

#include "VizoGridCtrl.h"
#include "VizoRegisteredMessages.h"

#include "DC.h"
#include "PrintInfo.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoGridView, CView)

BEGIN_MESSAGE_MAP(CVizoGridView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

CVizoGridView::~CVizoGridView()
{
    // Covers a view whose OnDestroy never ran; otherwise the pointer is already null.
    delete m_pWndGridCtrl;
}

CVizoGridCtrl* CVizoGridView::CreateGrid()
{
    // The view deletes the result, so an override must allocate with new too.
    return new CVizoGridCtrl;
}

int CVizoGridView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pWndGridCtrl = CreateGrid();
    if (!m_pWndGridCtrl)
        return -1;
    // The empty rectangle is a placeholder until OnSize gives the grid the client size.
    if (!m_pWndGridCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kGridId)) {
        delete m_pWndGridCtrl;
        m_pWndGridCtrl = nullptr;
        return -1;
    }
    return 0;
}

void CVizoGridView::OnDestroy()
{
    if (m_pWndGridCtrl) {
        m_pWndGridCtrl->DestroyWindow();
        delete m_pWndGridCtrl;
        m_pWndGridCtrl = nullptr;
    }
    CView::OnDestroy();
}

void CVizoGridView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_pWndGridCtrl && m_pWndGridCtrl->GetSafeHwnd())
        m_pWndGridCtrl->SetWindowPos(nullptr, -1, -1, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVizoGridView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    if (m_pWndGridCtrl && m_pWndGridCtrl->GetSafeHwnd())
        m_pWndGridCtrl->SetFocus();
}

LRESULT CVizoGridView::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (!m_pWndGridCtrl || !m_pWndGridCtrl->GetSafeHwnd())
        return 0;
    if (m_pWndGridCtrl->IsVisualManagerStyle())
        m_pWndGridCtrl->SetVisualManagerColorTheme(TRUE, TRUE, TRUE, TRUE);
    m_pWndGridCtrl->ForwardThemeToFindDialog();
    m_pWndGridCtrl->UpdateColumnChooser();
    return 0;
}

// ---- printing ----

int CVizoGridView::GetLastPrintRow() const
{
    // Callers check the grid pointer first. With 10 rows the result is 9.
    CVizoGridCtrl* pGrid = m_pWndGridCtrl;
    const int nRows = pGrid->IsVirtualMode() ? pGrid->GetVirtualRowCount() : pGrid->GetVisibleRowCount(FALSE);
    return std::max(0, nRows - 1);
}

BOOL CVizoGridView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (m_pWndGridCtrl)
        m_pWndGridCtrl->InitPrintState(pInfo, 0, GetLastPrintRow());
    return DoPreparePrinting(pInfo);
}

void CVizoGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pWndGridCtrl || !pDC || !pInfo)
        return;
    CVizoGridCtrl& grid = *m_pWndGridCtrl;
    // Repeats the row range set before the print dialog, now that the job is really starting.
    grid.InitPrintState(pInfo, 0, GetLastPrintRow());
    grid.SetPrintDC(pDC);
    grid.OnBeginPrinting(pDC, pInfo);
    const CRect margins = grid.GetPrintMargins(pDC, pInfo);
    // The drawing area must be the page less its margins before the grid counts pages from it.
    pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    pInfo->m_rectDraw.DeflateRect(margins.left, margins.top, margins.right, margins.bottom);
    const int nPages = grid.OnPreparePrinting(pDC, pInfo);
    if (nPages > 0)
        pInfo->SetMaxPage(static_cast<UINT>(nPages));
}

void CVizoGridView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pWndGridCtrl || !pInfo || !m_pWndGridCtrl->IsPrintMode() || !m_pWndGridCtrl->GetPrintDC())
        return;
    // The framework sets m_rectDraw to the full page again for each page, so the margins come off
    // once per page.
    const CRect margins = m_pWndGridCtrl->GetPrintMargins(pDC, pInfo);
    pInfo->m_rectDraw.DeflateRect(margins.left, margins.top, margins.right, margins.bottom);
    m_pWndGridCtrl->OnPrint(pDC, pInfo);
}

void CVizoGridView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pWndGridCtrl)
        return;
    m_pWndGridCtrl->OnEndPrinting(pDC, pInfo);
    // Dropped before AdjustLayout, so the new layout is made without a printer DC; OnPrint also
    // draws nothing once it is null.
    m_pWndGridCtrl->SetPrintDC(nullptr);
    m_pWndGridCtrl->AdjustLayout();
}
