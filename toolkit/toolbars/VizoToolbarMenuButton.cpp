#include "VizoToolbarMenuButton.h"

IMPLEMENT_SERIAL(CVizoToolbarMenuButton, CVizoToolbarButton, VERSIONABLE_SCHEMA | 1)

CVizoToolbarMenuButton::CVizoToolbarMenuButton() = default;

CVizoToolbarMenuButton::CVizoToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                               BOOL bUserButton)
{
    m_nID = uiID;
    m_bUserButton = bUserButton;
    SetImage(iImage);
    m_strText = lpszText != nullptr ? lpszText : L"";
    CreateFromMenu(hMenu);
}

CVizoToolbarMenuButton::~CVizoToolbarMenuButton() { RemoveAllSubItems(); }

void CVizoToolbarMenuButton::RemoveAllSubItems()
{
    while (!m_listCommands.IsEmpty())
        delete m_listCommands.RemoveHead();
}

void CVizoToolbarMenuButton::Serialize(CArchive& ar) { CVizoToolbarButton::Serialize(ar); }

void CVizoToolbarMenuButton::CopyFrom(const CVizoToolbarButton& src)
{
    CVizoToolbarButton::CopyFrom(src);
    if (const auto* pMenuSrc = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, const_cast<CVizoToolbarButton*>(&src))) {
        m_bAttachMenu = pMenuSrc->m_bAttachMenu;
        m_bConnected = pMenuSrc->m_bConnected;
        m_bMenuMode = pMenuSrc->m_bMenuMode;
        m_hSubMenu = pMenuSrc->m_hSubMenu;
    }
}

void CVizoToolbarMenuButton::OnDraw(CDC*, const CRect&, CVizoToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL) {}
SIZE CVizoToolbarMenuButton::CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    return CVizoToolbarButton::CalcSize(pDC, sizeDefault, bHorz);
}
BOOL CVizoToolbarMenuButton::OnClick(CWnd*, BOOL) { return FALSE; }
void CVizoToolbarMenuButton::OnParentChanged(CWnd* pWndParent) { CVizoToolbarButton::OnParentChanged(pWndParent); }
void CVizoToolbarMenuButton::OnCancelMode() {}
int CVizoToolbarMenuButton::OnDrawOnCustomizeList(CDC*, const CRect&, BOOL) { return 0; }
BOOL CVizoToolbarMenuButton::ClosePopupMenu() { return TRUE; }
void CVizoToolbarMenuButton::OnAfterDrop() {}
void CVizoToolbarMenuButton::ResetImageToDefault() {}
BOOL CVizoToolbarMenuButton::HasSameCommand(const CVizoToolbarButton* pOther) const
{
    return CVizoToolbarButton::HasSameCommand(pOther);
}
BOOL CVizoToolbarMenuButton::FillAccData(CWnd* pWnd, CVizoAccessibilityData& data)
{
    return CVizoToolbarButton::FillAccData(pWnd, data);
}
BOOL CVizoToolbarMenuButton::IsEmptyMenu() const { return FALSE; }
void CVizoToolbarMenuButton::OnHighlightChanged() {}
BOOL CVizoToolbarMenuButton::OpenPopupMenu(CWnd*) { return FALSE; }
void CVizoToolbarMenuButton::CreateFromMenu(HMENU) { RemoveAllSubItems(); }
HMENU CVizoToolbarMenuButton::CreateMenu() const { return nullptr; }
CVizoPopupMenu* CVizoToolbarMenuButton::CreatePopupMenu() { return nullptr; }
void CVizoToolbarMenuButton::SetTearOff(UINT uiBarID) { m_uiTearOffBarID = uiBarID; }
void CVizoToolbarMenuButton::DrawAsMenuItem(CDC*, const CRect&, CVizoToolBarImages*, BOOL, BOOL, BOOL, BOOL) {}
CRect CVizoToolbarMenuButton::GetImageColumnRect(const CRect& rectItem) const { return rectItem; }
void CVizoToolbarMenuButton::GetMenuGlyphMetrics(int& nOffset, int& nGlyphWidth)
{
    nOffset = 0;
    nGlyphWidth = 0;
}
void CVizoToolbarMenuButton::DrawIconCentered(CDC*, HICON, const CRect&) {}
int CVizoToolbarMenuButton::GetArrowAllowance(BOOL) const { return 0; }
