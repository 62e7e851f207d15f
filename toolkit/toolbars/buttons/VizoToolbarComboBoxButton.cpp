/*
 * Hosts a combo box in a toolbar button. Texts and item data live in two parallel lists, while a
 * real combo window, plus a separate edit where the kind has one, is created when the button gets
 * a parent. In the flat look that combo stays hidden: the button paints the field, and the window
 * supplies selection and drop-down. Notifications enter through OnControlNotify, which updates
 * selection and text and passes them to other buttons with the same command ID. Copying and
 * archiving use the lists, so content survives without windows. m_bInEditChange keeps the button's
 * own text writes from being handled as typing.
 */
#include "VizoToolbarComboBoxButton.h"

#include "VizoAccessibilityData.h"
#include "VizoComboBox.h"
#include "VizoComboEdit.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "Archive.h"
#include "DC.h"
#include "Font.h"
#include "FrameWnd.h"
#include "ToolTipCtrl.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoToolbarComboBoxButton, CVizoToolbarButton, 1)

BOOL CVizoToolbarComboBoxButton::m_bFlatLook = TRUE;
BOOL CVizoToolbarComboBoxButton::m_bFontComboKeysOff = FALSE;
// Affects more than the list: CreateCombo adds the owner-draw styles for it, and AdjustRect then
// computes the field height itself when there is an edit.
BOOL CVizoToolbarComboBoxButton::m_bOwnerDrawList = TRUE;

namespace {

// Unscaled width; both constructors pass it through ScaleByDPI before use.
constexpr int kComboDefaultWidth = 150;
constexpr int kComboMenuIdSince = 0x60410;
// Edit styles: child, visible, want return, auto horizontal scroll; the
// second with tab stop.
constexpr DWORD kComboEditStyle = 0x50001080u;
constexpr DWORD kComboEditStyleTab = 0x50011080u;
constexpr DWORD kComboOwnerDrawStyles = 0x210u; // CBS_OWNERDRAWFIXED | CBS_HASSTRINGS
constexpr int kComboAccRoleDropList = 47;
constexpr int kComboAccRoleCombo = 46;
constexpr int kComboAccFocusable = 0x100000;
constexpr int kComboAccFocused = 0x4;

// Optional fields are written under the very condition they are read, so
// that everything after them stays in place; without a workspace (copies
// made for the menu hash) neither side has them.
BOOL ComboArchiveHasMenuId()
{
    return g_pWorkspace != nullptr && g_pWorkspace->GetDataVersion() >= kComboMenuIdSince;
}

BOOL ComboArchiveHasPrompt()
{
    return g_pWorkspace != nullptr && g_pWorkspace->GetDataVersionMajor() > 20;
}

// Covers three cases in one test: no object, an object whose window was not created, and an object
// whose window has already been destroyed, for instance together with its parent.
BOOL ComboIsLive(const CWnd* pWnd)
{
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

} // namespace

// ---- construction ----

CVizoToolbarComboBoxButton::CVizoToolbarComboBoxButton()
{
    m_dwStyle = VIZO_TOOLBAR_COMBO_STYLE;
    m_iWidth = CVizoGlobalUtils::ScaleByDPI(kComboDefaultWidth);
    Initialize();
}

CVizoToolbarComboBoxButton::CVizoToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CVizoToolbarButton(uiID, iImage)
{
    m_dwStyle = dwStyle | WS_CHILD | WS_VISIBLE | WS_VSCROLL;
    // A width of 0 asks for the scaled default. Any other width is taken as it is, without DPI
    // scaling, so 200 stays 200 on every display.
    m_iWidth = iWidth == 0 ? CVizoGlobalUtils::ScaleByDPI(kComboDefaultWidth) : iWidth;
    Initialize();
}

// Shared by both constructors. It leaves m_dwStyle and m_iWidth alone, because each constructor
// has set them before the call.
void CVizoToolbarComboBoxButton::Initialize()
{
    // -1 stands for no selection throughout the class.
    m_iSelIndex = -1;
    m_pWndCombo = nullptr;
    m_pWndEdit = nullptr;
    m_bHorz = TRUE;
    m_rectCombo.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    m_nDropDownHeight = 150;
    m_bIsHotEdit = FALSE;
    m_uiMenuResID = 0;
    // -1 means no colour of its own; OnDraw then asks the visual manager, or uses the grayed text
    // colour if there is none.
    m_clrPrompt = static_cast<COLORREF>(-1);
    m_pFont = nullptr;
    // A negative value makes AdjustRect fall back to the global text height.
    m_nMinEditHeight = -1;
}

CVizoToolbarComboBoxButton::~CVizoToolbarComboBoxButton()
{
    DestroyWindows();
}

// Each member is cleared before its window is destroyed, so a notification that arrives during
// destruction finds no live window and is dropped by the ComboIsLive checks. The C++ object is
// deleted here even if its window is already gone.
void CVizoToolbarComboBoxButton::DestroyWindows()
{
    if (m_pWndEdit != nullptr) {
        CVizoComboEdit* pEdit = m_pWndEdit;
        m_pWndEdit = nullptr;
        if (ComboIsLive(pEdit))
            pEdit->DestroyWindow();
        delete pEdit;
    }
    if (m_pWndCombo != nullptr) {
        CVizoComboBox* pCombo = m_pWndCombo;
        m_pWndCombo = nullptr;
        if (ComboIsLive(pCombo))
            pCombo->DestroyWindow();
        delete pCombo;
    }
}

// ---- helpers ----

BOOL CVizoToolbarComboBoxButton::IsDisabledNow() const
{
    // In customize mode the style bit does not count; what matters is whether the command can be
    // customized.
    if (CVizoToolBar::IsCustomizeMode())
        return !IsCustomizableCommand();
    return (m_nStyle & TBBS_VIZO_DISABLED) != 0;
}

HFONT CVizoToolbarComboBoxButton::ControlFont() const
{
    const CFont* pFont = m_pFont != nullptr ? m_pFont : &VIZOGetGlobalData().m_fontRegular;
    return static_cast<HFONT>(pFont->GetSafeHandle());
}

// Repaints through the parent, since in the flat look the field is painted on the parent and the
// combo window is hidden. m_rectCombo is in the parent's client coordinates. With bUpdate the
// painting happens before the call returns.
void CVizoToolbarComboBoxButton::InvalidateCombo(BOOL bUpdate)
{
    if (!ComboIsLive(m_pWndCombo))
        return;
    CWnd* pParent = m_pWndCombo->GetParent();
    if (pParent == nullptr)
        return;
    pParent->InvalidateRect(m_rectCombo, TRUE);
    if (bUpdate)
        pParent->UpdateWindow();
}

void CVizoToolbarComboBoxButton::OtherInstances(
    CList<CVizoToolbarComboBoxButton*, CVizoToolbarComboBoxButton*>& list) const
{
    // The list is refilled, not extended. Buttons of another class under the same command fail the
    // downcast and are left out, and so is this button, which lets callers push their state to the
    // result without touching themselves.
    list.RemoveAll();
    CObList listButtons;
    if (CVizoToolBar::GetCommandButtons(m_nID, listButtons) <= 0)
        return;
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = DYNAMIC_DOWNCAST(CVizoToolbarComboBoxButton, listButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
            list.AddTail(pOther);
    }
}

CWnd* CVizoToolbarComboBoxButton::FocusFrame() const
{
    // The frame that holds the bar: the combo's top-level frame.
    if (!ComboIsLive(m_pWndCombo))
        return nullptr;
    return m_pWndCombo->GetParentFrame();
}

void CVizoToolbarComboBoxButton::SetEditWindowText(const CString& strText)
{
    // The button's own write is no typing: no propagation to the others.
    if (!ComboIsLive(m_pWndEdit))
        return;
    // The old value is restored instead of FALSE because a caller may already hold the guard.
    // Writing the text can send EN_CHANGE before SetWindowText returns, and OnEditChange must then
    // see the guard and leave at once.
    const BOOL bSaved = m_bInEditChange;
    m_bInEditChange = TRUE;
    m_pWndEdit->SetWindowText(strText);
    m_bInEditChange = bSaved;
}

// Makes the window the source: texts, data and selection are replaced by what the combo holds.
// Index i means the same item in both lists and in the window afterwards. Without a live window
// the lists stay untouched.
void CVizoToolbarComboBoxButton::RebuildListsFromCombo()
{
    if (!ComboIsLive(m_pWndCombo))
        return;
    m_lstItems.RemoveAll();
    // Runs while m_lstItemData still holds the old values, so the hook can still reach them; the
    // removal below must stay after it.
    OnItemsClearedHook();
    m_lstItemData.RemoveAll();
    const int nCount = m_pWndCombo->GetCount();
    for (int i = 0; i < nCount; ++i) {
        CString strItem;
        m_pWndCombo->GetLBText(i, strItem);
        m_lstItems.AddTail(strItem);
        m_lstItemData.AddTail(m_pWndCombo->GetItemData(i));
    }
    m_iSelIndex = m_pWndCombo->GetCurSel();
}

// The reverse of RebuildListsFromCombo. It uses m_pWndCombo unchecked, so the caller must have
// created the window, and it appends, so the window should be empty.
void CVizoToolbarComboBoxButton::FillComboFromLists()
{
    POSITION posData = m_lstItemData.GetHeadPosition();
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr;) {
        const CString& strItem = m_lstItems.GetNext(pos);
        // A data list shorter than the text list is tolerated; the missing entries count as 0.
        const DWORD_PTR dwData = posData != nullptr ? m_lstItemData.GetNext(posData) : 0;
        const int iIndex = m_pWndCombo->AddString(strItem);
        // The data is attached at the index AddString returned, as a sorting combo may place the
        // text elsewhere than at the end.
        if (iIndex >= 0)
            m_pWndCombo->SetItemData(iIndex, dwData);
    }
    // Must follow the loop, since an index can be selected only once its item is in the window.
    if (m_iSelIndex != -1)
        m_pWndCombo->SetCurSel(m_iSelIndex);
}

