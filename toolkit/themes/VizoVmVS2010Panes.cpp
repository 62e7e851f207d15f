// The VS2010 look of the dock area, docking captions, mini frames, auto-hide
// buttons, status bars, the menu bar, the Outlook bar and the caption bar.
#include "VizoVisualManagerVS2010.h"

#include "VizoAutoHideButton.h"
#include "VizoAutoHideDockBar.h"
#include "VizoAutoHideToolBar.h"
#include "VizoBaseToolBar.h"
#include "VizoCalculator.h"
#include "VizoCalendarBar.h"
#include "VizoCaptionBar.h"
#include "VizoColorBar.h"
#include "VizoDockingControlBar.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuBar.h"
#include "VizoMiniFrameWnd.h"
#include "VizoPopupMenuBar.h"
#include "VizoPopupWindow.h"
#include "VizoReBar.h"
#include "VizoRibbonStatusBar.h"
#include "VizoSlider.h"
#include "VizoSplitterWnd.h"
#include "VizoStatusBar.h"
#include "VizoTasksPane.h"
#include "VizoWindowRegistry.h"

#include "DC.h"
#include "MDIFrameWnd.h"

namespace {

// The gradient's two ends and the dots, band 0 at the bottom.
constexpr COLORREF kDockBottom = RGB(73, 100, 143);
constexpr COLORREF kDockTop = RGB(32, 44, 65);
constexpr COLORREF kDockDots = RGB(54, 73, 105);
constexpr int kDockBands = 64;

constexpr DWORD kSideLeft = 0x1000;
constexpr DWORD kSideTop = 0x2000;
constexpr DWORD kSideRight = 0x4000;
constexpr DWORD kSideBottom = 0x8000;

// Moves a channel from start at k = 0 towards end in steps of 1/64, multiplying before dividing so
// that rounding does not add up. Red runs from 73 to 32: k = 32 gives (4672 - 32 * 41) / 64 = 52,
// and k = 63 gives 32. With k from 0 to 63 the result stays between the two ends, so the cast to
// BYTE loses nothing.
BYTE BandChannel(int start, int end, int k)
{
    return static_cast<BYTE>((start * kDockBands - k * (start - end)) / kDockBands);
}

// The frame the dock gradient aligns to: the active toolkit frame when the
// window lies in it, else the window's own top-level frame.
CWnd* FindAlignFrame(CWnd* pWnd)
{
    // GetActiveWindow sees only windows of the calling thread and gives null when none of them is
    // active. The gradient then aligns to the window's own top-level frame instead.
    HWND hActive = ::GetActiveWindow();
    if (hActive && VIZOGetFrameList().Contains(hActive) &&
        (hActive == pWnd->GetSafeHwnd() || ::IsChild(hActive, pWnd->GetSafeHwnd())))
        return CWnd::FromHandle(hActive);
    return VIZOGetTopLevelFrame(pWnd);
}

// The rendered bands. Their pixels depend only on the fixed colours and
// pattern, never on the instance or the system colours, so one copy serves
// every instance: a look switch back to this theme (a new instance) copies
// them instead of rendering the whole frame height again. Kept for the
// process; a new span height or phase replaces it.
struct DockCache {
    HBITMAP hBitmap = nullptr;
    CSize size{0, 0};
    // The pattern row, 0 to 7, that falls on the first row of the bitmap. It is part of the key
    // because the dots are baked into the pixels.
    int phaseY = 0;
};
DockCache g_dockCache;
// Counts successful renders, not copies; a change to the cache key shows up here as a different
// count for the same paints.
int g_nDockCacheRenders = 0;

void ReleaseDockCache()
{
    // The bitmap must not be selected into a DC when it is deleted, which is why BlitDockCache
    // puts the old bitmap back after each use. Resetting the struct keeps a dead handle from being
    // taken for a cached one.
    if (g_dockCache.hBitmap)
        ::DeleteObject(g_dockCache.hBitmap);
    g_dockCache = DockCache{};
}

} // namespace

