/*
 * Surrounds a window with a soft shadow made of four layered popup strips, one along each edge.
 * The manager holds one shared shadow image; a strip copies its part of it into its own bitmap and
 * gives that to UpdateLayeredWindow. Create has to come first, then RepositionShadows whenever the
 * owner moves, resizes, or is shown or hidden; a strip whose size changed redraws itself from
 * OnWindowPosChanged. UpdateShadowImage renews the shared image before the strips copy from it.
 * Presses on a strip are posted to the owner as presses on its border.
 */
#include "VizoShadowManager.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoVisualManagerBase.h"

#include "WinGdi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The frames subsystem answers whether a frame draws its own caption (a
// ribbon caption, or its implementation's own); none exists yet.
BOOL FrameDrawsOwnCaption(CWnd*)
{
    return FALSE;
}

const wchar_t kSideClassName[] = L"VIZOShadowSideWnd";

} // namespace

// The soft shadow as one square premultiplied image, drawn as a nine-grid:
// corners at their size, sides stretched, the interior left empty.
class CVizoShadowImage {
public:
    // Computes a round falloff from the centre of a square with an odd side, so that there is one
    // exact middle row and column to stretch. Returns FALSE with an empty image when the depth or
    // the maximum is not positive; DrawFrame then draws nothing.
    BOOL Create(int nDepth, COLORREF clrBase, int nMinPercent, int nMaxPercent, double dblSharpness,
                double dblDarkness)
    {
        if (!m_pixels.empty() && nDepth == m_nDepth && clrBase == m_clrBase && nMinPercent == m_nMin &&
            nMaxPercent == m_nMax)
            return TRUE;
        m_pixels.clear();
        m_nSide = 0;
        if (nDepth <= 0 || nMaxPercent <= 0)
            return FALSE;
        m_nDepth = nDepth;
        m_clrBase = clrBase;
        m_nMin = nMinPercent;
        m_nMax = nMaxPercent;
        const COLORREF clr = clrBase == static_cast<COLORREF>(-1) ? VIZOGetGlobalData().m_clrBarFace : clrBase;
        const int r = std::max(nDepth, 3);
        const int n = 2 * r + 1;
        // The squared radius of the circle that fits the square. Depth 8 gives r 8, n 17 and q
        // 72.25, so a corner pixel with d 128 stays clear while the middle of an edge with d 64 is
        // painted.
        const double q = n * n / 4.0;
        const double dblQRounded = std::floor(q + 0.5);
        const double sharp = dblSharpness > 0 ? dblSharpness : 1.0;
        const double lo = nMinPercent / 100.0, hi = nMaxPercent / 100.0;
        m_nSide = n;
        m_pixels.assign(static_cast<size_t>(n) * n, 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double d = double(x - r) * (x - r) + double(y - r) * (y - r);
                if (d > dblQRounded)
                    continue;
                // Falls from 1 at the centre towards the rim: with sharpness 2, q 72.25 and d 64
                // it is about 0.029, which for a range of 0 to 100 percent gives alpha 7.
                const double t = std::exp(-2.0 * sharp * d / q);
                const double u = std::clamp(lo + t * (hi - lo), std::min(lo, hi), std::max(lo, hi));
                // The colour is scaled by the same u as the alpha because AC_SRC_ALPHA blending
                // expects premultiplied pixels. With a darkness of at most 1 no channel exceeds
                // its alpha.
                auto channel = [&](int c) {
                    return static_cast<uint32_t>(std::clamp(c * dblDarkness * u, 0.0, 255.0));
                };
                const uint32_t a = static_cast<uint32_t>(std::clamp(u * 255.0, 0.0, 255.0));
                // A 32-bit DIB pixel has red in bits 16 to 23, while a COLORREF has it in the low
                // byte, so the channels are placed one by one.
                m_pixels[static_cast<size_t>(y) * n + x] =
                    (a << 24) | (channel(GetRValue(clr)) << 16) | (channel(GetGValue(clr)) << 8) | channel(GetBValue(clr));
            }
        return TRUE;
    }