// ---- windows ----

void CVizoToolbarComboBoxButton::OnParentChanged(CWnd* pWndParent)
{
    CVizoToolbarButton::OnParentChanged(pWndParent);
    if (m_pWndCombo != nullptr) {
        // The same parent again keeps the existing windows, and with them the selection, the typed
        // text and the focus. Any other parent, or null, destroys them, and new ones are created
        // below if the new parent has a window.
        if (pWndParent != nullptr && ComboIsLive(m_pWndCombo) &&
            ::GetParent(m_pWndCombo->GetSafeHwnd()) == pWndParent->GetSafeHwnd())
            return;
        DestroyWindows();
    }
    if (pWndParent == nullptr || !::IsWindow(pWndParent->GetSafeHwnd()))
        return;

    const BOOL bDisabled = CVizoToolBar::IsCustomizeMode() || (m_nStyle & TBBS_VIZO_DISABLED) != 0;
    CRect rect = m_rect;
    rect.left += 2;
    rect.right -= 2;
    // The height of a combo window includes its open list, so the drop-down height is given here
    // and not the height of the closed field.
    rect.bottom = rect.top + m_nDropDownHeight;

    m_pWndCombo = CreateCombo(pWndParent, rect);
    // Without a window the button goes on working from its lists, and OnDraw falls back to the
    // base class.
    if (m_pWndCombo == nullptr)
        return;
    m_pWndCombo->EnableWindow(!bDisabled);
    m_pWndCombo->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    if (HasEditBox()) {
        const DWORD dwEditStyle = (m_dwStyle & WS_TABSTOP) != 0 ? kComboEditStyleTab : kComboEditStyle;
        m_pWndEdit = CreateEdit(pWndParent, rect, dwEditStyle);
        if (m_pWndEdit == nullptr)
            return;
        m_pWndEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont()));
        m_pWndEdit->SetOwner(pWndParent->GetOwner());
        m_pWndEdit->EnableWindow(!bDisabled);
        m_pWndEdit->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    }

    // Places both windows, so it has to come after their creation.
    AdjustRect();
    m_pWndCombo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont()));

    // An empty window takes the stored items and selection. If CreateCombo delivered a filled one,
    // the window wins and the lists are replaced.
    if (m_pWndCombo->GetCount() <= 0)
        FillComboFromLists();
    else
        RebuildListsFromCombo(); // a derived kind filled the window itself

    // The upper bound matters because a selection stored while there was no window may not fit the
    // items now in it. Only a valid selection overwrites m_strEdit.
    if (m_iSelIndex != -1 && m_iSelIndex < m_pWndCombo->GetCount()) {
        m_pWndCombo->GetLBText(m_iSelIndex, m_strEdit);
        m_pWndCombo->SetWindowText(m_strEdit);
        if (m_pWndEdit != nullptr)
            SetEditWindowText(m_strEdit);
    }
}

CVizoComboBox* CVizoToolbarComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    auto* pCombo = new CVizoComboBox;
    DWORD dwStyle = m_dwStyle;
    // CBS_HASSTRINGS belongs to this set: an owner-drawn combo without it keeps only the item
    // data, and GetLBText and the string searches used in this class would have no texts to work
    // on.
    if (m_bOwnerDrawList)
        dwStyle |= kComboOwnerDrawStyles;
    if (!pCombo->Create(dwStyle, rect, pWndParent, m_nID)) {
        delete pCombo;
        return nullptr;
    }
    return pCombo;
}