// Works out the vertical span the gradient covers, then lets BlitDockCache copy it or
// FillDockBands paint it. The span belongs to the frame and not to rect, so panes painted
// separately show one continuous gradient. Without a window, or a frame for it, the span is rect
// itself and the whole gradient is squeezed into it.
void CVizoVisualManagerVS2010::OnFillDockingAreaBackground(CDC* pDC, CRect rect, CWnd* pWnd)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    // Without the dot pattern there is nothing to draw the bands with, so the area gets the plain
    // bar face colour.
    if (!m_brDockPattern.GetSafeHandle()) {
        pDC->FillRect(rect, &VIZOGetGlobalData().m_brBarFace);
        return;
    }
    // 64-bit products below: a rectangle or a screen of any size stays exact.
    long long top = rect.top, bottom = rect.bottom;
    if (pWnd && pWnd->GetSafeHwnd()) {
        CWnd* pFrame = FindAlignFrame(pWnd);
        if (pFrame && pFrame->GetSafeHwnd()) {
            CRect rectClient;
            pFrame->GetClientRect(rectClient);
            // Brings the frame's client rectangle into pWnd's coordinates by way of the screen.
            // With the frame's client top at screen row 200 and the window's at 260, top becomes
            // -60, so the window's row 0 shows row 60 of the gradient.
            pFrame->ClientToScreen(rectClient);
            pWnd->ScreenToClient(rectClient);
            const CRect rectScreen(CVizoGlobalData::GetVirtualScreenRect());
            top = rectClient.top;
            // The height comes from the virtual screen, not from the frame, so resizing the frame
            // neither stretches the gradient nor changes the height the cache is keyed on. A
            // screen 1080 high gives a span of 1090 rows.
            bottom = top + rectScreen.Height() + 10;
        }
    }
    const long long height = bottom - top;
    if (height <= 0)
        return;

    // False means the copy was not possible or failed, and the direct fill then covers the same
    // rectangle.
    if (BlitDockCache(pDC, rect, top, bottom))
        return;
    FillDockBands(pDC, rect, top, bottom);
}

int CVizoVisualManagerVS2010::GetDockCacheRenders() { return g_nDockCacheRenders; }

// Paints the 64 bands of the span that touch rect, changing the background colour for each while
// the dots keep the text colour. It serves both the direct fill and the render into the cache, so
// the two give the same pixels.
void CVizoVisualManagerVS2010::FillDockBands(CDC* pDC, const CRect& rect, long long top, long long bottom)
{
    const long long height = bottom - top;
    // The caller's clip stays: the bands only narrow it.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    const COLORREF clrOldText = pDC->SetTextColor(kDockDots);
    const COLORREF clrOldBk = pDC->GetBkColor();
    for (int k = 0; k < kDockBands; k++) {
        // Both edges come from the same formula, so the top of band k is exactly the bottom of
        // band k + 1, with no gap or overlap. For a height of 1090 the first bands end 17 and 34
        // rows above the bottom, and band 63 ends at top.
        const long long bandBottom = bottom - k * height / kDockBands;
        const long long bandTop = bottom - (k + 1) * height / kDockBands;
        // A span of fewer than 64 rows leaves some bands without a row. At height 6 just the bands
        // 10, 21, 31, 42, 53 and 63 get one.
        if (bandTop >= bandBottom || bandBottom <= rect.top || bandTop >= rect.bottom)
            continue;
        // The edges are clamped to rect while still 64 bits wide, so the casts to int cannot cut
        // off a far-away edge.
        const CRect band(rect.left, static_cast<int>(std::max<long long>(bandTop, rect.top)), rect.right,
                         static_cast<int>(std::min<long long>(bandBottom, rect.bottom)));
        pDC->SetBkColor(RGB(BandChannel(GetRValue(kDockBottom), GetRValue(kDockTop), k),
                            BandChannel(GetGValue(kDockBottom), GetGValue(kDockTop), k),
                            BandChannel(GetBValue(kDockBottom), GetBValue(kDockTop), k)));
        pDC->FillRect(band, &m_brDockPattern);
    }
    pDC->SetBkColor(clrOldBk);
    pDC->SetTextColor(clrOldText);
    pDC->RestoreDC(nSaved);
}