    BOOL IsEmpty() const { return m_pixels.empty(); }

    // The frame round rc into a cx x cy top-down buffer; only pixels inside
    // the buffer land. Narrow frames keep their right and bottom corners.
    void DrawFrame(uint32_t* pDst, int cx, int cy, const RECT& rc) const
    {
        if (m_pixels.empty())
            return;
        const int n = m_nSide, m = (n - 1) / 2;
        // Maps a frame coordinate to an image row or column, or to -1 where the middle one is
        // repeated. With n 17, m 8 and a frame from 0 to 100, 0 to 7 map to themselves, 92 to 99
        // map to 9 to 16, and 8 to 91 give -1. The far edge is tested first, which is why it wins
        // in a narrow frame.
        auto source = [&](int v, int lo, int hi) -> int {
            if (hi - v <= m)
                return n - (hi - v); // right or bottom corner/side
            if (v - lo < m)
                return v - lo; // left or top
            return -1;         // between the corners
        };
        // The loops are clipped to the buffer, but source measures from the edges of rc. A strip
        // can therefore pass a frame that reaches far outside its bitmap and receive just its own
        // part.
        for (int y = std::max<LONG>(0, rc.top); y < std::min<LONG>(cy, rc.bottom); ++y) {
            const int sy = source(y, rc.top, rc.bottom);
            for (int x = std::max<LONG>(0, rc.left); x < std::min<LONG>(cx, rc.right); ++x) {
                const int sx = source(x, rc.left, rc.right);
                if (sx < 0 && sy < 0)
                    continue; // the interior is not part of the frame
                pDst[static_cast<size_t>(y) * cx + x] =
                    m_pixels[static_cast<size_t>(sy < 0 ? m : sy) * n + (sx < 0 ? m : sx)];
            }
        }
    }

private:
    std::vector<uint32_t> m_pixels;
    int m_nSide = 0;
    int m_nDepth = 0;
    COLORREF m_clrBase = 0;
    int m_nMin = 0;
    int m_nMax = 100;
};

// ---- CVizoShadowSideWnd ----

BEGIN_MESSAGE_MAP(CVizoShadowSideWnd, CWnd)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_SETCURSOR()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CVizoShadowSideWnd::CVizoShadowSideWnd(CVizoShadowManager* pManager, int nSide) : m_pManager(pManager), m_nSide(nSide)
{
}

CVizoShadowSideWnd::~CVizoShadowSideWnd()
{
    if (m_hWnd)
        DestroyWindow();
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}

BOOL CVizoShadowSideWnd::Create()
{
    const CVizoGlobalData& data = VIZOGetGlobalData();
    // The strips depend on per-pixel alpha, so they are not made without layered window support or
    // at 8 bits per pixel and below.
    if (!data.m_bIsOSAlphaBlendingSupport || data.m_nBitsPerPixel <= 8)
        return FALSE;
    WNDCLASSW wc{};
    // The class is registered once per module instance; later strips find it here. A failed
    // registration throws, unlike the other failures, which return FALSE.
    if (!::GetClassInfoW(AfxGetInstanceHandle(), kSideClassName, &wc)) {
        wc.style = CS_VREDRAW | CS_HREDRAW;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        wc.lpszClassName = kSideClassName;
        if (!AfxRegisterClass(&wc))
            AfxThrowResourceException();
    }
    // The window starts at 0 by 0, so the first real size set by RepositionShadows counts as a
    // change and builds the bitmap.
    m_size = SIZE{0, 0};
    CWnd* pOwner = m_pManager->GetOwner();
    // As an owned popup the strip is destroyed together with the owner window. The extended styles
    // keep a click from activating it and keep it off the taskbar.
    return CreateEx(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW, kSideClassName, L"",
                    WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0, pOwner ? pOwner->GetSafeHwnd() : nullptr,
                    nullptr);
}

