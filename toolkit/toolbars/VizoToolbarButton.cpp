#include "VizoToolbarButton.h"

IMPLEMENT_SERIAL(CVizoToolbarButton, CObject, 1)
IMPLEMENT_SERIAL(CVizoToolbarMenuButton, CVizoToolbarButton, 1)
IMPLEMENT_SERIAL(CVizoShowAllButton, CVizoToolbarMenuButton, 1)
IMPLEMENT_SERIAL(CVizoOutlookButton, CVizoToolbarButton, 1)
IMPLEMENT_SERIAL(CVizoToolbarComboBoxButton, CVizoToolbarButton, 1)

BOOL CVizoToolbarState::s_bCustomizeMode = FALSE;
BOOL CVizoToolbarState::s_bAltCustomizeMode = FALSE;
COLORREF CVizoToolbarState::s_clrTextHot = static_cast<COLORREF>(-1);
BOOL CVizoToolbarState::s_bFlatEditBoxes = TRUE;
BOOL CVizoToolbarState::s_bMenuShadows = TRUE;

void CVizoToolbarButton::CopyFrom(const CVizoToolbarButton& src)
{
    m_nID = src.m_nID;
    m_strText = src.m_strText;
    m_nStyle = src.m_nStyle;
    m_bLocked = src.m_bLocked;
}

CVizoToolbarButton* CVizoToolbarButton::CreateCopy() const
{
    CObject* pObject = GetRuntimeClass()->CreateObject();
    auto* pCopy = DYNAMIC_DOWNCAST(CVizoToolbarButton, pObject);
    if (pCopy == nullptr) {
        delete pObject;
        return nullptr;
    }
    pCopy->CopyFrom(*this);
    return pCopy;
}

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
