/*
 * Moves text between a stored string, a child edit window and the other buttons with the same
 * command id. OnParentChanged makes or replaces the window, CalcSize shows or hides it and
 * measures the label, OnMove places it, and OnDraw paints the frame and label around it. Typed
 * text comes back as EN_UPDATE through OnControlNotify, which hands it to the other instances by
 * SetContents. The flags m_bPassThrough and m_bChangingText decide how notifications caused by the
 * button's own writes are answered. CalcSize must run before placing and painting, which both use
 * the label size it measured.
 */
#include "VizoToolbarEditBoxButton.h"

#include "VizoAccessibilityData.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoToolBar.h"
#include "VizoToolbarEditCtrl.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "Archive.h"
#include "DC.h"
#include "ToolTipCtrl.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoToolbarEditBoxButton, CVizoToolbarButton, 1)

BOOL CVizoToolbarEditBoxButton::m_bFlatLook = TRUE;

namespace {

constexpr int kEditBoxDefaultWidth = 150;
constexpr int kEditBoxAccRole = 42;
constexpr int kEditBoxAccFocusable = 0x100000;
constexpr int kEditBoxAccFocused = 0x4;

// Each optional field is written under the condition it is read, so the
// fields after it stay in place: none without a workspace, the menu id
// and calculator flag from their versions but never at exactly 0x70000
// (whose readers skipped them), the prompt from major version 21.
BOOL EditBoxArchiveHasTail()
{
    return g_pWorkspace != nullptr;
}

// For example, version 0x60500 has the menu id (at least 0x60410) but no calculator flag (below
// 0x60720). Serialize asks the same function when storing and when loading, so a changed limit
// here shifts every later field of existing archives.
BOOL EditBoxArchiveHasMenuId()
{
    if (g_pWorkspace == nullptr)
        return FALSE;
    const int nVersion = g_pWorkspace->GetDataVersion();
    return nVersion >= 0x60410 && nVersion != 0x70000;
}

BOOL EditBoxArchiveHasCalculator()
{
    if (g_pWorkspace == nullptr)
        return FALSE;
    const int nVersion = g_pWorkspace->GetDataVersion();
    return nVersion >= 0x60720 && nVersion != 0x70000;
}

BOOL EditBoxArchiveHasPrompt()
{
    return g_pWorkspace != nullptr && g_pWorkspace->GetDataVersionMajor() > 20;
}

// A null pointer, an object without a window and a window already destroyed all count as not live,
// so callers need no separate null test.
BOOL EditBoxIsLive(const CWnd* pWnd)
{
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

} // namespace

CVizoToolbarEditBoxButton::CVizoToolbarEditBoxButton()
{
    // Replaces the field's initial 150, which is unscaled.
    m_iWidth = CVizoGlobalUtils::ScaleByDPI(kEditBoxDefaultWidth);
}

CVizoToolbarEditBoxButton::CVizoToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CVizoToolbarButton(uiID, iImage)
{
    m_dwStyle = dwStyle != 0 ? dwStyle : VIZO_TOOLBAR_EDIT_STYLE;
    m_iWidth = iWidth == 0 ? CVizoGlobalUtils::ScaleByDPI(kEditBoxDefaultWidth) : iWidth;
}

CVizoToolbarEditBoxButton::~CVizoToolbarEditBoxButton()
{
    if (m_pWndEdit != nullptr) {
        CVizoToolbarEditCtrl* pEdit = m_pWndEdit;
        // The field is cleared before the window goes, so a notification sent during destruction
        // finds no edit to work on. The button owns the object and deletes it after its window.
        m_pWndEdit = nullptr;
        if (EditBoxIsLive(pEdit))
            pEdit->DestroyWindow();
        delete pEdit;
    }
}

// ---- helpers ----

BOOL CVizoToolbarEditBoxButton::IsDisabledNow() const
{
    // While customising, the disabled bit of the style is ignored and only the command decides.
    if (CVizoToolBar::IsCustomizeMode())
        return !IsCustomizableCommand();
    return (m_nStyle & TBBS_VIZO_DISABLED) != 0;
}

BOOL CVizoToolbarEditBoxButton::IsEditShown() const
{
    // Tests the window's own WS_VISIBLE bit, so an edit on a hidden bar still counts as shown.
    return EditBoxIsLive(m_pWndEdit) && (m_pWndEdit->GetStyle() & WS_VISIBLE) != 0;
}

void CVizoToolbarEditBoxButton::OtherInstances(
    CList<CVizoToolbarEditBoxButton*, CVizoToolbarEditBoxButton*>& list) const
{
    list.RemoveAll();
    CObList listButtons;
    if (CVizoToolBar::GetCommandButtons(m_nID, listButtons) <= 0)
        return;
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        // Buttons of another class with the same command give null here and are skipped.
        auto* pOther = DYNAMIC_DOWNCAST(CVizoToolbarEditBoxButton, listButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
            list.AddTail(pOther);
    }
}

CWnd* CVizoToolbarEditBoxButton::FocusFrame() const
{
    return EditBoxIsLive(m_pWndEdit) ? m_pWndEdit->GetParentFrame() : nullptr;
}

void CVizoToolbarEditBoxButton::SetEditHot(BOOL bHot)
{
    if (m_bIsHotEdit == bHot)
        return;
    // The flag is kept even without a window. With one, the parent is repainted, because the
    // highlighted frame is drawn by OnDraw outside the edit window.
    m_bIsHotEdit = bHot;
    if (!EditBoxIsLive(m_pWndEdit))
        return;
    if (CWnd* pParent = m_pWndEdit->GetParent()) {
        pParent->InvalidateRect(m_rect, TRUE);
        pParent->UpdateWindow();
    }
}

void CVizoToolbarEditBoxButton::SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt)
{
    m_strPrompt = lpszPrompt != nullptr ? lpszPrompt : L"";
    m_clrPrompt = clrPrompt;
    // A live edit takes the new prompt at once; otherwise CreateEdit hands it over later.
    if (EditBoxIsLive(m_pWndEdit))
        m_pWndEdit->SetPrompt(m_strPrompt, m_clrPrompt, TRUE);
}

