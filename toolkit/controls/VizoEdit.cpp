/*
 * An edit control that adds its own colours and border, vertical text placement, a browse button,
 * prompt and error texts, tooltips and a suggestion list to the standard edit. Messages enter
 * WindowProc, go to the scroll bar wrapper first and then to EditWindowProc, which hands what it
 * leaves alone to CEdit. The frame works in two stages: OnNcCalcSize reserves borders, insets and
 * button strip, and OnNcPaint later draws into that space from the stored sizes. Text changes and
 * colour requests come back from the parent through OnChildNotify. Setters may run before the
 * window exists; OnWindowReady then catches up on the layout.
 */
#include "VizoEdit.h"

#include "DC.h"
#include "Font.h"
#include "IPAddressCtrl.h"
#include "ToolTipCtrl.h"
#include "VizoDrawManager.h"
#include "VizoEditDropDownList.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolTipCtrl.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoEdit, CEdit)

namespace {

// Marks a colour as not set. An RGB value has a zero top byte, so no real colour can equal it.
constexpr COLORREF kNoEditColor = static_cast<COLORREF>(-1);

// The edit paints the background behind its characters in a plain colour, so OnCtlColor needs the
// colour that matches its brush. Without a readable brush the window colour stands in.
COLORREF BrushColor(const CBrush& brush)
{
    LOGBRUSH lb{};
    if (brush.GetSafeHandle() && brush.GetLogBrush(&lb))
        return lb.lbColor;
    return VIZOGetGlobalData().m_clrWindow;
}

} // namespace

CVizoEdit::CVizoEdit()
    : m_bVisualManagerStyle(VIZOGetGlobalData().m_bDefaultVisualManagerStyle),
      m_nBrowseButtonWidth(CVizoGlobalUtils::ScaleByDPI(20))
{
}

CVizoEdit::~CVizoEdit()
{
    delete m_pDropDownList;
    m_pDropDownList = nullptr;
    CVizoTooltipManager::DeleteToolTip(m_pToolTip);
}

// ---------------------------------------------------------------- setters

void CVizoEdit::SetColorTheme(const CVizoEditColors& colors, BOOL bRedraw)
{
    m_Colors = colors;
    // The old brushes must be deleted before new ones are created. When no background is set they
    // stay empty, and an empty m_brBackground is what tells OnCtlColor and OnFillBackground to use
    // other sources.
    m_brBackground.DeleteObject();
    m_brBackgroundContrast.DeleteObject();
    if (colors.clrBackground != kNoEditColor) {
        m_brBackground.CreateSolidBrush(colors.clrBackground);
        // The contrast shade moves away from the background: lighter for a dark colour, darker for
        // a light one.
        const COLORREF contrast = CVizoDrawManager::IsDarkColor(colors.clrBackground)
                                      ? CVizoDrawManager::ColorMakeLighter(colors.clrBackground, 0.1)
                                      : CVizoDrawManager::ColorMakeDarker(colors.clrBackground, 0.1);
        m_brBackgroundContrast.CreateSolidBrush(contrast);
    }
    if (bRedraw && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void CVizoEdit::SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw)
{
    const CString strNew = lpszPrompt ? CString(lpszPrompt) : CString();
    const BOOL bChanged = strNew != m_strPrompt || clrPrompt != m_clrPrompt;
    m_strPrompt = strNew;
    m_clrPrompt = clrPrompt;
    // Either text counts, so clearing the permanent prompt keeps the flag set while a temporary
    // one remains.
    m_bHasPrompt = !m_strPrompt.IsEmpty() || !m_strTempPrompt.IsEmpty();
    if (!GetSafeHwnd())
        return;
    const BOOL bWasEmpty = m_bTextIsEmpty;
    // The cached flag may be stale here: WM_SETTEXT refreshes it only while a prompt exists, so it
    // is read again before the first prompt is shown.
    ReadTextEmpty();
    if (bRedraw && (bChanged || bWasEmpty != m_bTextIsEmpty))
        RedrawFrame();
}

// Sets a prompt that takes precedence over the permanent one and shows even over existing text.
// OnTextChanged removes it at the next change of the text; a null or empty text removes it at
// once.
void CVizoEdit::SetTemporaryPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw)
{
    const CString strNew = lpszPrompt ? CString(lpszPrompt) : CString();
    const BOOL bChanged = strNew != m_strTempPrompt || clrPrompt != m_clrTempPrompt;
    m_strTempPrompt = strNew;
    m_clrTempPrompt = clrPrompt;
    m_bHasPrompt = !m_strPrompt.IsEmpty() || !m_strTempPrompt.IsEmpty();
    if (!GetSafeHwnd())
        return;
    ReadTextEmpty();
    if (bRedraw && bChanged)
        RedrawFrame();
}

