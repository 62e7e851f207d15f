#include "VizoPropertySheet.h"
#include "VizoPropertyPage.h"

#include "AfxWin.h"

IMPLEMENT_DYNAMIC(CVizoPropertyPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CVizoPropertySheet, CPropertySheet)
IMPLEMENT_DYNAMIC(CVizoPropertySheetCtrl, CVizoPropertySheet)

CVizoPropertyPage::CVizoPropertyPage() = default;
CVizoPropertyPage::CVizoPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage(nIDTemplate, nIDCaption) {}
CVizoPropertyPage::~CVizoPropertyPage() = default;

void CVizoPropertyPage::AdjustControlsLayout()
{
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

CVizoPropertySheet::CVizoPropertySheet() = default;
CVizoPropertySheet::~CVizoPropertySheet() = default;

BOOL CVizoPropertySheet::EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea)
{
    m_bVisualManagerStyle = bEnable;
    m_bVisualManagerNCArea = bEnable && bNCArea;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}

void CVizoPropertySheet::EnableLayout(BOOL bEnable, CRuntimeClass* /*pRTC*/, BOOL /*bResizeBox*/)
{
    m_bLayout = bEnable;
}

void CVizoPropertySheet::SetLook(int nLook, int nNavWidth, BOOL /*bOptionA*/, BOOL /*bOptionB*/)
{
    m_nLook = nLook;
    if (nNavWidth >= 0)
        m_nNavWidth = nNavWidth;
}

BOOL CVizoPropertySheet::SetIconsList(UINT uiImageListResID, int cx, COLORREF /*clrTransparent*/, BOOL /*bFlag*/)
{
    m_uiIconsResID = uiImageListResID;
    m_cxIcon = cx;
    return uiImageListResID != 0;
}

void CVizoPropertySheet::AddGroupCaption(LPCTSTR lpszCaption, int nFirstPage)
{
    m_arGroups.push_back(Group{lpszCaption != nullptr ? CString(lpszCaption) : CString(), nFirstPage});
}

int CVizoPropertySheet::GetNavBarWidth() const
{
    switch (m_nLook) {
    case PropSheetLook_List:
    case PropSheetLook_OutlookBar:
    case PropSheetLook_Tree:
        return m_nNavWidth;
    default:
        return 0;
    }
}

void CVizoPropertySheet::EnablePageHeader(int nHeaderHeight)
{
    m_bPageHeader = nHeaderHeight > 0;
    m_nHeaderHeight = nHeaderHeight;
}

void CVizoPropertySheet::SetPageTransitionEffect(int nEffect, int nDuration, BOOL bEnable)
{
    m_bTransition = bEnable;
    m_nTransitionEffect = nEffect;
    m_nTransitionDuration = nDuration;
}

void CVizoPropertySheet::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (auto* pPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, GetActivePage()))
        pPage->AdjustControlsLayout();
    if (m_bPageHeader && m_nHeaderHeight > 1) {
        CClientDC dc(this);
        CRect rect;
        GetClientRect(rect);
        rect.left += GetNavBarWidth();
        rect.bottom = rect.top + m_nHeaderHeight;
        OnDrawPageHeader(&dc, GetActiveIndex(), rect);
    }
}

CVizoPropertySheetCtrl::CVizoPropertySheetCtrl() = default;
CVizoPropertySheetCtrl::~CVizoPropertySheetCtrl() = default;

BOOL CVizoPropertySheetCtrl::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    return CPropertySheet::Create(pParentWnd, dwStyle | WS_CHILD, dwExStyle);
}
