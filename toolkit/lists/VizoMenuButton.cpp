/*
 * Draws a push button with an arrow strip and opens a menu or a dialog popup from it. Mouse and
 * key input in WindowProc, and Enter in PreTranslateMessage, lead to OnShowMenu. A menu is tracked
 * until it closes and its command is reported to the parent as BN_CLICKED, with m_nMenuResult
 * already set. A dialog popup stays open after OnShowMenu returns and ends through
 * CloseDialogPopup or the button's holder. Both ways share m_bMenuIsActive and the pushed and
 * highlighted flags, which must be cleared when the popup goes.
 */
#include "VizoMenuButton.h"

#include "VizoDialog.h"
#include "VizoDlgPopupMenu.h"
#include "VizoDrawManager.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "WinKeys.h"

IMPLEMENT_DYNCREATE(CVizoMenuButton, CVizoButton)

namespace {

// The down and right arrows of the standard menu images.
constexpr int kArrowDown = 13;
constexpr int kArrowRight = 14;

} // namespace

CVizoMenuButton::CVizoMenuButton() = default;

CVizoMenuButton::~CVizoMenuButton()
{
    // Sent rather than posted, so the popup handles the close while the button's members still
    // exist.
    if (CVizoPopupMenu* pPopup = GetOpenPopup())
        pPopup->SendMessage(WM_CLOSE);
}

// The arrow image plus a scaled margin of 8: an image 9 wide with an unscaled margin gives 17.
// Drawing and hit testing both use this width, so they agree on where the strip begins.
int CVizoMenuButton::GetArrowStripWidth()
{
    return CVizoMenuImages::GetImageSize().cx + CVizoGlobalUtils::ScaleByDPI(8);
}

// For a button at (100, 50)-(180, 74), a down arrow anchors at (100, 74) and a right arrow at
// (180, 50). Mirroring swaps only the horizontal edge, so the mirrored down arrow gives (180, 74).
CPoint CVizoMenuButton::GetMenuAnchor(const CRect& rectWindow, BOOL bRightArrow, BOOL bRightAlign, BOOL bMirror)
{
    BOOL bRightEdge = bRightArrow || bRightAlign;
    if (bMirror)
        bRightEdge = !bRightEdge;
    return CPoint(bRightEdge ? rectWindow.right : rectWindow.left, bRightArrow ? rectWindow.top : rectWindow.bottom);
}

// The stored pointer is compared with the window map's entry and not dereferenced, so a window
// handle reused by another object gives null instead of a stale popup.
CVizoPopupMenu* CVizoMenuButton::GetOpenPopup() const
{
    // The popup deletes itself with its window: only a live window vouches for it.
    if (m_pPopupMenu == nullptr || m_hPopupWnd == nullptr || !::IsWindow(m_hPopupWnd) ||
        CWnd::FromHandlePermanent(m_hPopupWnd) != m_pPopupMenu)
        return nullptr;
    return m_pPopupMenu;
}

void CVizoMenuButton::SetOpenPopup(CVizoPopupMenu* pPopup)
{
    m_pPopupMenu = pPopup;
    m_hPopupWnd = pPopup != nullptr ? pPopup->GetSafeHwnd() : nullptr;
    // The dialog goes with its popup, so its pointer must not outlive it. When a popup is set,
    // OnShowMenu fills in the dialog afterwards.
    if (pPopup == nullptr)
        m_pPopupDlg = nullptr;
}

