// The Office 2007 look of frames: rounded window regions, the caption and
// border drawn from the style's images, the status strip along the bottom
// border, and the small caption painters of panes and mini frames.
#include "VizoVisualManager2007.h"

#include "VizoBaseTabWnd.h"
#include "VizoBaseToolBar.h"
#include "VizoDockingControlBar.h"
#include "VizoCaptionButton.h"
#include "VizoFrameCaptionButton.h"
#include "VizoDialog.h"
#include "VizoDrawManager.h"
#include "VizoFrameCaptionServices.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMiniFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoPropertySheet.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoToolbarButton.h"
#include "VizoRibbonStatusBar.h"
#include "VizoStatusBar.h"

#include "DC.h"
#include "FrameWnd.h"
#include "Rgn.h"
#include "WinMetrics.h"
#include "WinStyles.h"
#include "WindowSystem.h"

#include <algorithm>

namespace {

// Looked up only on plain frames, where the strip behind the status bar is drawn; dialogs and MDI
// children never search for it.
constexpr UINT k2007StatusBarId = 0xE801;
// Both bits are tested against the window style. Without this one SplitCaptionText does no
// splitting at all; the next one tells it at which end of the text to look for the frame title.
constexpr DWORD k2007AddToTitle = 0x8000;
constexpr DWORD k2007PrefixTitle = 0x4000;

// Null gives FALSE, so callers need no check of their own. Sheets count as dialogs for the region
// as well as for the border.
BOOL Is2007DialogKind(CWnd* pWnd)
{
    return pWnd && (pWnd->IsKindOf(RUNTIME_CLASS(CVizoDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CVizoPropertySheet)));
}

BOOL Is2007MDIChild(CWnd* pWnd)
{
    return pWnd && VizoFrameNeighbour::Get().IsMDIChildWnd(pWnd);
}

// The sheet's flag is protected; a member pointer through a derived class reads it.
struct C2007SheetAccess : CVizoPropertySheet {
    // The member pointer is named through the derived class, which satisfies protected access, yet
    // its type belongs to CVizoPropertySheet. It can therefore be applied to a plain sheet without
    // casting the object to a type it does not have.
    static BOOL NcArea(CVizoPropertySheet* pSheet) { return pSheet->*(&C2007SheetAccess::m_bVisualManagerNCArea); }
};

// Whether a dialog or sheet lets the theme draw its frame.
BOOL Is2007ThemedDialog(CWnd* pWnd)
{
    // Dialogs and property sheets hold this setting in separate classes, so each is asked in its
    // own way. Any other window, and null, ends in FALSE.
    if (auto* pDlg = DYNAMIC_DOWNCAST(CVizoDialog, pWnd))
        return pDlg->IsVisualManagerNCArea();
    if (auto* pSheet = DYNAMIC_DOWNCAST(CVizoPropertySheet, pWnd))
        return C2007SheetAccess::NcArea(pSheet);
    return FALSE;
}

// A pane docked in a tabbed area behind another tab.
BOOL IsHiddenTab(CVizoDockingControlBar* pBar)
{
    HWND hWndTab = nullptr;
    // The tab window handle is an output that is not used here. A pane without a tab parent is
    // never hidden; one with a parent is hidden unless it is that parent's active window.
    CVizoBaseTabWnd* pTabWnd = pBar->GetParentTabWnd(hWndTab);
    return pTabWnd != nullptr && pTabWnd->GetActiveWnd() != pBar;
}

} // namespace

// Gives the corner size that OnSetWindowRegion passes as both the width and the height of the
// corner ellipse, so 9 means a radius of about 4.5 pixels. Zero means that no region is to be set.
int CVizoVisualManager2007::WindowRegionCorner(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return 0;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CVizoRibbonBar)))
        return 0;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CVizoPopupMenu)))
        return 3;
    return 9;
}