// The message is independent of the prompts and outranks both while it is set. An empty or null
// text clears it.
void CVizoEdit::SetErrorMessage(LPCTSTR lpszMessage, COLORREF clrMessage, BOOL bRedraw)
{
    const CString strNew = lpszMessage ? CString(lpszMessage) : CString();
    const BOOL bChanged = strNew != m_strErrorMessage || clrMessage != m_clrErrorMessage;
    m_strErrorMessage = strNew;
    m_clrErrorMessage = clrMessage;
    if (bRedraw && bChanged && GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void CVizoEdit::SetVerticalAlignment(int nAlignment)
{
    if (nAlignment == m_nVertAlign)
        return;
    m_nVertAlign = nAlignment;
    OnChangeLayout();
}

// Switches between mode 1, with a button, and mode 0, without. Earlier images are dropped, and the
// layout is redone because the button's width is taken from the client area.
void CVizoEdit::EnableBrowseButton(BOOL bEnable, LPCTSTR lpszLabel)
{
    m_nBrowseMode = bEnable ? 1 : 0;
    m_strLabel = lpszLabel ? lpszLabel : L"";
    ClearButtonImages();
    m_sizeImage = CSize(0, 0);
    OnChangeLayout();
}

void CVizoEdit::SetButtonTooltip(LPCTSTR lpszText, LPCTSTR lpszDescription)
{
    m_strButtonTooltip = lpszText ? lpszText : L"";
    m_strButtonTooltipDescr = lpszDescription ? lpszDescription : L"";
    // The layout pass also registers or removes the button's tool, so a new text takes effect
    // through it.
    OnChangeLayout();
}

// ---------------------------------------------------------------- queries

void CVizoEdit::ReadTextEmpty()
{
    // A length, not a copy of the text: this runs on every keystroke.
    m_bTextIsEmpty = GetSafeHwnd() ? GetWindowTextLength() == 0 : TRUE;
}

// Decides whether WM_PAINT is taken over to draw a prompt or error text instead of the standard
// content. All of these texts show only while the edit lacks the focus.
BOOL CVizoEdit::IsPromptVisible()
{
    // An error text shows over any text while the edit is unfocused.
    if (!m_strErrorMessage.IsEmpty())
        return ::GetFocus() != GetSafeHwnd();
    if (!m_bHasPrompt)
        return FALSE;
    // A temporary prompt passes whatever the edit contains; the permanent one needs an empty edit.
    if (m_strTempPrompt.IsEmpty() && (!m_bTextIsEmpty || m_strPrompt.IsEmpty()))
        return FALSE;
    return ::GetFocus() != GetSafeHwnd();
}

BOOL CVizoEdit::IsButtonEnabled()
{
    if (!IsWindowEnabled())
        return FALSE;
    // A read-only edit loses its button only when m_bReadOnlyDisablesButton asks for it; a
    // disabled edit always does.
    return !(m_bReadOnlyDisablesButton && (GetStyle() & ES_READONLY));
}

// The font the edit draws its text in: its own, else the controls' default.
HFONT CVizoEdit::EditFont() const
{
    if (HFONT h = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)))
        return h;
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

CWnd* CVizoEdit::NotifyTarget() const
{
    // A child window has no owner, so the parent is the usual result; the owner comes first for a
    // popup.
    HWND hOwner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!hOwner)
        hOwner = ::GetParent(m_hWnd);
    return hOwner ? CWnd::FromHandle(hOwner) : nullptr;
}

