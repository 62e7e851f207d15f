#include "VizoToolBar.h"

#include "VizoFrameServices.h"
#include "VizoRegistrySP.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoToolBar, CVizoBaseToolBar, VERSIONABLE_SCHEMA | 1)

// ---- process-wide state ----
std::vector<CVizoToolBar*> CVizoToolBar::m_AllToolbars;
CVizoToolBarImages CVizoToolBar::m_Images;
CVizoToolBarImages CVizoToolBar::m_ColdImages;
CVizoToolBarImages CVizoToolBar::m_MenuImages;
CVizoToolBarImages CVizoToolBar::m_DisabledImages;
CVizoToolBarImages CVizoToolBar::m_DisabledMenuImages;
CVizoToolBarImages CVizoToolBar::m_LargeImages;
CVizoToolBarImages CVizoToolBar::m_LargeColdImages;
CVizoToolBarImages CVizoToolBar::m_LargeDisabledImages;
CMap<UINT, UINT, int, int> CVizoToolBar::m_DefaultImages;
CSize CVizoToolBar::m_sizeButton = CSize(23, 22);
CSize CVizoToolBar::m_sizeImage = CSize(16, 15);
CSize CVizoToolBar::m_sizeMenuButton = CSize(-1, -1);
CSize CVizoToolBar::m_sizeMenuImage = CSize(-1, -1);
CSize CVizoToolBar::m_sizeCurButton = CSize(23, 22);
CSize CVizoToolBar::m_sizeCurImage = CSize(16, 15);
double CVizoToolBar::m_dblLargeImageRatio = 2.0;
BOOL CVizoToolBar::m_bShowTooltips = TRUE;
BOOL CVizoToolBar::m_bShowShortcutKeys = TRUE;
BOOL CVizoToolBar::m_bLargeIcons = FALSE;
BOOL CVizoToolBar::m_bDontScaleImages = FALSE;
BOOL CVizoToolBar::m_bDisableCustomize = FALSE;
BOOL CVizoToolBar::m_bAltCustomization = FALSE;
BOOL CVizoToolBar::m_bAutoDisabledImages = FALSE;
BOOL CVizoToolBar::m_bAutoColdImages = FALSE;
int CVizoToolBar::m_nAutoColdDimPercent = 80;
CVizoToolBarImages* CVizoToolBar::m_pUserImages = nullptr;
CVizoToolBarImages CVizoToolBar::m_UserImagesScaled;
COLORREF CVizoToolBar::m_clrTextHot = static_cast<COLORREF>(-1);
CList<UINT, UINT> CVizoToolBar::m_lstUnpermittedCommands;
CList<UINT, UINT> CVizoToolBar::m_lstBasicCommands;
HCURSOR CVizoToolBar::m_hcurMove = nullptr;

CVizoToolBar::CVizoToolBar() : m_Impl(this)
{
    g_ToolbarList.push_back(this);
}

CVizoToolBar::~CVizoToolBar()
{
    auto it = std::find(g_ToolbarList.begin(), g_ToolbarList.end(), static_cast<IVizoToolBar*>(this));
    if (it != g_ToolbarList.end())
        g_ToolbarList.erase(it);
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    RemoveAllButtons();
    ClearButtonList(m_OrigButtons);
    ClearButtonList(m_OrigResetButtons);
}

void CVizoToolBar::SetEnabledAlignment(DWORD dwAlignment)
{
    CVizoBaseToolBar::SetEnabledAlignment(dwAlignment);
}
CSize CVizoToolBar::CalcDefaultSize(int, BOOL) { return CalcFixedLayout(FALSE, TRUE); }
void CVizoToolBar::AdjustBarLayout() {}
void CVizoToolBar::OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay)
{
    CVizoBaseToolBar::OnBeforeChangeParent(pWndNewParent, bDelay);
}
void CVizoToolBar::UpdateCommandUI(CFrameWnd*, BOOL) {}
CSize CVizoToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CalcLayout((bStretch ? VIZO_LM_STRETCH : 0u) | (bHorz ? VIZO_LM_HORZ : 0u), -1);
}
void CVizoToolBar::DrawBar(CDC*) {}
CSize CVizoToolBar::GetExtraSize() const { return GetExtraSize(!IsHorizontal()); }
CSize CVizoToolBar::GetExtraSize(BOOL) const { return GetFullButtonSize(TRUE); }
void CVizoToolBar::OnAfterFloat() { CVizoBaseToolBar::OnAfterFloat(); }
BOOL CVizoToolBar::OnDockedToBar(CVizoBaseControlBar*, LPCRECT, int) { m_bFloating = FALSE; return TRUE; }

