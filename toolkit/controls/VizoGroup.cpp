/*
 * Draws a group box whose caption can carry a check box or radio button, and can enable or disable
 * the controls inside the frame. Painting runs from OnPaint through OnDraw and DoDraw to the
 * visual manager, and OnDrawCaption leads to DrawCaption, which records the caption rectangle. Hit
 * testing, mouse tracking and partial redraws depend on that rectangle, so they need a draw to
 * have taken place. Mouse and keyboard input ends in SetCheck, which updates the contents and the
 * other radio groups before the parent is sent BN_CLICKED.
 */
#include "VizoGroup.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Font.h"
#include "WinGdi.h"

IMPLEMENT_DYNAMIC(CVizoGroup, CButton)

namespace {
// Posted to itself so the caption repaints after the focus or press settles.
constexpr UINT kRedrawCaptionMessage = 2025;
// RGB() leaves the top byte zero, so this value can't clash with a real colour, black included.
constexpr COLORREF kNoGroupColor = static_cast<COLORREF>(-1);
} // namespace

BEGIN_MESSAGE_MAP(CVizoGroup, CButton)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_UPDATEUISTATE, OnUpdateUIState)
    ON_WM_NCHITTEST()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(kRedrawCaptionMessage, OnRedrawCaption)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONCHANGEUNDERLINE, OnChangeUnderline)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONSETCONTROLAERO, OnSetControlAero)
END_MESSAGE_MAP()

CVizoGroup::CVizoGroup()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    m_bVisualManagerStyle = gd.m_bDefaultVisualManagerStyle;
    m_bUnderlineMnemonics = gd.m_bSysUnderlineKeyboardShortcuts;
}

CVizoGroup::~CVizoGroup() = default;

void CVizoGroup::SetCaptionCheck(int nKind, int nRadioGroup, BOOL bEnableContents)
{
    m_nCheckKind = nKind;
    m_nRadioGroup = nRadioGroup;
    m_bEnableContents = bEnableContents;
    // Before the window exists the settings are just stored, and PreSubclassWindow applies them.
    // Afterwards the contents are brought into line with the present check state at once.
    if (GetSafeHwnd()) {
        if (m_nCheckKind != CheckNone && m_bEnableContents)
            EnableContents(m_bChecked);
        Invalidate();
    }
}

CString CVizoGroup::GetCaptionText() const
{
    CString strText;
    if (GetSafeHwnd())
        GetWindowText(strText);
    // Without underlining, the ampersand markers are removed here, so the drawn and measured
    // captions agree.
    if (!m_bUnderlineMnemonics)
        VIZOGetGlobalUtils().StripMnemonics(strText);
    return strText;
}

void CVizoGroup::PreSubclassWindow()
{
    CVizoGlobalUtils::UpdateFontFromParentDialog(this, m_hFont);
    CButton::PreSubclassWindow();
    // Applies an unchecked state set before the window existed. EnableContents walks the parent's
    // children, so it reaches just those siblings that have been created by now.
    if (m_nCheckKind != CheckNone && !m_bChecked && m_bEnableContents)
        EnableContents(FALSE);
}

// ---------------------------------------------------------------- drawing

void CVizoGroup::OnPaint()
{
    // The system button paints itself only when nothing needs custom drawing: no visual manager
    // style, no glass, no own text colour and no caption check.
    if (!m_bVisualManagerStyle && !m_bOnGlass && m_clrText == kNoGroupColor && m_nCheckKind == CheckNone) {
        Default();
        return;
    }
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CVizoGroup::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased without painting it, so the group doesn't wipe what lies
    // inside its frame. OnDraw paints the parent's background where that is needed.
    return TRUE;
}

LRESULT CVizoGroup::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // wParam carries the target device context. A request without PRF_CLIENT, or a group drawn by
    // its owner, gets nothing from here.
    if (m_bOwnerDraw || !(lParam & PRF_CLIENT))
        return 0;
    if (m_bVisualManagerStyle || m_bOnGlass) {
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            OnDraw(pDC);
        return 0;
    }
    return Default();
}

