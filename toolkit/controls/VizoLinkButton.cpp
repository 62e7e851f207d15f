/*
 * Draws a button as link text and hands its target to the Windows shell. Mouse clicks arrive as
 * the reflected BN_CLICKED and Enter arrives through PreTranslateMessage; both end in OpenLink,
 * which asks GetTarget what to open. With m_bDefaultClickProcess set, both routes step aside and
 * the click goes on to the parent. OnFontChanged prepares the underlined font that OnDraw and
 * SizeToContent share, with the toolkit's global one as the fallback.
 */
#include "VizoLinkButton.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "ShellApi.h"
#include "WinGdi.h"

IMPLEMENT_DYNAMIC(CVizoURLLinkButton, CVizoButton)

BEGIN_MESSAGE_MAP(CVizoURLLinkButton, CVizoButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CVizoURLLinkButton::CVizoURLLinkButton() : CVizoButton(TRUE)
{
    m_nFlatStyle = 3;
    m_sizePushOffset = CSize(0, 0);
    m_bTransparent = TRUE;
    SetMouseCursorHand();
}

CVizoURLLinkButton::~CVizoURLLinkButton() = default;

void CVizoURLLinkButton::SetURL(LPCTSTR lpszURL)
{
    m_strURL = lpszURL ? lpszURL : L"";
}

void CVizoURLLinkButton::SetColors(COLORREF clrNormal, COLORREF clrHover)
{
    m_clrNormal = clrNormal;
    m_clrHover = clrHover;
}

CString CVizoURLLinkButton::GetTarget() const
{
    CString strTarget = m_strURL;
    // Without a window there is no caption to read, so an empty URL then yields the prefix alone.
    // With prefix "mailto:" and caption "info" the result is "mailto:info".
    if (strTarget.IsEmpty() && GetSafeHwnd())
        GetWindowText(strTarget);
    return m_strURLPrefix + strTarget;
}

void CVizoURLLinkButton::OpenLink()
{
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // Web and mail addresses and existing files only: the caption may come
    // from data, so it must never start a program.
    const CString strTarget = GetTarget();
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NO_PROGRAMS;
    // lpFile borrows the buffer of strTarget, so that string has to stay alive and unchanged until
    // the call returns.
    info.lpFile = strTarget.GetString();
    ::ShellExecuteExW(&info);
    ::SetCursor(hOld);
    m_bHighlighted = FALSE;
    RepaintNow();
}

// For a reflected handler TRUE means handled and FALSE lets the parent have the notification. The
// parent therefore sees BN_CLICKED just in the m_bDefaultClickProcess case.
BOOL CVizoURLLinkButton::OnClicked()
{
    if (!IsWindowEnabled())
        return TRUE;
    if (m_bDefaultClickProcess) {
        m_bHighlighted = FALSE;
        RepaintNow();
        return FALSE;
    }
    OpenLink();
    return TRUE;
}

BOOL CVizoURLLinkButton::PreTranslateMessage(MSG* pMsg)
{
    if (!m_bDefaultClickProcess && pMsg->hwnd == m_hWnd) {
        const UINT vk = static_cast<UINT>(pMsg->wParam);
        // The press is swallowed so that neither the button nor a dialog's default button reacts
        // to it; the link waits for the release of Enter.
        if (pMsg->message == WM_KEYDOWN && (vk == VK_SPACE || vk == VK_RETURN))
            return TRUE;
        if (pMsg->message == WM_KEYUP && vk == VK_SPACE)
            return TRUE;
        if (pMsg->message == WM_KEYUP && vk == VK_RETURN) {
            if (IsWindowEnabled())
                OpenLink();
            return TRUE;
        }
    }
    return CVizoButton::PreTranslateMessage(pMsg);
}

void CVizoURLLinkButton::OnFontChanged()
{
    // CreateFontIndirect needs an empty CFont, so the old font goes first. The early returns below
    // leave it empty, which the users of the font take as the sign to use the global one.
    m_fontUnderline.DeleteObject();
    if (!m_hFont)
        return;
    LOGFONTW lf{};
    if (::GetObjectW(m_hFont, sizeof(lf), &lf) == 0)
        return;
    lf.lfUnderline = TRUE;
    m_fontUnderline.CreateFontIndirect(&lf);
}

void CVizoURLLinkButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bFocused = GetSafeHwnd() && ::GetFocus() == m_hWnd;
    CFont* pOldFont = nullptr;
    // A focused link that draws no focus rectangle is underlined instead, so the focus still
    // shows.
    if (m_bAlwaysUnderlineText || m_bHover || (bFocused && !m_bDrawFocus)) {
        CFont* pFont = m_fontUnderline.GetSafeHandle() ? &m_fontUnderline : &gd.m_fontUnderline;
        pOldFont = pDC->SelectObject(pFont);
    } else {
        pOldFont = SelectFont(pDC);
    }
    COLORREF clr = m_bHover ? m_clrHover : m_clrNormal;
    // -1 means no colour was set, and the active visual manager chooses one.
    if (clr == static_cast<COLORREF>(-1))
        clr = CVizoVisualManager::GetActive()->GetLinkButtonTextColor(this, m_bHover);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    UINT uiFormat = 0;
    // Wrapped text ignores m_nAlignStyle and comes out left-aligned, the DrawText default.
    if (m_bMultilineText)
        uiFormat = DT_WORDBREAK;
    else
        uiFormat = DT_SINGLELINE | (m_nAlignStyle == 0 ? DT_LEFT : m_nAlignStyle == 1 ? DT_RIGHT : DT_CENTER);
    CString strText;
    if (GetSafeHwnd())
        GetWindowText(strText);
    CRect rectText = rect;
    if (m_bOnGlass) {
        CVizoVisualManager::GetActive()->OnDrawTextOnGlass(pDC, strText, rectText, uiFormat, 6, clr);
    } else {
        const COLORREF clrOld = pDC->SetTextColor(clr);
        pDC->DrawText(strText, rectText, uiFormat);
        pDC->SetTextColor(clrOld);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CVizoURLLinkButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient)
{
    if (m_bOnGlass)
        CVizoDrawManager(*pDC).DrawFocusRect(rectClient, RGB(127, 127, 127));
    else
        pDC->DrawFocusRect(rectClient);
}

CSize CVizoURLLinkButton::SizeToContent(CSize& sizeOut, BOOL bVCenter, BOOL bHCenter)
{
    // With an image the base class does the sizing, and the two centring flags have no effect.
    if (m_sizeImage.cx > 0) {
        sizeOut = CVizoButton::SizeToContent(FALSE);
        return sizeOut;
    }
    CString strText;
    GetWindowText(strText);
    CClientDC dc(this);
    CFont* pFont = m_fontUnderline.GetSafeHandle() ? &m_fontUnderline : &VIZOGetGlobalData().m_fontUnderline;
    CFont* pOldFont = dc.SelectObject(pFont);
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectText = rectClient;
    dc.DrawText(strText, rectText, DT_CALCRECT | DT_SINGLELINE);
    dc.SelectObject(pOldFont);
    // Three pixels on each side: text of 54 by 14 gives a control of 60 by 20.
    rectText.InflateRect(3, 3);
    const CSize size(rectText.Width(), rectText.Height());
    if (!bVCenter && !bHCenter) {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        if (CWnd* pParent = GetParent())
            pParent->ScreenToClient(rectWindow);
        CRect rectNew = rectWindow;
        if (bHCenter) {
            // Keeps the old centre: a window from 100 to 200 and a new width of 60 give 150 - 30 =
            // 120 as the left edge.
            rectNew.left = rectWindow.CenterPoint().x - size.cx / 2;
        }
        rectNew.right = rectNew.left + size.cx;
        if (bVCenter) {
            rectNew.top = rectWindow.CenterPoint().y - size.cy / 2;
        }
        rectNew.bottom = rectNew.top + size.cy;
        SetWindowPos(nullptr, rectNew.left, rectNew.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    sizeOut = size;
    return size;
}