// ---- windows ----

void CVizoToolbarEditBoxButton::OnParentChanged(CWnd* pWndParent)
{
    CVizoToolbarButton::OnParentChanged(pWndParent);
    if (m_pWndEdit != nullptr) {
        // The same parent again keeps the window, and with it the caret, selection and undo state.
        // Any other parent, or null, drops it.
        if (pWndParent != nullptr && EditBoxIsLive(m_pWndEdit) &&
            ::GetParent(m_pWndEdit->GetSafeHwnd()) == pWndParent->GetSafeHwnd())
            return;
        CVizoToolbarEditCtrl* pEdit = m_pWndEdit;
        m_pWndEdit = nullptr;
        if (EditBoxIsLive(pEdit)) {
            // The text is saved before the window is destroyed, so the next window can be filled
            // with it.
            pEdit->GetWindowText(m_strContents);
            pEdit->DestroyWindow();
        }
        delete pEdit;
    }
    if (pWndParent == nullptr || !::IsWindow(pWndParent->GetSafeHwnd()))
        return;

    // A provisional rectangle for creation; OnMove below sets the final place if the style makes
    // the edit visible.
    CRect rect = m_rect;
    rect.DeflateRect(3, 1);
    rect.bottom = rect.top + VIZOGetGlobalData().m_nTextHeightHorz;
    m_pWndEdit = CreateEdit(pWndParent, rect);
    if (m_pWndEdit == nullptr)
        return;
    OnMove();
    // The edit only borrows the font, which belongs to the global data.
    m_pWndEdit->SendMessage(WM_SETFONT,
                            reinterpret_cast<WPARAM>(VIZOGetGlobalData().m_fontRegular.GetSafeHandle()));
    CString strText;
    m_pWndEdit->GetWindowText(strText);
    // An empty new window gets the stored text; one that already has text after creation wins over
    // the stored text. The flag makes OnControlNotify answer FALSE for this write, so it does not
    // count as a user's change.
    if (strText.IsEmpty()) {
        const BOOL bChanging = m_bChangingText;
        m_bChangingText = TRUE;
        m_pWndEdit->SetWindowText(m_strContents);
        m_bChangingText = bChanging;
    } else {
        m_strContents = strText;
    }
}