// 64 pattern-brush fills per paint are slow over a whole frame: the bands are
// rendered once per (span height, pattern row phase) into a 32-bit bitmap and
// copied from it. Only where one logical pixel is one device pixel on a
// 32-bit surface, so that the copy is the very pixels the brush would give.
bool CVizoVisualManagerVS2010::BlitDockCache(CDC* pDC, const CRect& rect, long long top, long long bottom)
{
    // Larger spans stay on the direct fill rather than hold a huge bitmap.
    constexpr long long kMaxCacheSide = 8192;
    const long long height = bottom - top;
    // The bitmap is up to 8 columns wider than the rectangle, so the width limit is 8 lower. The
    // limit on height also makes the later cast to int exact.
    if (height > kMaxCacheSide || rect.Width() > kMaxCacheSide - 8)
        return false;
    HDC hdc = pDC->GetSafeHdc();
    // A scaling map mode or a world transform would stretch the copied dots. A moved origin is
    // fine, as the phase computed below takes it into account.
    if (!hdc || ::GetMapMode(hdc) != MM_TEXT || ::GetGraphicsMode(hdc) != GM_COMPATIBLE)
        return false;
    switch (::GetObjectType(hdc)) {
    case OBJ_MEMDC: {
        // A memory DC has the depth of the bitmap selected into it, so that bitmap is asked. A new
        // memory DC still holds its 1x1 monochrome bitmap and is turned down here.
        BITMAP bm{};
        HGDIOBJ hBitmap = ::GetCurrentObject(hdc, OBJ_BITMAP);
        if (!hBitmap || ::GetObjectW(hBitmap, sizeof bm, &bm) == 0 || bm.bmBitsPixel != 32)
            return false;
        break;
    }
    case OBJ_DC:
        // Printers and other devices that are not raster displays take the direct fill.
        if (::GetDeviceCaps(hdc, BITSPIXEL) != 32 || ::GetDeviceCaps(hdc, TECHNOLOGY) != DT_RASDISPLAY)
            return false;
        break;
    // Metafile DCs end here, so they record the band fills and not a bitmap.
    default: return false;
    }

    const long long y0 = std::max<long long>(top, rect.top), y1 = std::min<long long>(bottom, rect.bottom);
    if (y0 >= y1)
        return true; // the direct fill paints nothing here either
    // Small pieces (tab rows, captions) fill directly: as cheap as a copy,
    // and a render for them would evict the frame-sized span each time,
    // re-rendering the whole frame on the next dock-area paint.
    constexpr long long kMinCachedArea = 4096;
    // A piece of 200 x 20 has 4000 pixels and is filled directly; 200 x 21 has 4200 and goes
    // through the cache.
    if (static_cast<long long>(rect.Width()) * (y1 - y0) < kMinCachedArea)
        return false;

    // The brush's phase at the rectangle: its pattern cell is 8x8.
    POINT ptOrigin{0, 0}, ptBrush{0, 0};
    ::LPtoDP(hdc, &ptOrigin, 1);
    ::GetBrushOrgEx(hdc, &ptBrush);
    // The remainder takes the sign of its left operand in C++, so 8 is added to bring it into 0 to
    // 7. For -60 this gives -4, then 4.
    const auto phase = [](long long v) { return static_cast<int>(((v % 8) + 8) % 8); };
    const int phaseX = phase(rect.left + ptOrigin.x - ptBrush.x);
    // Taken at the top of the span, not of the rectangle, because row 0 of the bitmap is the top
    // of the span. Panes at different heights in one frame can therefore share one render.
    const int phaseY = phase(top + ptOrigin.y - ptBrush.y);

    // The copy starts at column phaseX, which is at most 7, so 8 spare columns are enough for any
    // horizontal phase. That is why phaseX is not part of the key.
    const int cxNeeded = rect.Width() + 8;
    DockCache& cache = g_dockCache;
    // Height and row phase must match exactly, while a bitmap that is wider than needed still
    // serves.
    if (!cache.hBitmap || cache.size.cy != height || cache.phaseY != phaseY || cache.size.cx < cxNeeded) {
        // The width does not shrink on a new render. Otherwise a narrow pane that forces a render
        // would make the next wide pane force another.
        const CSize size(std::max<int>(cxNeeded, cache.hBitmap ? cache.size.cx : 0), static_cast<int>(height));
        // The old bitmap goes first, so that two large ones are not held at once. If a step below
        // fails, the cache stays empty, the caller fills directly and a later paint tries again.
        ReleaseDockCache();
        HBITMAP hCache = CVizoDrawManager::CreateBitmap32(size, nullptr);
        if (!hCache)
            return false;
        CDC dcCache;
        if (!dcCache.CreateCompatibleDC(pDC)) {
            ::DeleteObject(hCache);
            return false;
        }
        HGDIOBJ hOld = ::SelectObject(dcCache.GetSafeHdc(), hCache);
        // Cache row r takes pattern row (r + phaseY), column c pattern column c.
        ::SetBrushOrgEx(dcCache.GetSafeHdc(), 0, -phaseY, nullptr);
        // The bitmap's own coordinates start at the top of the span, so the span is 0 to height
        // here.
        FillDockBands(&dcCache, CRect(CPoint(0, 0), size), 0, height);
        g_nDockCacheRenders++;
        ::SelectObject(dcCache.GetSafeHdc(), hOld);
        // The cache takes ownership only once the bitmap is fully drawn and out of the DC, so a
        // failed render leaves no half-filled entry.
        cache.hBitmap = hCache;
        cache.size = size;
        cache.phaseY = phaseY;
    }

    CDC dcCache;
    if (!dcCache.CreateCompatibleDC(pDC))
        return false;
    HGDIOBJ hOld = ::SelectObject(dcCache.GetSafeHdc(), cache.hBitmap);
    // Column c of the bitmap holds pattern column c modulo 8, so starting at phaseX lines the dots
    // up with those already on the surface. For a phase of 5 and a width of 300, columns 5 to 304
    // are copied out of at least 308.
    const BOOL bDone = ::BitBlt(hdc, rect.left, static_cast<int>(y0), rect.Width(), static_cast<int>(y1 - y0),
                                dcCache.GetSafeHdc(), phaseX, static_cast<int>(y0 - top), SRCCOPY);
    ::SelectObject(dcCache.GetSafeHdc(), hOld);
    return bDone != FALSE;
}