CVizoComboEdit* CVizoToolbarComboBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle)
{
    // The edit gets a reference to this button, so it must not outlive it; DestroyWindows deletes
    // it first. It shares the command ID with the combo, which is why OnControlNotify receives the
    // codes of both windows.
    auto* pEdit = new CVizoComboEdit(*this);
    if (!pEdit->Create(dwEditStyle, rect, pWndParent, m_nID)) {
        delete pEdit;
        return nullptr;
    }
    if (!m_strPrompt.IsEmpty())
        pEdit->SetPrompt(m_strPrompt, m_clrPrompt, FALSE);
    return pEdit;
}

// Moves the windows to m_rect and derives m_rectCombo and m_rectButton from the result; painting,
// repainting and tooltips rely on these. In the flat look it also fits m_rect back around the
// field. CalcSize has to set m_bHorz beforehand.
void CVizoToolbarComboBoxButton::AdjustRect()
{
    // Without a combo, an area or a horizontal bar there is no field, and empty rectangles say so.
    if (!ComboIsLive(m_pWndCombo) || m_rect.IsRectEmpty() || !m_bHorz) {
        m_rectCombo.SetRectEmpty();
        m_rectButton.SetRectEmpty();
        return;
    }
    // The field is one pixel narrower on each side. With m_rect from 10 to 160 the combo covers 11
    // to 159, and the flat branch below widens that by one pixel again to 10 to 160, so repeated
    // calls do not shrink the button.
    m_pWndCombo->SetWindowPos(nullptr, m_rect.left + 1, m_rect.top, m_rect.Width() - 2, m_nDropDownHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    // A start of -1 removes the text selection in the combo's own edit field, which a resize can
    // leave highlighted.
    m_pWndCombo->SetEditSel(-1, 0);

    // Read back after the move, since Windows reports the closed field's height and not the
    // m_nDropDownHeight passed above.
    m_pWndCombo->GetWindowRect(&m_rectCombo);
    if (CWnd* pParent = m_pWndCombo->GetParent())
        pParent->ScreenToClient(&m_rectCombo);

    if (m_bOwnerDrawList && m_pWndEdit != nullptr) {
        // The field must hold the text plus 4 pixels and be at least as tall as a full button of
        // the bar. A text height of 16 gives 20, and a button height of 22 raises that to 22.
        int nHeight = (m_nMinEditHeight < 0 ? VIZOGetGlobalData().m_nTextHeightHorz : m_nMinEditHeight) + 4;
        if (CVizoToolBar* pBar = GetParentToolBar())
            nHeight = std::max(nHeight, pBar->GetFullButtonSize(FALSE).cy);
        m_rectCombo.top = m_rect.top;
        m_rectCombo.bottom = m_rectCombo.top + nHeight;
    }

    if (m_bFlatLook) {
        m_rectButton = m_rectCombo;
        // The drop button is two menu images wide before its 2 pixel inset. With a combo right
        // edge of 159 and an image width of 9 it starts as 141 to 159 and ends as 143 to 157.
        m_rectButton.left = m_rectButton.right - 2 * CVizoMenuImages::GetImageSize().cx;
        m_rectButton.DeflateRect(2, 2);

        m_rect.left = m_rectCombo.left - 1;
        m_rect.right = m_rectCombo.right + 1;
        // With a label below, m_rect keeps its height; fitting it to the field would cut off the
        // space reserved for the text.
        if (!m_bTextBelow || m_strText.IsEmpty()) {
            m_rect.top = m_rectCombo.top;
            m_rect.bottom = m_rectCombo.bottom;
        }
        if (ComboIsLive(m_pWndEdit)) {
            // Makes the edit end just before the drop button. With m_rect 10 to 160 and the button
            // 143 to 157 this is 133 + 3 - 8 = 128, so an edit starting at 14 ends at 142. The
            // clamps below keep a very narrow button from giving a negative size.
            const int cx = (m_rectButton.left - m_rect.left) + (m_rect.right - m_rectButton.right) - 8;
            m_pWndEdit->SetWindowPos(nullptr, m_rect.left + 4, m_rect.top + 3, std::max(cx, 0),
                                     std::max(m_rectCombo.Height() - 6, 0), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

CVizoToolBar* CVizoToolbarComboBoxButton::GetParentToolBar() const
{
    // The search starts at the combo's parent, so the result is null as long as no window exists,
    // even if the button is already on a bar; callers must check.
    if (!ComboIsLive(m_pWndCombo))
        return nullptr;
    for (HWND hWnd = ::GetParent(m_pWndCombo->GetSafeHwnd()); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        // FromHandlePermanent yields null for windows without a lasting CWnd object, and the climb
        // simply goes on to the next parent.
        if (auto* pBar = DYNAMIC_DOWNCAST(CVizoToolBar, CWnd::FromHandlePermanent(hWnd)))
            return pBar;
    }
    return nullptr;
}

void CVizoToolbarComboBoxButton::SetEditHot(BOOL bHot)
{
    // Repaints only on a real change, so repeated calls with the same state cause no flicker.
    // OnDraw treats the hot state as a highlight.
    if (m_bIsHotEdit == bHot)
        return;
    m_bIsHotEdit = bHot;
    InvalidateCombo(TRUE);
}

void CVizoToolbarComboBoxButton::SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt)
{
    // A null prompt clears it. Text and colour are also kept here because CreateEdit hands them to
    // an edit created later, and OnDraw paints them when there is no edit.
    m_strPrompt = lpszPrompt != nullptr ? lpszPrompt : L"";
    m_clrPrompt = clrPrompt;
    if (ComboIsLive(m_pWndEdit))
        m_pWndEdit->SetPrompt(m_strPrompt, m_clrPrompt, TRUE);
}

void CVizoToolbarComboBoxButton::SetFont(CFont* pFont)
{
    // Only the pointer is stored, and CopyFrom shares it, so the font must outlive this button and
    // its copies. Null returns to the global regular font, which ControlFont supplies.
    m_pFont = pFont;
    OnGlobalFontsChanged();
}

// ---- size and placement ----

SIZE CVizoToolbarComboBoxButton::CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    // The orientation is remembered here for AdjustRect, OnShow, OnClick and the tooltip, none of
    // which receives it as a parameter.
    m_bHorz = bHorz;
    m_nTextWidth = 0;
    m_nTextHeight = 0;

    if (!IsVisible()) {
        if (ComboIsLive(m_pWndEdit))
            m_pWndEdit->ShowWindow(SW_HIDE);
        if (ComboIsLive(m_pWndCombo))
            m_pWndCombo->ShowWindow(SW_HIDE);
        return CSize(0, 0);
    }
    // Also prepares the test further down, which shows the edit only when the combo window itself
    // is not visible.
    if (m_bFlatLook && ComboIsLive(m_pWndCombo))
        m_pWndCombo->ShowWindow(SW_HIDE);

    // A vertical bar has no room for the field, so both windows disappear and the base class
    // measures a plain button.
    if (!bHorz) {
        if (ComboIsLive(m_pWndCombo))
            m_pWndCombo->ShowWindow(SW_HIDE);
        if (ComboIsLive(m_pWndEdit))
            m_pWndEdit->ShowWindow(SW_HIDE);
        return CVizoToolbarButton::CalcSize(pDC, sizeDefault, bHorz);
    }

    if (m_bTextBelow && !m_strText.IsEmpty() && pDC != nullptr) {
        // The label wraps at the button's width and adds to its height instead of making it wider.
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_nTextWidth = rectText.Width();
        m_nTextHeight = rectText.Height();
    }

    int nHeight = sizeDefault.cy;
    if (ComboIsLive(m_pWndCombo)) {
        CRect rectCombo;
        m_pWndCombo->GetWindowRect(&rectCombo);
        nHeight = rectCombo.Height();
    }
    // The combo is used unchecked here: an edit is created only after its combo and is destroyed
    // before it.
    if (!IsHidden() && ComboIsLive(m_pWndEdit) && !(m_pWndCombo->GetStyle() & WS_VISIBLE)) {
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        // Replaces the combo's height. A default of 22 with a minimum edit height of 24 gives 26;
        // with the unset minimum of -1 the default of 22 stays.
        nHeight = std::max(static_cast<int>(sizeDefault.cy), m_nMinEditHeight + 2);
    }
    return CSize(m_iWidth, nHeight + m_nTextHeight);
}

void CVizoToolbarComboBoxButton::OnMove()
{
    if (ComboIsLive(m_pWndCombo))
        AdjustRect();
}

void CVizoToolbarComboBoxButton::OnResize(int iSize)
{
    m_iWidth = iSize;
    // The right edge must be moved before AdjustRect, which takes the new width from m_rect and
    // not from m_iWidth.
    m_rect.right = m_rect.left + m_iWidth;
    if (ComboIsLive(m_pWndCombo))
        AdjustRect();
}

void CVizoToolbarComboBoxButton::OnShow(BOOL bShow)
{
    if (ComboIsLive(m_pWndCombo)) {
        if (bShow && m_bHorz) {
            // The window is placed before it is shown, so it does not appear at its old position
            // first.
            OnMove();
            // Even when the button is shown, the flat look keeps the combo hidden; only the edit
            // below becomes visible.
            m_pWndCombo->ShowWindow(m_bFlatLook ? SW_HIDE : SW_SHOWNOACTIVATE);
        } else {
            m_pWndCombo->ShowWindow(SW_HIDE);
        }
    }
    if (ComboIsLive(m_pWndEdit))
        m_pWndEdit->ShowWindow(bShow && m_bHorz ? SW_SHOWNOACTIVATE : SW_HIDE);
}

HWND CVizoToolbarComboBoxButton::GetHwnd()
{
    // The handle is returned in the flat look too, so it may belong to a hidden window.
    return ComboIsLive(m_pWndCombo) ? m_pWndCombo->GetSafeHwnd() : nullptr;
}

// ---- painting ----

void CVizoToolbarComboBoxButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons)
{
    // Leaves before the text colour is changed, so there is nothing to restore on this path.
    if (!ComboIsLive(m_pWndCombo) || !bHorz) {
        CVizoToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bDisabled = bCustomizeMode ? !IsCustomizableCommand() : (m_nStyle & TBBS_VIZO_DISABLED) != 0;
    const COLORREF clrText = bDisabled ? gd.m_clrGrayedText
                                       : bHighlight ? CVizoToolBar::GetToolbarTextColor() : gd.m_clrBtnText;
    const COLORREF clrOldText = pDC->SetTextColor(clrText);

    CRect rectFill = m_rectCombo;
    if (m_bFlatLook) {
        if (m_bIsHotEdit)
            bHighlight = TRUE;
        const BOOL bDropped = m_pWndCombo->GetDroppedState();
        if (pVM != nullptr) {
            pVM->OnDrawComboBorder(pDC, m_rectCombo, bDisabled, bDropped, bHighlight, this);
            // The fill stays inside the 2 pixel border just drawn; filling m_rectCombo itself
            // would paint over it.
            rectFill.DeflateRect(2, 2);
            pVM->OnFillComboBoxBackground(pDC, rectFill, bDisabled);
            CRect rectDrop = m_rectButton;
            if (gd.m_bIsBlackHighContrast)
                rectDrop.DeflateRect(1, 1);
            // Skips the drop button when the field is so narrow that the button would reach its
            // left edge.
            if (rectDrop.left > rectFill.left + 1)
                pVM->OnDrawComboDropButton(pDC, rectDrop, bDisabled, bDropped, bHighlight, this);
        }
        // The visual manager was handed the DC above, so the colour is set again in case it was
        // changed there.
        pDC->SetTextColor(clrText);
    }

    // A live edit shows its text or prompt itself; only without one does the button paint the
    // content.
    if (!ComboIsLive(m_pWndEdit)) {
        CRect rectText = rectFill;
        rectText.right = m_rectButton.left;
        rectText.DeflateRect(2, 2);
        if ((m_pWndCombo->GetStyle() & 0x30u) != 0) {
            // The hidden combo is not asked to paint by the system, so the drawing request is
            // filled in by hand and aimed at the toolbar's DC. Selected item and list rows thus
            // share one drawing routine.
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_COMBOBOX;
            dis.CtlID = m_nID;
            // Without a selection GetCurSel gives -1, which becomes 0xFFFFFFFF here, with item
            // data 0; DrawItem has to cope with that.
            dis.itemID = static_cast<UINT>(m_pWndCombo->GetCurSel());
            dis.itemAction = 0;
            dis.itemState = ODS_COMBOBOXEDIT | (bDisabled ? ODS_DISABLED : 0);
            dis.hwndItem = m_pWndCombo->GetSafeHwnd();
            dis.hDC = pDC->GetSafeHdc();
            dis.rcItem = rectText;
            dis.itemData = m_pWndCombo->GetCurSel() >= 0 ? m_pWndCombo->GetItemData(m_pWndCombo->GetCurSel()) : 0;
            m_pWndCombo->DrawItem(&dis);
        } else {
            COLORREF clr = static_cast<COLORREF>(-1);
            CString strDraw;
            // The prompt appears only while there is no text. The colour stays -1 only if both are
            // empty, and then nothing is drawn.
            if (!m_strEdit.IsEmpty()) {
                strDraw = m_strEdit;
                clr = pVM != nullptr ? pVM->GetComboBoxTextColor(this, bDisabled, FALSE, bHighlight) : clrText;
            } else if (!m_strPrompt.IsEmpty()) {
                strDraw = m_strPrompt;
                clr = m_clrPrompt != static_cast<COLORREF>(-1) ? m_clrPrompt
                      : pVM != nullptr                         ? pVM->GetEditPromptTextColor()
                                                               : gd.m_clrGrayedText;
            }
            if (!strDraw.IsEmpty()) {
                pDC->SetTextColor(clr);
                DrawButtonText(pDC, strDraw, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, gd.m_clrWindowText,
                               0);
            }
        }
    }

    if (m_bTextBelow && !m_strText.IsEmpty()) {
        const int nState = bHighlight ? 2 : (m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED)) != 0 ? 1 : 0;
        pDC->SetTextColor(pVM != nullptr ? pVM->GetToolbarButtonTextColor(this, nState) : clrText);
        CRect rectLabel = rect;
        // Centres the label between the field and the button's bottom edge. Field bottom 22,
        // button bottom 39 and text height 13 give (22 + 39 - 13) / 2 = 24, which leaves 2 pixels
        // above and below.
        rectLabel.top = (m_rectCombo.bottom + rect.bottom - m_nTextHeight) / 2;
        CString strLabel = m_strText;
        pDC->DrawText(strLabel, rectLabel, DT_CENTER | DT_WORDBREAK);
    }
    pDC->SetTextColor(clrOldText);
}

int CVizoToolbarComboBoxButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const int nWidth = CVizoToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectCombo = rect;
    // The sample field takes what the base class left over, less a 10 pixel gap. A row of 200 with
    // 80 used leaves 110, and 20 is the minimum even if it then overlaps the text.
    rectCombo.left = rectCombo.right - std::max(20, rect.Width() - nWidth - 10);
    rectCombo.DeflateRect(1, 1);
    if (gd.IsHighContrastMode())
        pDC->FillRect(rectCombo, &gd.m_brWindow);
    else
        pDC->FillSolidRect(rectCombo, gd.m_clrBarHilite);
    CRect rectDrop = rectCombo;
    // Makes the drop button about as wide as the field is high.
    rectDrop.left = rectDrop.right - std::max(rectCombo.Height() - 2, 0);
    rectDrop.DeflateRect(1, 1);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawComboDropButton(pDC, rectDrop, FALSE, FALSE, FALSE, this);
    pDC->Draw3dRect(rectCombo, gd.m_clrBarShadow, gd.m_clrBarShadow);
    return rect.Width();
}

// ---- notifications ----

BOOL CVizoToolbarComboBoxButton::OnControlNotify(UINT nCode)
{
    if (!ComboIsLive(m_pWndCombo))
        return FALSE;
    // Typing in the separate edit is sent through this method again as CBN_EDITCHANGE.
    // m_bEditNotifying marks that inner call, because the flat look discards such a code when it
    // comes from the hidden combo.
    if (nCode == EN_CHANGE) {
        // The edit's change (a toolbar does not reflect it to the edit).
        if (ComboIsLive(m_pWndEdit) && m_pWndEdit->m_bOnGlass)
            m_pWndEdit->RedrawWindow();
        const BOOL bSaved = m_bEditNotifying;
        m_bEditNotifying = TRUE;
        OnControlNotify(CBN_EDITCHANGE);
        m_bEditNotifying = bSaved;
        return FALSE;
    }
    // The combo window never shows: edit notifications of its own come
    // from the button writing its text, not from the user.
    if (m_bFlatLook && !m_bEditNotifying && (nCode == CBN_EDITCHANGE || nCode == CBN_EDITUPDATE))
        return FALSE;
    if (m_bFlatLook) {
        if (nCode == 0)
            return TRUE;
        // The hidden combo cannot show its new state, so each code that gets this far repaints the
        // field at once.
        InvalidateCombo(TRUE);
    }
    switch (nCode) {
    case CBN_SELCHANGE:
        // While the user moves through the open list only the shown text follows. m_iSelIndex and
        // m_strEdit wait for CBN_SELENDOK.
        if (ComboIsLive(m_pWndEdit) && m_pWndCombo->GetCurSel() >= 0) {
            CString strItem;
            m_pWndCombo->GetLBText(m_pWndCombo->GetCurSel(), strItem);
            SetEditWindowText(strItem);
        }
        return TRUE;
    // The focus is passed on to the edit, which is the window that takes the typing.
    case CBN_SETFOCUS:
        if (ComboIsLive(m_pWndEdit))
            m_pWndEdit->SetFocus();
        return TRUE;
    case CBN_KILLFOCUS:
    case CBN_EDITUPDATE:
        return TRUE;
    case CBN_EDITCHANGE:
        OnEditChange();
        return TRUE;
    case CBN_SELENDOK: {
        // FALSE if nothing was selected. The focus goes back to the edit in both cases.
        const BOOL bSelected = OnSelEndOk();
        if (ComboIsLive(m_pWndEdit))
            m_pWndEdit->SetFocus();
        return bSelected;
    }
    default:
        return FALSE;
    }
}

// Takes over typed text: finds a matching item, stores the text in m_strEdit and hands it to the
// other buttons of the command. m_iSelIndex is not changed here.
void CVizoToolbarComboBoxButton::OnEditChange()
{
    // The text writes below can lead back here, both from this button's windows and from another
    // instance, and the guard ends that loop.
    if (m_bInEditChange)
        return;
    m_bInEditChange = TRUE;
    if (ComboIsLive(m_pWndEdit)) {
        CString strText;
        m_pWndEdit->GetWindowText(strText);
        const int iStart = m_pWndCombo->GetCurSel(); // searches start after it and wrap
        // An exact match goes before a mere beginning. With "10", "100" and "12" and no selection,
        // typing "100" selects "100", while typing "1" has no exact match and selects "10".
        // Without any match the old selection stays.
        int iFound = m_pWndCombo->FindStringExact(iStart, strText);
        if (iFound == CB_ERR)
            iFound = m_pWndCombo->FindString(iStart, strText);
        if (iFound != CB_ERR)
            m_pWndCombo->SetCurSel(iFound);
        // Must follow SetCurSel, which puts the full item text into the combo. After "1" has
        // selected "10", this line brings back the "1" the user typed.
        m_pWndCombo->SetWindowText(strText);
    }
    m_pWndCombo->GetWindowText(m_strEdit);
    if (m_strEdit.IsEmpty() && ComboIsLive(m_pWndEdit))
        m_pWndEdit->GetWindowText(m_strEdit); // a list combo keeps no window text

    CList<CVizoToolbarComboBoxButton*, CVizoToolbarComboBoxButton*> others;
    OtherInstances(others);
    for (POSITION pos = others.GetHeadPosition(); pos != nullptr;) {
        CVizoToolbarComboBoxButton* pOther = others.GetNext(pos);
        // The text is stored even if the other button has no window. If it has one, its guard is
        // raised around the write so that it does not send the change back.
        pOther->m_strEdit = m_strEdit;
        if (ComboIsLive(pOther->m_pWndCombo) && !pOther->m_bInEditChange) {
            pOther->m_bInEditChange = TRUE;
            pOther->m_pWndCombo->SetWindowText(m_strEdit);
            pOther->m_bInEditChange = FALSE;
        }
    }
    m_bInEditChange = FALSE;
}

BOOL CVizoToolbarComboBoxButton::OnSelEndOk()
{
    const int iSel = m_pWndCombo->GetCurSel();
    if (iSel < 0)
        return FALSE;
    // Here a choice becomes final: index and text are stored together, then the edit and the other
    // instances follow.
    m_iSelIndex = iSel;
    m_pWndCombo->GetLBText(iSel, m_strEdit);
    if (ComboIsLive(m_pWndEdit))
        SetEditWindowText(m_strEdit);

    CList<CVizoToolbarComboBoxButton*, CVizoToolbarComboBoxButton*> others;
    OtherInstances(others);
    for (POSITION pos = others.GetHeadPosition(); pos != nullptr;) {
        CVizoToolbarComboBoxButton* pOther = others.GetNext(pos);
        // FALSE keeps the other button from raising its own CBN_SELENDOK, which would lead back
        // here. The index is passed and not the text, so the instances need their items in the
        // same order.
        pOther->SelectItem(iSel, FALSE);
        pOther->InvalidateCombo(TRUE);
    }
    return TRUE;
}

// ---- items ----

int CVizoToolbarComboBoxButton::CompareItems(const CString& str1, const CString& str2) const
{
    // Compares by character code, not by language rules, and a text that begins another comes
    // first. So "B" sorts before "a", "10" before "100" and "100" before "12".
    const int n1 = str1.GetLength(), n2 = str2.GetLength();
    const int n = std::min(n1, n2);
    for (int i = 0; i < n; ++i) {
        const auto c1 = static_cast<unsigned short>(str1[i]);
        const auto c2 = static_cast<unsigned short>(str2[i]);
        if (c1 != c2)
            return c1 < c2 ? -1 : 1;
    }
    return n1 == n2 ? 0 : n1 < n2 ? -1 : 1;
}

int CVizoToolbarComboBoxButton::FindItem(LPCTSTR lpszText) const
{
    if (lpszText == nullptr)
        return -1;
    // Case is ignored, unlike in CompareItems, so "Arial" and "ARIAL" count as the same item. The
    // first match wins.
    int iIndex = 0;
    for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr; ++iIndex) {
        if (m_lstItems.GetNext(pos).CompareNoCase(lpszText) == 0)
            return iIndex;
    }
    return -1;
}