CVizoToolbarEditCtrl* CVizoToolbarEditBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect)
{
    auto* pEdit = new CVizoToolbarEditCtrl(*this);
    if (m_nVertAlign != -1)
        pEdit->SetVerticalAlignment(m_nVertAlign);
    // On failure the caller gets null and the button stays without a window, which makes OnDraw
    // and CalcSize manage without the edit.
    if (!pEdit->Create(m_dwStyle, rect, pWndParent, m_nID)) {
        delete pEdit;
        return nullptr;
    }
    pEdit->m_bVisualManagerStyle = TRUE;
    if (m_bCalculatorMode)
        pEdit->EnableCalculatorButton();
    if (!m_strPrompt.IsEmpty())
        pEdit->SetPrompt(m_strPrompt, m_clrPrompt, FALSE);
    return pEdit;
}

void CVizoToolbarEditBoxButton::OnMove()
{
    // A hidden edit is not moved, so whoever shows it must call this afterwards.
    if (!IsEditShown())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const double dblScale = gd.GetDPIScale();
    const int nHeight = gd.m_nTextHeightHorz + (dblScale < 1.1 ? 2 : 0);
    const int nMargin = CVizoGlobalUtils::ScaleByDPI(2);
    // With a label below, the edit sits near the top; without one it is centred. For example, text
    // height 18 at 100% scaling gives an edit height of 20, and in a button 30 high the offset is
    // (30 - 20) / 2 = 5. A button lower than the edit gives 0, not a negative offset.
    const int nOffset = m_nTextHeight != 0 ? nMargin : std::max((m_rect.Height() - nHeight) / 2, 0);
    m_pWndEdit->SetWindowPos(nullptr, m_rect.left + 3, m_rect.top + nOffset, std::max(m_rect.Width() - 6, 0), nHeight,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWndEdit->SetMargins(static_cast<UINT>(nMargin), static_cast<UINT>(nMargin));
    // Start -1 removes the selection; the caret is then scrolled into view for the new width.
    m_pWndEdit->SetSel(-1, 0);
    m_pWndEdit->SendMessage(EM_SCROLLCARET);
}

void CVizoToolbarEditBoxButton::OnResize(int iSize)
{
    m_iWidth = iSize;
    m_rect.right = m_rect.left + m_iWidth;
    OnMove();
}

void CVizoToolbarEditBoxButton::OnShow(BOOL bShow)
{
    if (!EditBoxIsLive(m_pWndEdit))
        return;
    if (bShow) {
        // Shown first, then placed: OnMove does nothing while the edit is hidden.
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        OnMove();
    } else {
        m_pWndEdit->ShowWindow(SW_HIDE);
    }
    OnShowEditHook(bShow);
}

HWND CVizoToolbarEditBoxButton::GetHwnd()
{
    return EditBoxIsLive(m_pWndEdit) ? m_pWndEdit->GetSafeHwnd() : nullptr;
}

SIZE CVizoToolbarEditBoxButton::CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    // An invisible button takes no room, and the hook is told even when there is no edit window.
    if (!IsVisible()) {
        if (EditBoxIsLive(m_pWndEdit))
            m_pWndEdit->ShowWindow(SW_HIDE);
        OnShowEditHook(FALSE);
        return CSize(0, 0);
    }
    m_bHorz = bHorz;
    if (!bHorz) {
        if (EditBoxIsLive(m_pWndEdit)) {
            m_pWndEdit->ShowWindow(SW_HIDE);
            OnShowEditHook(FALSE);
        }
        // Clears sizes left from a horizontal layout, so no label room is counted on a vertical
        // bar.
        m_nTextWidth = 0;
        m_nTextHeight = 0;
        return CVizoToolbarButton::CalcSize(pDC, sizeDefault, bHorz);
    }
    if (!IsHidden() && EditBoxIsLive(m_pWndEdit)) {
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        OnShowEditHook(TRUE);
    }
    m_nTextWidth = 0;
    m_nTextHeight = 0;
    if (m_bTextBelow && !m_strText.IsEmpty() && pDC != nullptr) {
        // The label wraps at the edit's width, but a single longer word can make the measured
        // width larger. The height is added to the cell: a default of 22 and a label of 13 give
        // 35.
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_nTextWidth = rectText.Width();
        m_nTextHeight = rectText.Height();
    }
    return CSize(m_iWidth, sizeDefault.cy + m_nTextHeight);
}