// Cuts the caption into the part with the frame title and the part with the document name, so that
// they can be drawn differently. The joint stays with the title: for the frame title "App", the
// text "Doc1 - App" with the prefix bit gives " - App" and "Doc1", while "App - Doc1" without it
// gives "App - " and "Doc1". Both outputs are emptied first, so an early return leaves no stale
// text.
void CVizoVisualManager2007::SplitCaptionText(const CString& strText, const CString& strFrameTitle, DWORD dwFrameStyle,
                                              CString& strTitle, CString& strDocument, BOOL& bPrefix)
{
    bPrefix = (dwFrameStyle & k2007PrefixTitle) != 0;
    strTitle.Empty();
    strDocument.Empty();
    // Without this bit the text is not a composed one and goes whole into the title part.
    if ((dwFrameStyle & k2007AddToTitle) == 0) {
        strTitle = strText;
        return;
    }
    // With no frame title there is nothing to cut off, so the whole text counts as document name.
    if (strFrameTitle.IsEmpty()) {
        strDocument = strText;
        return;
    }
    const int len = strText.GetLength();
    const int titleLen = strFrameTitle.GetLength();
    // The title with its " - " joint; never more than the text holds.
    const int part = std::min(len, titleLen + 3);
    // A text shorter than the frame title cannot contain it. The frame title is shown in its place
    // and the document part stays empty.
    if (titleLen > len) {
        strTitle = strFrameTitle;
        return;
    }
    if (bPrefix) {
        // With the prefix bit the title must stand at the very end of the text. If it does not,
        // only the frame title is returned and the window text is dropped.
        if (strText.Right(titleLen) != strFrameTitle) {
            strTitle = strFrameTitle;
            return;
        }
        // The text "App" alone has length 3, so part is min(3, 6) = 3. The title takes everything
        // and the document part is empty, with no negative length passed to Left.
        strTitle = strText.Right(part);
        strDocument = strText.Left(len - part);
    } else {
        if (strText.Find(strFrameTitle) < 0) {
            strTitle = strFrameTitle;
            return;
        }
        strTitle = strText.Left(part);
        strDocument = strText.Mid(part);
    }
}

// Collects the inputs for SplitCaptionText from a live window. A null window gives an empty text,
// and a window that is not a CFrameWnd has no frame title, so its text stays in one piece. Both
// the frame painter and the ribbon caption painter go through here, which keeps their titles
// alike.
void CVizoVisualManager2007::SplitWindowCaption(CWnd* pWnd, DWORD dwStyle, CString& strTitle, CString& strDocument,
                                                BOOL& bPrefix)
{
    CString strText;
    if (pWnd != nullptr)
        pWnd->GetWindowText(strText);
    CString strFrameTitle;
    if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pWnd))
        strFrameTitle = pFrame->GetTitle();
    SplitCaptionText(strText, strFrameTitle, dwStyle, strTitle, strDocument, bPrefix);
}

COLORREF CVizoVisualManager2007::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive,
                                                         CRect rect)
{
    // A pane hidden behind another tab keeps the 2003 caption, as does every pane while the
    // style's images cannot be drawn.
    if (pDC == nullptr || pBar == nullptr || !CanDrawImage() || IsHiddenTab(pBar))
        return CVizoVisualManager2003::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CPen pen(PS_SOLID, 1, gd.m_clrBarFace);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Three lines frame the caption and leave the bottom open towards the pane. LineTo does not
    // paint its end point, so both upper corner pixels stay untouched and the corners look cut.
    // For a rectangle of 100 by 20 at the origin, the top line covers x from 1 to 98, and the side
    // lines start at y = 1.
    pDC->MoveTo(rect.left, rect.bottom + 2);
    pDC->LineTo(rect.left, rect.top);
    pDC->MoveTo(rect.left + 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->MoveTo(rect.right - 1, rect.top + 1);
    pDC->LineTo(rect.right - 1, rect.bottom + 2);
    // The old pen must be back in the DC before the local pen is destroyed at the end of the
    // method.
    pDC->SelectObject(pOldPen);
    // The fill keeps one pixel clear of the left, top and right lines and, like the side lines,
    // reaches two pixels below the given rectangle.
    FillPaneCaption(pDC, CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom + 2), bActive);
    // The result is the text colour for the caller, which has to match the fill just chosen.
    return bActive ? gd.m_clrCaptionText : gd.m_clrInactiveCaptionText;
}

// Shared by docked panes and mini frames so that both look the same. The active caption runs from
// its system colour to 95 percent of it, the inactive one from 115 percent down to the plain
// colour. An empty rectangle draws nothing.
void CVizoVisualManager2007::FillPaneCaption(CDC* pDC, CRect rect, BOOL bActive)
{
    if (rect.IsRectEmpty())
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoDrawManager dm(*pDC);
    if (bActive)
        dm.FillGradient(rect, gd.m_clrActiveCaption, CVizoDrawManager::ScaleColorPercent(gd.m_clrActiveCaption, 95),
                        TRUE);
    else
        dm.FillGradient(rect, CVizoDrawManager::ScaleColorPercent(gd.m_clrInactiveCaption, 115),
                        gd.m_clrInactiveCaption, TRUE);
}

COLORREF CVizoVisualManager2007::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd,
                                                        BOOL bActive)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManagerXP::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CWnd* pBar = pFrameWnd ? pFrameWnd->GetControlBar() : nullptr;
    // A floating toolbar gets the flat inactive colour and the inactive text colour whatever
    // bActive says. Other mini frames, and calls without a frame window, use the pane gradient.
    if (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoBaseToolBar))) {
        pDC->FillRect(rect, &gd.m_brInactiveCaption);
        return gd.m_clrInactiveCaptionText;
    }
    FillPaneCaption(pDC, rect, bActive);
    return bActive ? gd.m_clrCaptionText : gd.m_clrInactiveCaptionText;
}

