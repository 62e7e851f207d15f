#include "VizoOutlookBarPane.h"

#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoOutlookBarPane, CVizoBaseControlBar)

namespace {

constexpr int kIconSize = 32;
constexpr int kPadding = 4;

} // namespace

CVizoOutlookBarPane::CVizoOutlookBarPane() = default;

CVizoOutlookBarPane::~CVizoOutlookBarPane()
{
    for (Button& b : m_arButtons)
        if (b.hIcon != nullptr)
            ::DestroyIcon(b.hIcon);
}

BOOL CVizoOutlookBarPane::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwBarStyle)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    m_dwBarStyle = dwStyle & 0xFFFF;
    m_dwControlBarStyle = dwBarStyle;
    const CString strClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    return CWnd::CreateEx(0, strClass, L"", (dwStyle & 0xFFFF0000u) | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                          pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

DWORD CVizoOutlookBarPane::GetCurrentAlignment() const
{
    return m_dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
}

int CVizoOutlookBarPane::AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT nID, int nPos, BOOL bAlpha)
{
    Button b;
    b.hIcon = hIcon != nullptr ? ::CopyIcon(hIcon) : nullptr;
    b.strLabel = lpszLabel != nullptr ? lpszLabel : L"";
    b.nID = nID;
    b.bAlpha = bAlpha;
    if (nPos < 0 || nPos > GetButtonCount())
        nPos = GetButtonCount();
    m_arButtons.insert(m_arButtons.begin() + nPos, std::move(b));
    SyncScroll();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return nPos;
}

BOOL CVizoOutlookBarPane::RemoveButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetButtonCount())
        return FALSE;
    Button& b = m_arButtons[static_cast<size_t>(nIndex)];
    if (b.hIcon != nullptr)
        ::DestroyIcon(b.hIcon);
    m_arButtons.erase(m_arButtons.begin() + nIndex);
    if (m_nHot >= GetButtonCount())
        m_nHot = -1;
    if (m_nPressed >= GetButtonCount())
        m_nPressed = -1;
    m_scroll.RemoveAt(nIndex);
    SyncScroll();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}

void CVizoOutlookBarPane::RemoveAllButtons()
{
    for (Button& b : m_arButtons)
        if (b.hIcon != nullptr)
            ::DestroyIcon(b.hIcon);
    m_arButtons.clear();
    m_nHot = m_nPressed = -1;
    m_scroll.RemoveAll();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoOutlookBarPane::SyncScroll()
{
    if (GetSafeHwnd() != nullptr)
        GetClientRect(m_scroll.m_rectClient);
    const int cx = m_scroll.m_rectClient.Width() + 1;
    m_scroll.m_arSizes.assign(m_arButtons.size(), CSize(cx, GetButtonHeight()));
    m_scroll.Layout();
}

UINT CVizoOutlookBarPane::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetButtonCount() ? m_arButtons[static_cast<size_t>(nIndex)].nStyle : 0;
}

void CVizoOutlookBarPane::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetButtonCount())
        return;
    m_arButtons[static_cast<size_t>(nIndex)].nStyle = nStyle;
    RedrawButton(nIndex);
}

int CVizoOutlookBarPane::GetButtonHeight() const
{
    return kIconSize + 2 * kPadding + (m_bTextLabels ? VIZOGetGlobalData().m_nTextHeightHorz + kPadding : 0);
}

CRect CVizoOutlookBarPane::GetButtonRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetButtonCount() || GetSafeHwnd() == nullptr)
        return CRect();
    CRect rectClient;
    GetClientRect(rectClient);
    const int cy = GetButtonHeight();
    const int y = nIndex * cy - m_scroll.m_nScrollOffset;
    return CRect(rectClient.left, y, rectClient.right, y + cy);
}

int CVizoOutlookBarPane::HitTest(CPoint point) const
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (GetButtonRect(i).PtInRect(point))
            return i;
    return -1;
}