CRect CVizoToolbarEditBoxButton::GetRect() const
{
    if (!m_bTextBelow || !m_bHorz || m_strText.IsEmpty())
        return m_rect;
    CRect rect = m_rect;
    // With m_rect from 10 to 160 and a label 200 wide, the sides become -15 and 185. A label 50
    // wide gives 60 and 110, which the limits below widen back to 10 and 160.
    rect.left = (m_rect.left + m_rect.right - m_nTextWidth) / 2;
    rect.right = (m_rect.left + m_rect.right + m_nTextWidth) / 2;
    rect.bottom = m_rect.top + m_rect.bottom + m_nTextHeight;
    // The label is centred under the edit; the bar needs the whole cell.
    rect.left = std::min(rect.left, m_rect.left);
    rect.right = std::max(rect.right, m_rect.right);
    rect.bottom = std::max(rect.bottom, m_rect.bottom);
    return rect;
}

// ---- painting ----

void CVizoToolbarEditBoxButton::GetEditBorderRect(CRect& rect)
{
    rect.SetRectEmpty();
    if (!EditBoxIsLive(m_pWndEdit))
        return;
    // The window rectangle is in screen coordinates and is converted for painting on the parent.
    // Without a window the result stays empty.
    m_pWndEdit->GetWindowRect(&rect);
    if (CWnd* pParent = m_pWndEdit->GetParent())
        pParent->ScreenToClient(&rect);
    rect.InflateRect(1, 1);
}

void CVizoToolbarEditBoxButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz,
                                       BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                       BOOL bGrayDisabledButtons)
{
    // A vertical bar or a missing window ends here, drawn as a plain command button.
    if (!IsEditShown()) {
        CVizoToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
        return;
    }
    const BOOL bDisabled = bCustomizeMode ? !IsCustomizableCommand() : (m_nStyle & TBBS_VIZO_DISABLED) != 0;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CRect rectBorder;
    GetEditBorderRect(rectBorder);
    if (pVM != nullptr) {
        // A disabled box draws its frame unhighlighted.
        pVM->OnDrawEditBoxBorder(pDC, rectBorder, this, !bDisabled && m_bIsHotEdit);
    }
    if (m_bTextBelow && bHorz && !m_strText.IsEmpty()) {
        // Highlighting takes precedence over checked or pressed when the label's colour is chosen.
        const int nState = bHighlight ? 2 : (m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED)) != 0 ? 1 : 0;
        const COLORREF clrOld = pDC->SetTextColor(pVM != nullptr ? pVM->GetToolbarButtonTextColor(this, nState)
                                                                 : VIZOGetGlobalData().m_clrBtnText);
        CRect rectLabel = rect;
        // Centres the label between the frame and the cell's bottom. With the frame ending at 24,
        // the cell at 40 and a label 12 high, the top is 26, leaving 2 pixels above and below.
        rectLabel.top = (rectBorder.bottom + rect.bottom - m_nTextHeight) / 2;
        CString strLabel = m_strText;
        pDC->DrawText(strLabel, rectLabel, DT_CENTER | DT_WORDBREAK);
        pDC->SetTextColor(clrOld);
    }
}

int CVizoToolbarEditBoxButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const int nWidth = CVizoToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectBox = rect;
    // The sample box takes what the base drawing left, less a gap of 10, but at least 8. With 200
    // in all and 90 used, it is 100 wide before deflating.
    rectBox.left = rectBox.right - std::max(8, rect.Width() - nWidth - 10);
    rectBox.DeflateRect(2, 2);
    if (gd.IsHighContrastMode())
        pDC->FillRect(rectBox, &gd.m_brWindow);
    else
        pDC->FillSolidRect(rectBox, gd.m_clrBarHilite);
    pDC->Draw3dRect(rectBox, gd.m_clrBarShadow, gd.m_clrBarShadow);
    return rect.Width();
}

// ---- contents and notifications ----

BOOL CVizoToolbarEditBoxButton::OnControlNotify(UINT nCode)
{
    // Set by SetContents for a write that is not from another instance: the answer is TRUE before
    // any other instance is told.
    if (m_bPassThrough)
        return TRUE;
    if (!EditBoxIsLive(m_pWndEdit) || nCode != EN_UPDATE)
        return FALSE;
    m_pWndEdit->GetWindowText(m_strContents);
    CList<CVizoToolbarEditBoxButton*, CVizoToolbarEditBoxButton*> others;
    OtherInstances(others);
    // Each instance may notify in turn and reach this loop itself. That ends because SetContents
    // returns at once when the text is already equal. The answer is TRUE only for a change the
    // button did not write itself.
    for (POSITION pos = others.GetHeadPosition(); pos != nullptr;)
        others.GetNext(pos)->SetContents(m_strContents, TRUE);
    return !m_bChangingText;
}

void CVizoToolbarEditBoxButton::SetContents(const CString& strContents, BOOL bFromOtherInstance)
{
    if (strContents == m_strContents)
        return;
    // Stored before the window is written, so an echo arriving during SetWindowText compares equal
    // and stops.
    m_strContents = strContents;
    if (!EditBoxIsLive(m_pWndEdit))
        return;
    const BOOL bPassThrough = m_bPassThrough;
    const BOOL bChanging = m_bChangingText;
    m_bPassThrough = !bFromOtherInstance;
    m_bChangingText = TRUE;
    m_pWndEdit->SetWindowText(m_strContents);
    // The earlier values are restored, not cleared, because this call can be nested inside another
    // write.
    m_bPassThrough = bPassThrough;
    m_bChangingText = bChanging;
}

void CVizoToolbarEditBoxButton::SetStyle(UINT nStyle)
{
    // The base goes first, since IsDisabledNow reads the style it stores.
    CVizoToolbarButton::SetStyle(nStyle);
    if (EditBoxIsLive(m_pWndEdit))
        m_pWndEdit->EnableWindow(!IsDisabledNow());
}

BOOL CVizoToolbarEditBoxButton::OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/)
{
    return IsEditShown();
}

BOOL CVizoToolbarEditBoxButton::IsImageDrawnInCustomize() const
{
    return !IsEditShown();
}

void CVizoToolbarEditBoxButton::OnGlobalFontsChanged()
{
    CVizoToolbarButton::OnGlobalFontsChanged();
    if (EditBoxIsLive(m_pWndEdit))
        m_pWndEdit->SendMessage(WM_SETFONT,
                                reinterpret_cast<WPARAM>(VIZOGetGlobalData().m_fontRegular.GetSafeHandle()));
}

BOOL CVizoToolbarEditBoxButton::GetControlToolTip(CWnd* /*pWndParent*/, int /*nToolId*/, CToolTipCtrl* pToolTip,
                                                  LPCTSTR lpszDefaultText)
{
    if (!EditBoxIsLive(m_pWndEdit) || pToolTip == nullptr)
        return FALSE;
    CString strTip;
    if (!GetCustomToolTip(strTip))
        strTip = lpszDefaultText != nullptr ? lpszDefaultText : L"";
    // The edit window itself is registered as the tool, as the mouse over it does not reach the
    // bar. A custom tip wins over the default text, and with neither the tip is empty.
    pToolTip->AddTool(m_pWndEdit, strTip, nullptr, 0);
    return TRUE;
}