// Tells the target about a change as the edit itself would. The messages are posted, so the target
// handles them after the current call has unwound.
void CVizoEdit::OnAfterUpdate()
{
    CWnd* pOwner = NotifyTarget();
    if (!pOwner)
        return;
    const WPARAM id = static_cast<WORD>(GetDlgCtrlID());
    pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
    pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(id, EN_UPDATE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVizoEdit::RedrawFrame()
{
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

// The tooltip is created on first need. A pointer alone is not enough, since its window may
// already be gone.
BOOL CVizoEdit::CreateToolTipIfMissing()
{
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
        return TRUE;
    return CVizoTooltipManager::CreateToolTip(m_pToolTip, this, VIZO_TOOLTIP_DEFAULT);
}

// ---------------------------------------------------------------- layout

void CVizoEdit::OnChangeLayout()
{
    // Without a window there is nothing to measure. The request is remembered, and OnWindowReady
    // repeats it.
    if (!GetSafeHwnd()) {
        m_bLayoutPending = TRUE;
        return;
    }
    m_bLayoutPending = FALSE;
    m_nBrowseButtonWidth = std::max(CVizoGlobalUtils::ScaleByDPI(20), CVizoGlobalUtils::ScaleByDPI(8));
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE during this call, so OnNcCalcSize has
    // updated the border sizes before the button is placed below.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_nBrowseMode == 0) {
        m_rectBtn.SetRectEmpty();
        m_rectBtnClient.SetRectEmpty();
    } else {
        CRect rw;
        GetWindowRect(rw);
        const int border = std::max(0, m_nLeftBorder);
        const int top = std::max(0, m_nTopBorder);
        // Built in screen coordinates, then kept in two forms. For a window from x = 100 to 300
        // with a border of 2 and a button of 20, the button spans 278 to 298 on the screen and 178
        // to 198 in window coordinates. The client form lies to the right of the client area.
        m_rectBtn.SetRect(rw.right - border - m_nBrowseButtonWidth, rw.top + top, rw.right - border, rw.bottom - top);
        m_rectBtnClient = m_rectBtn;
        ScreenToClient(m_rectBtnClient);
        m_rectBtn.OffsetRect(-rw.left, -rw.top);
    }
    if (m_strButtonTooltip.IsEmpty()) {
        if (m_pToolTip && m_pToolTip->GetSafeHwnd())
            m_pToolTip->DelTool(this, kButtonToolId);
    } else if (CreateToolTipIfMissing()) {
        // The old tool is removed first, so a repeated layout replaces its rectangle instead of
        // adding a second tool with the same id.
        m_pToolTip->DelTool(this, kButtonToolId);
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, m_rectBtnClient, kButtonToolId);
    }
}

// Splits the height left over by borders and text. A window of 40 with borders of 2, text of 16
// and leading of 3 leaves 40 - 4 - 19 = 17: alignment 6 gives 8 above and 8 below, the odd pixel
// staying with the text, and other non-zero values put all 17 above. Text taller than the window
// gives no insets.
void CVizoEdit::CalcVerticalInsets(int nAlignment, int nWindowHeight, int nTopBorder, int nTextHeight,
                                   int nInternalLeading, int& nTop, int& nBottom)
{
    nTop = nBottom = 0;
    if (nAlignment == 0)
        return;
    const int free = std::max(0, nWindowHeight - 2 * nTopBorder - (nTextHeight + nInternalLeading));
    if (nAlignment == 6) {
        nTop = free / 2;
        nBottom = free / 2;
    } else {
        nTop = free;
    }
}

void CVizoEdit::OnNcCalcSize(BOOL bCalcValidRects, LPARAM lParam)
{
    // Both forms of this message start with the same rectangle, so the cast holds whatever
    // bCalcValidRects is. On entry it is the window, on return the client area.
    RECT* pRect = reinterpret_cast<RECT*>(lParam);
    const CRect rectWindow = *pRect; // the window, in the parent's coordinates
    // The standard handling has to run first: the border sizes are the difference it makes to the
    // rectangle, and the button and insets are then cut from its result.
    CEdit::WindowProc(WM_NCCALCSIZE, static_cast<WPARAM>(bCalcValidRects), lParam);
    m_nLeftBorder = std::max(0, static_cast<int>(pRect->left - rectWindow.left));
    m_nTopBorder = std::max(0, static_cast<int>(pRect->top - rectWindow.top));
    if (m_nBrowseMode != 0)
        pRect->right -= m_nBrowseButtonWidth;
    else if (m_bHasSpinButton)
        pRect->right -= 2;
    m_nTopInset = m_nBottomInset = 0;
    // Multi-line edits keep their full height. For the others the height of the font in use
    // decides the insets.
    if (m_nVertAlign != 0 && !IsMultiLine()) {
        CClientDC dc(this);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), EditFont());
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        CalcVerticalInsets(m_nVertAlign, rectWindow.Height(), m_nTopBorder, tm.tmHeight, tm.tmInternalLeading,
                           m_nTopInset, m_nBottomInset);
        pRect->top += m_nTopInset;
        pRect->bottom -= m_nBottomInset;
        // Keeps the rectangle from turning inside out when the window is lower than its insets.
        if (pRect->bottom < pRect->top)
            pRect->bottom = pRect->top;
    }
}

// ---------------------------------------------------------------- colours

HBRUSH CVizoEdit::OnCtlColor(CDC* pDC)
{
    // With no visual manager style and no own colours, a null result makes OnChildNotify report
    // the request as unhandled, so the normal colours apply.
    if (!m_bVisualManagerStyle && m_Colors.clrText == kNoEditColor && !m_brBackground.GetSafeHandle())
        return nullptr;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CBrush& brush = m_brBackground.GetSafeHandle() ? m_brBackground : pVM->GetEditBackgroundBrush(this);
    pDC->SetBkColor(BrushColor(brush));
    COLORREF clrText;
    // A disabled or read-only state outranks the own text colour, which is used only in an
    // enabled, writable edit.
    if (!IsWindowEnabled())
        clrText = pVM->GetEditTextColor(this);
    else if (GetStyle() & ES_READONLY)
        clrText = VIZOGetGlobalData().m_clrBarText;
    else
        clrText = m_Colors.clrText != kNoEditColor ? m_Colors.clrText : pVM->GetEditTextColor(this);
    pDC->SetTextColor(clrText);
    return static_cast<HBRUSH>(brush.GetSafeHandle());
}