// The second pair of colours is one and the same, so the gradient lies in the first pair and the
// rest is solid.
void CVizoVisualManagerVS2010::FillActiveCaption(CDC* pDC, CRect rect)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    CVizoDrawManager dm(*pDC);
    dm.Fill4ColorsGradient(rect, m_clrActiveCaptionMiddle, m_clrActiveCaptionTop, m_clrActiveCaptionBottom,
                           m_clrActiveCaptionBottom, TRUE, 50);
}

// Besides docking captions this paints mini frame captions and borders, floating toolbar borders
// and the Outlook bar caption, so a change here shows in all of them. With TRUE, FillGradient runs
// vertically and takes the bottom colour first.
void CVizoVisualManagerVS2010::FillInactiveCaption(CDC* pDC, CRect rect)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, m_clrInactiveCaptionBottom, m_clrInactiveCaptionTop, TRUE);
}

// The tests run in order and the first match decides, so moving one can change the look of a bar
// that fits several. Gradients are laid over rectArea, because over rectClip their colours would
// shift with the clip; solid brushes need just rectClip.
void CVizoVisualManagerVS2010::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                                                   BOOL bNonClient)
{
    if (IsReducedColorMode() || !pDC || !pBar) {
        CVizoVisualManagerVS2008::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    // Black painted by GDI has zero alpha, which lets the glass of the window frame show through.
    if (pBar->IsOnGlass()) {
        pDC->FillSolidRect(rectArea, RGB(0, 0, 0));
        return;
    }
    CWnd* pParent = pBar->GetParent();
    // The parent counts too, so a menu bar or toolbar inside a rebar gets the rebar's pane before
    // its own class is looked at.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoReBar)) || (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoReBar)))) {
        FillRebarPane(pDC, pBar, rectArea);
        return;
    }
    // The last line would send these bars to the parent class as well; testing them here keeps
    // them out of the branches in between.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoColorBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoCalculator)) ||
        pBar->IsKindOf(RUNTIME_CLASS(CVizoCalendarBar))) {
        CVizoVisualManagerVS2008::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    // An empty clip stands for the whole area.
    if (rectClip.IsRectEmpty())
        rectClip = rectArea;
    CVizoDrawManager dm(*pDC);
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoMenuBar))) {
        dm.FillGradient(rectArea, m_clrMenuBarBottom, m_clrMenuBarTop, TRUE);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoAutoHideDockBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoAutoHideToolBar))) {
        // Passing the bar as the window places its gradient by the frame, so it runs on from the
        // dock area beside it.
        OnFillDockingAreaBackground(pDC, rectArea, pBar);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoStatusBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonStatusBar))) {
        pDC->FillRect(rectClip, &m_brStatusBar);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBoxEx))) {
        pDC->FillRect(rectClip, &m_brToolbarEdit);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        CVizoPopupMenuBar* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
        dm.FillGradient(rectArea, m_barBackColor, m_clrMenuGradientEnd, TRUE);
        if (pMenuBar->HasGutter()) {
            CRect rectGutter = rectArea;
            rectGutter.right = rectGutter.left + pMenuBar->GetGutterWidth();
            // DeflateRect trims both ends, so the gutter stops one pixel short at the top and at
            // the bottom.
            if (!pMenuBar->m_bReachesBottom)
                rectGutter.DeflateRect(0, 1);
            pDC->FillRect(rectGutter, &m_brPaleFace);
        }
        return;
    }
    CVizoVisualManagerVS2008::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
}