void CVizoShadowSideWnd::RebuildBitmap()
{
    if (m_size.cx <= 0 || m_size.cy <= 0)
        return;
    // The bitmap is kept while it covers the window in both directions, so it can be larger than
    // m_size. The drawing below must use m_sizeBitmap as its row length for that reason.
    if (!m_hBitmap || m_sizeBitmap.cx < m_size.cx || m_sizeBitmap.cy < m_size.cy) {
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
        m_pBits = nullptr;
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = m_size.cx;
        bmi.bmiHeader.biHeight = -m_size.cy; // top-down
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        m_hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
        if (!m_hBitmap)
            return;
        m_sizeBitmap = m_size;
    }
    // Black and clear, then the part of the whole frame that is this side's.
    const int cx = m_sizeBitmap.cx, cy = m_sizeBitmap.cy;
    auto* pBits = static_cast<uint32_t*>(m_pBits);
    std::fill(pBits, pBits + static_cast<size_t>(cx) * cy, 0u);
    const SIZE sh = m_pManager->GetShadowSize();
    RECT rc{0, 0, m_size.cx, m_size.cy};
    // Expands the strip to a frame whose other edges lie outside the bitmap. For a 4 by 4 shadow
    // the left strip is 4 wide and its frame 13 wide, so column 3 is 10 from the right edge,
    // beyond the 8 columns of the right corner, and the strip shows image columns 0 to 3. Left and
    // Right also grow by sh.cy up and down, because the corners belong to the Top and Bottom
    // strips.
    switch (m_nSide) {
    case Left:
        rc.right += 2 * sh.cx + 1;
        rc.top -= sh.cy;
        rc.bottom += sh.cy;
        break;
    case Top:
        rc.bottom += 2 * sh.cy + 1;
        break;
    case Right:
        rc.left -= 2 * sh.cx + 1;
        rc.top -= sh.cy;
        rc.bottom += sh.cy;
        break;
    case Bottom:
        rc.top -= 2 * sh.cy + 1;
        break;
    }
    m_pManager->DrawShadowFrame(pBits, cx, cy, rc);
}

void CVizoShadowSideWnd::PushToScreen()
{
    if (!m_hWnd || !m_hBitmap || m_size.cx <= 0 || m_size.cy <= 0)
        return;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, m_hBitmap);
    POINT ptSrc{0, 0};
    SIZE size = m_size;
    // The constant alpha multiplies the alpha of the pixels; at 255 the image shows as it was
    // drawn.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, m_pManager->GetAlpha(), AC_SRC_ALPHA};
    // A null destination point leaves the window where it is. The size is m_size, so the unused
    // part of a larger bitmap is not shown.
    VIZOGetGlobalData().UpdateLayeredWindow(m_hWnd, nullptr, nullptr, &size, hdc, &ptSrc, 0, &blend, ULW_ALPHA);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
}

void CVizoShadowSideWnd::UpdateShadow()
{
    RebuildBitmap();
    // A hidden strip only renews its bitmap; the push then comes from OnWindowPosChanged once it
    // is shown.
    if (IsWindowVisible())
        PushToScreen();
}

void CVizoShadowSideWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanged(lpwndpos);
    CRect rc;
    GetWindowRect(&rc);
    // The size is taken from the window itself, so RepositionShadows only has to move the strips.
    // An empty size leaves the old m_size and bitmap in place.
    const SIZE size{rc.Width(), rc.Height()};
    if ((size.cx != m_size.cx || size.cy != m_size.cy) && size.cx > 0 && size.cy > 0) {
        m_size = size;
        RebuildBitmap();
        PushToScreen();
    } else if (lpwndpos && (lpwndpos->flags & SWP_NOSIZE)) {
        PushToScreen();
    }
}