int CVizoToolbarComboBoxButton::AddItem(LPCTSTR lpszItem, DWORD_PTR dwData)
{
    if (lpszItem == nullptr)
        return -1;
    // Only an empty field takes over the new text; text already shown is left alone.
    if (m_strEdit.IsEmpty()) {
        m_strEdit = lpszItem;
        if (ComboIsLive(m_pWndEdit))
            SetEditWindowText(m_strEdit);
    }
    // An item already present is not stored a second time, and texts and data grow together so
    // that their positions keep matching.
    if (FindItem(lpszItem) < 0) {
        m_lstItems.AddTail(lpszItem);
        m_lstItemData.AddTail(dwData);
    }
    if (ComboIsLive(m_pWndCombo)) {
        int iIndex = m_pWndCombo->FindStringExact(-1, lpszItem);
        if (iIndex == CB_ERR)
            iIndex = m_pWndCombo->AddString(lpszItem);
        // The added or found item also becomes the selection of the window.
        m_pWndCombo->SetCurSel(iIndex);
        m_pWndCombo->SetItemData(iIndex, dwData);
        m_pWndCombo->SetEditSel(-1, 0);
    }
    return GetCount() - 1;
}

int CVizoToolbarComboBoxButton::AddSortedItem(LPCTSTR lpszItem, DWORD_PTR dwData)
{
    if (lpszItem == nullptr)
        return -1;
    if (m_strEdit.IsEmpty()) {
        m_strEdit = lpszItem;
        if (ComboIsLive(m_pWndEdit))
            SetEditWindowText(m_strEdit);
    }
    int iInserted = -1;
    if (FindItem(lpszItem) < 0) {
        const CString strItem(lpszItem);
        // Expects the list to be in CompareItems order already and inserts before the first
        // greater text. Adding "11" to "10" and "12" passes "10" and lands at index 1.
        int iIndex = 0;
        POSITION posData = m_lstItemData.GetHeadPosition();
        for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr; ++iIndex) {
            // GetNext moves the position on, so the current one is saved as the place for the
            // insertion. The data list is walked in step for the same reason.
            const POSITION posItem = pos;
            const POSITION posItemData = posData;
            if (CompareItems(strItem, m_lstItems.GetNext(pos)) < 0) {
                m_lstItems.InsertBefore(posItem, strItem);
                if (posItemData != nullptr)
                    m_lstItemData.InsertBefore(posItemData, dwData);
                else
                    m_lstItemData.AddTail(dwData);
                iInserted = iIndex;
                break;
            }
            if (posData != nullptr)
                m_lstItemData.GetNext(posData);
        }
        if (iInserted < 0) {
            m_lstItems.AddTail(strItem);
            m_lstItemData.AddTail(dwData);
        }
    }
    if (ComboIsLive(m_pWndCombo)) {
        int iIndex = m_pWndCombo->FindStringExact(-1, lpszItem);
        // InsertString puts the text at the given index without sorting, so the window keeps the
        // order of the list.
        if (iIndex == CB_ERR)
            iIndex = iInserted >= 0 ? m_pWndCombo->InsertString(iInserted, lpszItem) : m_pWndCombo->AddString(lpszItem);
        m_pWndCombo->SetCurSel(iIndex);
        m_pWndCombo->SetItemData(iIndex, dwData);
        m_pWndCombo->SetEditSel(-1, 0);
    }
    return iInserted >= 0 ? iInserted : GetCount() - 1;
}