BOOL CVizoToolbarEditBoxButton::FillAccData(CWnd* pWnd, CVizoAccessibilityData& data)
{
    if (!CVizoToolbarButton::FillAccData(pWnd, data))
        return FALSE;
    data.m_nAccRole = kEditBoxAccRole;
    // A focused edit reports 0x100000 | 0x4 = 0x100004.
    data.m_nAccState = kEditBoxAccFocusable | (HasFocus() ? kEditBoxAccFocused : 0);
    data.m_strAccDefAction = L"Edit";
    data.m_strAccValue = m_strText;
    return TRUE;
}

// ---- copies and archive ----

void CVizoToolbarEditBoxButton::CopyFrom(const CVizoToolbarButton& s)
{
    CVizoToolbarButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoToolbarEditBoxButton, const_cast<CVizoToolbarButton*>(&s));
    // A source of another class gives only its base part. The window pointer is not copied below:
    // each button deletes its own edit, and the copy gets one in OnParentChanged.
    if (pSrc == nullptr)
        return;
    m_dwStyle = pSrc->m_dwStyle;
    m_iWidth = pSrc->m_iWidth;
    m_strContents = pSrc->m_strContents;
    m_uiMenuResID = pSrc->m_uiMenuResID;
    m_bCalculatorMode = pSrc->m_bCalculatorMode;
    m_strPrompt = pSrc->m_strPrompt;
    m_clrPrompt = pSrc->m_clrPrompt;
    m_nVertAlign = pSrc->m_nVertAlign;
}

void CVizoToolbarEditBoxButton::Serialize(CArchive& ar)
{
    CVizoToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // The window's text when there is one, else the text kept: a button
        // stored without its window keeps what it holds.
        if (EditBoxIsLive(m_pWndEdit))
            m_pWndEdit->GetWindowText(m_strContents);
        // The order and types must match the reading below; the WORD menu id is widened to int on
        // both sides.
        ar << m_iWidth << static_cast<DWORD>(m_dwStyle) << m_strContents;
        if (!EditBoxArchiveHasTail())
            return;
        if (EditBoxArchiveHasMenuId())
            ar << static_cast<int>(m_uiMenuResID);
        if (EditBoxArchiveHasCalculator())
            ar << m_bCalculatorMode;
        if (EditBoxArchiveHasPrompt())
            ar << m_strPrompt << static_cast<DWORD>(m_clrPrompt);
        return;
    }
    DWORD dwStyle = 0;
    ar >> m_iWidth >> dwStyle >> m_strContents;
    // Takes effect when the next window is created; a live edit keeps the style it was made with.
    m_dwStyle = dwStyle;
    m_rect.right = m_rect.left + m_iWidth;
    if (!EditBoxArchiveHasTail())
        return;
    if (EditBoxArchiveHasMenuId()) {
        int nMenu = 0;
        ar >> nMenu;
        m_uiMenuResID = static_cast<WORD>(nMenu);
    }
    if (EditBoxArchiveHasCalculator())
        ar >> m_bCalculatorMode;
    if (EditBoxArchiveHasPrompt()) {
        DWORD clr = 0;
        ar >> m_strPrompt >> clr;
        m_clrPrompt = clr;
    }
    // A live edit is brought in line with the loaded text, marked as the button's own write so
    // OnControlNotify does not answer TRUE for it.
    if (EditBoxIsLive(m_pWndEdit)) {
        const BOOL bChanging = m_bChangingText;
        m_bChangingText = TRUE;
        m_pWndEdit->SetWindowText(m_strContents);
        m_bChangingText = bChanging;
    }
}