// ---------------------------------------------------------------- painting

void CVizoEdit::OnFillBackground(CDC* pDC, CRect rect)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    if (m_brBackground.GetSafeHandle()) {
        pDC->FillRect(rect, &m_brBackground);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!m_bVisualManagerStyle) {
        const BOOL bWritable = IsWindowEnabled() && !(GetStyle() & ES_READONLY);
        pDC->FillRect(rect, bWritable ? &gd.m_brWindow : &gd.m_brBtnFace);
        return;
    }
    pDC->FillRect(rect, &CVizoVisualManager::GetActive()->GetEditBackgroundBrush(this));
}

BOOL CVizoEdit::HasBorder() const
{
    return (GetExStyle() & WS_EX_CLIENTEDGE) || (GetStyle() & WS_BORDER);
}

// TRUE means DrawBorder paints the border instead of the standard edit; OnNcPaint and WM_PRINT
// both ask here.
BOOL CVizoEdit::IsBorderThemed() const
{
    return m_bVisualManagerStyle || m_bOnGlass || m_Colors.clrBorder != kNoEditColor;
}

void CVizoEdit::DrawBorder(CDC* pDC, BOOL /*bPrinting*/)
{
    COLORREF clrBorder = m_Colors.clrBorder;
    if (::GetFocus() == m_hWnd && m_Colors.clrBorderFocused != kNoEditColor)
        clrBorder = m_Colors.clrBorderFocused;
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    // Leaves out the same 2 pixels that OnNcCalcSize takes off the right side for a spin button.
    if (m_bHasSpinButton && !(GetExStyle() & WS_EX_RTLREADING))
        rect.right -= 2;
    if (clrBorder == kNoEditColor) {
        CVizoVisualManager::GetActive()->OnDrawControlBorder(pDC, rect, this, m_bOnGlass);
        return;
    }
    // Two rings one pixel wide: the outer in the border colour, the inner in the background
    // colour, so that the inner one looks like part of the text area.
    pDC->Draw3dRect(rect, clrBorder, clrBorder);
    rect.DeflateRect(1, 1);
    const COLORREF clrBack =
        m_Colors.clrBackground != kNoEditColor ? m_Colors.clrBackground : VIZOGetGlobalData().m_clrWindow;
    pDC->Draw3dRect(rect, clrBack, clrBack);
}

void CVizoEdit::OnNcPaint()
{
    const BOOL bThemed = IsBorderThemed();
    // The standard painting is still needed for scroll bars, even when the border is drawn here
    // afterwards; the wParam of 1 asks for the whole frame. That order matters, since the standard
    // border would otherwise cover the themed one.
    if ((GetStyle() & (WS_VSCROLL | WS_HSCROLL)) || !bThemed)
        CEdit::WindowProc(WM_NCPAINT, 1, 0);
    if (HasBorder() && bThemed) {
        CWindowDC dc(this);
        DrawBorder(&dc, FALSE);
    }
    if (m_nBrowseMode != 0 || m_nTopInset > 0 || m_nBottomInset > 0) {
        CWindowDC dc(this);
        OnDrawNonClientParts(&dc, FALSE);
    }
}

// Paints the insets and the button into a DC whose origin is the window's corner. It relies on the
// border and inset sizes from the last OnNcCalcSize and records where the button really ended up.
void CVizoEdit::OnDrawNonClientParts(CDC* pDC, BOOL bPrinting)
{
    CRect rw, rc;
    GetWindowRect(rw);
    GetClientRect(rc);
    ClientToScreen(rc);
    rc.OffsetRect(-rw.left, -rw.top); // the client area in window coordinates
    const int left = std::max(0, m_nLeftBorder);
    const int top = std::max(0, m_nTopBorder);
    const int right = rw.Width() - left;
    if (m_nTopInset > 0)
        OnFillBackground(pDC, CRect(left, top, right, top + m_nTopInset));
    if (m_nBottomInset > 0)
        OnFillBackground(pDC, CRect(left, rw.Height() - top - m_nBottomInset, right, rw.Height() - top));
    if (m_nBrowseMode == 0)
        return;
    // The client area was shortened by the insets, so they are added back and the button covers
    // the full inner height.
    CRect rectButton(rc.right, rc.top - m_nTopInset, rc.right + m_nBrowseButtonWidth, rc.bottom + m_nBottomInset);
    // In a tall multi-line edit the button becomes a square at the top: 20 wide and 100 high turns
    // into 20 by 20.
    if (IsMultiLine() && rectButton.Height() > rectButton.Width())
        rectButton.bottom = rectButton.top + rectButton.Width();
    // A system scroll bar lies directly to the right of the client area, so the button moves past
    // it.
    if ((GetStyle() & WS_VSCROLL) && !CVizoVisualManager::GetActive()->IsOwnerDrawScrollBar())
        rectButton.OffsetRect(::GetSystemMetrics(SM_CXVSCROLL), 0);
    m_rectBtn = rectButton;
    int nSaved = 0;
    if (!bPrinting) {
        nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rectButton);
    }
    OnDrawBrowseButton(pDC, rectButton, m_bIsButtonPressed, m_bIsButtonHighlighted);
    if (!bPrinting)
        pDC->RestoreDC(nSaved);
    m_rectBtnClient = rectButton;
    m_rectBtnClient.OffsetRect(rw.left, rw.top);
    ScreenToClient(m_rectBtnClient);
}