void CVizoOutlookBarPane::RedrawButton(int nIndex)
{
    if (GetSafeHwnd() != nullptr && nIndex >= 0 && nIndex < GetButtonCount())
        RedrawWindow(GetButtonRect(nIndex), nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVizoOutlookBarPane::ClearPressed()
{
    const int nOld = m_nPressed;
    m_nPressed = -1;
    RedrawButton(nOld);
}

BOOL CVizoOutlookBarPane::ScrollUp()
{
    SyncScroll();
    const int nOld = m_scroll.m_nScrollOffset;
    m_scroll.ScrollUp();
    if (m_scroll.m_nScrollOffset == nOld)
        return FALSE;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}

BOOL CVizoOutlookBarPane::ScrollDown()
{
    SyncScroll();
    if (!m_scroll.ScrollDown())
        return FALSE;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}

BOOL CVizoOutlookBarPane::OnClickButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetButtonCount())
        return FALSE;
    const UINT nID = m_arButtons[static_cast<size_t>(nIndex)].nID;
    if (nID != 0 && m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->PostMessage(WM_COMMAND, nID);
    return TRUE;
}

BOOL CVizoOutlookBarPane::OnCustomDrawButton(CDC* /*pDC*/, CRect /*rect*/, int /*nIndex*/, int /*nState*/)
{
    return FALSE;
}

BOOL CVizoOutlookBarPane::OnDrawButtonExtra(CDC* /*pDC*/, CRect /*rect*/, int /*nIndex*/)
{
    return FALSE;
}

void CVizoOutlookBarPane::DrawButton(CDC* pDC, int nIndex)
{
    const CRect rect = GetButtonRect(nIndex);
    const Button& b = m_arButtons[static_cast<size_t>(nIndex)];
    const BOOL bChecked = (b.nStyle & kStyleChecked) != 0;
    const BOOL bHot = nIndex == m_nHot;
    const BOOL bPressed = nIndex == m_nPressed && bHot;
    const int nState = (bChecked ? 1 : 0) | (bHot ? 2 : 0) | (bPressed ? 4 : 0);
    if (OnCustomDrawButton(pDC, rect, nIndex, nState))
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectFrame = rect;
    rectFrame.DeflateRect(kPadding, kPadding / 2);
    if (bChecked || bPressed) {
        pDC->FillSolidRect(rectFrame, gd.m_clrBarHilite);
        pDC->Draw3dRect(rectFrame, gd.m_clrBarShadow, gd.m_clrBarShadow);
    } else if (bHot) {
        pDC->Draw3dRect(rectFrame, gd.m_clrBarShadow, gd.m_clrBarShadow);
    }
    if (b.hIcon != nullptr)
        ::DrawIconEx(pDC->GetSafeHdc(), rect.CenterPoint().x - kIconSize / 2, rect.top + kPadding, b.hIcon, kIconSize,
                     kIconSize, 0, nullptr, DI_NORMAL);
    if (m_bTextLabels) {
        CRect rectText(rect.left + kPadding, rect.top + kIconSize + 2 * kPadding, rect.right - kPadding, rect.bottom);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(gd.m_clrBarText);
        pDC->DrawText(b.strLabel, rectText, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    OnDrawButtonExtra(pDC, rect, nIndex);
}

void CVizoOutlookBarPane::DrawScrollButtons(CDC* pDC)
{
    for (const BOOL bDown : {FALSE, TRUE}) {
        const CRect& rect = bDown ? m_scroll.m_rectDown : m_scroll.m_rectUp;
        if (rect.IsRectEmpty())
            continue;
        const BOOL bHeld = m_nScrollHeld == (bDown ? kTimerScrollDown : kTimerScrollUp);
        COLORREF clrText = VIZOGetGlobalData().m_clrBtnText;
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
            pVM->OnFillOutlookButton(pDC, rect, bHeld, bHeld, clrText);
            pVM->OnDrawOutlookButtonBorder(pDC, rect, bHeld, bHeld);
        }
        CVizoMenuImages::DrawCentered(pDC, bDown ? CVizoMenuImages::IdArrowDown : CVizoMenuImages::IdArrowUp, rect,
                                      CVizoMenuImages::GetStateByColor(clrText, FALSE));
    }
}

BOOL CVizoOutlookBarPane::ScrollHeld(UINT_PTR nTimer)
{
    SyncScroll();
    const BOOL bDown = nTimer == kTimerScrollDown;
    const BOOL bMoved = m_bPageScroll ? (bDown ? m_scroll.PageDown() : m_scroll.PageUp())
                                      : (bDown ? m_scroll.ScrollDown() : m_scroll.ScrollUp());
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return bMoved;
}

void CVizoOutlookBarPane::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnFillBarBackground(&dc, this, rectClient, rectClient, FALSE);
    else
        dc.FillRect(rectClient, &VIZOGetGlobalData().m_brBarFace);
    CFont* pOldFont = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    for (int i = 0; i < GetButtonCount(); ++i) {
        CRect rectInter;
        if (rectInter.IntersectRect(GetButtonRect(i), rectClient))
            DrawButton(&dc, i);
    }
    DrawScrollButtons(&dc);
    dc.SelectObject(pOldFont);
}

LRESULT CVizoOutlookBarPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_SIZE:
        SyncScroll();
        m_scroll.OnResize();
        break;
    case WM_MOUSEMOVE: {
        const int nHit = HitTest(point);
        if (nHit != m_nHot) {
            const int nOld = m_nHot;
            m_nHot = nHit;
            RedrawButton(nOld);
            RedrawButton(nHit);
        }
        if (!m_bTracked) {
            TRACKMOUSEEVENT tme{};
            tme.cbSize = sizeof(tme);
            tme.dwFlags = TME_LEAVE;
            tme.hwndTrack = GetSafeHwnd();
            m_bTracked = ::TrackMouseEvent(&tme);
        }
        return 0;
    }
    case WM_MOUSELEAVE: {
        m_bTracked = FALSE;
        const int nOld = m_nHot;
        m_nHot = -1;
        RedrawButton(nOld);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // A scroll button steps at once, then every 200 ms while held.
        if (m_scroll.m_rectUp.PtInRect(point) || m_scroll.m_rectDown.PtInRect(point)) {
            m_nScrollHeld = m_scroll.m_rectDown.PtInRect(point) ? kTimerScrollDown : kTimerScrollUp;
            SetCapture();
            SetTimer(m_nScrollHeld, kScrollRepeatMs, nullptr);
            ScrollHeld(m_nScrollHeld);
            return 0;
        }
        m_nPressed = HitTest(point);
        if (m_nPressed >= 0) {
            SetCapture();
            RedrawButton(m_nPressed);
        }
        return 0;
    case WM_TIMER:
        if (wParam == kTimerScrollUp || wParam == kTimerScrollDown) {
            if (m_nScrollHeld != wParam || !ScrollHeld(wParam))
                KillTimer(wParam);
            return 0;
        }
        break;
    case WM_LBUTTONUP: {
        if (m_nScrollHeld != 0) {
            KillTimer(kTimerScrollUp);
            KillTimer(kTimerScrollDown);
            m_nScrollHeld = 0;
            if (::GetCapture() == GetSafeHwnd())
                ::ReleaseCapture();
            Invalidate();
            return 0;
        }
        const int nPressed = m_nPressed;
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
        if (nPressed >= 0 && HitTest(point) == nPressed)
            OnClickButton(nPressed);
        m_nPressed = -1;
        RedrawButton(nPressed);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != GetSafeHwnd() && m_nPressed >= 0)
            ClearPressed();
        if (reinterpret_cast<HWND>(lParam) != GetSafeHwnd() && m_nScrollHeld != 0) {
            KillTimer(m_nScrollHeld);
            m_nScrollHeld = 0;
            Invalidate();
        }
        break;
    case WM_MOUSEWHEEL:
        if (static_cast<short>(HIWORD(wParam)) > 0)
            ScrollUp();
        else
            ScrollDown();
        return 0;
    default: break;
    }
    return CVizoBaseControlBar::WindowProc(message, wParam, lParam);
}
