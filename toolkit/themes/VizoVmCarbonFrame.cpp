// The Carbon look of frames: 9 x 9 rounded regions, caption buttons laid out
// edge to edge from the back images, and the caption, side and bottom
// borders and status strip drawn from the Carbon outputs.
#include "VizoVisualManagerCarbon.h"

#include "VizoCaptionButton.h"
#include "VizoDialog.h"
#include "VizoDrawManager.h"
#include "VizoFrameCaptionButton.h"
#include "VizoFrameCaptionServices.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoMiniFrameWnd.h"
#include "VizoPropertySheet.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBar.h"
#include "VizoStatusBar.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

#include "DC.h"
#include "FrameWnd.h"
#include "Rgn.h"
#include "WinMetrics.h"
#include "WinStyles.h"
#include "WindowSystem.h"

#include <algorithm>

namespace {

constexpr UINT kCarbonStatusBarId = 0xE801;
// Serves as both the width and the height of the corner ellipse, so each corner curves over about
// half of it, 4 to 5 pixels. It is also the row from which OnSetWindowRegion squares off the lower
// part of dialogs and MDI children, so the two uses must stay in step.
constexpr int kCarbonCorner = 9;

BOOL IsCarbonDialogKind(CWnd* pWnd)
{
    return pWnd && (pWnd->IsKindOf(RUNTIME_CLASS(CVizoDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CVizoPropertySheet)));
}

BOOL IsCarbonMDIChild(CWnd* pWnd)
{
    // The frame services decide this, not a runtime class test, so the answer follows whatever
    // service is installed behind VizoFrameNeighbour. A null window gives FALSE without asking
    // them.
    return pWnd && VizoFrameNeighbour::Get().IsMDIChildWnd(pWnd);
}

CSize RendererImageSize(const CVizoControlRenderer& r)
{
    return r.GetParams().m_rectImage.Size();
}

// The renderer's image count: its strip's, or the strip's height in images.
int RendererCount(CVizoControlRenderer& r)
{
    CVizoToolBarImages& images = r.GetImages();
    int count = images.GetCount();
    const int h = RendererImageSize(r).cy;
    // A count of 1 may mean that the strip has not been divided into images, so the bitmap's own
    // height is used instead. With images 20 high, a bitmap 60 high gives 3. The division rounds
    // down and the result is at least 1; if GetObjectW fails, the count stays 1.
    if (count == 1 && h > 0 && images.GetImageWell() != nullptr) {
        BITMAP bm{};
        if (::GetObjectW(images.GetImageWell(), sizeof(bm), &bm) != 0)
            count = std::max(1, static_cast<int>(bm.bmHeight) / h);
    }
    return count;
}

// The top/bottom border along one edge: 2 pixels beyond the inner width on
// each side, as high as its image.
void DrawEdgeStrip(CDC* pDC, CVizoControlRenderer& r, int left, int right, int top, UINT index)
{
    const int h = RendererImageSize(r).cy;
    // A renderer without an image has height 0, and a narrow window can bring the right edge to or
    // past the left one. In both cases nothing is drawn, so callers can pass their computed edges
    // unchecked.
    if (h <= 0 || right <= left)
        return;
    r.Draw(pDC, CRect(left, top, right, top + h), index, 255);
}

// Keeps a drawing inside its rectangle: a glyph larger than a small button
// would spill over its neighbours.
class CarbonClipScope {
public:
    // Keeps the level that SaveDC returned, so the destructor goes back to exactly that level and
    // drops the added clip on each way out of the caller. The device context is used at once, so
    // callers test it for null before they create the scope.
    CarbonClipScope(CDC* pDC, const CRect& rect) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) { pDC->IntersectClipRect(rect); }
    ~CarbonClipScope() { m_pDC->RestoreDC(m_nSaved); }
    // A copy would restore the same saved level a second time, after the device context had
    // already moved on.
    CarbonClipScope(const CarbonClipScope&) = delete;
    CarbonClipScope& operator=(const CarbonClipScope&) = delete;

private:
    CDC* m_pDC;
    int m_nSaved;
};

} // namespace