// Draws the client area with the prompt or error on top, or the plain content when bDrawPrompt is
// FALSE. The standard content comes from the edit itself through WM_PRINTCLIENT.
void CVizoEdit::OnDrawPrompt(CDC* pDC, BOOL bDrawPrompt, BOOL bPrinting)
{
    CRect rect;
    GetClientRect(rect);
    if (!bDrawPrompt) {
        // The flag makes the WM_PRINTCLIENT handler pass the message on to CEdit; without it the
        // handler would call this method again without end.
        m_bPrinting = TRUE;
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
        m_bPrinting = FALSE;
        return;
    }
    if (!m_strErrorMessage.IsEmpty())
        ReadTextEmpty(); // the error shows over text too
    if (m_bTextIsEmpty) {
        m_bPrinting = TRUE;
        if (IsMultiLine())
            SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_ERASEBKGND | PRF_CLIENT);
        SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), PRF_CLIENT);
        m_bPrinting = FALSE;
    } else {
        // The existing text must not show through under an error or a temporary prompt, so only
        // the background is drawn.
        OnFillBackground(pDC, rect);
    }

    const BOOL bError = !m_strErrorMessage.IsEmpty();
    const BOOL bTemp = !m_strTempPrompt.IsEmpty();
    // The error comes first, then the temporary prompt, then the permanent one. The colour follows
    // the same choice and falls back to the theme's prompt colour, then to the general one.
    const CString& strPrompt = bError ? m_strErrorMessage : bTemp ? m_strTempPrompt : m_strPrompt;
    COLORREF clr = bError ? m_clrErrorMessage : bTemp ? m_clrTempPrompt : m_clrPrompt;
    if (clr == kNoEditColor)
        clr = m_Colors.clrPrompt;
    if (clr == kNoEditColor)
        clr = m_bVisualManagerStyle ? CVizoVisualManager::GetActive()->GetEditPromptTextColor()
                                    : VIZOGetGlobalData().m_clrGrayedText;

    HFONT hFont = EditFont();
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), hFont);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clr);
    // Moves the text in by the left margin, the border and a small gap, so that it starts near
    // where typed text would.
    rect.left += LOWORD(GetMargins());
    if (HasBorder())
        rect.DeflateRect(1, 1);
    rect.left += CVizoGlobalUtils::ScaleByDPI(2);

    UINT nFormat = IsMultiLine() ? (DT_WORDBREAK | DT_NOPREFIX) : (DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    if ((GetExStyle() & WS_EX_RIGHT) || (GetStyle() & ES_RIGHT))
        nFormat |= DT_RIGHT;
    else if (GetStyle() & ES_CENTER)
        nFormat |= DT_CENTER;

    const int nWidth = pDC->GetTextExtent(strPrompt).cx;
    // A text wider than its rectangle gets a tool over it. The tool has no fixed text: the tooltip
    // asks through WM_NOTIFY, where m_bPromptTruncated decides whether there is an answer.
    // Printing skips this.
    if (nWidth > rect.Width() && !bPrinting) {
        m_bPromptTruncated = TRUE;
        if (CreateToolTipIfMissing()) {
            m_pToolTip->DelTool(this, kPromptToolId);
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rect, kPromptToolId);
        }
    }
    if (m_bOnGlass)
        CVizoVisualManager::GetActive()->OnDrawTextOnGlass(pDC, strPrompt, rect, nFormat, 0, clr);
    else
        pDC->DrawText(strPrompt, rect, nFormat);
    if (hOld)
        ::SelectObject(pDC->GetSafeHdc(), hOld);
}