int CVizoToolbarComboBoxButton::GetCurSel() const
{
    // A live window decides, since its selection can be ahead of m_iSelIndex while the user types
    // or moves through the list.
    if (ComboIsLive(m_pWndCombo))
        return m_pWndCombo->GetCurSel();
    return m_iSelIndex;
}

LPCTSTR CVizoToolbarComboBoxButton::GetItem(int iIndex) const
{
    // -1 asks for the current selection, which may itself be -1; hence the second test. The
    // returned pointer refers to the string in the list and is valid only until that item is
    // changed or removed.
    if (iIndex == -1)
        iIndex = GetCurSel();
    if (iIndex < 0)
        return nullptr;
    POSITION pos = m_lstItems.FindIndex(iIndex);
    return pos != nullptr ? static_cast<LPCTSTR>(m_lstItems.GetAt(pos)) : nullptr;
}

DWORD_PTR CVizoToolbarComboBoxButton::GetItemData(int iIndex) const
{
    if (iIndex == -1)
        iIndex = GetCurSel();
    if (iIndex < 0)
        return 0;
    if (ComboIsLive(m_pWndCombo)) {
        // The range is checked first because the combo reports a bad index as -1, which could not
        // be told from real data.
        if (iIndex >= m_pWndCombo->GetCount())
            return 0;
        return m_pWndCombo->GetItemData(iIndex);
    }
    POSITION pos = m_lstItemData.FindIndex(iIndex);
    return pos != nullptr ? m_lstItemData.GetAt(pos) : 0;
}