// Scales the glyph by the display factor, shrinks it in proportion if it no longer fits, and
// centres it. A 16 x 16 glyph at 1.5 becomes 24 x 24; in a 30 x 12 button k is min(12/24, 30/24) =
// 0.5, which gives 12 x 12 placed 9 pixels from the left edge and 0 from the top.
CRect CVizoVisualManagerCarbon::CaptionGlyphBox(const CRect& rectButton, CSize sizeGlyph, double dblScale)
{
    CSize box = sizeGlyph;
    // At scale 1.0 the glyph keeps its size even when it is larger than the button. The centring
    // then gives a negative offset, for example (12 - 16) / 2 = -2, and the clip set in DrawNcBtn
    // cuts off what sticks out.
    if (dblScale != 1.0 && dblScale > 0) {
        box = CSize(static_cast<int>(sizeGlyph.cx * dblScale), static_cast<int>(sizeGlyph.cy * dblScale));
        if (box.cx > 0 && box.cy > 0 && (box.cx > rectButton.Width() || box.cy > rectButton.Height())) {
            const double k = std::min(static_cast<double>(rectButton.Height()) / box.cy,
                                      static_cast<double>(rectButton.Width()) / box.cx);
            box = CSize(static_cast<int>(box.cx * k), static_cast<int>(box.cy * k));
        }
    }
    return CRect(CPoint(rectButton.left + (rectButton.Width() - box.cx) / 2,
                        rectButton.top + (rectButton.Height() - box.cy) / 2),
                 box);
}

// Chooses between no region, a rectangle, a fully rounded shape and one rounded at the top alone.
// The FALSE returns come before SetWindowRgn, so they leave the window's present region as it is.
BOOL CVizoVisualManagerCarbon::OnSetWindowRegion(CWnd* pFrameWnd, int cx, int cy)
{
    if (!IsStyledDisplay())
        return CVizoVisualManager2007::OnSetWindowRegion(pFrameWnd, cx, cy);
    if (pFrameWnd == nullptr || pFrameWnd->GetSafeHwnd() == nullptr || !IsOwnFrameCaption())
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if ((gd.IsDwmCompositionEnabled() && IsDwmCompositionEnabled()) || pFrameWnd->IsKindOf(RUNTIME_CLASS(CVizoRibbonBar)))
        return FALSE;
    // A maximised window takes a null region, which removes the rounded one set while it was
    // restored; otherwise its corners would stay cut out at the screen edges.
    if (pFrameWnd->GetStyle() & WS_MAXIMIZE) {
        ::SetWindowRgn(pFrameWnd->GetSafeHwnd(), nullptr, TRUE);
        return TRUE;
    }
    const BOOL bDialog = IsCarbonDialogKind(pFrameWnd);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared. A
    // plain non-zero test would also accept a dialog that has just a thin border. A dialog without
    // the style can still be rounded if its implementation object reports a caption of its own.
    BOOL bRounded = !bDialog || (pFrameWnd->GetStyle() & WS_CAPTION) == WS_CAPTION;
    if (!bRounded)
        if (auto* pDlg = DYNAMIC_DOWNCAST(CVizoDialog, pFrameWnd))
            bRounded = pDlg->GetImpl().m_bHasCaption;
    CRgn rgn;
    if (!bRounded) {
        if (!rgn.CreateRectRgn(0, 0, cx + 1, cy + 1))
            return FALSE;
    } else {
        // The right and bottom edges of a region are exclusive, hence the extra pixel in both
        // directions; without it the last column and row of the window would be cut away.
        if (!rgn.CreateRoundRectRgn(0, 0, cx + 1, cy + 1, kCarbonCorner, kCarbonCorner))
            return FALSE;
        // Dialogs and MDI children are rounded at the top alone. Joining a plain rectangle that
        // starts 9 rows down fills the two lower corners again, while the upper corners lie above
        // it and stay round. Other frames keep all four corners round.
        if (bDialog || IsCarbonMDIChild(pFrameWnd)) {
            CRgn rgnLower;
            if (rgnLower.CreateRectRgn(0, kCarbonCorner, cx, cy))
                rgn.CombineRgn(&rgn, &rgnLower, RGN_OR);
        }
    }
    ::SetWindowRgn(pFrameWnd->GetSafeHwnd(), static_cast<HRGN>(rgn.Detach()), TRUE);
    return TRUE;
}