// Takes a screen point and answers with the owner's border code for it, which both the cursor and
// the forwarded presses use. HTBORDER, for an owner that cannot be resized, gives no sizing
// cursor.
int CVizoShadowSideWnd::HitTest(POINT pt) const
{
    if (!m_hWnd || !::IsWindowVisible(m_hWnd))
        return HTNOWHERE;
    RECT rc;
    ::GetWindowRect(m_hWnd, &rc);
    if (pt.x < rc.left || pt.x >= rc.right || pt.y < rc.top || pt.y >= rc.bottom)
        return HTNOWHERE;
    if (!m_pManager->IsResizable())
        return HTBORDER;
    const SIZE sh = m_pManager->GetShadowSize();
    // The corner zone of the Top and Bottom strips includes sh.cx because they reach past the
    // owner by that much at both ends. The Left and Right strips end level with the owner, so ch
    // has no such part.
    const int cw = ::GetSystemMetrics(SM_CXSIZE) + ::GetSystemMetrics(SM_CXFRAME) + sh.cx;
    const int ch = ::GetSystemMetrics(SM_CYSIZE) + ::GetSystemMetrics(SM_CYFRAME);
    switch (m_nSide) {
    case Top:
        if (pt.x >= rc.left && pt.x <= rc.left + cw)
            return HTTOPLEFT;
        if (pt.x >= rc.right - cw && pt.x <= rc.right)
            return HTTOPRIGHT;
        return HTTOP;
    case Bottom:
        if (pt.x >= rc.left && pt.x <= rc.left + cw)
            return HTBOTTOMLEFT;
        if (pt.x >= rc.right - cw && pt.x <= rc.right)
            return HTBOTTOMRIGHT;
        return HTBOTTOM;
    case Left:
        if (pt.y >= rc.top && pt.y <= rc.top + ch)
            return HTTOPLEFT;
        if (pt.y >= rc.bottom - ch && pt.y <= rc.bottom)
            return HTBOTTOMLEFT;
        return HTLEFT;
    default:
        if (pt.y >= rc.top && pt.y <= rc.top + ch)
            return HTTOPRIGHT;
        if (pt.y >= rc.bottom - ch && pt.y <= rc.bottom)
            return HTBOTTOMRIGHT;
        return HTRIGHT;
    }
}

BOOL CVizoShadowSideWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    POINT pt;
    ::GetCursorPos(&pt);
    LPCWSTR idCursor = nullptr;
    // Tests the real cursor position, since nHitTest describes the strip's own window and not the
    // border of the owner it stands for.
    switch (HitTest(pt)) {
    case HTLEFT:
    case HTRIGHT:
        idCursor = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        idCursor = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        idCursor = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        idCursor = IDC_SIZENESW;
        break;
    default:
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    }
    ::SetCursor(::LoadCursorW(nullptr, idCursor));
    return TRUE;
}

LRESULT CVizoShadowSideWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        // The owner handles the press as one on its own border.
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(m_hWnd, &pt);
        // Non-client mouse messages carry screen coordinates, hence the conversion before the test
        // and the post. Posting returns at once, so a sizing loop in the owner does not run inside
        // this handler.
        const int nHit = HitTest(pt);
        CWnd* pOwner = m_pManager->GetOwner();
        if (pOwner && pOwner->GetSafeHwnd())
            ::PostMessageW(pOwner->GetSafeHwnd(), message == WM_LBUTTONDOWN ? WM_NCLBUTTONDOWN : WM_NCLBUTTONDBLCLK,
                           static_cast<WPARAM>(nHit), MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CVizoShadowSideWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE || bMinimized)
        return;
    CWnd* pOwner = m_pManager->GetOwner();
    // A dialog gets the activation back when one of its strips receives it, unless it is
    // minimized; owners of other classes are left alone.
    if (pOwner && pOwner->GetSafeHwnd() && !pOwner->IsIconic() && pOwner->IsKindOf(RUNTIME_CLASS(CDialog)))
        pOwner->SetActiveWindow();
}

BOOL CVizoShadowSideWnd::OnNcActivate(BOOL)
{
    // Never drawn as active.
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, FALSE, 0));
}

// ---- CVizoShadowManager ----