// Cuts the window to the style's outline and returns 1 when it has dealt with the region, 0 when
// it has left the window alone.
BOOL CVizoVisualManager2007::OnSetWindowRegion(CWnd* pFrameWnd, int cx, int cy)
{
    if (pFrameWnd == nullptr || pFrameWnd->GetSafeHwnd() == nullptr || !CanDrawImage())
        return 0;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The region is skipped only if both the global state and this manager report composition.
    if (gd.IsDwmCompositionEnabled() && IsDwmCompositionEnabled())
        return 0;
    const int corner = WindowRegionCorner(pFrameWnd);
    if (corner == 0)
        return 0;
    // A maximised window must lose the region set while it was smaller, or it would stay clipped
    // to the old size and rounded corners.
    if (pFrameWnd->GetStyle() & WS_MAXIMIZE) {
        ::SetWindowRgn(pFrameWnd->GetSafeHwnd(), nullptr, TRUE);
        return 1;
    }
    const BOOL bDialog = Is2007DialogKind(pFrameWnd);
    BOOL bRounded = TRUE;
    if (bDialog) {
        // A dialog drawing its own frame drops the caption bits from its
        // style; it remembers whether it had a caption.
        bRounded = Is2007ThemedDialog(pFrameWnd) && (pFrameWnd->GetStyle() & WS_CAPTION) == WS_CAPTION;
        // Only CVizoDialog has the remembered flag. A property sheet that fails the test above
        // gets the rectangular region.
        if (!bRounded)
            if (auto* pDlg = DYNAMIC_DOWNCAST(CVizoDialog, pFrameWnd))
                bRounded = pDlg->GetImpl().m_bHasCaption;
    }
    // SetWindowRgn takes over the region handle, which is why it is detached at the end. On the
    // early returns the handle is still owned by this object and is freed with it.
    CRgn rgn;
    if (!bRounded) {
        if (!rgn.CreateRectRgn(0, 0, cx + 1, cy + 1))
            return 0;
    } else {
        // The far edges of a round rectangle region are left out, hence the extra pixel in both
        // directions; without it the last column and row of the window would be cut off.
        if (!rgn.CreateRoundRectRgn(0, 0, cx + 1, cy + 1, corner, corner))
            return 0;
        // Adding a plain rectangle from y = corner downwards squares the two lower corners again,
        // so dialogs and MDI children are rounded only at the top. Main frames and popup menus
        // keep all four corners round.
        if (bDialog || Is2007MDIChild(pFrameWnd)) {
            CRgn rgnLower;
            if (rgnLower.CreateRectRgn(0, corner, cx, cy))
                rgn.CombineRgn(&rgn, &rgnLower, RGN_OR);
        }
    }
    ::SetWindowRgn(pFrameWnd->GetSafeHwnd(), static_cast<HRGN>(rgn.Detach()), TRUE);
    return 1;
}

// Draws the caption background for both the classic caption and the ribbon caption. Image 0 is the
// active look and image 1 the inactive one.
void CVizoVisualManager2007::DrawCaptionBack(CDC* pDC, const CRect& rect, BOOL bActive)
{
    CVizoControlRenderer& image = m_ctrlMainBorderCaption;
    const int index = bActive ? 0 : 1;
    // From type 20 on, the image holds the complete caption. Below that it supplies only the
    // frame, and the middle is filled with a gradient first.
    if (m_nType >= 20) {
        image.Draw(pDC, rect, index, 255);
        return;
    }
    const CRect& sides = image.GetParams().m_rectSides;
    const CRect inner(rect.left + sides.left, rect.top, rect.right - sides.right, rect.bottom);
    const COLORREF start = bActive ? m_clrAppCaptionActiveStart : m_clrAppCaptionInactiveStart;
    const COLORREF finish = bActive ? m_clrAppCaptionActiveFinish : m_clrAppCaptionInactiveFinish;
    // The colours go in as start, finish, finish, start with the split at 50 percent, so the
    // second half mirrors the first. The frame is drawn afterwards and lies on top of the
    // gradient's edges.
    if (!inner.IsRectEmpty())
        CVizoDrawManager(*pDC).Fill4ColorsGradient(inner, start, finish, finish, start, FALSE, 50);
    image.DrawFrame(pDC, rect, index, 255);
}

