/*
 * Hosts a ribbon bar as a child window that fills the pane. The constructor settles which bar
 * object is used, WM_CREATE gives it a window and its category, and WM_SIZE stretches it to the
 * new client size.
 */
#include "VizoRibbonDialogBar.h"

#include "VizoRibbonCategory.h"

IMPLEMENT_DYNCREATE(CVizoRibbonDialogBar, CVizoDockingControlBar)

CVizoRibbonDialogBar::CVizoRibbonDialogBar(CRuntimeClass* pRibbonClass)
{
    if (pRibbonClass == nullptr)
        return;
    CObject* pObject = pRibbonClass->CreateObject();
    m_pCustomRibbon = DYNAMIC_DOWNCAST(CVizoRibbonBar, pObject);
    // CreateObject may have made something that is not a ribbon bar; it is deleted here, and
    // GetRibbonBar falls back to the member bar.
    if (m_pCustomRibbon == nullptr)
        delete pObject;
}

CVizoRibbonDialogBar::~CVizoRibbonDialogBar()
{
    // Only the custom bar was allocated; m_wndRibbon is a member and goes with the pane.
    delete m_pCustomRibbon;
}

int CVizoRibbonDialogBar::OnCreateDialogBar(LPCREATESTRUCT /*lpCreateStruct*/)
{
    CVizoRibbonBar* pRibbon = GetRibbonBar();
    if (!pRibbon->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN))
        return -1;
    m_pCategory = pRibbon->AddCategory(L"Main", m_uiSmallImagesResID, m_uiLargeImagesResID, CSize(16, 16), CSize(32, 32));
    if (m_pCategory == nullptr)
        return -1;
    // Panels stacked top to bottom, scrolled vertically.
    m_pCategory->SetVertical(TRUE);
    return 0;
}

void CVizoRibbonDialogBar::OnSizeDialogBar(UINT /*nType*/, int cx, int cy)
{
    CVizoRibbonBar* pRibbon = GetRibbonBar();
    // A size message can arrive before the ribbon has its window.
    if (pRibbon->GetSafeHwnd() == nullptr)
        return;
    pRibbon->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    pRibbon->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

LRESULT CVizoRibbonDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        // The base class goes first, since the ribbon needs a finished parent. Returning -1 from
        // WM_CREATE makes window creation fail.
        const LRESULT lr = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        if (lr == -1)
            return -1;
        return OnCreateDialogBar(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    case WM_SIZE: {
        const LRESULT lr = CVizoDockingControlBar::WindowProc(message, wParam, lParam);
        OnSizeDialogBar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return lr;
    }
    default:
        break;
    }
    return CVizoDockingControlBar::WindowProc(message, wParam, lParam);
}