CVizoShadowManager::CVizoShadowManager(CWnd* pOwner, BOOL bResizable)
    : m_pOwner(pOwner), m_bResizable(bResizable), m_pImage(std::make_unique<CVizoShadowImage>())
{
}

CVizoShadowManager::~CVizoShadowManager()
{
    // The strips go while the image and the other manager members still exist, because window
    // messages during destruction can call back into the manager. If the owner's window went
    // first, only the C++ objects are left to delete.
    for (CVizoShadowSideWnd*& pSide : m_pSides) {
        if (pSide && pSide->GetSafeHwnd())
            pSide->DestroyWindow();
        delete pSide;
        pSide = nullptr;
    }
}

// A size given to Create wins; otherwise the size follows the owner's current style on each call.
// Without an owner window it is 0 by 0, which leads to an empty image.
SIZE CVizoShadowManager::GetShadowSize() const
{
    if (m_sizeShadow.cx != 0 || m_sizeShadow.cy != 0)
        return m_sizeShadow;
    if (!m_pOwner || !m_pOwner->GetSafeHwnd())
        return SIZE{0, 0};
    DWORD dwStyle = m_pOwner->GetStyle();
    if (FrameDrawsOwnCaption(m_pOwner))
        dwStyle |= WS_CAPTION;
    return CVizoGlobalUtils::GetSystemBordersFromStyle(dwStyle);
}

BOOL CVizoShadowManager::Create(const SIZE& sizeShadow, int nMinTransparency, int nMaxTransparency, double dblFactor1,
                                double dblFactor2)
{
    // Both sides must be positive, so 5 by 0 is stored as 0 by 0 and selects the automatic size.
    m_sizeShadow = (sizeShadow.cx > 0 && sizeShadow.cy > 0) ? sizeShadow : SIZE{0, 0};
    m_nMinTransparency = std::clamp(nMinTransparency, 0, 100);
    // Out-of-range values differ from the minimum's: the unsigned cast turns -5 into a huge
    // number, so it becomes 100, where the minimum would become 0.
    m_nMaxTransparency = static_cast<unsigned>(nMaxTransparency) <= 100u ? nMaxTransparency : 100;
    m_dblFactor1 = dblFactor1 != 0.0 ? dblFactor1 : 2.0;
    m_dblFactor2 = dblFactor2 != 0.0 ? dblFactor2 : 0.65;
    // Strips that already exist are redrawn by this call; those made below draw when they first
    // get a size.
    UpdateShadowImage(static_cast<COLORREF>(-1));

    BOOL bAll = TRUE;
    for (int i = 0; i < 4; ++i) {
        // A repeated Create keeps strips with a live window and replaces the rest. A strip that
        // fails stays in the array without a window, which is why the loops elsewhere test
        // GetSafeHwnd.
        if (m_pSides[i] && m_pSides[i]->GetSafeHwnd())
            continue;
        delete m_pSides[i];
        m_pSides[i] = new CVizoShadowSideWnd(this, i);
        if (!m_pSides[i]->Create()) {
            bAll = FALSE;
            break;
        }
    }
    // Nothing is on screen yet. As the flag is already set, Show(TRUE) returns early and
    // RepositionShadows has to place the strips.
    m_bVisible = TRUE;
    m_nAlpha = 255;
    return bAll;
}

void CVizoShadowManager::UpdateShadowImage(COLORREF clrShadow)
{
    // The default colour is resolved before the image compares it with its last one, so a changed
    // theme colour leads to a rebuild.
    if (clrShadow == static_cast<COLORREF>(-1))
        clrShadow = VIZOGetVisualManager()->GetShadowWndColor();
    const SIZE sh = GetShadowSize();
    // The depth is twice the larger shadow side: 4 by 4 gives depth 8 and a 17-pixel image, of
    // which the strips show the outer 4 pixels.
    m_pImage->Create(2 * std::max(sh.cx, sh.cy), clrShadow, m_nMinTransparency, m_nMaxTransparency, m_dblFactor1,
                     m_dblFactor2);
    for (CVizoShadowSideWnd* pSide : m_pSides)
        if (pSide && pSide->GetSafeHwnd())
            pSide->UpdateShadow();
}