// Paints the buttons the frame already holds, turning each hit code into the system command
// DrawNcBtn expects. The list may contain null or foreign objects, which are skipped, as are
// buttons with other hit codes.
void CVizoVisualManager2007::DrawCaptionButtons(CDC* pDC, const CObList& lstSysButtons, DWORD dwStyle, BOOL bActive)
{
    // The frame keeps its caption buttons in window coordinates.
    for (POSITION pos = lstSysButtons.GetHeadPosition(); pos;) {
        CObject* pObj = lstSysButtons.GetNext(pos);
        if (pObj == nullptr || !pObj->IsKindOf(RUNTIME_CLASS(CVizoCaptionButton)))
            continue;
        auto* pButton = static_cast<CVizoCaptionButton*>(pObj);
        UINT nCommand = 0;
        switch (pButton->GetHit()) {
        case CVizoFrameCaptionButton::HitClose: nCommand = SC_CLOSE; break;
        // The command reflects what a click would do now: on a maximised window this button shows
        // the restore image. The minimise button does the same on an iconic window.
        case CVizoFrameCaptionButton::HitMaximize: nCommand = (dwStyle & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE; break;
        case CVizoFrameCaptionButton::HitMinimize: nCommand = (dwStyle & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE; break;
        case CVizoFrameCaptionButton::HitHelp: nCommand = SC_CONTEXTHELP; break;
        default: continue;
        }
        // State 1 is pressed, 2 is hot and 0 is normal. Pressed needs the highlight too, so a
        // button that is held down but no longer highlighted is drawn as normal.
        const int nState = pButton->IsPressed() && pButton->IsHighlighted() ? 1 : pButton->IsHighlighted() ? 2 : 0;
        DrawNcBtn(pDC, pButton->GetRect(), nCommand, nState, FALSE, bActive, FALSE, pButton->IsEnabled());
    }
}

// A DC for the whole window, frame included, with the window's top left corner as origin. Without
// a window handle no DC is attached, so the user has to test GetSafeHdc before drawing.
CVizoVisualManager2007::CFrameDC::CFrameDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    if (m_hWnd == nullptr)
        return;
    CRect rectWindow;
    ::GetWindowRect(m_hWnd, &rectWindow);
    CRect rectClient;
    ::GetClientRect(m_hWnd, &rectClient);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rectClient), 2);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    // The region is the DC's own copy; ours goes at once.
    HRGN hClient = ::CreateRectRgnIndirect(&rectClient);
    Attach(::GetDCEx(m_hWnd, hClient, DCX_WINDOW | DCX_CACHE | DCX_EXCLUDERGN));
    ::DeleteObject(hClient);
}

CVizoVisualManager2007::CFrameDC::~CFrameDC()
{
    // A DC from GetDCEx goes back through ReleaseDC with the same window. Detach empties the
    // wrapper first, so the base class no longer holds the handle when its own destructor runs.
    if (m_hWnd != nullptr && m_hDC != nullptr)
        ::ReleaseDC(m_hWnd, Detach());
}