void CVizoGroup::OnDraw(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    if (m_bOnGlass) {
        CVizoMemDC memDC(*pDC, this);
        // The background goes in first, or it would cover the frame and caption. m_bOwnerDraw
        // suppresses DoDraw but not this step.
        VIZOGetGlobalData().DrawParentBackground(this, &memDC.GetDC());
        if (!m_bOwnerDraw)
            DoDraw(&memDC.GetDC(), rectClient);
        return;
    }
    // A parent that clips its children leaves nothing under the group's
    // interior: the group shows the parent's background itself.
    CWnd* pParent = GetParent();
    if (pParent && (pParent->GetStyle() & WS_CLIPCHILDREN)) {
        CVizoMemDC memDC(*pDC, this);
        VIZOGetGlobalData().DrawParentBackground(this, &memDC.GetDC());
        if (!m_bOwnerDraw)
            DoDraw(&memDC.GetDC(), rectClient);
        return;
    }
    if (!m_bOwnerDraw)
        DoDraw(pDC, rectClient);
}

void CVizoGroup::DoDraw(CDC* pDC, CRect rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const CString strText = GetCaptionText();
    // The group doesn't own m_hFont, so the handle may have been deleted elsewhere. GetObjectType
    // confirms that it still names a font, and the stock GUI font stands in otherwise.
    CFont* pOldFont = m_hFont && ::GetObjectType(m_hFont) == OBJ_FONT
                          ? pDC->SelectObject(CFont::FromHandle(m_hFont))
                          : pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const BOOL bEnabled = !GetSafeHwnd() || IsWindowEnabled();
    GetCheckBoxSize(m_sizeImage);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    COLORREF clr = 0;
    if (m_bVisualManagerStyle) {
        clr = m_clrText != kNoGroupColor ? m_clrText : pVM->GetDialogTextColor(GetParent());
        // The disabled colour replaces even an explicit m_clrText, in both branches.
        if (!bEnabled)
            clr = pVM->GetDisabledTextColor();
    } else {
        clr = m_clrText != kNoGroupColor ? m_clrText : gd.m_clrBtnText;
        if (!bEnabled)
            clr = gd.m_clrGrayedText;
    }
    const COLORREF clrOld = pDC->SetTextColor(clr);
    // The qualified call in the else branch bypasses virtual dispatch: a group without the visual
    // manager style gets the base class's frame, whichever manager is active.
    if (m_bVisualManagerStyle)
        pVM->OnDrawGroupBox(pDC, this, rect, strText);
    else
        pVM->CVizoVisualManager::OnDrawGroupBox(pDC, this, rect, strText);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CVizoGroup::GetCheckBoxSize(CSize& size)
{
    // A zero size is how DrawCaption learns that there is no check to draw.
    size = m_nCheckKind == CheckNone ? CSize(0, 0) : CVizoVisualManager::GetActive()->GetCheckBoxSize();
}

CSize CVizoGroup::GetTextSize(CDC* pDC, const CString& strText)
{
    if (!pDC || strText.IsEmpty())
        return CSize(0, 0);
    CString str = strText;
    // Mnemonic ampersands aren't drawn as characters, so they must not add to the measured width.
    VIZOGetGlobalUtils().StripMnemonics(str);
    return pDC->GetTextExtent(str);
}

CSize CVizoGroup::GetCaptionTextSize(CDC* pDC)
{
    return GetTextSize(pDC, GetCaptionText());
}

void CVizoGroup::OnDrawCaption(CDC* pDC, CRect rectCaption, const CString&)
{
    // The manager reserves half a text height before the caption and a
    // quarter before its text; the check takes its share of both.
    CSize sizeCheck;
    GetCheckBoxSize(sizeCheck);
    const int h = pDC ? pDC->GetTextExtent(L"A", 1).cy : 0;
    DrawCaption(pDC, rectCaption, sizeCheck.cx, sizeCheck.cy, h / 2);
}

void CVizoGroup::DrawCaption(CDC* pDC, CRect rectCaption, int nCheckWidth, int nCheckHeight, int nGap)
{
    // Kept in client coordinates for OnNcHitTest, the mouse handlers and RedrawCaption.
    m_rectCaption = rectCaption;
    CRect rectText = rectCaption;
    if (nCheckWidth > 0 && nCheckHeight > 0) {
        // For a text height of 16, nGap is 8. With the caption's left edge at 10 and a check 13
        // wide, the check spans 14 to 27 and the text starts at 29.
        CRect rectCheck(rectCaption.left + nGap / 2, rectCaption.top, rectCaption.left + nGap / 2 + nCheckWidth,
                        rectCaption.top + nCheckHeight);
        const BOOL bEnabled = !GetSafeHwnd() || IsWindowEnabled();
        // A press shows only while the pointer is over the caption. Dragging away draws the check
        // released, and dragging back draws it pressed again, without m_bPressed changing.
        DrawCheck(pDC, rectCheck, m_bHot, m_bPressed && m_bHot, m_bChecked, bEnabled);
        rectText.left = rectCheck.right + nGap / 4;
    }
    const CString strText = GetCaptionText();
    if (!strText.IsEmpty()) {
        // The focus rectangle needs a caption check and the WS_TABSTOP style as well as the focus
        // itself; a plain group doesn't show one.
        const BOOL bFocused = m_nCheckKind != CheckNone && GetSafeHwnd() && ::GetFocus() == m_hWnd &&
                              (GetStyle() & WS_TABSTOP);
        DrawCaptionText(pDC, rectText, strText, bFocused);
    }
}

void CVizoGroup::DrawCheck(CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed, BOOL bChecked, BOOL bEnabled)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (m_nCheckKind == CheckBox) {
        // With the visual manager style, OnDrawCheckBox is called directly; otherwise it is the
        // fallback when DrawCheckBox returns false. The two take their flags in different orders,
        // and the compiler won't notice a swap because the types convert to each other. The radio
        // branch follows the same pattern.
        if (m_bVisualManagerStyle || !pVM->DrawCheckBox(pDC, rect, bHot, bChecked ? 1 : 0, bEnabled, bPressed))
            pVM->OnDrawCheckBox(pDC, rect, bChecked ? 1 : 0, bHot, bPressed, bEnabled);
    } else if (m_nCheckKind == CheckRadio) {
        const BOOL bOn = bChecked; // pressed: the face-coloured well, no dot
        if (m_bVisualManagerStyle || !pVM->DrawRadioButton(pDC, rect, bHot, bOn, bEnabled, bPressed))
            pVM->OnDrawRadioButton(pDC, rect, bOn, bHot, bPressed, bEnabled);
    }
}

