/*
 * Shows one marker image in a topmost window, by one of two routes. In alpha mode UpdateLayered
 * composes the pixels in memory and pushes them to the window, and painting draws nothing;
 * otherwise OnPaint calls DrawMarker. Highlight picks the route after storing the new state. The
 * bitmap is only borrowed, so it must outlive its use here.
 */
#include "VizoMarkerBmpWnd.h"

#include "VizoSmartDockingMarker.h"
#include "VizoSmartDockingParams.h"
#include "VizoVisualManager.h"

#include <vector>

BEGIN_MESSAGE_MAP(CVizoMarkerBmpWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CVizoMarkerBmpWnd::~CVizoMarkerBmpWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CVizoMarkerBmpWnd::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd)
{
    if (!CreateEx(WS_EX_TOPMOST, CVizoSmartDockingMarker::GetMarkerWndClass(), lpszWindowName, dwStyle,
                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // The system shadow colour stays as the frame colour when no visual manager is active.
    COLORREF clrBase = 0;
    COLORREF clrBorder = ::GetSysColor(COLOR_BTNSHADOW);
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->GetSmartDockingColors(clrBase, clrBorder);
    m_clrFrame = clrBorder;
    return TRUE;
}

void CVizoMarkerBmpWnd::Highlight(BOOL bHighlight)
{
    m_bHighlighted = bHighlight;
    // The state is stored even without a window, so a later draw picks it up.
    if (GetSafeHwnd() == nullptr)
        return;
    if (CVizoSmartDockingParams::IsAlphaMode())
        UpdateLayered();
    else
        RedrawWindow();
}

void CVizoMarkerBmpWnd::UpdateLayered()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    const int cx = rect.Width();
    const int cy = rect.Height();
    // Every pixel starts fully transparent, and a negative client size counts as zero.
    std::vector<DWORD> dst(static_cast<size_t>(std::max(cx, 0)) * std::max(cy, 0), 0);
    std::vector<DWORD> src;
    int scx = 0;
    int scy = 0;
    if (CVizoSmartDockingMarker::ReadImageBits(m_hBitmap, CVizoSmartDockingParams::Get().m_clrTransparent, src,
                                               scx, scy))
        CVizoSmartDockingMarker::BlendBits(dst, cx, cy, src, scx, scy, 0, 0, 255);
    if (CVizoSmartDockingParams::GetMarkerStyle() == 3 && cx > 0 && cy > 0) {
        // Alpha is 0xFF here, so the one-pixel outline covers whatever image pixels lie at the
        // edge.
        const DWORD outline = 0xFF000000u | (99u << 16) | (104u << 8) | 113u;
        for (int x = 0; x < cx; ++x)
            dst[x] = dst[static_cast<size_t>(cy - 1) * cx + x] = outline;
        for (int y = 0; y < cy; ++y)
            dst[static_cast<size_t>(y) * cx] = dst[static_cast<size_t>(y) * cx + cx - 1] = outline;
    }
    const BYTE nOpacity = GetLayeredOpacity();
    // Colour is scaled together with alpha: at 192 an opaque white pixel 0xFFFFFFFF becomes
    // 0xC0C0C0C0.
    if (nOpacity != 255)
        for (DWORD& p : dst) {
            DWORD scaled = 0;
            for (int shift = 0; shift < 32; shift += 8)
                scaled |= (((p >> shift) & 0xFF) * nOpacity / 255) << shift;
            p = scaled;
        }
    CVizoSmartDockingMarker::PushLayered(m_hWnd, dst, cx, cy);
}

void CVizoMarkerBmpWnd::DrawMarker(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    if (m_hBitmap != nullptr) {
        CDC dcMem;
        dcMem.CreateCompatibleDC(pDC);
        // The old object is selected back before dcMem goes, so the borrowed bitmap is not left in
        // a dying DC.
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hBitmap);
        pDC->BitBlt(0, 0, rect.Width(), rect.Height(), &dcMem, 0, 0, SRCCOPY);
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
    }
    const int nStyle = CVizoSmartDockingParams::GetMarkerStyle();
    if (!m_bFramed || (nStyle != 0 && nStyle != 1))
        return;
    const COLORREF clrFrame = m_bHighlighted ? RGB(65, 112, 202) : m_clrFrame;
    pDC->Draw3dRect(&rect, clrFrame, clrFrame);
    if (nStyle != 1)
        return;
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 1);
    if (m_bVertical) {
        pDC->FillSolidRect(rectInner.left, rectInner.top, 1, rectInner.Height(), RGB(198, 198, 198));
        pDC->FillSolidRect(rectInner.left + 1, rectInner.top, 1, rectInner.Height(), RGB(206, 206, 206));
    } else {
        pDC->FillSolidRect(rectInner.left, rectInner.top, rectInner.Width(), 1, RGB(198, 198, 198));
        pDC->FillSolidRect(rectInner.left, rectInner.top + 1, rectInner.Width(), 1, RGB(206, 206, 206));
    }
}

void CVizoMarkerBmpWnd::OnPaint()
{
    CPaintDC dc(this);
    // The CPaintDC above is needed in alpha mode too, since it validates the window and ends the
    // WM_PAINT messages.
    if (!CVizoSmartDockingParams::IsAlphaMode())
        DrawMarker(&dc);
}

BOOL CVizoMarkerBmpWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}