// Paints the frame from the outside in: caption, caption buttons, border, then the status strip.
// Finished areas are cut out of the clip region so that later steps cannot overpaint them. All
// coordinates are relative to the window's corner. It returns 1 once painted, 0 without a window,
// and otherwise leaves the work to the base manager.
BOOL CVizoVisualManager2007::OnDrawFrameNonClientArea(CWnd* pFrameWnd, CObList& lstSysButtons, CRect rectRedraw)
{
    if (pFrameWnd == nullptr || pFrameWnd->GetSafeHwnd() == nullptr)
        return 0;
    if (!CanDrawImage())
        return CVizoVisualManager::OnDrawFrameNonClientArea(pFrameWnd, lstSysButtons, rectRedraw);
    CFrameDC dc(pFrameWnd);
    if (dc.GetSafeHdc() == nullptr)
        return CVizoVisualManager::OnDrawFrameNonClientArea(pFrameWnd, lstSysButtons, rectRedraw);

    // 1.
    CRect rectWindow;
    CRect rectClient;
    GetFrameRectsInWindow(pFrameWnd, rectWindow, rectClient);
    // An empty redraw rectangle means the whole frame, so it must not be used for clipping: that
    // would leave nothing to draw.
    if (!rectRedraw.IsRectEmpty())
        dc.IntersectClipRect(rectRedraw);
    // The client area paints itself. Cutting it out here lets the steps below use rectangles that
    // run straight across it.
    dc.ExcludeClipRect(rectClient);

    // 2.
    const BOOL bActive = IsWindowActive(pFrameWnd);
    const CSize border = CVizoGlobalUtils::GetSystemBorders(pFrameWnd);
    const DWORD dwStyle = pFrameWnd->GetStyle();
    const DWORD dwExStyle = pFrameWnd->GetExStyle();
    const BOOL bIconic = (dwStyle & WS_MINIMIZE) != 0;

    // 3.
    CVizoFrameCaptionServices& frames = VizoFrameCaptionNeighbour::Get();
    // The three kinds exclude one another and the dialog test wins. The kind decides the border
    // image, and only bFrame allows a ribbon caption or a status strip.
    const BOOL bDialog = Is2007DialogKind(pFrameWnd);
    const BOOL bMDIChild = !bDialog && Is2007MDIChild(pFrameWnd);
    const BOOL bFrame = !bDialog && !bMDIChild;
    const BOOL bRibbonCaption = bFrame && frames.IsRibbonCaption(pFrameWnd);

    // 4.
    int captionBottom = bIconic ? rectWindow.top : border.cy + rectWindow.top;
    const BOOL bMaximizedCaption = (dwStyle & WS_MAXIMIZE) != 0;

    // 5.
    if (dwStyle & (WS_HSCROLL | WS_VSCROLL))
        pFrameWnd->SendMessage(VIZOMSG_DOVO_REDRAW_SCROLLBAR, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&dc));

    if (bRibbonCaption) {
        // 6. A maximised frame under a ribbon caption shows no border at all.
        if (bMaximizedCaption) {
            dc.SelectClipRgn(nullptr);
            return 1;
        }
        // The caption strip reaches down at least to the client area, so no gap opens above it.
        // Title and buttons are not drawn in this branch; the ribbon's text comes from
        // OnDrawRibbonCaption.
        captionBottom = std::max<int>(captionBottom, rectClient.top);
        DrawCaptionBack(&dc, CRect(rectWindow.left, rectWindow.top, rectWindow.right, captionBottom), bActive);
    } else {
        // 7.
        int caption = ::GetSystemMetrics((dwExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        if (bIconic)
            caption = -1;
        captionBottom += caption;
        // A client area that begins within the top border shows that the window has no caption.
        // With a border of 8 and a caption of 23 the bottom would be 31, but a client top of 8
        // brings it back to 8.
        if (!bIconic && rectClient.top <= border.cy)
            captionBottom = rectWindow.top + border.cy;
        // The call reports whether the icon was made for us; only then is it destroyed, and only
        // after the caption has been drawn with it.
        BOOL bDestroyIcon = FALSE;
        HICON hIcon = CVizoGlobalUtils::GetWndIcon(pFrameWnd, &bDestroyIcon);
        CString strTitle, strDocument;
        BOOL bPrefix = FALSE;
        SplitWindowCaption(pFrameWnd, dwStyle, strTitle, strDocument, bPrefix);
        CRect rectCaption(rectWindow.left, rectWindow.top, rectWindow.right, captionBottom);
        // For a maximised window the caption grows by the border on the left, right and top, which
        // pushes its outer edges beyond the window rectangle.
        if (bMaximizedCaption) {
            rectCaption.InflateRect(border.cx, 0);
            rectCaption.top -= border.cy;
        }
        // Tells the text painting which window it works for. The pointer is valid only during the
        // call and is cleared straight after it, so nothing can pick up a stale window later.
        m_pNcPaintWnd = pFrameWnd;
        DrawNcCaption(&dc, rectCaption, bMaximizedCaption ? dwStyle : (dwStyle & ~WS_MAXIMIZE), dwExStyle, strTitle,
                      strDocument, hIcon, bPrefix, bActive, m_bNcTextCenter, lstSysButtons);
        m_pNcPaintWnd = nullptr;
        // The buttons come after the caption, whose background would otherwise cover them.
        DrawCaptionButtons(&dc, lstSysButtons, dwStyle, bActive);
        if (bDestroyIcon && hIcon)
            ::DestroyIcon(hIcon);
        // A maximised frame shows neither border nor status strip, so painting ends here, with the
        // clip region reset.
        if (bMaximizedCaption) {
            dc.SelectClipRgn(nullptr);
            return 1;
        }
    }

    // 8.
    dc.ExcludeClipRect(CRect(rectWindow.left, rectWindow.top, rectWindow.right, captionBottom));
    const int index = bActive ? 0 : 1;
    // The platform's sizing border is wider than the images' sides: the rest
    // of it, up to the client area, takes the image's inside, not nothing.
    auto drawBorder = [&](CVizoControlRenderer& border) {
        const CRect& sides = border.GetParams().m_rectSides;
        // With an image side of 4 and a client area starting at 8, the columns from 4 to 7 would
        // stay unpainted by the frame alone. A gap on any side triggers the fill, and the clip
        // region keeps it off the client area.
        const CRect inner(rectWindow.left + sides.left, captionBottom, rectWindow.right - sides.right,
                          rectWindow.bottom - sides.bottom);
        if (rectClient.left > inner.left || rectClient.right < inner.right || rectClient.bottom < inner.bottom ||
            rectClient.top > inner.top)
            border.FillInterior(&dc, inner, index, 255);
        border.DrawFrame(&dc, rectWindow, index, 255);
    };
    if (bMDIChild) {
        drawBorder(m_ctrlMDIChildBorder);
    } else if (bDialog) {
        // A style without a dialog border image falls back to the dialog background up to one
        // pixel from the edge. That inner part is then clipped out, so the MDI child frame
        // contributes just its outermost pixel line.
        if (m_ctrlDialogBorder.IsValid()) {
            drawBorder(m_ctrlDialogBorder);
        } else {
            const CRect inside(rectWindow.left + 1, captionBottom, rectWindow.right - 1, rectWindow.bottom - 1);
            dc.FillRect(inside, &GetDialogBackgroundBrush(pFrameWnd));
            dc.ExcludeClipRect(inside);
            m_ctrlMDIChildBorder.DrawFrame(&dc, rectWindow, index, 255);
        }
    } else {
        drawBorder(m_ctrlMainBorder);
    }

    // 9.
    if (bFrame) {
        CWnd* pStatus = pFrameWnd->GetDlgItem(k2007StatusBarId);
        // The strip is drawn only behind a visible status bar of the two known classes; another
        // control with the same id is ignored.
        if (pStatus && pStatus->IsWindowVisible() &&
            (pStatus->IsKindOf(RUNTIME_CLASS(CVizoStatusBar)) || pStatus->IsKindOf(RUNTIME_CLASS(CVizoRibbonStatusBar)))) {
            CRect rectStatus;
            pStatus->GetClientRect(rectStatus);
            auto* pRibbonStatus = DYNAMIC_DOWNCAST(CVizoRibbonStatusBar, pStatus);
            const BOOL bBottomFrame = pRibbonStatus != nullptr && pRibbonStatus->m_bBottomFrame;
            // The strip continues the status bar's look into the frame. With the window's bottom
            // at 600, a bar 22 high and a border of 8 it starts at 570; with m_bBottomFrame set
            // the border is not added and it starts at 578. The part over the client area is
            // clipped away.
            const CRect strip(rectWindow.left, rectWindow.bottom - rectStatus.Height() - (bBottomFrame ? 0 : border.cy),
                              rectWindow.right, rectWindow.bottom);
            m_ctrlStatusBarBack.Draw(&dc, strip, index, 255);
            // The extended (right-hand) part: from its first element to the window's edge.
            CRect rectExt;
            if (pRibbonStatus != nullptr) {
                // Elements without a rectangle are passed over, so the union covers only those
                // that have been laid out.
                for (CVizoBaseRibbonElement* pElem : pRibbonStatus->m_arExElements) {
                    const CRect r = pElem != nullptr ? pElem->GetRect() : CRect();
                    if (!r.IsRectEmpty())
                        rectExt.UnionRect(rectExt, r);
                }
            }
            if (!rectExt.IsRectEmpty() && m_ctrlStatusBarBack_Ext.IsValid()) {
                CRect rectStatusWnd;
                pStatus->GetWindowRect(rectStatusWnd);
                CRect rectFrameScreen;
                pFrameWnd->GetWindowRect(rectFrameScreen);
                // Element rectangles are relative to the status bar, while drawing is relative to
                // the frame window. A bar at screen x = 108 in a frame at x = 100 gives a shift of
                // 8.
                const int shift = rectStatusWnd.left - rectFrameScreen.left;
                CRect ext(rectExt.left + shift, strip.top, rectWindow.right, strip.bottom);
                // Moves the left edge out by the image's corner, so that the corner lies before
                // the first element and not beneath it.
                ext.left -= m_ctrlStatusBarBack_Ext.GetParams().m_rectCorners.left;
                m_ctrlStatusBarBack_Ext.Draw(&dc, ext, index, 255);
            }
        }
    }
    dc.SelectClipRgn(nullptr);
    // 10.
    return 1;
}

BOOL CVizoVisualManager2007::OnFillDialogBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    // The brush exists only if the style supplied one; without it the base manager fills the
    // background. The MDI client area below follows the same rule.
    if (pDC == nullptr || !CanDrawImage() || m_brDlgBackground.GetSafeHandle() == nullptr)
        return CVizoVisualManager::OnFillDialogBackground(pDC, pWnd, rect);
    pDC->FillRect(rect, &GetDialogBackgroundBrush(pWnd));
    return 1;
}