BOOL CVizoToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, VIZO_TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}
BOOL CVizoToolBar::CreateEx(CWnd*, DWORD, DWORD, CRect, UINT) { return FALSE; }
void CVizoToolBar::ResetAllImages() {}
BOOL CVizoToolBar::LoadBitmap(UINT, UINT, UINT, BOOL, UINT, UINT) { return FALSE; }
BOOL CVizoToolBar::LoadToolBarWithImages(UINT, UINT, UINT, BOOL, UINT, UINT, UINT) { return FALSE; }
BOOL CVizoToolBar::LoadBitmapEx(CVizoToolBarInfo&, BOOL) { return FALSE; }
BOOL CVizoToolBar::LoadToolBar(UINT, CVizoToolBarInfo&, BOOL) { return FALSE; }
BOOL CVizoToolBar::SetButtons(const UINT*, int, BOOL) { return TRUE; }
int CVizoToolBar::InsertButton(CVizoToolbarButton*, int) { return -1; }
int CVizoToolBar::InsertButton(UINT, int) { return -1; }
int CVizoToolBar::InsertButtonCopy(const CVizoToolbarButton&, int) { return -1; }
int CVizoToolBar::InsertSeparator(int) { return -1; }
BOOL CVizoToolBar::RemoveButton(int) { return FALSE; }
void CVizoToolBar::RemoveAllButtons() { ClearButtonList(m_Buttons); m_pCustomizeBtn = nullptr; }
int CVizoToolBar::GetRowHeight() const { return GetFullButtonSize(TRUE).cy; }
int CVizoToolBar::GetColumnWidth() const { return GetFullButtonSize(TRUE).cx; }
void CVizoToolBar::GetItemRect(int, LPRECT lpRect) const { *lpRect = CRect(); }
void CVizoToolBar::GetInvalidateItemRect(int, LPRECT lpRect) const { *lpRect = CRect(); }
void CVizoToolBar::SetButtonStyle(int, UINT) {}
void CVizoToolBar::OnGlobalFontsChanged() {}
void CVizoToolBar::LayoutButtons() {}
void CVizoToolBar::OnChangeVisualManager() {}
CSize CVizoToolBar::CalcLayout(DWORD, int) { return GetFullButtonSize(TRUE); }
BOOL CVizoToolBar::DrawButton(CDC*, CVizoToolbarButton*, CVizoToolBarImages*, BOOL, BOOL) { return TRUE; }
void CVizoToolBar::DrawDragMarker(CDC*) {}
CWnd* CVizoToolBar::GetCommandTarget() const { return nullptr; }
void CVizoToolBar::DrawSeparator(CDC*, const CRect&, BOOL) {}
void CVizoToolBar::CalcSeparatorRect(CVizoToolbarButton*, CRect&, BOOL) {}
int CVizoToolBar::CalcMaxButtonHeight() { return 0; }
CVizoToolbarButton* CVizoToolBar::GetButton(int iIndex) const { return ButtonAt(iIndex); }
UINT CVizoToolBar::GetButtonCommand(int iIndex) const
{
    const CVizoToolbarButton* p = ButtonAt(iIndex);
    return p != nullptr ? p->m_nID : 0;
}
int CVizoToolBar::CommandToIndex(UINT, int) const { return -1; }
int CVizoToolBar::ButtonToIndex(const CVizoToolbarButton*) const { return -1; }
CVizoToolbarMenuButton* CVizoToolBar::GetDroppedDownMenu(int* pIndex) const
{
    if (pIndex != nullptr)
        *pIndex = -1;
    return nullptr;
}
int CVizoToolBar::ReplaceButton(UINT, const CVizoToolbarButton&, BOOL) { return 0; }
UINT CVizoToolBar::GetButtonStyle(int) const { return 0; }
CString CVizoToolBar::GetButtonText(int) const { return CString(); }
BOOL CVizoToolBar::SetButtonText(int, LPCTSTR) { return FALSE; }
void CVizoToolBar::SetButtonTextAndImage(int, LPCTSTR, BOOL, BOOL) {}
CVizoToolbarButton* CVizoToolBar::InvalidateButton(int) { return nullptr; }
void CVizoToolBar::RedrawCustomizeButton() {}
void CVizoToolBar::EnableCustomizeButton(BOOL, UINT, const CString&, BOOL) {}
UINT CVizoToolBar::GetCustomizeCommand() const { return 0; }
BOOL CVizoToolBar::HasVisibleCustomizeButton() const { return FALSE; }
void CVizoToolBar::EnableTextLabels(BOOL) {}
BOOL CVizoToolBar::IsUserDefinedToolbar() const { return FALSE; }
BOOL CVizoToolBar::IsSiblingOnSameDockBar() const { return FALSE; }
BOOL CVizoToolBar::IsSiblingOnSameRow() const { return FALSE; }
void CVizoToolBar::JoinSiblingRow() {}
void CVizoToolBar::SplitSiblingRow() {}
CSize CVizoToolBar::GetFullButtonSize(BOOL) const { return m_sizeCurButton; }
CSize CVizoToolBar::GetBarImageSize() const { return m_sizeCurImage; }
void CVizoToolBar::SetLockedSizes(SIZE, SIZE, BOOL) {}
int CVizoToolBar::WrapButtons(int, int, CDC*, int, int) { return 1; }
void CVizoToolBar::SizeToolBar(int, BOOL) {}
void CVizoToolBar::FitToContent() {}
BOOL CVizoToolBar::IsButtonHighlighted(int) const { return FALSE; }
CVizoToolBarImages* CVizoToolBar::ChooseImages(CVizoToolBarImages& images, CVizoToolBarImages&,
                                               CVizoToolBarImages&, CVizoToolBarImages&)
{
    return &images;
}
void CVizoToolBar::ApplyRoundRegion() {}
void CVizoToolBar::RecolorImages() {}
void CVizoToolBar::UpdateButtonCmdUI(int) {}
BOOL CVizoToolBar::IsUpdatableCommand(const CVizoToolbarButton*) { return FALSE; }
BOOL CVizoToolBar::CheckInvariants(CString*) const { return TRUE; }
const std::vector<CVizoToolBar*>& CVizoToolBar::GetAllToolbars() { return m_AllToolbars; }
int CVizoToolBar::GetCommandButtons(UINT, CObList& listButtons)
{
    listButtons.RemoveAll();
    return 0;
}
BOOL CVizoToolBar::SetSizes(SIZE, SIZE) { return TRUE; }
BOOL CVizoToolBar::SetMenuSizes(SIZE, SIZE) { return TRUE; }
void CVizoToolBar::SetLargeIcons(BOOL bLargeIcons) { m_bLargeIcons = bLargeIcons; }
BOOL CVizoToolBar::SetUserImages(CVizoToolBarImages*, BOOL) { return FALSE; }
CSize CVizoToolBar::GetMenuImageSize() { return m_sizeImage; }
CSize CVizoToolBar::GetMenuButtonSize() { return m_sizeButton; }
COLORREF CVizoToolBar::GetToolbarTextColor() { return m_clrTextHot; }
void CVizoToolBar::AddCommandUsage(UINT) {}
void CVizoToolBar::AddBasicCommand(UINT uiCmd)
{
    if (m_lstBasicCommands.Find(uiCmd) == nullptr)
        m_lstBasicCommands.AddTail(uiCmd);
}
void CVizoToolBar::SetBasicCommands(const CList<UINT, UINT>& lstCommands)
{
    if (&lstCommands == &m_lstBasicCommands)
        return;
    m_lstBasicCommands.RemoveAll();
    m_lstBasicCommands.AddTail(&lstCommands);
}
BOOL CVizoToolBar::IsCommandRarelyUsed(UINT) { return FALSE; }
void CVizoToolBar::CleanUpImages() {}
void CVizoToolBar::SetAutoColdImages(BOOL bOn, int nDimPercent)
{
    m_bAutoColdImages = bOn;
    m_nAutoColdDimPercent = nDimPercent;
}
int CVizoToolBar::GetDefaultImage(UINT uiCmd)
{
    int iImage = -1;
    return m_DefaultImages.Lookup(uiCmd, iImage) ? iImage : -1;
}
void CVizoToolBar::SetNonPermittedCommands(const CList<UINT, UINT>& lstCommands)
{
    if (&lstCommands == &m_lstUnpermittedCommands)
        return;
    m_lstUnpermittedCommands.RemoveAll();
    m_lstUnpermittedCommands.AddTail(&lstCommands);
}
UINT CVizoToolBar::GetResetButtonsMessage() { return 0; }