// Returns the text colour that goes with the fill, so a change to either fill needs a look at its
// colour here.
COLORREF CVizoVisualManagerVS2010::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2008::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
    if (bActive) {
        // The active gradient reaches one row below the rectangle passed in; rect is a copy, so
        // the caller's stays as it was.
        rect.bottom++;
        FillActiveCaption(pDC, rect);
        return VIZOGetGlobalData().m_clrBarText;
    }
    FillInactiveCaption(pDC, rect);
    return RGB(255, 255, 255);
}

int CVizoVisualManagerVS2010::GetDockingBarCaptionExtraHeight()
{
    return 3;
}

COLORREF CVizoVisualManagerVS2010::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    // The fallback is the VS2005 method, not the VS2008 one that most methods here use.
    if (IsReducedColorMode() || !pDC)
        return CVizoVisualManagerVS2005::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
    CWnd* pBar = pFrameWnd ? pFrameWnd->GetControlBar() : nullptr;
    // A floating toolbar keeps the dark caption even while active.
    if (!bActive || (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoBaseToolBar)))) {
        FillInactiveCaption(pDC, rect);
        return RGB(255, 255, 255);
    }
    FillActiveCaption(pDC, rect);
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2010::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth,
                                                     int nBorderHeight)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2008::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
        return;
    }
    // The whole rectangle is filled and the border sizes are not used, so whatever lies inside has
    // to be painted afterwards.
    FillInactiveCaption(pDC, rect);
    // This removes the clip altogether instead of restoring an earlier one. A caller that still
    // needs its clip must set it again.
    pDC->SelectClipRgn(nullptr);
}

void CVizoVisualManagerVS2010::OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2008::OnDrawFloatingToolbarBorder(pDC, pToolBar, rect);
        return;
    }
    FillInactiveCaption(pDC, rect);
    pDC->SelectClipRgn(nullptr);
}

void CVizoVisualManagerVS2010::OnDrawDockingSlider(CDC* pDC, CVizoSlider* pSlider, CRect rect, BOOL bLines)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2008::OnDrawDockingSlider(pDC, pSlider, rect, bLines);
        return;
    }
    // With lines no window is passed, so the full gradient is squeezed into the slider's own
    // rectangle instead of following the frame.
    OnFillDockingAreaBackground(pDC, rect, bLines ? nullptr : pSlider);
}