BOOL CVizoVisualManager2007::OnEraseMDIClientArea(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !CanDrawImage() || m_brMainClientArea.GetSafeHandle() == nullptr)
        return CVizoVisualManager::OnEraseMDIClientArea(pDC, rect);
    pDC->FillRect(rect, &m_brMainClientArea);
    return TRUE;
}

// Draws the system buttons shown in the menu bar for a maximised MDI child. FALSE means an unknown
// command; a known command returns TRUE even if there is no image to draw.
BOOL CVizoVisualManager2007::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle)
{
    if (pDC == nullptr || !CanDrawImage())
        return CVizoVisualManagerXP::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle);
    const int set = IsSmallMenuSystemButtons() ? 1 : 0;
    CVizoToolBarImages* pImages = nullptr;
    switch (uiSystemCommand) {
    case SC_MINIMIZE: pImages = &m_SysBtnMinimize[set]; break;
    case SC_CLOSE: pImages = &m_SysBtnClose[set]; break;
    case SC_RESTORE: pImages = &m_SysBtnRestore[set]; break;
    default: return FALSE;
    }
    // A style may lack the small images; the normal set then stands in for them.
    if (set == 1 && pImages->GetCount() == 0)
        pImages = uiSystemCommand == SC_MINIMIZE ? &m_SysBtnMinimize[0]
                  : uiSystemCommand == SC_CLOSE  ? &m_SysBtnClose[0]
                                                 : &m_SysBtnRestore[0];
    const BOOL bHot = (nStyle & TBBS_VIZO_HIGHLIGHTED) != 0;
    int row = 0;
    // Disabled takes precedence over hot: it selects another row of the image and draws no
    // highlight. Otherwise the highlight goes down first and the symbol is drawn over it.
    if (nStyle & TBBS_VIZO_DISABLED) {
        row = 3;
    } else if (bHot && m_ctrlRibbonBtn[0].IsValid()) {
        m_ctrlRibbonBtn[0].Draw(pDC, rect, (nStyle & TBBS_VIZO_PRESSED) ? 1 : 0, 255);
    }
    const CSize size = pImages->GetImageSize();
    if (pImages->GetCount() == 0 || size.cx <= 0 || size.cy <= 0)
        return TRUE;
    // The states lie below one another in a single image, so the source rectangle picks the row.
    // With symbols 10 pixels high the disabled row starts at y = 30.
    pImages->DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzCenter, CVizoToolBarImages::ImageAlignVertCenter,
                    CRect(CPoint(0, size.cy * row), size), 255);
    return TRUE;
}