BOOL CVizoToolBar::HasFocusedButton() const
{
    return GetSafeHwnd() != nullptr && ::GetFocus() == GetSafeHwnd();
}

CVizoToolbarButton* CVizoToolBar::ButtonAt(int iIndex) const
{
    if (iIndex < 0 || iIndex >= GetCount())
        return nullptr;
    return static_cast<CVizoToolbarButton*>(m_Buttons.GetAt(m_Buttons.FindIndex(iIndex)));
}
BOOL CVizoToolBar::IsCustomizeButtonAt(int) const { return FALSE; }
void CVizoToolBar::ClearButtonList(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}
void CVizoToolBar::DeleteButtonAt(int) {}
void CVizoToolBar::ResizeForChange() {}
CVizoToolBarImages* CVizoToolBar::ChooseLockedOrShared(CVizoToolBarImages& shared, CVizoToolBarImages& locked)
{
    return m_bLocked ? &locked : &shared;
}
LRESULT CVizoToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CVizoBaseToolBar::WindowProc(message, wParam, lParam);
}
void CVizoToolBar::OnPaint() {}
int CVizoToolBar::OnCreateBar(LPCREATESTRUCT) { return 0; }
void CVizoToolBar::OnDestroyBar() {}
void CVizoToolBar::OnSizeBar(UINT, int, int) {}
void CVizoToolBar::OnWindowPosChangedBar(WINDOWPOS*) {}
void CVizoToolBar::OnSysColorChangeBar() {}

void COldToolCmdUI::EnableItem(BOOL) {}
void COldToolCmdUI::CheckItem(int) {}
void COldToolCmdUI::RadioItem(BOOL) {}
void COldToolCmdUI::SetItemText(LPCTSTR) {}
CVizoToolBar* COldToolCmdUI::Bar() const { return dynamic_cast<CVizoToolBar*>(m_pOther); }
CVizoToolbarButton* COldToolCmdUI::Button() const
{
    CVizoToolBar* pBar = Bar();
    return pBar != nullptr ? pBar->GetButton(static_cast<int>(m_nIndex)) : nullptr;
}