BOOL CVizoToolbarComboBoxButton::SelectItem(int iIndex, BOOL bNotify)
{
    // An index past the end is refused before anything changes. Any negative index clears the
    // selection, so -5 is stored as -1.
    if (iIndex >= GetCount())
        return FALSE;
    m_iSelIndex = std::max(iIndex, -1);
    // Only the index is kept without a window; OnParentChanged fetches the matching text once the
    // combo exists.
    if (!ComboIsLive(m_pWndCombo))
        return TRUE;
    if (m_iSelIndex < 0)
        m_strEdit.Empty();
    else
        m_pWndCombo->GetLBText(m_iSelIndex, m_strEdit);
    if (ComboIsLive(m_pWndEdit)) {
        CString strShown;
        m_pWndEdit->GetWindowText(strShown);
        // Writes only a different text, since setting it again would move the caret to the start.
        if (strShown != m_strEdit)
            SetEditWindowText(m_strEdit);
    }
    // Selecting what is already selected succeeds without a notification, even with bNotify.
    if (m_iSelIndex == m_pWndCombo->GetCurSel())
        return TRUE;
    if (m_pWndCombo->SetCurSel(m_iSelIndex) == CB_ERR)
        return FALSE;
    // This runs OnSelEndOk, so the choice reaches the other instances, and it also moves the focus
    // to a live edit.
    if (bNotify)
        OnControlNotify(CBN_SELENDOK);
    return TRUE;
}

