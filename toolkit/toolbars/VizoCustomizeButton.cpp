#include "VizoCustomizeButton.h"

IMPLEMENT_SERIAL(CCustomizeButton, CVizoToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

CCustomizeButton::CCustomizeButton() = default;

CCustomizeButton::CCustomizeButton(int uiCustomizeCmdId, const CString& strCustomizeText)
    : m_iCustomizeCmdId(uiCustomizeCmdId), m_strCustomizeText(strCustomizeText)
{
}

CCustomizeButton::~CCustomizeButton() = default;

void CCustomizeButton::CopyFrom(const CVizoToolbarButton& src)
{
    CVizoToolbarMenuButton::CopyFrom(src);
    if (const auto* p = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CVizoToolbarButton*>(&src))) {
        m_iCustomizeCmdId = p->m_iCustomizeCmdId;
        m_strCustomizeText = p->m_strCustomizeText;
        m_bIsPipeStyle = p->m_bIsPipeStyle;
    }
}

void CCustomizeButton::OnDraw(CDC*, const CRect&, CVizoToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL) {}
SIZE CCustomizeButton::CalcSize(CDC*, const CSize&, BOOL) { return CSize(0, 0); }
void CCustomizeButton::OnParentChanged(CWnd* pWndParent) { CVizoToolbarMenuButton::OnParentChanged(pWndParent); }
CVizoPopupMenu* CCustomizeButton::CreatePopupMenu() { return nullptr; }
BOOL CCustomizeButton::OnChooseHiddenItem(CVizoPopupMenuBar*, CVizoToolbarButton*) { return FALSE; }