void CVizoEdit::OnPaintPrompt()
{
    m_bPromptTruncated = FALSE;
    // The paint DC must be created even though the drawing goes through memDC, because it marks
    // the area as painted; otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    CVizoMemDC memDC(dc, rect);
    OnDrawPrompt(&memDC.GetDC(), TRUE, FALSE);
}

// ---------------------------------------------------------------- suggestions

BOOL CVizoEdit::GetSuggestions(const CString& /*strText*/, CStringList& lstSuggestions)
{
    CWnd* pOwner = NotifyTarget();
    if (!pOwner)
        return FALSE;
    // Sent, not posted: the target fills the caller's list through the pointer in lParam, so it
    // must finish before the count is read. An empty list means no suggestions.
    pOwner->SendMessage(VIZOMSG_DOVO_EDIT_ON_FILL_AUTOCOMPLETE_LIST, static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(&lstSuggestions));
    return lstSuggestions.GetCount() != 0;
}

void CVizoEdit::CloseDropDownList()
{
    CVizoEditDropDownList* pList = m_pDropDownList;
    // The member is cleared before the list is closed, so a nested call during WM_CLOSE finds
    // nothing left to close.
    m_pDropDownList = nullptr;
    if (pList == nullptr)
        return;
    // A shown list goes with its window; one never shown is still ours.
    if (pList->GetSafeHwnd() != nullptr)
        pList->SendMessage(WM_CLOSE);
    else
        delete pList;
}

void CVizoEdit::ShowDropDownList(const CStringList& lstSuggestions)
{
    CloseDropDownList();
    auto* pList = new CVizoEditDropDownList(this);
    for (POSITION pos = lstSuggestions.GetHeadPosition(); pos;)
        pList->AddString(lstSuggestions.GetNext(pos));
    const int nTextHeight = std::max(1, VIZOGetGlobalData().m_nTextHeightHorz);
    // Room for about 15 lines of text: with a text height of 16 the limit is 240.
    pList->SetMaxHeight(15 * nTextHeight);
    CRect rw;
    GetWindowRect(rw);
    const BOOL bRtl = (GetExStyle() & WS_EX_RTLREADING) != 0;
    pList->m_bRightAlign = bRtl;
    // The list opens at the edit's lower edge, from the right corner for right-to-left reading.
    // The member is set only after success, so a failed list is never taken for a shown one.
    if (!pList->Track(bRtl ? rw.right : rw.left, rw.bottom, this)) {
        if (pList->GetSafeHwnd() == nullptr)
            delete pList;
        return;
    }
    m_pDropDownList = pList;
    pList->EnableResize(2 * nTextHeight);
    pList->RecalcLayout();
    pList->UpdateShadow();
}

// Setting the text leads to OnTextChanged while this call runs; the flag stops that from opening a
// new list for text that was just taken from one.
void CVizoEdit::SetTextWithoutSuggestions(const CString& strText)
{
    m_bSuppressSuggestions = TRUE;
    SetWindowText(strText);
    m_bSuppressSuggestions = FALSE;
}

void CVizoEdit::UpdateSuggestions()
{
    if (m_bSuppressSuggestions || (m_nBrowseMode != 0 && m_nBrowseMode != 1))
        return;
    // There is nothing to suggest for an empty edit, and multi-line edits have no suggestions, so
    // a list left open is closed.
    if (m_bTextIsEmpty || IsMultiLine()) {
        CloseDropDownList();
        return;
    }
    CString strText;
    GetWindowText(strText);
    CStringList lst;
    if (!GetSuggestions(strText, lst)) {
        CloseDropDownList();
        return;
    }
    // An open list with the same strings stays, which keeps its selection and avoids flicker while
    // typing.
    if (m_pDropDownList && m_pDropDownList->GetSafeHwnd() && m_pDropDownList->HasSameStrings(lst))
        return;
    ShowDropDownList(lst);
}

