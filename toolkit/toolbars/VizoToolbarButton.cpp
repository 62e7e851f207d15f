#include "VizoToolbarButton.h"

IMPLEMENT_SERIAL(CVizoToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVizoOutlookButton, CVizoToolbarButton, 1)
IMPLEMENT_SERIAL(CVizoToolbarComboBoxButton, CVizoToolbarButton, 1)

BOOL CVizoToolbarState::s_bCustomizeMode = FALSE;
BOOL CVizoToolbarState::s_bAltCustomizeMode = FALSE;
COLORREF CVizoToolbarState::s_clrTextHot = static_cast<COLORREF>(-1);
BOOL CVizoToolbarState::s_bFlatEditBoxes = TRUE;
BOOL CVizoToolbarState::s_bMenuShadows = TRUE;
BOOL CVizoToolbarState::s_bShowKeyboardCues = FALSE;

BOOL CVizoToolbarButton::m_bWrapText = TRUE;
CVizoToolbarButton::FrameHooks CVizoToolbarButton::s_frameHooks;

CVizoToolbarButton::CVizoToolbarButton() = default;

CVizoToolbarButton::CVizoToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton, BOOL bLocked)
{
    m_bLocked = bLocked;
    m_nID = uiID;
    m_bUserButton = bUserButton;
    SetImage(iImage);
    m_strText = lpszText != nullptr ? lpszText : L"";
}

CVizoToolbarButton::~CVizoToolbarButton() = default;

void CVizoToolbarButton::Serialize(CArchive& ar) { CObject::Serialize(ar); }
BOOL CVizoToolbarButton::PrepareDragData(COleDataSource&) { return TRUE; }

void CVizoToolbarButton::CopyFrom(const CVizoToolbarButton& src)
{
    m_nID = src.m_nID;
    m_bLocked = src.m_bLocked;
    m_bUserButton = src.m_bUserButton;
    m_nStyle = src.m_nStyle;
    SetImage(src.GetImage());
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bWrap = src.m_bWrap;
    m_strTextCustom = src.m_strTextCustom;
    m_bVisible = src.m_bVisible;
    m_dwdMenuItemData = src.m_dwdMenuItemData;
    m_pRibbonElement = src.m_pRibbonElement;
    m_dwdItemData = 0;
}

void CVizoToolbarButton::OnDraw(CDC*, const CRect&, CVizoToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL) {}
SIZE CVizoToolbarButton::CalcSize(CDC*, const CSize& sizeDefault, BOOL) { return sizeDefault; }
void CVizoToolbarButton::OnParentChanged(CWnd* pWndParent) { m_pWndParent = pWndParent; }
BOOL CVizoToolbarButton::FillCustomizeEntry(CVizoToolbarMenuButton*) { return TRUE; }
BOOL CVizoToolbarButton::IsCustomizableCommand() const { return m_nID != 0 && m_nID < 0xF000u; }
int CVizoToolbarButton::OnDrawOnCustomizeList(CDC*, const CRect&, BOOL) { return 0; }
BOOL CVizoToolbarButton::GetToolTipText(CWnd*, TOOLINFO*) { return FALSE; }
void CVizoToolbarButton::ResetImageToDefault() {}
BOOL CVizoToolbarButton::HasSameCommand(const CVizoToolbarButton* pOther) const
{
    return pOther != nullptr && pOther->m_nID == m_nID;
}
void CVizoToolbarButton::EnableControlWindow(BOOL) {}
BOOL CVizoToolbarButton::IsControlWindowVisible() { return FALSE; }
BOOL CVizoToolbarButton::IsControlWindowOrChild(HWND) { return FALSE; }
BOOL CVizoToolbarButton::HasFocus() { return FALSE; }
BOOL CVizoToolbarButton::IsFirstInGroup() const { return FALSE; }
BOOL CVizoToolbarButton::IsLastInGroup() const { return FALSE; }
BOOL CVizoToolbarButton::GetKeyboardShortcut(CString&) { return FALSE; }
BOOL CVizoToolbarButton::FillAccData(CWnd*, CVizoAccessibilityData&) { return FALSE; }
BOOL CVizoToolbarButton::IsVisibleNonSeparator() const
{
    return m_bVisible && !m_rect.IsRectEmpty() && !IsSeparator();
}
void CVizoToolbarButton::DrawButtonText(CDC*, const CString&, CRect, UINT, COLORREF, int) {}
CString CVizoToolbarButton::GetDisplayText() const { return m_strText; }

void CVizoToolbarButton::SetImage(int iImage)
{
    if (IsSeparator()) {
        m_iImage = iImage;
        return;
    }
    (m_bUserButton ? m_iUserImage : m_iImage) = iImage;
    ResetImageFlags();
}

void CVizoToolbarButton::ResetImageFlags()
{
    if (GetImage() < 0) {
        m_bImage = FALSE;
        m_bText = TRUE;
    }
}

void CVizoToolbarButton::SetRect(const CRect& rect)
{
    if (m_rect != rect) {
        m_rect = rect;
        OnMove();
    }
}

void CVizoToolbarButton::SetOnGlass(BOOL bOnGlass) { m_bOnGlass = bOnGlass; }
void CVizoToolbarButton::FillInterior(CDC*, const CRect&, BOOL, BOOL) {}
CVizoToolbarButton* CVizoToolbarButton::CreateFromOleData(COleDataObject*) { return nullptr; }
UINT CVizoToolbarButton::GetDragFormat() { return 0; }
CWnd* CVizoToolbarButton::FindFrameFor(CWnd*) { return nullptr; }
CString CVizoToolbarButton::PrepareText(BOOL) const { return m_strText; }
CString CVizoToolbarButton::LoadCommandString(UINT, int) { return CString(); }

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

WCHAR VIZOGetMnemonicChar(const CString&) { return 0; }