void CVizoShadowManager::DrawShadowFrame(void* pBits, int cx, int cy, const RECT& rectFrame) const
{
    m_pImage->DrawFrame(static_cast<uint32_t*>(pBits), cx, cy, rectFrame);
}

// Leaves m_bVisible as it is, so a shadow hidden because the owner was minimized returns with the
// next RepositionShadows.
void CVizoShadowManager::HideSides()
{
    for (CVizoShadowSideWnd* pSide : m_pSides)
        if (pSide && pSide->GetSafeHwnd() && pSide->IsWindowVisible())
            ::SetWindowPos(pSide->GetSafeHwnd(), nullptr, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_NOOWNERZORDER);
}

void CVizoShadowManager::Show(BOOL bShow)
{
    // The negations compare truth values, so differing nonzero BOOLs count as equal.
    if (!bShow == !m_bVisible)
        return;
    m_bVisible = bShow;
    if (bShow)
        RepositionShadows();
    else
        HideSides();
}

void CVizoShadowManager::RepositionShadows()
{
    HWND hOwner = m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr;
    if (!hOwner || !m_bVisible)
        return;
    if (::IsZoomed(hOwner) || ::IsIconic(hOwner) || !::IsWindowVisible(hOwner)) {
        HideSides();
        return;
    }
    RECT r;
    ::GetWindowRect(hOwner, &r);
    const SIZE sh = GetShadowSize();
    // The order must match the side numbers given in Create, because one index selects both strip
    // and rectangle. For an owner at 100,100 to 300,200 and a 4 by 4 shadow, the top strip is
    // 96,96 to 304,100 and the left one 96,100 to 100,200, so they meet without overlapping.
    const RECT rects[4] = {
        {r.left - sh.cx, r.top, r.left, r.bottom},
        {r.left - sh.cx, r.top - sh.cy, r.right + sh.cx, r.top},
        {r.right, r.top, r.right + sh.cx, r.bottom},
        {r.left - sh.cx, r.bottom, r.right + sh.cx, r.bottom + sh.cy},
    };
    bool bShownNow = false;
    HDWP hdwp = ::BeginDeferWindowPos(4);
    // DeferWindowPos returns null when it fails and the batch is then lost, so the loop stops and
    // EndDeferWindowPos is skipped.
    for (int i = 0; i < 4 && hdwp; ++i) {
        CVizoShadowSideWnd* pSide = m_pSides[i];
        if (!pSide || !pSide->GetSafeHwnd())
            continue;
        UINT flags = SWP_NOACTIVATE | SWP_NOOWNERZORDER;
        // Noted before the batch runs, since afterwards a strip that was just shown cannot be told
        // from one that was visible all along.
        if (!pSide->IsWindowVisible()) {
            flags |= SWP_SHOWWINDOW;
            bShownNow = true;
        }
        const RECT& rc = rects[i];
        // Passing hOwner as the window to insert after asks for a place directly beneath the
        // owner, and SWP_NOOWNERZORDER leaves the owner's own place unchanged.
        hdwp = ::DeferWindowPos(hdwp, pSide->GetSafeHwnd(), hOwner, rc.left, rc.top, rc.right - rc.left,
                                rc.bottom - rc.top, flags);
    }
    if (hdwp)
        ::EndDeferWindowPos(hdwp);
    // A dialog keeps the activation it had when its shadow appears; one that
    // was not active (a modeless dialog re-themed by a look switch, or shown
    // without activation) is not made active by its shadow.
    if (bShownNow && m_pOwner->IsKindOf(RUNTIME_CLASS(CDialog)) && ::GetActiveWindow() == hOwner) {
        m_pOwner->BringWindowToTop();
        m_pOwner->SetForegroundWindow();
        m_pOwner->SetActiveWindow();
    }
}