// Places the buttons from right to left in list order, so the head of the list ends up rightmost.
// Sizes come from the back images and not from system metrics, so that images of neighbouring
// buttons meet without a gap.
BOOL CVizoVisualManagerCarbon::OnLayoutFrameCaptionButtons(CWnd* pWnd, CObList& lstSysButtons, CRect rectCaption)
{
    if (!IsCarbonLook() || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return CVizoVisualManager2007::OnLayoutFrameCaptionButtons(pWnd, lstSysButtons, rectCaption);
    const DWORD dwStyle = pWnd->GetStyle();
    // The top depends on the window state: 0 for a minimised window, 2 pixels above the caption
    // for a maximised one, and otherwise higher by the system border. With a caption top of 8 and
    // a border of 8, the buttons start at 0, the upper edge of the window.
    int top = rectCaption.top;
    if (dwStyle & WS_MINIMIZE)
        top = 0;
    else if (dwStyle & WS_MAXIMIZE)
        top -= 2;
    else
        top -= CVizoGlobalUtils::GetSystemBorders(pWnd).cy;
    // Starts 2 pixels beyond the caption. With a caption ending at 800, a close image 45 wide
    // takes 757 to 802 and a following image 30 wide takes 727 to 757.
    int right = rectCaption.right + 2;
    for (POSITION pos = lstSysButtons.GetHeadPosition(); pos;) {
        CObject* pObj = lstSysButtons.GetNext(pos);
        if (pObj == nullptr || !pObj->IsKindOf(RUNTIME_CLASS(CVizoCaptionButton)))
            continue;
        auto* pButton = static_cast<CVizoCaptionButton*>(pObj);
        const CSize size = pButton->GetHit() == CVizoCaptionButton::HitClose
                               ? RendererImageSize(m_SysBtnBackCarbonC[0])
                               : RendererImageSize(m_SysBtnBack[0]);
        pButton->SetRect(CRect(right - size.cx, top, right, top + size.cy));
        right -= size.cx;
    }
    return TRUE;
}

// Paints one caption button in layers: the back, then the hot or pressed image, then the glyph. On
// the Carbon path the first image set is used whatever bSmall and bRibbon say, and each return
// gives 0.
int CVizoVisualManagerCarbon::DrawNcBtn(CDC* pDC, const CRect& rect, UINT nButton, int nState, BOOL bSmall,
                                        BOOL bActive, BOOL bRibbon, BOOL bEnabled)
{
    if (!IsCarbonLook())
        return CVizoVisualManager2007::DrawNcBtn(pDC, rect, nButton, nState, bSmall, bActive, bRibbon, bEnabled);
    if (pDC == nullptr || rect.IsRectEmpty())
        return 0;
    CarbonClipScope clip(pDC, rect);
    // 1.
    const BOOL bClose = nButton == SC_CLOSE;
    CVizoControlRenderer& back = bClose ? m_SysBtnBackCarbonC[0] : m_SysBtnBack[0];
    CVizoControlRenderer& hot = bClose ? m_SysBtnBackCH[0] : m_SysBtnBackH[0];
    CVizoToolBarImages* pGlyphs = nullptr;
    switch (nButton) {
    case SC_CLOSE: pGlyphs = &m_SysBtnClose[0]; break;
    case SC_MINIMIZE: pGlyphs = &m_SysBtnMinimize[0]; break;
    case SC_MAXIMIZE: pGlyphs = &m_SysBtnMaximize[0]; break;
    case SC_RESTORE: pGlyphs = &m_SysBtnRestore[0]; break;
    case SC_CONTEXTHELP: pGlyphs = &m_SysBtnHelp[0]; break;
    default: break;
    }
    // 2.
    back.Draw(pDC, rect, 0, 255);
    // State 1 is pressed and takes image 1 of the hot strip, state 2 is highlighted and takes
    // image 0. Any other state shows the back alone.
    if (nState == 1 || nState == 2)
        hot.Draw(pDC, rect, nState == 1 ? 1 : 0, 255);
    if (pGlyphs == nullptr || pGlyphs->GetCount() == 0)
        return 0;
    // 3.
    const BYTE alpha = nState == 0 && (!bActive || !bEnabled) ? 189 : 255;
    // 4.
    const CSize size = pGlyphs->GetImageSize();
    if (size.cx <= 0 || size.cy <= 0)
        return 0;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const double scale = gd.m_bIsDPIScalingEnabled ? gd.GetDPIScale() : 1.0;
    const CRect box = CaptionGlyphBox(rect, size, scale);
    pGlyphs->DrawEx(pDC, box, 0, CVizoToolBarImages::ImageAlignHorzStretch, CVizoToolBarImages::ImageAlignVertStretch,
                    CRect(CPoint(0, 0), size), alpha);
    return 0;
}

// Turns each visible button into a system command and a drawing state and passes it to DrawNcBtn.
// It also lowers nLeftmost to the left edge of the buttons drawn, which DrawNcCaption needs to end
// the title in front of them; a hidden button does not count.
void CVizoVisualManagerCarbon::DrawFrameCaptionButtons(CDC* pDC, const CObList& lstSysButtons, DWORD dwStyle,
                                                       BOOL bActive, CPoint ptOffset, int& nLeftmost)
{
    for (POSITION pos = lstSysButtons.GetHeadPosition(); pos;) {
        CObject* pObj = lstSysButtons.GetNext(pos);
        if (pObj == nullptr || !pObj->IsKindOf(RUNTIME_CLASS(CVizoCaptionButton)))
            continue;
        auto* pButton = static_cast<CVizoCaptionButton*>(pObj);
        if (pButton->IsHidden())
            continue;
        UINT nCommand = 0;
        switch (pButton->GetHit()) {
        case CVizoFrameCaptionButton::HitClose: nCommand = SC_CLOSE; break;
        case CVizoFrameCaptionButton::HitMaximize:
            // The same button restores a maximised window, so the glyph follows the state.
            // m_bNcMaximized is set by OnDrawFrameNonClientArea before the caption is painted, and
            // the style bit covers calls that come another way. Minimise switches to restore in
            // the same manner for a minimised window.
            nCommand = m_bNcMaximized || (dwStyle & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
            break;
        case CVizoFrameCaptionButton::HitMinimize: nCommand = (dwStyle & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE; break;
        case CVizoFrameCaptionButton::HitHelp: nCommand = SC_CONTEXTHELP; break;
        default: continue;
        }
        // A pressed button shows as pressed just while it is highlighted as well. If the pointer
        // is dragged off it, the state falls back to 0 and the button looks normal until the
        // pointer returns.
        const int nState = pButton->IsPressed() && pButton->IsHighlighted() ? 1 : pButton->IsHighlighted() ? 2 : 0;
        CRect rect = pButton->GetRect();
        rect.OffsetRect(ptOffset);
        nLeftmost = std::min<int>(nLeftmost, rect.left);
        DrawNcBtn(pDC, rect, nCommand, nState, FALSE, bActive, FALSE, pButton->IsEnabled());
    }
}

// Composes the whole caption in a memory bitmap and copies it to the target in one step, which
// avoids flicker. Inside the bitmap the origin is the caption's upper left corner, so anything
// kept in window coordinates has to be shifted.
void CVizoVisualManagerCarbon::DrawNcCaption(CDC* pDC, CRect rectCaption, DWORD dwStyle, DWORD dwStyleEx,
                                             const CString& strTitle, const CString& strDocument, HICON hIcon,
                                             BOOL bPrefix, BOOL bActive, BOOL bTextCenter,
                                             const CObList& lstSysButtons)
{
    if (!IsCarbonLook()) {
        CVizoVisualManager2007::DrawNcCaption(pDC, rectCaption, dwStyle, dwStyleEx, strTitle, strDocument, hIcon,
                                              bPrefix, bActive, bTextCenter, lstSysButtons);
        return;
    }
    if (pDC == nullptr || rectCaption.IsRectEmpty())
        return;
    // 1.
    const BOOL bRTL = (dwStyleEx & WS_EX_LAYOUTRTL) != 0;
    const BOOL bToolWindow = (dwStyleEx & WS_EX_TOOLWINDOW) != 0;
    const int H = ::GetSystemMetrics(bToolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);
    const CSize border = CVizoGlobalUtils::GetSystemBordersFromStyle(dwStyle);
    const BOOL bMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return;
    CBitmap bmp;
    if (!bmp.CreateCompatibleBitmap(pDC, rectCaption.Width(), rectCaption.Height()))
        return;
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
    CRect rect(CPoint(0, 0), rectCaption.Size());
    // 2.
    const BOOL bSmall = rect.Height() - border.cy < H;
    // 3.
    const int count = RendererCount(m_ctrlMainBorderCaption);
    // The framed dialog variant needs a third image, index 2, hence the test for more than two.
    // m_pNcPaintWnd is set just while the non-client painting runs, so a caption drawn for another
    // purpose takes the ordinary branch.
    const BOOL bDialog = RendererCount(m_ctrlMainBorderAppCaption) > 2 && bSmall && m_pNcPaintWnd != nullptr &&
                         m_pNcPaintWnd->GetSafeHwnd() != nullptr && IsCarbonDialogKind(m_pNcPaintWnd);
    CRect rectBack = rect;
    if (bMaximized)
        rectBack.top -= border.cy;
    if (bDialog) {
        CVizoControlRenderer& r = m_ctrlMainBorderAppCaption;
        // The corners and sides are changed on a copy, because the renderer itself is shared with
        // other drawing. One pixel is kept on the left, top and right and none at the bottom,
        // where the caption runs on into the body.
        CVizoControlRenderer copy;
        r.CopyTo(copy);
        CVizoControlRendererParams params = copy.GetParams();
        params.m_rectCorners = params.m_rectSides = CRect(1, 1, 1, 0);
        CVizoControlRenderer framed;
        if (framed.Create(params))
            framed.DrawFrame(&dcMem, rectBack, 2, 255);
    } else {
        m_ctrlMainBorderCaption.Draw(&dcMem, rectBack, count > 1 && bSmall ? 1 : 0, 255);
    }
    if (!bSmall) {
        // 4a.
        if (!(dwStyle & WS_MINIMIZE)) {
            // The strip reaches 2 pixels past the inner width on both sides. With a border of 8 it
            // runs from 6 to the width less 6; a maximised window has no visible side borders, so
            // the strip then goes 2 pixels beyond the rectangle itself.
            const int inset = bMaximized ? -2 : border.cx - 2;
            DrawEdgeStrip(&dcMem, m_ctrlMainBorderTB, rect.left + inset, rect.right - inset,
                          rect.bottom - RendererImageSize(m_ctrlMainBorderTB).cy, 0);
        }
        // 4b.-c.
        const int textTop = rect.bottom - H - 1;
        int x = rect.left + border.cx + 2 + (bMaximized ? border.cx : 0);
        if (hIcon != nullptr && !bToolWindow) {
            const CSize icon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
            // Centres the icon in the caption height: with a text top of 7, H 23 and an icon 16
            // high, y is 7 + 3 = 10. An icon taller than the caption would give a negative shift,
            // so the maximum pins it to the text top.
            const int y = std::max(textTop, textTop + (H - icon.cy) / 2);
            ::DrawIconEx(dcMem.GetSafeHdc(), x, y, hIcon, icon.cx, icon.cy, 0, nullptr, DI_NORMAL);
            x += icon.cx + (bMaximized ? border.cx : 4);
        }
        // 4d. The frame keeps its buttons in window coordinates.
        int leftmost = rect.right - border.cx;
        DrawFrameCaptionButtons(&dcMem, lstSysButtons, dwStyle, bActive, -rectCaption.TopLeft(), leftmost);
        // 4e.
        CRect rectText(x, textTop, std::min<int>(rect.right - border.cx, leftmost - 1), rect.bottom);
        if ((!strTitle.IsEmpty() || !strDocument.IsEmpty()) && rectText.Width() > 0) {
            CFont* pOldFont = dcMem.SelectObject(GetFrameCaptionFont());
            DrawNcText(&dcMem, rectText, strTitle, strDocument, bPrefix, bActive, bRTL, bTextCenter, FALSE, 0, kNone);
            dcMem.SelectObject(pOldFont);
        }
    } else if (bDialog) {
        // 5.
        const CRect inside(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom);
        dcMem.FillRect(inside, &GetDialogBackgroundBrush(m_pNcPaintWnd));
    }
    pDC->BitBlt(rectCaption.left, rectCaption.top, rectCaption.Width(), rectCaption.Height(), &dcMem, 0, 0, SRCCOPY);
    // The bitmap is declared after the memory context and so is destroyed first. It has to be
    // deselected by then, since GDI does not delete a bitmap that is still selected.
    dcMem.SelectObject(pOldBmp);
}

// Paints the frame from the top down and narrows the clip as it goes: the client area is excluded
// first and the finished caption later, so that the border pieces cannot paint over either. The
// caption's lower edge and the status bar's top, once known, fix where the side borders begin and
// end.
BOOL CVizoVisualManagerCarbon::OnDrawFrameNonClientArea(CWnd* pFrameWnd, CObList& lstSysButtons, CRect rectRedraw)
{
    if (!IsCarbonLook() || pFrameWnd == nullptr || pFrameWnd->GetSafeHwnd() == nullptr)
        return CVizoVisualManager::OnDrawFrameNonClientArea(pFrameWnd, lstSysButtons, rectRedraw);
    // 1.
    CFrameDC dc(pFrameWnd);
    if (dc.GetSafeHdc() == nullptr)
        return FALSE;
    CRect rectWindow;
    CRect rectClient;
    GetFrameRectsInWindow(pFrameWnd, rectWindow, rectClient);
    if (!rectRedraw.IsRectEmpty())
        dc.IntersectClipRect(rectRedraw);
    dc.ExcludeClipRect(rectClient);
    // 2.
    CVizoFrameCaptionServices& frames = VizoFrameCaptionNeighbour::Get();
    const BOOL bRibbonCaption = frames.IsRibbonCaption(pFrameWnd);
    const BOOL bActive = IsWindowActive(pFrameWnd);
    const DWORD dwStyle = pFrameWnd->GetStyle();
    const DWORD dwExStyle = pFrameWnd->GetExStyle();
    const CSize border = CVizoGlobalUtils::GetSystemBorders(pFrameWnd);
    const BOOL bIconic = (dwStyle & WS_MINIMIZE) != 0;
    // 3. Frames take the toolkit-wide frame option (on), dialogs the dialog
    // option (off); nothing in the system changes either.
    const BOOL bDialog = IsCarbonDialogKind(pFrameWnd);
    const BOOL bMDIChild = !bDialog && IsCarbonMDIChild(pFrameWnd);
    const BOOL bFrameOption = !bDialog && (bMDIChild || pFrameWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    // 4.
    int captionBottom = rectWindow.top + (bIconic ? 0 : border.cy);
    m_bNcMaximized = (dwStyle & WS_MAXIMIZE) != 0;
    // A maximised window that is not a frame, such as a dialog, has nothing but its caption
    // painted; its borders lie off screen. Frames and MDI children go on to the borders even when
    // maximised.
    const BOOL bCaptionOnly = m_bNcMaximized && !bFrameOption;
    // 5.
    if (dwStyle & (WS_HSCROLL | WS_VSCROLL))
        pFrameWnd->SendMessage(VIZOMSG_DOVO_REDRAW_SCROLLBAR, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&dc));
    if (bRibbonCaption) {
        // 6.
        if (bCaptionOnly) {
            dc.SelectClipRgn(nullptr);
            return TRUE;
        }
        captionBottom = std::max<int>(captionBottom, rectClient.top);
        m_ctrlMainBorderCaption.Draw(&dc, CRect(rectWindow.left, rectWindow.top, rectWindow.right, captionBottom),
                                     bActive ? 0 : 1, 255);
    } else {
        // 7.
        if (bIconic)
            captionBottom += ::GetSystemMetrics((dwExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION) - 1;
        else
            captionBottom += ::GetSystemMetrics((dwExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        BOOL bDestroyIcon = FALSE;
        HICON hIcon = CVizoGlobalUtils::GetWndIcon(pFrameWnd, &bDestroyIcon);
        CString strTitle, strDocument;
        BOOL bPrefix = FALSE;
        SplitWindowCaption(pFrameWnd, dwStyle, strTitle, strDocument, bPrefix);
        CRect rectCaption(rectWindow.left, rectWindow.top, rectWindow.right, captionBottom);
        if (m_bNcMaximized) {
            rectCaption.InflateRect(border.cx, 0);
            rectCaption.top -= border.cy;
        }
        // DrawNcCaption receives no window, so the one being painted is passed through this
        // member. It is cleared straight after the call, which keeps a later caption drawing from
        // using a window that may be gone.
        m_pNcPaintWnd = pFrameWnd;
        // The caption keeps the maximised state: its rectangle was widened
        // and raised by the borders above, and the icon and text move in by
        // them again (without it the title starts off screen).
        DrawNcCaption(&dc, rectCaption, dwStyle, dwExStyle, strTitle,
                      strDocument, hIcon, bPrefix, bActive, m_bNcTextCenter, lstSysButtons);
        m_pNcPaintWnd = nullptr;
        // GetWndIcon reports through the flag whether the icon was made for this call. An icon
        // that belongs to the window must not be destroyed here.
        if (bDestroyIcon && hIcon)
            ::DestroyIcon(hIcon);
        if (bCaptionOnly) {
            dc.SelectClipRgn(nullptr);
            return TRUE;
        }
    }
    // 8.
    dc.ExcludeClipRect(CRect(rectWindow.left, rectWindow.top, rectWindow.right, captionBottom));
    int sideBottom = rectWindow.bottom - border.cy;
    BOOL bStatus = FALSE;
    CWnd* pStatus = pFrameWnd->GetDlgItem(kCarbonStatusBarId);
    if (pStatus && pStatus->IsWindowVisible() && pStatus->IsKindOf(RUNTIME_CLASS(CVizoStatusBar))) {
        CRect rectStatus;
        pStatus->GetWindowRect(rectStatus);
        CRect rectFrame;
        pFrameWnd->GetWindowRect(rectFrame);
        // Both rectangles are in screen coordinates; the difference gives the status bar's top in
        // window coordinates, the system used for drawing here. The strip spans the full frame
        // width, so it shows in the borders beside and below the bar.
        const int top = rectStatus.top - rectFrame.top;
        m_ctrlStatusBarBack.Draw(&dc, CRect(rectWindow.left, top, rectWindow.right, rectWindow.bottom), 0, 255);
        sideBottom = top;
        bStatus = TRUE;
    }
    // 9.
    m_ctrlMainBorderL.Draw(&dc, CRect(rectWindow.left, captionBottom, rectWindow.left + border.cx, sideBottom), 0, 255);
    m_ctrlMainBorderR.Draw(&dc, CRect(rectWindow.right - border.cx, captionBottom, rectWindow.right, sideBottom), 0,
                           255);
    // 10.
    BOOL bBottomStrip = TRUE;
    if (!bStatus) {
        const CRect bottom(rectWindow.left, rectWindow.bottom - border.cy, rectWindow.right, rectWindow.bottom);
        if (bMDIChild) {
            m_ctrlMDIChildBorder.Draw(&dc, bottom, 0, 255);
        } else if (bDialog && !m_ctrlDialogBorder.IsValid()) {
            const CRect inside(rectWindow.left + 1, captionBottom, rectWindow.right - 1, rectWindow.bottom - 1);
            dc.FillRect(inside, &GetDialogBackgroundBrush(pFrameWnd));
            dc.ExcludeClipRect(inside);
            m_ctrlMDIChildBorder.Draw(&dc, bottom, 0, 255);
            bBottomStrip = FALSE;
        } else if (bDialog) {
            m_ctrlDialogBorder.Draw(&dc, bottom, 0, 255);
        } else {
            m_ctrlMainBorder.Draw(&dc, bottom, 0, 255);
        }
    }
    // 11.
    if (!bIconic && bBottomStrip) {
        // The second half of the strip's images belongs to the bottom edge: two images give index
        // 1, and a single image gives 0, which is then shared with the top edge.
        DrawEdgeStrip(&dc, m_ctrlMainBorderTB, rectWindow.left + border.cx - 2, rectWindow.right - border.cx + 2,
                      rectWindow.bottom - border.cy, static_cast<UINT>(RendererCount(m_ctrlMainBorderTB) / 2));
    }
    // 12.
    dc.SelectClipRgn(nullptr);
    return TRUE;
}

void CVizoVisualManagerCarbon::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive,
                                                   BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    if (!IsCarbonLook() || pDC == nullptr || pButton == nullptr) {
        CVizoVisualManager2007::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled,
                                                    nImageID);
        return;
    }
    const int id = nImageID != -1 ? nImageID : pButton->GetIconID(bHorizontal, bMaximised);
    CRect rect = pButton->GetRect();
    rect.DeflateRect(0, 1);
    const BOOL bPushed = pButton->IsPressed(), bHot = pButton->IsHighlighted();
    // The strip holds three images for ordinary buttons and then three for close, each in the
    // order normal, highlighted, pressed. A highlighted close button takes 3 + 1 = 4. A button
    // pressed but no longer highlighted takes the normal image, though its glyph stays white.
    const int index = (id == CVizoMenuImages::IdClose ? 3 : 0) + (bPushed && bHot ? 2 : bHot ? 1 : 0);
    m_ctrlMiniSysBtn.Draw(pDC, rect, index, 255);
    if (id >= 0)
        CVizoMenuImages::DrawCentered(pDC, id, rect,
                                      bActive || bHot || bPushed ? CVizoMenuImages::ImageWhite
                                                                 : CVizoMenuImages::ImageGray);
}

BOOL CVizoVisualManagerCarbon::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle)
{
    if (!IsCarbonLook() || pDC == nullptr)
        return CVizoVisualManager2007::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle);
    int glyph = -1;
    switch (uiSystemCommand) {
    case SC_CLOSE: glyph = CVizoMenuImages::IdClose; break;
    case SC_MINIMIZE: glyph = CVizoMenuImages::IdMinimize; break;
    case SC_RESTORE: glyph = CVizoMenuImages::IdRestore; break;
    // Other commands have no glyph here, so nothing is drawn, yet the call still reports TRUE as
    // handled.
    default: return TRUE;
    }
    const BOOL bDisabled = (nStyle & TBBS_VIZO_DISABLED) != 0;
    const BOOL bHot = (nStyle & TBBS_VIZO_HIGHLIGHTED) != 0;
    const BOOL bPressed = (nStyle & TBBS_VIZO_PRESSED) != 0;
    // A disabled button gets its dark grey glyph without a back image, so it does not react
    // visibly to the pointer.
    if (!bDisabled) {
        const int index = (bHot ? (bPressed ? 2 : 1) : 0) + (uiSystemCommand == SC_CLOSE ? 3 : 0);
        m_ctrlMiniSysBtn.Draw(pDC, rect, index, 255);
    }
    CVizoMenuImages::DrawCentered(pDC, glyph, rect,
                                  bDisabled           ? CVizoMenuImages::ImageDkGray
                                  : bPressed || bHot ? CVizoMenuImages::ImageWhite
                                                     : CVizoMenuImages::ImageGray);
    return TRUE;
}

COLORREF CVizoVisualManagerCarbon::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd,
                                                          BOOL bActive)
{
    if (!IsCarbonLook() || pDC == nullptr)
        return CVizoVisualManager2007::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
    const COLORREF clrText = bActive ? m_clrAppCaptionActiveTitleText : m_clrAppCaptionInactiveTitleText;
    // Callers use the returned text colour, so it is given even when there is nothing to fill.
    if (rect.IsRectEmpty())
        return clrText;
    CSize border(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    if (pFrameWnd != nullptr) {
        CRect sizes;
        pFrameWnd->CalcBorderSize(sizes);
        border = CSize(sizes.left, sizes.top);
    }
    CRect rectCaption = rect;
    // Grows to the left, top and right by the frame's border and leaves the bottom in place, so
    // that the caption image also covers the border around it. The system frame sizes stand in
    // when no mini frame is passed.
    rectCaption.InflateRect(border.cx, border.cy, border.cx, 0);
    m_ctrlMiniBorderCaption.Draw(pDC, rectCaption, 0, 255);
    const int h = RendererImageSize(m_ctrlMiniBorderTB).cy;
    DrawEdgeStrip(pDC, m_ctrlMiniBorderTB, rect.left - 2, rect.right + 2, rect.bottom - h, 0);
    return clrText;
}

void CVizoVisualManagerCarbon::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect,
                                                     int nBorderWidth, int nBorderHeight)
{
    if (!IsCarbonLook() || pDC == nullptr) {
        CVizoVisualManager2007::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    CarbonClipScope clip(pDC, rect);
    // The sides start below the small caption and the top border, the part painted by
    // OnFillMiniFrameCaption, and end where the bottom border begins. The strip then overlaps each
    // side border by 2 pixels.
    const int top = rect.top + ::GetSystemMetrics(SM_CYSMCAPTION) + nBorderHeight;
    const int bottom = rect.bottom - nBorderHeight;
    m_ctrlMainBorderL.Draw(pDC, CRect(rect.left, top, rect.left + nBorderWidth, bottom), 0, 255);
    m_ctrlMainBorderR.Draw(pDC, CRect(rect.right - nBorderWidth, top, rect.right, bottom), 0, 255);
    m_ctrlMiniBorder.Draw(pDC, CRect(rect.left, bottom, rect.right, rect.bottom), 0, 255);
    DrawEdgeStrip(pDC, m_ctrlMiniBorderTB, rect.left + nBorderWidth - 2, rect.right - nBorderWidth + 2, bottom, 1);
}

void CVizoVisualManagerCarbon::OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect)
{
    if (!IsCarbonLook()) {
        CVizoVisualManager2007::OnDrawFloatingToolbarBorder(pDC, pToolBar, rect);
        return;
    }
    const CSize border(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    // A null frame is allowed because the Carbon branch of OnDrawMiniFrameBorder works from the
    // rectangle and border sizes alone.
    OnDrawMiniFrameBorder(pDC, nullptr, rect, border.cx, border.cy);
}