// ---- copies and archive ----

void CVizoToolbarComboBoxButton::CopyFrom(const CVizoToolbarButton& s)
{
    CVizoToolbarButton::CopyFrom(s);
    // A source of another class gives only the base part. Windows are not copied; the copy creates
    // its own when it gets a parent.
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoToolbarComboBoxButton, const_cast<CVizoToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_lstItems.RemoveAll();
    m_lstItems.AddTail(const_cast<CStringList*>(&pSrc->m_lstItems));
    OnItemsClearedHook();
    m_lstItemData.RemoveAll();
    for (POSITION pos = pSrc->m_lstItemData.GetHeadPosition(); pos != nullptr;)
        m_lstItemData.AddTail(pSrc->m_lstItemData.GetNext(pos));
    // Called once both lists are complete, here as well as after loading.
    OnItemDataLoadedHook();

    m_dwStyle = pSrc->m_dwStyle;
    m_iWidth = pSrc->m_iWidth;
    m_iSelIndex = pSrc->m_iSelIndex;
    m_nDropDownHeight = pSrc->m_nDropDownHeight;
    m_uiMenuResID = pSrc->m_uiMenuResID;
    m_strPrompt = pSrc->m_strPrompt;
    m_clrPrompt = pSrc->m_clrPrompt;
    m_pFont = pSrc->m_pFont;
    m_nMinEditHeight = pSrc->m_nMinEditHeight;
}

void CVizoToolbarComboBoxButton::SyncFromOtherInstance()
{
    CObList listButtons;
    if (CVizoToolBar::GetCommandButtons(m_nID, listButtons) <= 0)
        return;
    // The first other instance found is copied. If there is none, this button keeps its own
    // content.
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = DYNAMIC_DOWNCAST(CVizoToolbarComboBoxButton, listButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this) {
            CopyFrom(*pOther);
            return;
        }
    }
}

void CVizoToolbarComboBoxButton::Serialize(CArchive& ar)
{
    CVizoToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // Brings the lists and m_iSelIndex up to date first, so that the archive gets the state of
        // the window.
        if (ComboIsLive(m_pWndCombo))
            RebuildListsFromCombo();
        // The loading half below reads in exactly this order; a field added on one side has to be
        // added at the same place on the other.
        ar << m_iWidth << static_cast<DWORD>(m_dwStyle) << m_iSelIndex << m_strEdit << m_nDropDownHeight;
        if (ComboArchiveHasMenuId())
            ar << static_cast<int>(m_uiMenuResID);
        m_lstItems.Serialize(ar);
        POSITION posData = m_lstItemData.GetHeadPosition();
        for (INT_PTR i = 0; i < m_lstItems.GetCount(); ++i) {
            // Writes one value per text, with 0 for missing data, because the loader reads as many
            // values as there are texts. Each is stored with 32 bits, so pointers do not belong in
            // archived item data.
            const DWORD_PTR dwData = posData != nullptr ? m_lstItemData.GetNext(posData) : 0;
            ar << static_cast<DWORD>(dwData);
        }
        if (ComboArchiveHasPrompt())
            ar << m_strPrompt << static_cast<DWORD>(m_clrPrompt);
        return;
    }

    DWORD dwStyle = 0;
    ar >> m_iWidth >> dwStyle >> m_iSelIndex >> m_strEdit >> m_nDropDownHeight;
    m_dwStyle = dwStyle;
    m_rect.right = m_rect.left + m_iWidth;
    if (ComboArchiveHasMenuId()) {
        int nMenu = 0;
        ar >> nMenu;
        m_uiMenuResID = static_cast<WORD>(nMenu);
    }
    // Loading a CStringList appends to it, so old items would otherwise stay in front of the
    // loaded ones.
    m_lstItems.RemoveAll();
    m_lstItems.Serialize(ar);
    m_lstItemData.RemoveAll();
    for (INT_PTR i = 0; i < m_lstItems.GetCount(); ++i) {
        DWORD dwData = 0;
        ar >> dwData;
        m_lstItemData.AddTail(dwData);
    }
    OnItemDataLoadedHook();
    if (ComboArchiveHasPrompt()) {
        DWORD clr = 0;
        ar >> m_strPrompt >> clr;
        m_clrPrompt = clr;
    }
    // A stored selection beyond the items means none.
    if (!SelectItem(m_iSelIndex, TRUE))
        m_iSelIndex = -1;
}

// ---- customisation, focus and the rest ----

BOOL CVizoToolbarComboBoxButton::FillCustomizeEntry(CVizoToolbarMenuButton* pMenuButton)
{
    CString strFull;
    if (pMenuButton != nullptr && strFull.LoadString(m_nID)) {
        // The command's string resource can hold two parts separated by a line break, and the menu
        // shows the second: "Choose a font\nFont" gives "Font". Without a line break the menu text
        // stays as it was.
        const int iNewLine = strFull.Find(L'\n');
        if (iNewLine >= 0)
            pMenuButton->m_strText = strFull.Mid(iNewLine + 1);
    }
    return TRUE;
}