// Returns TRUE when the key was used and must not reach the edit. Escape and the page keys count
// only while a list is shown; Down can also open one for the present text.
BOOL CVizoEdit::OnKeyDownSuggestions(UINT nChar)
{
    const BOOL bListShown = m_pDropDownList && m_pDropDownList->GetSafeHwnd();
    const BOOL bListKey = nChar == VK_ESCAPE || nChar == VK_PRIOR || nChar == VK_NEXT;
    if (nChar != VK_UP && nChar != VK_DOWN && nChar != VK_RETURN && !(bListShown && bListKey))
        return FALSE;
    if (bListShown) {
        // With nothing selected, Enter stays with the edit.
        if (nChar == VK_RETURN && m_pDropDownList->GetCurSel() < 0)
            return FALSE;
        // The list's own keys; it keeps no focus, so the edit hands them on.
        m_pDropDownList->SendMessage(WM_KEYDOWN, nChar, 0);
        return TRUE;
    }
    if (nChar == VK_DOWN && !IsMultiLine() && !m_bTextIsEmpty && (m_nBrowseMode == 0 || m_nBrowseMode == 1)) {
        CString strText;
        GetWindowText(strText);
        CStringList lst;
        if (GetSuggestions(strText, lst)) {
            ShowDropDownList(lst);
            return TRUE;
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------- messages

void CVizoEdit::OnTextChanged()
{
    if (m_bOnGlass)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const BOOL bWasEmpty = m_bTextIsEmpty;
    // The empty state must be current before the suggestions are updated, because
    // UpdateSuggestions decides by it.
    ReadTextEmpty();
    UpdateSuggestions();
    // Any change ends a temporary prompt. Otherwise a repaint is needed only when the edit
    // switches between empty and filled, as that is when the permanent prompt appears or goes.
    if (m_bHasPrompt) {
        if (!m_strTempPrompt.IsEmpty())
            SetTemporaryPrompt(nullptr, m_clrTempPrompt, TRUE);
        else if (bWasEmpty != m_bTextIsEmpty)
            RedrawFrame();
    }
}

void CVizoEdit::OnFocusChange(BOOL bFocus)
{
    // Leaving the edit accepts the selected suggestion. The text is read before the list is
    // closed, since closing gives up the list.
    if (!bFocus && m_pDropDownList) {
        const int nSel = m_pDropDownList->GetSafeHwnd() ? m_pDropDownList->GetCurSel() : -1;
        if (nSel >= 0)
            SetTextWithoutSuggestions(m_pDropDownList->GetItemText(nSel));
        CloseDropDownList();
    }
    // The frame shows the focus in the theme's look, or in an own colour.
    if (!GetSafeHwnd() || (!m_bVisualManagerStyle && m_Colors.clrBorderFocused == kNoEditColor))
        return;
    CWnd* pParent = GetParent();
    // An edit inside an IP address control has its focus shown by the whole control, so the parent
    // is redrawn.
    if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CIPAddressCtrl)))
        pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    else if (bFocus)
        PostMessage(WM_NCPAINT);
    else
        RedrawFrame();
}

BOOL CVizoEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        OnTextChanged();
        return FALSE; // the parent hears of it too
    }
    // This range covers the colour requests a control sends to its parent. It must include
    // WM_CTLCOLORSTATIC, since read-only and disabled edits send that one instead of
    // WM_CTLCOLOREDIT.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        if (HBRUSH hbr = OnCtlColor(pDC)) {
            if (pResult)
                *pResult = reinterpret_cast<LRESULT>(hbr);
            return TRUE;
        }
        return FALSE;
    }
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CVizoEdit::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees the mouse only if its messages are relayed before they are dispatched;
    // without this no tip would appear.
    if (m_pToolTip && m_pToolTip->GetSafeHwnd() && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        m_pToolTip->RelayEvent(pMsg);
    return CEdit::PreTranslateMessage(pMsg);
}

// Runs from both PreSubclassWindow and WM_CREATE. The pending flag is cleared by OnChangeLayout,
// so the second call does not repeat the layout.
void CVizoEdit::OnWindowReady()
{
    if (m_bHasPrompt)
        ReadTextEmpty();
    if (m_bLayoutPending) {
        OnChangeLayout();
        // Posted, so the frame is calculated once more after the create or subclass call has
        // finished.
        PostMessage(kMsgRecalcFrame);
    }
}

void CVizoEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    OnWindowReady();
}

BOOL CVizoEdit::IsInternalScrollBarThemed()
{
    return (!GetSafeHwnd() || IsMultiLine()) && (VIZOGetGlobalData().m_dwControlScrollMask & 0x10) &&
           m_bVisualManagerStyle;
}

LRESULT CVizoEdit::DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The wrapper sizes and paints the frame through the edit's own handling,
    // so the border, the insets and the button stay the edit's.
    return EditWindowProc(message, wParam, lParam);
}

LRESULT CVizoEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The wrapper hides the scroll styles only while the frame is sized or
    // painted: the edit must not lay itself out and repaint for that, or
    // each frame paint would ask for the next.
    if ((message == WM_STYLECHANGING || message == WM_STYLECHANGED) && m_bStyleSwap)
        return 0;
    BOOL bHandled = FALSE;
    // The wrapper sees messages first. What it does not handle goes on to the edit, and its own
    // default calls come back through DefaultWindowProc, which skips the wrapper and so cannot
    // loop.
    const LRESULT r = CVizoInternalScrollBarWrapper::OnWndMsg(message, wParam, lParam, bHandled);
    if (bHandled)
        return r;
    return EditWindowProc(message, wParam, lParam);
}