void CVizoVisualManagerVS2010::OnDrawSplitterBar(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    CWnd* pParent = pSplitterWnd ? pSplitterWnd->GetParent() : nullptr;
    // Splitters inside a control bar blend into the dock area; those with another parent, or none,
    // keep the parent class's look.
    if (IsReducedColorMode() || !pDC || !pParent || !pParent->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar))) {
        CVizoVisualManagerVS2008::OnDrawSplitterBar(pDC, pSplitterWnd, rect);
        return;
    }
    OnFillDockingAreaBackground(pDC, rect, pParent);
}

BOOL CVizoVisualManagerVS2010::OnEraseMDIClientArea(CDC* pDC, CRect rect)
{
    CWnd* pMain = AfxGetMainWnd();
    if (IsReducedColorMode() || !pDC || !pMain || !pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return CVizoVisualManagerVS2008::OnEraseMDIClientArea(pDC, rect);
    HWND hClient = static_cast<CMDIFrameWnd*>(pMain)->m_hWndMDIClient;
    // Before the MDI client window exists there is nothing to align to, and the gradient spans
    // rect.
    OnFillDockingAreaBackground(pDC, rect, hClient ? CWnd::FromHandle(hClient) : nullptr);
    return TRUE;
}

void CVizoVisualManagerVS2010::OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder, BOOL bFlat)
{
    // A bar with a background colour of its own, or one placed in a dialog, keeps the parent
    // class's drawing. A null bar counts as having no colour of its own.
    const BOOL bOwnLook = !pBar || (pBar->m_clrBarBackground == static_cast<COLORREF>(-1) && !pBar->IsDialogControl());
    if (IsReducedColorMode() || !pDC || !bOwnLook) {
        CVizoVisualManagerVS2008::OnDrawCaptionBarBorder(pDC, pBar, rect, clrBorder, bFlat);
        return;
    }
    if (rect.IsRectEmpty())
        return; // an empty or inverted face would still get its frame
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, m_clrCaptionStart, m_clrCaptionFinish, TRUE);
    if (!bFlat)
        pDC->Draw3dRect(rect, m_clrToolbarDark, m_clrGridLine);
}

void CVizoVisualManagerVS2010::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
    if (IsReducedColorMode() || !pDC) {
        CVizoVisualManagerVS2008::OnFillOutlookBarCaption(pDC, rect, clrText);
        return;
    }
    // Set before the check for an empty rectangle, so the caller gets a valid text colour even
    // when nothing is painted.
    clrText = RGB(255, 255, 255);
    if (rect.IsRectEmpty())
        return; // growing an empty caption would make it visible
    rect.top--;
    rect.right++;
    FillInactiveCaption(pDC, rect);
}

void CVizoVisualManagerVS2010::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText)
{
    if (IsReducedColorMode() || !pDC || (!bHighlighted && !bPressed)) {
        CVizoVisualManagerVS2008::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        return;
    }
    clrText = VIZOGetGlobalData().m_clrBarText;
    // Pressed wins over highlighted when both are set. The text colour is already set by now, even
    // for an empty rectangle.
    if (!rect.IsRectEmpty())
        FillAreaWithBrush(pDC, rect, bPressed ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
}

COLORREF CVizoVisualManagerVS2010::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed,
                                                           BOOL bLast)
{
    // The parent class does the drawing in every mode; this method replaces just the returned text
    // colour. White is left for the last button while it is neither highlighted nor pressed.
    const COLORREF clr = CVizoVisualManagerVS2008::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed, bLast);
    if (IsReducedColorMode())
        return clr;
    return bHighlighted || bPressed || !bLast ? VIZOGetGlobalData().m_clrBarText : RGB(255, 255, 255);
}