// Returns the button to its idle look, whether or not a popup was open.
void CVizoMenuButton::CloseDialogPopup(BOOL /*bOK*/, int /*nExtra*/)
{
    if (m_pPopupDlg != nullptr) {
        // Posted, so the popup is not torn down while a caller further up the stack may still be
        // running inside it.
        if (CWnd* pFrame = GetOpenPopup())
            pFrame->PostMessage(WM_CLOSE);
        m_pPopupDlg = nullptr;
    }
    m_bPushed = m_bHighlighted = FALSE;
    m_bMenuIsActive = FALSE;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

// A dialog class takes precedence over a menu handle. FALSE means that nothing was opened, which
// includes the press that closes an open dialog popup.
BOOL CVizoMenuButton::OnShowMenu()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    CRect rectWindow;
    GetWindowRect(&rectWindow);

    if (m_pDlgClass != nullptr) {
        // A second click closes the open dialog popup.
        if (m_pPopupDlg != nullptr && GetOpenPopup() != nullptr) {
            CloseDialogPopup();
            return FALSE;
        }
        auto* pPopup = new CVizoDlgPopupMenu(this, m_pDlgClass, m_nDlgTemplateID);
        pPopup->SetRightAlign(m_bRightAlignPopup);
        if (CVizoPopupMenu* pOpen = CVizoPopupMenu::GetSafeActivePopupMenu())
            pOpen->SendMessage(WM_CLOSE);
        const BOOL bMirror = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        const CPoint pt = GetMenuAnchor(rectWindow, m_bRightArrow, m_bRightAlignPopup, bMirror);
        m_bMenuIsActive = TRUE;
        if (!pPopup->Create(this, pt.x, pt.y, nullptr)) {
            // A popup that got a window is deleted along with that window. Without one nothing
            // else would free it, so it is deleted here.
            if (pPopup->GetSafeHwnd() == nullptr)
                delete pPopup;
            m_bMenuIsActive = FALSE;
            return FALSE;
        }
        SetOpenPopup(pPopup);
        m_pPopupDlg = pPopup->GetDialog();
        OnBeforeShowDialogPopup(m_pPopupDlg);
        if (m_bStayPressed) {
            m_bPushed = m_bHighlighted = TRUE;
            Invalidate();
        }
        return TRUE;
    }

    // The active flag also blocks a second menu from being opened while the first is still being
    // tracked.
    if (m_hMenu == nullptr || !::IsMenu(m_hMenu) || m_bMenuIsActive)
        return FALSE;
    // The menu's anchor is never mirrored.
    const CPoint pt = GetMenuAnchor(rectWindow, m_bRightArrow, m_bRightAlignPopup, FALSE);
    if (m_bStayPressed)
        m_bPushed = m_bHighlighted = TRUE;
    m_bMenuIsActive = TRUE;
    Invalidate(TRUE);
    // Tracking runs a message loop in which the button may be destroyed. The handle is copied so
    // that this can be checked without touching a member.
    HWND hWnd = m_hWnd;
    int nResult = 0;
    if (!m_bOSMenu && g_pContextMenuManager != nullptr) {
        nResult = static_cast<int>(g_pContextMenuManager->TrackPopupMenu(m_hMenu, pt.x, pt.y, this, m_bRightAlignPopup));
        if (::IsWindow(hWnd))
            SetFocus();
    } else {
        // The chosen command comes back as the return value and no WM_COMMAND is sent for it; 0
        // means that the menu was cancelled or failed.
        nResult = static_cast<int>(::TrackPopupMenu(m_hMenu, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, pt.x, pt.y,
                                                    0, m_hWnd, nullptr));
    }
    if (!::IsWindow(hWnd))
        return TRUE;
    // Stored before the parent is notified, so its BN_CLICKED handler can read which command was
    // chosen.
    m_nMenuResult = nResult;
    if (m_nMenuResult != 0)
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
    // The parent's handler may also have destroyed the button, so the handle is tested again
    // before any member is written.
    if (!::IsWindow(hWnd))
        return TRUE;
    m_bPushed = m_bHighlighted = FALSE;
    m_bMenuIsActive = FALSE;
    Invalidate(TRUE);
    UpdateWindow();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_bCaptured = FALSE;
    return TRUE;
}

void CVizoMenuButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    CVizoDrawOnGlass glass(m_bOnGlass);
    CRect rectContent = rect;
    // The base class gets only the area left of the strip, so text and image stay clear of the
    // arrow. With a width of 100 and a strip of 17, the content ends at 83 and the arrow takes 83
    // to 100.
    rectContent.right -= GetArrowStripWidth();
    CVizoButton::OnDraw(pDC, rectContent, uiState);
    CRect rectArrow = rect;
    rectArrow.left = rectContent.right;
    OnDrawArrow(pDC, rectArrow, uiState);
    if (!m_bIsSplit)
        return;
    CRect rectSep(rectArrow.left, rect.top + 2, rectArrow.left + 2, rect.bottom - 2);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Without a theme in use, the separator moves by the push offset while the button is pressed.
    if (IsPressed() && (!m_bWinXPTheme || m_bDontUseWinXPTheme || gd.IsHighContrastMode()))
        rectSep.OffsetRect(m_sizePushOffset);
    if (m_bOnGlass) {
        CVizoDrawManager dm(*pDC);
        dm.DrawLine(rectSep.left, rectSep.top, rectSep.left, rectSep.bottom, gd.m_clrBarDkShadow);
    } else if (m_bVisualManagerStyle && !gd.IsHighContrastMode()) {
        pDC->Draw3dRect(rectSep, gd.m_clrBarDkShadow, gd.m_clrBarHilite);
    } else {
        pDC->Draw3dRect(rectSep, gd.m_clrBtnDkShadow, gd.m_clrBtnHilite);
    }
}

void CVizoMenuButton::OnDrawArrow(CDC* pDC, const CRect& rectArrow, UINT uiState)
{
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageGray;
    if ((uiState & ODS_DISABLED) == 0) {
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        COLORREF clrText = gd.m_clrBtnText;
        // A regular text colour of -1 means none was set, and high contrast mode ignores it, so
        // the system button text colour decides the arrow's shade.
        if (m_bVisualManagerStyle && !gd.IsHighContrastMode() && m_clrRegular != static_cast<COLORREF>(-1))
            clrText = m_clrRegular;
        state = CVizoMenuImages::GetStateByColor(clrText, FALSE);
    }
    CVizoMenuImages::DrawCentered(pDC, m_bRightArrow ? kArrowRight : kArrowDown, rectArrow, state);
}

// Only a split button shows the base class's glyph.
void CVizoMenuButton::OnDrawGlyph(CDC* pDC, const CRect& rect, int nGlyphIndex, COLORREF clrGlyph)
{
    if (m_bIsSplit)
        CVizoButton::OnDrawGlyph(pDC, rect, nGlyphIndex, clrGlyph);
}