LRESULT CVizoEdit::EditWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
        m_bVisualManagerStyle = static_cast<BOOL>(wParam);
        UpdateThemedButtonImages(TRUE);
        if (m_bSearchMode)
            UpdateSearchImages(TRUE);
        return 0;
    }
    if (message == VIZOMSG_DOVO_ONSETCONTROLAERO) {
        m_bOnGlass = static_cast<BOOL>(wParam);
        return 0;
    }
    if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
        // The glyphs are recoloured for the new look.
        UpdateThemedButtonImages(TRUE);
        if (m_bSearchMode)
            UpdateSearchImages(TRUE);
        if (m_bThemedButtonImages || (m_bSearchMode && !m_bTextIsEmpty))
            RedrawFrame();
        return 0;
    }
    LRESULT rButton = 0;
    // Button handling comes before the switch, so a message it uses never reaches the cases below.
    if (OnButtonMessage(message, wParam, lParam, rButton))
        return rButton;
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
        OnWindowReady();
        return r;
    }
    case WM_DESTROY:
        // The list and the tooltip go while the edit's window still exists, and CEdit then handles
        // the message as usual.
        CloseDropDownList();
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
        break;
    case kMsgRecalcFrame:
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case kMsgCloseSuggestions:
        CloseDropDownList();
        return 0;
    case WM_CANCELMODE: {
        const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
        CloseDropDownList();
        if (IsButtonEnabled() && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // The button's state is reset even when the capture belonged to another window, so it
        // cannot stay drawn as pressed.
        m_bIsButtonPressed = m_bIsButtonHighlighted = m_bIsButtonCaptured = FALSE;
        RedrawFrame();
        return r;
    }
    case WM_CONTEXTMENU: {
        m_bInContextMenu = TRUE;
        const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
        m_bInContextMenu = FALSE;
        return r;
    }
    case WM_KEYDOWN:
        if (OnKeyDownSuggestions(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // Losing the focus is handled before CEdit sees it, so a selected suggestion is already in
        // the text; gaining it is handled afterwards.
        if (message == WM_KILLFOCUS)
            OnFocusChange(FALSE);
        const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
        if (message == WM_SETFOCUS)
            OnFocusChange(TRUE);
        return r;
    }
    case WM_NCCALCSIZE:
        OnNcCalcSize(static_cast<BOOL>(wParam), lParam);
        return 0;
    case WM_NCPAINT:
        OnNcPaint();
        return 0;
    case WM_PAINT:
        m_bPromptTruncated = FALSE;
        if (m_bOnGlass || IsPromptVisible()) {
            OnPaintPrompt();
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        // m_bPrinting marks requests sent by OnDrawPrompt itself, which must go to CEdit.
        if ((lParam & PRF_CLIENT) && !m_bPrinting && (m_bOnGlass || IsPromptVisible())) {
            OnDrawPrompt(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), IsPromptVisible(), TRUE);
            return 0;
        }
        break;
    case WM_PRINT:
        if (lParam & PRF_NONCLIENT) {
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            // The frame parts are drawn here, and the message then goes on to CEdit for the rest.
            if (HasBorder() && IsBorderThemed())
                DrawBorder(pDC, TRUE);
            if (m_nBrowseMode != 0 || m_nVertAlign != 0)
                OnDrawNonClientParts(pDC, TRUE);
        }
        break;
    case WM_SETTEXT: {
        const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
        // A multi-line edit sends no EN_CHANGE for WM_SETTEXT, so one is posted; it comes back
        // through OnChildNotify and updates the prompt.
        if (IsMultiLine() && m_bHasPrompt)
            if (CWnd* pOwner = NotifyTarget())
                pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), EN_CHANGE),
                                    reinterpret_cast<LPARAM>(m_hWnd));
        if (m_bHasPrompt)
            ReadTextEmpty();
        return r;
    }
    case WM_NOTIFY: {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        if (pHdr && m_pToolTip && pHdr->hwndFrom == m_pToolTip->GetSafeHwnd() && pHdr->code == TTN_NEEDTEXT) {
            auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            const UINT_PTR id = pHdr->idFrom;
            if (id == kPromptToolId && m_bPromptTruncated)
                m_strToolText = m_strTempPrompt.IsEmpty() ? m_strPrompt : m_strTempPrompt;
            else if (id == kButtonToolId) {
                m_strToolText = m_strButtonTooltip;
                if (auto* pVizo = DYNAMIC_DOWNCAST(CVizoToolTipCtrl, m_pToolTip))
                    pVizo->SetDescription(m_strButtonTooltipDescr);
            } else
                m_strToolText.Empty();
            // The tooltip receives a pointer, not a copy, so the text is held in a member that
            // outlives this call.
            pInfo->lpszText = const_cast<LPWSTR>(m_strToolText.GetString());
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