void CVizoVisualManager2007::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive)
{
    if (pDC == nullptr || !CanDrawImage() || m_ToolBarTear.GetCount() == 0) {
        CVizoVisualManager2003::OnDrawTearOffCaption(pDC, rect, bActive);
        return;
    }
    pDC->FillRect(rect, &m_menuBackBrush);
    // The highlight goes over the menu background and under the grip image, so the order of these
    // three steps matters.
    if (bActive)
        m_ctrlMenuHighlighted[0].Draw(pDC, rect, 0, 255);
    m_ToolBarTear.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzCenter,
                         CVizoToolBarImages::ImageAlignVertCenter);
}

void CVizoVisualManager2007::OnDrawDialogSizeBox(CDC* pDC, CWnd* pWnd, CRect rect)
{
    auto* pDlg = DYNAMIC_DOWNCAST(CVizoDialog, pWnd);
    // Dialogs that do not use the manager's style get the 2003 size box, named explicitly. The
    // last call is unqualified and so reaches this manager's own drawing.
    if (pDC == nullptr || !CanDrawImage() || pDlg == nullptr || !pDlg->IsVisualManagerStyle()) {
        CVizoVisualManager2003::OnDrawStatusBarSizeBox(pDC, nullptr, rect);
        return;
    }
    OnDrawStatusBarSizeBox(pDC, nullptr, rect);
}

void CVizoVisualManager2007::OnDrawRibbonCaptionButton(CDC* pDC, CVizoRibbonCaptionButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonCaptionButton(pDC, pButton);
        return;
    }
    // Keyboard focus counts as hot here, unlike in DrawCaptionButtons. The state numbers are the
    // same: 0 normal, 1 pressed, 2 hot.
    const BOOL bHot = pButton->IsHighlighted() || pButton->IsFocused();
    const int nState = bHot && pButton->IsPressed() ? 1 : bHot ? 2 : 0;
    // A target window marks a button that acts on an MDI child. Such a button is drawn as active
    // without asking the frame; the others follow the frame's activation.
    const BOOL bMDIChild = pButton->GetTargetWindow() != nullptr;
    CVizoRibbonBar* pBar = pButton->GetParentRibbonBar();
    CWnd* pFrame = pBar != nullptr ? pBar->GetParent() : nullptr;
    const BOOL bActive = bMDIChild || (pFrame != nullptr && IsWindowActive(pFrame));
    DrawNcBtn(pDC, pButton->GetRect(), pButton->GetID(), nState, FALSE, bActive, bMDIChild, TRUE);
}