void CVizoGroup::DrawCaptionText(CDC* pDC, CRect rect, const CString& strText, BOOL bFocused)
{
    const UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    CRect rectText = rect;
    if (m_bOnGlass) {
        CVizoVisualManager::GetActive()->OnDrawTextOnGlass(pDC, strText, rectText, uiFormat, 10,
                                                           VIZOGetGlobalData().m_clrBarText);
        if (bFocused)
            CVizoDrawManager(*pDC).DrawFocusRect(rect, RGB(127, 127, 127));
        return;
    }
    pDC->DrawText(strText, rectText, uiFormat);
    if (bFocused) {
        // The dots of DrawFocusRect depend on the device context's text and background colours.
        // Black on white keeps them independent of the caption's colour, and both values are put
        // back afterwards.
        const COLORREF clrText = pDC->SetTextColor(RGB(0, 0, 0));
        const COLORREF clrBk = pDC->SetBkColor(RGB(255, 255, 255));
        pDC->DrawFocusRect(rect);
        pDC->SetTextColor(clrText);
        pDC->SetBkColor(clrBk);
    }
}

void CVizoGroup::RedrawCaption()
{
    if (!GetSafeHwnd() || !GetParent())
        return;
    CRect rect = m_rectCaption;
    ClientToScreen(rect);
    GetParent()->ScreenToClient(rect);
    // The parent repaints first because the group doesn't erase its own background; without this,
    // old caption pixels could show through the transparent text. The rectangle goes through
    // screen coordinates to reach the parent's system.
    GetParent()->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RedrawWindow(m_rectCaption, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Repaints the parent beneath the whole group instead of just the caption, for changes such as a
// new text, whose caption may differ in width from the recorded one.
void CVizoGroup::RedrawParentArea()
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    CRect rect;
    GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    pParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---------------------------------------------------------------- state

void CVizoGroup::SetCheck(BOOL bChecked, BOOL bRedraw)
{
    // Returning on an unchanged state avoids needless redraws and enabling. No BN_CLICKED is sent
    // from here; the input handlers do that, so a call from code stays silent.
    if (m_nCheckKind == CheckNone || m_bChecked == bChecked)
        return;
    m_bChecked = bChecked;
    if (!GetSafeHwnd())
        return;
    if (bRedraw)
        RedrawCaption();
    if (m_bEnableContents)
        EnableContents(m_bChecked);
    // A radio group number of 0 means no exclusivity. If A and B both have number 1 and A is
    // checked, checking B calls A.SetCheck(FALSE), which also disables A's contents if A manages
    // them. That nested call can't come back to B, since this block runs only for a group being
    // checked.
    if (m_nCheckKind == CheckRadio && m_bChecked && m_nRadioGroup != 0 && GetParent()) {
        for (HWND h = ::GetWindow(GetParent()->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            auto* pOther = DYNAMIC_DOWNCAST(CVizoGroup, CWnd::FromHandlePermanent(h));
            if (pOther && pOther != this && pOther->m_nCheckKind == CheckRadio &&
                pOther->m_nRadioGroup == m_nRadioGroup)
                pOther->SetCheck(FALSE, TRUE);
        }
    }
}

void CVizoGroup::EnableContents(BOOL bEnable)
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    CRect rectGroup;
    GetWindowRect(rectGroup);
    for (HWND h = ::GetWindow(pParent->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == m_hWnd)
            continue;
        CRect rect, rectCommon;
        ::GetWindowRect(h, rect);
        // The contents are siblings rather than children, found by position, and partial overlap
        // is enough. For a group spanning 10 to 110 across, a sibling in the same rows at 100 to
        // 150 is included, while one starting at 110 isn't, because touching edges give an empty
        // intersection.
        if (rectCommon.IntersectRect(rect, rectGroup))
            ::EnableWindow(h, bEnable);
    }
}

// ---------------------------------------------------------------- messages

void CVizoGroup::OnEnable(BOOL)
{
    Default();
    RedrawParentArea();
}

LRESULT CVizoGroup::OnSetText(WPARAM, LPARAM)
{
    // The system button stores the new text first, so the repaint shows it; the result is held
    // until the repaint is done.
    const LRESULT r = Default();
    RedrawParentArea();
    return r;
}

LRESULT CVizoGroup::OnSetFont(WPARAM wParam, LPARAM)
{
    // The handle is borrowed: DoDraw selects it, but the group doesn't delete it.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    return Default();
}

void CVizoGroup::OnDestroy()
{
    m_hFont = nullptr;
    Default();
}

LRESULT CVizoGroup::OnUpdateUIState(WPARAM, LPARAM)
{
    // Default() is left out, so keyboard cue changes don't reach the system button. Underlining
    // follows m_bUnderlineMnemonics instead.
    return 0;
}

LRESULT CVizoGroup::OnNcHitTest(CPoint point)
{
    const LRESULT r = Default();
    if (m_nCheckKind != CheckNone) {
        CPoint pt = point;
        ScreenToClient(&pt);
        // A system group box reports itself as transparent to the mouse. The caption has to answer
        // HTCLIENT, or the check would receive no mouse messages.
        if (m_rectCaption.PtInRect(pt))
            return HTCLIENT;
    }
    return r;
}

void CVizoGroup::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_nCheckKind != CheckNone) {
        const BOOL bHot = m_rectCaption.PtInRect(point);
        if (bHot != m_bHot) {
            m_bHot = bHot;
            // Capture is taken on entering the caption so that moves outside it still arrive and
            // the hot state can be cleared. While the left button is down, leaving keeps the
            // capture, so OnLButtonUp sees the release wherever it happens. On return m_bTracking
            // is still set, and capture isn't taken again.
            if (bHot && !m_bTracking) {
                SetCapture();
                m_bTracking = TRUE;
            } else if (!bHot && m_bTracking && !(nFlags & MK_LBUTTON)) {
                ReleaseCapture();
                m_bTracking = FALSE;
            }
            RedrawCaption();
        }
    }
    Default();
}