CSize CVizoMenuButton::SizeToContent(BOOL bCalcOnly)
{
    // The base class is asked to calculate only, so the window is resized once, with the arrow's
    // width already added.
    CSize size = CVizoButton::SizeToContent(TRUE);
    size.cx += CVizoMenuImages::GetImageSize().cx;
    if (!bCalcOnly && GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

BOOL CVizoMenuButton::PreTranslateMessage(MSG* pMsg)
{
    // Enter is taken before dialog handling could give it to the default button. While a popup is
    // active it is passed on.
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == m_hWnd &&
        CVizoPopupMenu::GetSafeActivePopupMenu() == nullptr) {
        m_bClickOnMenu = TRUE;
        OnShowMenu();
        return TRUE;
    }
    return CVizoButton::PreTranslateMessage(pMsg);
}

LRESULT CVizoMenuButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_GETDLGCODE:
        // In a dialog the arrow keys would otherwise move the focus, and the Down key that opens
        // the menu would not arrive.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        // A menu being tracked has the mouse; an open dialog popup is
        // closed by this second press (OnShowMenu).
        if (m_bMenuIsActive && m_pPopupDlg == nullptr)
            return Default();
        m_bClickOnMenu = TRUE;
        if (m_bIsSplit) {
            CRect rectClient;
            GetClientRect(&rectClient);
            rectClient.left = rectClient.right - GetArrowStripWidth();
            if (!rectClient.PtInRect(pt)) {
                // Left of the strip: an ordinary push button.
                m_bClickOnMenu = FALSE;
                // A zero result lets a BN_CLICKED handler tell a press on the button's face from a
                // menu command.
                m_nMenuResult = 0;
                break;
            }
        }
        SetFocus();
        OnShowMenu();
        return 0;
    }
    case WM_LBUTTONUP:
        // While a stay-pressed popup is open the base class does not see the release, so the
        // button is left looking pushed.
        if (m_bStayPressed && m_bMenuIsActive && m_bPushed) {
            m_bClickiedInside = FALSE;
            const LRESULT lResult = Default();
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            return lResult;
        }
        // The press opened the menu, so its release ends here and does not reach the base class as
        // part of an ordinary click.
        if (!m_bClickOnMenu)
            break;
        return 0;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click reaches the base class only if no menu is active and
        // the last click was not on an unsplit button's menu.
        if (!m_bMenuIsActive && !(m_bClickOnMenu && !m_bIsSplit)) {
            const LRESULT lResult = CVizoButton::WindowProc(message, wParam, lParam);
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            return lResult;
        }
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE || wParam == VK_DOWN) {
            m_bClickOnMenu = TRUE;
            OnShowMenu();
            return 0;
        }
        // Other keys go to the default window procedure, bypassing the base class's own key
        // handling.
        return Default();
    case WM_KILLFOCUS:
        // Opening the popup may take the focus away, and the button must keep its pushed look
        // while the popup is up.
        if (m_bStayPressed && m_bMenuIsActive && m_bPushed) {
            const LRESULT lResult = Default();
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            m_bClickiedInside = FALSE;
            m_bHover = FALSE;
            return lResult;
        }
        break;
    case WM_DESTROY:
        // The popup is closed while the button's window handle is still valid, then forgotten.
        if (CVizoPopupMenu* pPopup = GetOpenPopup())
            pPopup->SendMessage(WM_CLOSE);
        SetOpenPopup(nullptr);
        break;
    default:
        break;
    }
    return CVizoButton::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- the button's holder

void CVizoParentMenuButtonPtr::ClosePopup(LPCTSTR lpszText, BOOL bOK, int nExtra)
{
    if (m_pButton == nullptr)
        return;
    // The text changes only for an accepted choice that supplies one. The popup is closed in
    // either case.
    if (bOK && lpszText != nullptr && m_pButton->GetSafeHwnd() != nullptr)
        m_pButton->SetWindowText(lpszText);
    m_pButton->CloseDialogPopup(bOK, nExtra);
}

// The popup is already going away, so unlike CloseDialogPopup this posts no close message and only
// resets the button.
void CVizoParentMenuButtonPtr::OnPopupDestroyed()
{
    if (m_pButton == nullptr)
        return;
    // However it went (a click outside, Escape), the button looks idle again.
    m_pButton->SetOpenPopup(nullptr);
    m_pButton->m_bMenuIsActive = FALSE;
    m_pButton->m_bPushed = m_pButton->m_bHighlighted = FALSE;
    if (m_pButton->GetSafeHwnd() != nullptr)
        m_pButton->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The rectangle is in the button's client coordinates, and is left untouched when null is
// returned.
CWnd* CVizoParentMenuButtonPtr::GetParentArea(CRect& rectParentBtn)
{
    if (m_pButton == nullptr || m_pButton->GetSafeHwnd() == nullptr)
        return nullptr;
    m_pButton->GetClientRect(rectParentBtn);
    return m_pButton;
}

// With no live button the caller's string keeps its old value.
void CVizoParentMenuButtonPtr::GetParentText(CString& strText)
{
    if (m_pButton != nullptr && m_pButton->GetSafeHwnd() != nullptr)
        m_pButton->GetWindowText(strText);
}

void CVizoParentMenuButtonPtr::SetParentText(const CString& strText)
{
    if (m_pButton != nullptr && m_pButton->GetSafeHwnd() != nullptr)
        m_pButton->SetWindowText(strText);
}