// Draws the caption inside the ribbon bar: background, quick access backing, icon, then text. The
// text rectangle shrinks along the way, so the text has to come last.
void CVizoVisualManager2007::OnDrawRibbonCaption(CDC* pDC, CVizoRibbonBar* pBar, CRect rectCaption,
                                                 CRect rectCaptionText)
{
    if (pDC == nullptr || pBar == nullptr || !CanDrawImage()) {
        CVizoVisualManager::OnDrawRibbonCaption(pDC, pBar, rectCaption, rectCaptionText);
        return;
    }
    // 1.
    CWnd* pFrame = pBar->GetParent();
    const DWORD dwStyle = pFrame != nullptr ? pFrame->GetStyle() : 0;
    const BOOL bRTL = pFrame != nullptr && (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    const BOOL bActive = pFrame == nullptr || IsWindowActive(pFrame);
    const BOOL bGlass = pBar->IsTransparentCaption();
    CSize border = pFrame != nullptr ? CSize(CVizoGlobalUtils::GetSystemBorders(pFrame)) : CSize(0, 0);
    // If the parent reports no borders, those of the top level frame are used, so that the
    // background still reaches the window's edges.
    if (border.cx == 0 && border.cy == 0)
        if (CWnd* pTop = pBar->GetTopLevelFrame())
            border = CVizoGlobalUtils::GetSystemBorders(pTop);
    // 2.
    CRect rectFull = rectCaption;
    // Grows the rectangle over the left, top and right borders but not downwards, where the rest
    // of the ribbon begins.
    rectFull.InflateRect(border.cx, border.cy, border.cx, 0);
    CVizoRibbonQuickAccessToolbar* pQAT = pBar->GetQuickAccessToolbar();
    const CRect rectQAT = pQAT != nullptr ? pQAT->GetRect() : CRect();
    // A quick access rectangle whose right edge lies left of its left edge takes up no room, so
    // the text may start right beside its left edge.
    if (pQAT != nullptr && rectQAT.right < rectQAT.left)
        rectCaptionText.left = rectQAT.left + 1;
    // 3.
    if (!bGlass)
        DrawCaptionBack(pDC, rectFull, bActive);
    // 4.
    if (pQAT != nullptr && pBar->IsQuickAccessToolbarOnTop() && pBar->IsReplaceFrameCaption() &&
        rectQAT.left < rectQAT.right && (pQAT->GetCount() > 1 || m_nType == 10)) {
        CVizoControlRenderer& image = bGlass ? m_ctrlRibbonCaptionQA_Glass : m_ctrlRibbonCaptionQA;
        CRect r(rectQAT.left, rectQAT.top - 1, pQAT->GetCommandsRect().right + 1, rectQAT.bottom + 1);
        if (pBar->IsScenicLook()) {
            r.top = rectQAT.top + 3;
            r.bottom -= 6;
            DrawSeparator(pDC, CRect(r.left - 2, r.top, r.left, r.bottom), m_penSeparatorLight, m_penSeparator2,
                          FALSE);
            DrawSeparator(pDC, CRect(rectCaptionText.left - 6, r.top, rectCaptionText.left - 4, r.bottom),
                          m_penSeparatorLight, m_penSeparator2, FALSE);
        } else if (image.IsValid()) {
            const CSize size = image.GetParams().m_rectImage.Size();
            r.left += 2 - image.GetParams().m_rectCorners.left;
            r.right += GetRibbonQATRightMargin();
            // A backing lower than its image is extended upwards with its bottom edge fixed. For
            // an image 30 high and a rectangle of 22, the top moves up by 8.
            if (r.Height() < size.cy)
                r.top = r.bottom - size.cy;
            if (bGlass) {
                r.left++;
                r.right -= ::GetSystemMetrics(SM_CXFRAME) / 2;
                const CVizoGlobalData& gd = VIZOGetGlobalData();
                r.top += gd.GetDPIScale() != 1.0 ? -2 : 1;
            }
            image.Draw(pDC, r, bActive ? 0 : 1, 255);
        }
    }
    // 5.
    if (!pBar->IsQuickAccessToolbarOnTop() || pBar->m_bCaptionIcon) {
        CRect rectIcon;
        pBar->DrawCaptionIcon(rectIcon, pDC, bActive, bGlass);
        // The text starts at least four pixels right of the icon. Taking the maximum keeps a start
        // that already lies further right.
        if (!rectIcon.IsRectEmpty())
            rectCaptionText.left = std::max<LONG>(rectCaptionText.left, rectIcon.right + 4);
    }
    // 6.
    if (pBar->IsCaptionMDITabsVisible())
        return;
    // 7.
    CString strTitle, strDocument;
    BOOL bPrefix = FALSE;
    SplitWindowCaption(pFrame, dwStyle, strTitle, strDocument, bPrefix);
    int nGlow = 10;
    // The glow size is passed by address, so the call can replace the preset 10. Both values are
    // handed to DrawNcText along with the glass flag.
    const COLORREF clrGlass =
        VIZOGetGlobalData().GetCaptionTextColor(bActive, (dwStyle & WS_MAXIMIZE) != 0, &nGlow);
    const BOOL bCenter = GetRibbonCaptionIndent(pBar) && !pBar->IsScenicLook();
    CFont* pOldFont = pDC->SelectObject(GetFrameCaptionFont());
    m_pNcPaintWnd = pFrame;
    DrawNcText(pDC, rectCaptionText, strTitle, strDocument, bPrefix, bActive, bRTL, bCenter, bGlass, nGlow, clrGlass);
    m_pNcPaintWnd = nullptr;
    // The caption font was selected only for the title; the caller gets its DC back with the font
    // it had.
    pDC->SelectObject(pOldFont);
}