void CVizoGroup::OnLButtonDown(UINT, CPoint point)
{
    Default();
    // Tracking starts in OnMouseMove, so a press counts only after the pointer has been seen over
    // the caption.
    if (m_bTracking) {
        m_bPressed = m_rectCaption.PtInRect(point);
        RedrawCaption();
        PostMessage(kRedrawCaptionMessage);
    }
}

void CVizoGroup::OnLButtonUp(UINT, CPoint)
{
    BOOL bClick = FALSE;
    if (m_bTracking) {
        // Worked out before the flags are cleared below. The button must go down and up over the
        // caption, and a radio that is already checked gives no click, as it can't be unchecked by
        // hand.
        bClick = m_bHot && m_bPressed && (m_nCheckKind == CheckBox || !m_bChecked);
        ReleaseCapture();
        m_bHot = m_bPressed = m_bTracking = FALSE;
        RedrawCaption();
        PostMessage(kRedrawCaptionMessage);
    }
    // Handlers run by Default() may destroy the window. The local copy lets the test below work
    // without reading a member.
    HWND hWnd = m_hWnd;
    Default();
    if (!bClick || !::IsWindow(hWnd))
        return;
    // The state changes before the parent is told, so its BN_CLICKED handler reads the new value.
    SetCheck(!m_bChecked, TRUE);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVizoGroup::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (m_nCheckKind == CheckNone || nChar != VK_SPACE) {
        Default();
        return;
    }
    // Space toggles a check box but can only set a radio. The key isn't passed to Default(), so
    // the system button doesn't act on it too.
    if (m_nCheckKind == CheckBox)
        SetCheck(!m_bChecked, TRUE);
    else if (!m_bChecked)
        SetCheck(TRUE, TRUE);
    RedrawCaption();
    PostMessage(kRedrawCaptionMessage);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVizoGroup::OnCancelMode()
{
    Default();
    if (m_bTracking) {
        // Tracking ends without a click: the press is dropped and the check state stays as it was.
        ReleaseCapture();
        m_bHot = m_bPressed = m_bTracking = FALSE;
        RedrawCaption();
    }
}

void CVizoGroup::OnSetFocus(CWnd*)
{
    // DrawCaption asks for the current focus while painting, so the redraw follows the default
    // handling.
    Default();
    if (m_nCheckKind != CheckNone) {
        RedrawCaption();
        PostMessage(kRedrawCaptionMessage);
    }
}

void CVizoGroup::OnKillFocus(CWnd*)
{
    Default();
    if (m_nCheckKind != CheckNone) {
        RedrawCaption();
        PostMessage(kRedrawCaptionMessage);
    }
}

LRESULT CVizoGroup::OnRedrawCaption(WPARAM, LPARAM)
{
    RedrawCaption();
    return 0;
}

LRESULT CVizoGroup::OnChangeUnderline(WPARAM wParam, LPARAM lParam)
{
    const BOOL bShow = wParam != 0;
    if (m_bUnderlineMnemonics != bShow) {
        m_bUnderlineMnemonics = bShow;
        // wParam switches the underlining and lParam asks for an immediate repaint. When lParam is
        // zero, the new setting shows at the next paint.
        if (lParam)
            RedrawCaption();
    }
    return 0;
}

LRESULT CVizoGroup::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    // Stored without a redraw; the new mode shows when the group is next painted.
    m_bVisualManagerStyle = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CVizoGroup::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = static_cast<BOOL>(wParam);
    return 0;
}