COLORREF CVizoVisualManagerVS2010::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    if (IsReducedColorMode() || !pDC || (pPopupWnd && pPopupWnd->m_bCaptionOption2))
        return CVizoVisualManagerVS2008::OnFillPopupWindowCaption(pDC, rect, pPopupWnd);
    if (pPopupWnd) {
        // The caption grows to the left for anchor 1 and upwards for anchors 3 to 5. With an arrow
        // size of 10 and anchor 4, a top of 12 becomes 2.
        const int nOffset = pPopupWnd->m_nArrowSize;
        if (pPopupWnd->m_nCalloutAnchor == 1)
            rect.left -= nOffset;
        else if (pPopupWnd->m_nCalloutAnchor >= 3 && pPopupWnd->m_nCalloutAnchor <= 5)
            rect.top -= nOffset;
    }
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, m_barBackColor, m_clrMenuGradientEnd, TRUE);
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2010::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize, CVizoAutoHideButton* pButton)
{
    if (IsReducedColorMode() || !pDC || !pButton) {
        CVizoVisualManagerVS2008::OnDrawAutoHideButtonBorder(pDC, rect, rectBorderSize, pButton);
        return;
    }
    const DWORD dwSide = pButton->GetSide();
    // The button gives up one pixel along its dock side: height at the left and right, width at
    // the top and bottom.
    if (dwSide & (kSideLeft | kSideRight))
        rect.bottom--;
    else
        rect.right--;
    if (rect.IsRectEmpty())
        return;
    if (pButton->IsHot()) {
        CVizoDrawManager dm(*pDC);
        // The light end lies at the outer edge of the dock side.
        if (dwSide & kSideLeft)
            dm.FillGradient(rect, m_clrTabGradientLight, m_clrTabGradientDark, FALSE);
        else if (dwSide & kSideRight)
            dm.FillGradient(rect, m_clrTabGradientDark, m_clrTabGradientLight, FALSE);
        else if (dwSide & kSideTop)
            dm.FillGradient(rect, m_clrTabGradientDark, m_clrTabGradientLight, TRUE);
        else
            dm.FillGradient(rect, m_clrTabGradientLight, m_clrTabGradientDark, TRUE);
    } else {
        // The idle fill stays one pixel inside, clear of the outermost pixels of the button.
        CRect rectFill = rect;
        rectFill.DeflateRect(1, 1);
        pDC->FillRect(rectFill, &m_brAutoHideButton);
    }
    CVizoVisualManagerVS2005::OnDrawAutoHideButtonBorder(pDC, rect, rectBorderSize, pButton);
}

COLORREF CVizoVisualManagerVS2010::GetAutoHideButtonTextColor(CVizoToolbarButton* pButton)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2008::GetAutoHideButtonTextColor(pButton);
    return RGB(255, 255, 255);
}

COLORREF CVizoVisualManagerVS2010::GetAutoHideButtonBorderColor(CVizoAutoHideButton* pButton)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2008::GetAutoHideButtonBorderColor(pButton);
    return pButton && pButton->IsHot() ? RGB(209, 209, 209) : RGB(54, 78, 111);
}

BOOL CVizoVisualManagerVS2010::IsAutoHideButtonFlat()
{
    return FALSE;
}

int CVizoVisualManagerVS2010::GetSmartDockingTheme()
{
    // Theme 3 needs alpha blending from the system; without it the parent class chooses.
    if (IsReducedColorMode() || !VIZOGetGlobalData().m_bIsOSAlphaBlendingSupport)
        return CVizoVisualManagerVS2008::GetSmartDockingTheme();
    return 3;
}

COLORREF CVizoVisualManagerVS2010::GetStatusBarPaneTextColor(CVizoStatusBar* pStatusBar, VIZO_STATUSPANE_INFO* pPane)
{
    // A text colour set on the pane itself beats the disabled grey and the white below.
    if (IsReducedColorMode() || (pPane && pPane->clrText != static_cast<COLORREF>(-1)))
        return CVizoVisualManagerVS2008::GetStatusBarPaneTextColor(pStatusBar, pPane);
    if (pPane && (pPane->nStyle & SBPS_VIZO_DISABLED))
        return VIZOGetGlobalData().m_clrGrayedText;
    return RGB(255, 255, 255);
}

COLORREF CVizoVisualManagerVS2010::GetPrintPreviewBackColor(CVizoPrintPreviewView* pView)
{
    if (IsReducedColorMode())
        return CVizoVisualManagerVS2008::GetPrintPreviewBackColor(pView);
    // The same colour as kDockBottom, written out a second time, so the two have to be changed
    // together.
    return RGB(73, 100, 143);
}