BOOL CVizoToolbarComboBoxButton::OnClick(CWnd* pWnd, BOOL /*bDelay*/)
{
    // FALSE means the field did not take the click. In the non-flat look the result is TRUE with
    // no action, as the visible combo handles the mouse itself.
    if (!ComboIsLive(m_pWndCombo) || !m_bHorz)
        return FALSE;
    if (m_bFlatLook) {
        if (ComboIsLive(m_pWndEdit))
            m_pWndEdit->SetFocus();
        else
            m_pWndCombo->SetFocus();
        // Opened only after the focus has been set, so that typing reaches the field while the
        // list is down.
        m_pWndCombo->ShowDropDown(TRUE);
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->InvalidateRect(m_rectCombo, TRUE);
    }
    return TRUE;
}

void CVizoToolbarComboBoxButton::OnCancelMode()
{
    if (!ComboIsLive(m_pWndCombo))
        return;
    // The list has to close first: HasFocus reports TRUE while it is open, and only afterwards
    // does the test below tell where the focus really is.
    if (m_pWndCombo->GetDroppedState())
        m_pWndCombo->ShowDropDown(FALSE);
    if (HasFocus()) {
        if (CWnd* pFrame = FocusFrame())
            pFrame->SetFocus();
    }
}

void CVizoToolbarComboBoxButton::OnGlobalFontsChanged()
{
    CVizoToolbarButton::OnGlobalFontsChanged();
    if (ComboIsLive(m_pWndEdit))
        m_pWndEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont()));
    if (ComboIsLive(m_pWndCombo))
        m_pWndCombo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont()));
}

void CVizoToolbarComboBoxButton::SetStyle(UINT nStyle)
{
    // The base class goes first, because IsDisabledNow reads the style that this call stores.
    CVizoToolbarButton::SetStyle(nStyle);
    const BOOL bDisabled = IsDisabledNow();
    if (ComboIsLive(m_pWndCombo)) {
        m_pWndCombo->EnableWindow(!bDisabled);
        m_pWndCombo->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    }
    if (ComboIsLive(m_pWndEdit)) {
        m_pWndEdit->EnableWindow(!bDisabled);
        m_pWndEdit->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    }
}

void CVizoToolbarComboBoxButton::EnableControlWindow(BOOL bEnable)
{
    // Changes the windows only and not the style, so the next SetStyle call sets the enabled state
    // anew from the style.
    if (ComboIsLive(m_pWndCombo))
        m_pWndCombo->EnableWindow(bEnable);
    if (ComboIsLive(m_pWndEdit))
        m_pWndEdit->EnableWindow(bEnable);
}

BOOL CVizoToolbarComboBoxButton::IsControlWindowVisible()
{
    // In the flat look the combo is hidden, so a visible edit is what counts, and a button without
    // an edit reports FALSE.
    return (ComboIsLive(m_pWndCombo) && (m_pWndCombo->GetStyle() & WS_VISIBLE) != 0) ||
           (ComboIsLive(m_pWndEdit) && (m_pWndEdit->GetStyle() & WS_VISIBLE) != 0);
}

BOOL CVizoToolbarComboBoxButton::IsControlWindowOrChild(HWND hWnd)
{
    if (hWnd == nullptr)
        return FALSE;
    // Child windows count too, because a combo with an edit field gives the focus to that inner
    // window and not to itself.
    const auto isOrChild = [hWnd](const CWnd* pWnd) {
        return ComboIsLive(pWnd) && (pWnd->GetSafeHwnd() == hWnd || ::IsChild(pWnd->GetSafeHwnd(), hWnd));
    };
    return isOrChild(m_pWndCombo) || isOrChild(m_pWndEdit);
}

BOOL CVizoToolbarComboBoxButton::HasFocus()
{
    if (!ComboIsLive(m_pWndCombo))
        return FALSE;
    // The open list is not a child window of the combo, so the handle test below would miss it.
    if (m_pWndCombo->GetDroppedState())
        return TRUE;
    return IsControlWindowOrChild(::GetFocus());
}

HBRUSH CVizoToolbarComboBoxButton::PrepareControlColors(CDC* pDC, CWnd* /*pWndCtrl*/)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrText = gd.m_clrWindowText;
    COLORREF clrBack = gd.m_clrWindow;
    HBRUSH hBrush = static_cast<HBRUSH>(gd.m_brWindow.GetSafeHandle());
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        hBrush = static_cast<HBRUSH>(pVM->GetToolbarEditColors(this, clrText, clrBack).GetSafeHandle());
    if (pDC != nullptr) {
        pDC->SetTextColor(clrText);
        pDC->SetBkColor(clrBack);
    }
    // The brush belongs to the global data or the visual manager, so the caller must not delete
    // it.
    return hBrush;
}

BOOL CVizoToolbarComboBoxButton::GetControlToolTip(CWnd* pWndParent, int nToolId, CToolTipCtrl* pToolTip,
                                                   LPCTSTR lpszDefaultText)
{
    if (!m_bHorz || !CVizoToolBar::IsShowTooltips() || pToolTip == nullptr)
        return FALSE;
    CString strTip;
    // A custom tip goes before the default text, and a null default counts as empty.
    if (!GetCustomToolTip(strTip))
        strTip = lpszDefaultText != nullptr ? lpszDefaultText : L"";
    if (m_bFlatLook) {
        if (HasEditBox() && ComboIsLive(m_pWndEdit))
            pToolTip->AddTool(m_pWndEdit, strTip, nullptr, 0);
        else if (pWndParent != nullptr)
            pToolTip->AddTool(pWndParent, strTip, &m_rect, static_cast<UINT_PTR>(nToolId + 1));
    }
    return TRUE;
}

BOOL CVizoToolbarComboBoxButton::FillAccData(CWnd* pWnd, CVizoAccessibilityData& data)
{
    if (!CVizoToolbarButton::FillAccData(pWnd, data))
        return FALSE;
    data.m_nAccRole = (m_dwStyle & VIZO_TOOLBAR_COMBO_KIND_MASK) == 3 ? kComboAccRoleDropList : kComboAccRoleCombo;
    // Assigned and not combined, so any state the base class put there is replaced.
    data.m_nAccState = kComboAccFocusable | (HasFocus() ? kComboAccFocused : 0);
    data.m_strAccDefAction = L"Open";
    data.m_strAccValue = m_strEdit;
    return TRUE;
}

void CVizoToolbarComboBoxButton::SetOnGlass(BOOL bOnGlass)
{
    CVizoToolbarButton::SetOnGlass(bOnGlass);
    // Reaches only an edit that already exists. OnControlNotify reads this flag to redraw the
    // whole edit after each typed change.
    if (m_pWndEdit != nullptr)
        m_pWndEdit->m_bOnGlass = bOnGlass;
}
