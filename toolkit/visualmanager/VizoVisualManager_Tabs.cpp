// The visual manager's defaults for tabs, headers, lists, trees, the tasks pane, property lists and splitters.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "VizoBaseTabWnd.h"
#include "VizoButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalUtils.h"
#include "VizoEditListBox.h"
#include "VizoHeaderCtrl.h"
#include "VizoMenuImages.h"
#include "VizoSplitterWnd.h"
#include "VizoTasksPane.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarComboBoxButton.h"

#include "DC.h"
#include "ImageList.h"
#include "Pen.h"
#include "Rgn.h"
#include "WinStyles.h"
#include "WinUser.h"

#include <algorithm>
#include <vector>

namespace {

// The reference matters as much as the value: callers hand the addresses of its brushes, pens and
// fonts straight to the CDC, so they must refer to the shared objects and not to a temporary copy.
CVizoGlobalData& GD()
{
    return VIZOGetGlobalData();
}

int Scaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

// A missing tab window counts as one with tabs on top, and a location other than LOCATION_TOP is
// treated as tabs at the bottom. The drawing code below has just these two layouts.
BOOL IsTop(const CVizoBaseTabWnd* pTabWnd)
{
    return !pTabWnd || pTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_TOP;
}

// Unlike IsTop, a null window gives FALSE here. A TRUE result therefore also proves that the
// pointer can be dereferenced, which GetTabFrameColors relies on.
BOOL IsRounded(const CVizoBaseTabWnd* pTabWnd)
{
    return pTabWnd && (pTabWnd->IsVS2005Style() || pTabWnd->IsLeftRightRounded());
}

// The one-note-like tab's inset on each row, from the content side out:
// one pixel in every two rows down to four rows from the outer edge, then
// one per row, which rounds the outer corners.
std::vector<int> OneNoteInsets(int nHeight)
{
    // A negative height must become zero before the cast, or it would turn into a huge size_t.
    // Zero or less gives an empty vector, so callers have to test the size before they read the
    // last element.
    std::vector<int> inset(static_cast<size_t>(std::max(0, nHeight)));
    const int nSlant = std::max(0, nHeight - 4);
    // For a height of 12 nSlant is 8: rows 0 to 7 get 0 0 1 1 2 2 3 3 and the last four get 4 5 6
    // 7. Rounding nSlant up before halving keeps the steps continuous for odd heights too: with
    // 11, row 6 gets 3 and row 7 gets 4. A height of 3 has no slow part and gives 0 1 2.
    for (int d = 0; d < nHeight; d++)
        inset[static_cast<size_t>(d)] = d < nSlant ? d / 2 : (nSlant + 1) / 2 + (d - nSlant);
    return inset;
}

// GDI leaves out the end pixel of a line, so callers pass a point one past the last pixel they
// want drawn. The current position stays at x2, y2, and several callers go on from there with
// plain LineTo calls.
void Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

COLORREF Percent(COLORREF clr, int nPercent)
{
    return CVizoDrawManager::ScaleColorPercent(clr, nPercent);
}

// Header colours: the bar set in visual-manager mode, else the button set.
BOOL HeaderUsesBarColors(const CVizoHeaderCtrl* pCtrl)
{
    // Without a control the bar set is used. With one, m_bDialogColors overrides
    // m_bVisualManagerStyle and forces the button set.
    return !pCtrl || (pCtrl->m_bVisualManagerStyle && !pCtrl->m_bDialogColors);
}

// A null list counts as visual-manager mode. The item and description areas use a wider test that
// also accepts m_bOwnLook, so the two conditions are not interchangeable.
BOOL PropListUsesBarColors(const CVizoPropertyListCtrl* pPropList)
{
    return !pPropList || pPropList->m_bVisualManagerStyle;
}

} // namespace

void CVizoVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (pDC)
        pDC->FillRect(rect, &GD().m_brBarFace);
}

// Draws the tab's shape in one of three ways (flat, one-note or 3-D), then the strip that joins an
// active tab to the content, and last the label through OnDrawTabContent. A colour of -1 means
// that the tab has no colour of its own. The clip region is used on the way and is cleared at the
// end, so a caller that needs its own clip must select it again afterwards.
void CVizoVisualManager::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd)
        return;
    CVizoGlobalData& gd = GD();
    const BOOL bTop = IsTop(pTabWnd);
    const BOOL bRounded = IsRounded(pTabWnd);
    COLORREF clrTab = pTabWnd->GetTabBkColor(iTab);
    const CRect rectTabs = pTabWnd->GetTabsRect();
    // rectContent is the part left for icon and label. The style branches narrow this copy, while
    // rectTab stays whole for the shape, the strip and the final clip.
    CRect rectContent(rectTab);

    // For the style 8 and 10 tabs no shape, strip or inset is drawn here. They go directly to the
    // text colour and the label.
    if (!pTabWnd->IsStyle8Or10()) {
        if (pTabWnd->IsFlatTab()) {
            // 2. A trapezoid slanting over half the tab height.
            const int c = pTabWnd->GetTabsHeight() / 2;
            // With a tab height of 20 the slant c is 10, so a tab from x = 0 to 80 has its narrow
            // edge from 10 to 70 and its base over the full 80. The wide base faces the content:
            // the bottom for tabs on top, the top for tabs at the bottom.
            POINT pts[4];
            if (bTop) {
                pts[0] = {rectTab.left + c, rectTab.top + 1};
                pts[1] = {rectTab.left, rectTab.bottom};
                pts[2] = {rectTab.right, rectTab.bottom};
                pts[3] = {rectTab.right - c, rectTab.top + 1};
            } else {
                pts[0] = {rectTab.left, rectTab.top};
                pts[1] = {rectTab.left + c, rectTab.bottom - 1};
                pts[2] = {rectTab.right - c, rectTab.bottom - 1};
                pts[3] = {rectTab.right, rectTab.top};
            }
            // GetTabsAreaColor may return -1 as well, as it does in this class. In that case no
            // brush is created and Polygon fills with the brush that the caller left in the DC.
            if (bActive && clrTab == static_cast<COLORREF>(-1))
                clrTab = GetTabsAreaColor(pTabWnd);
            CBrush br;
            CBrush* pOldBrush = nullptr;
            if (clrTab != static_cast<COLORREF>(-1)) {
                br.CreateSolidBrush(clrTab);
                pOldBrush = pDC->SelectObject(&br);
            }
            pDC->Polygon(pts, 4);
            // The old brush goes back before br leaves its scope, because a GDI object must not be
            // destroyed while it is selected into a DC. The pen and font changes in these methods
            // follow the same order.
            if (pOldBrush)
                pDC->SelectObject(pOldBrush);
            if (bTop) {
                rectContent.top++;
                rectContent.left += 2;
            } else
                rectContent.bottom--;
        } else if (pTabWnd->IsOneNoteStyle()) {
            // 3. Slanted sides: rows counted from the content side step in by
            // one pixel every two rows, the last four rows one per row.
            const std::vector<int> inset = OneNoteInsets(rectTab.Height());
            const int h = static_cast<int>(inset.size());
            // Turns a row counted from the content side into a y coordinate. For a tab from y = 0
            // to 20, row 0 is y = 19 with tabs on top and y = 0 with tabs at the bottom, so the
            // code below needs no separate mirrored version.
            auto row = [&](int d) { return bTop ? rectTab.bottom - 1 - d : rectTab.top + d; };
            // The region's staircase in pixel edges: the left side from the
            // content edge out, then the right side back.
            std::vector<POINT> pts;
            // A row adds two points, its near and its far edge, at the same x. With tabs on top
            // and a bottom of 20, row 0 covers y 20 to 19 and row 1 covers 19 to 18, so the rows
            // meet without gaps and the polygon gets true pixel steps.
            for (int d = 0; d < h; d++) {
                const int x = rectTab.left + inset[d];
                const int yNear = bTop ? row(d) + 1 : row(d), yFar = bTop ? row(d) : row(d) + 1;
                pts.push_back({x, yNear});
                pts.push_back({x, yFar});
            }
            const size_t nLeft = pts.size();
            // The right side is the left one mirrored about the tab's centre, left + right - x.
            // Going backwards starts it at the outer edge, where the left side ended, so the
            // polygon does not cross itself. The test decrements i after comparing, which lets an
            // unsigned index reach 0 and stop.
            for (size_t i = nLeft; i-- > 0;)
                pts.push_back({rectTab.left + rectTab.right - pts[i].x, pts[i].y});
            // An empty tab has no points and no last inset, so inset[h - 1] below would read
            // outside the vector without this test.
            if (h > 0) {
                CRgn rgn;
                rgn.CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), WINDING);
                // OnFillTab paints plain rectangles. The clip region cuts that fill to the slanted
                // shape, so it has to be selected before the call and removed before the outline
                // is drawn.
                pDC->SelectClipRgn(&rgn);
                CBrush br;
                br.CreateSolidBrush(clrTab == static_cast<COLORREF>(-1) ? gd.m_clrBtnFace : clrTab);
                OnFillTab(pDC, rectTab, &br, iTab, bActive, pTabWnd);
                pDC->SelectClipRgn(nullptr);
                // The sides as pixel runs (the right one inside the region's
                // edge), and the outer edge across; the content side stays open.
                CPen pen(PS_SOLID, 1, gd.m_clrBarShadow);
                CPen* pOldPen = pDC->SelectObject(&pen);
                // The direction in which y moves away from the content. Adding it to the last row
                // of a run gives LineTo the point one past the end, so that the last row is drawn
                // too.
                const int dir = bTop ? -1 : 1;
                // Rows with the same inset are joined into one vertical run. With a height of 12,
                // rows 0-1, 2-3, 4-5 and 6-7 make four runs and rows 8, 9 and 10 one each. Row h -
                // 1 is left out because the outer edge is drawn there.
                for (int d = 0; d < h - 1;) {
                    int e = d + 1;
                    while (e < h - 1 && inset[e] == inset[d])
                        e++;
                    Line(pDC, rectTab.left + inset[d], row(d), rectTab.left + inset[d], row(e - 1) + dir);
                    // The right limit of a rectangle or region is exclusive, so the last visible
                    // pixel of a row is at right - 1 - inset. Without the extra 1 this side would
                    // fall just outside the filled shape.
                    Line(pDC, rectTab.right - 1 - inset[d], row(d), rectTab.right - 1 - inset[d], row(e - 1) + dir);
                    d = e;
                }
                Line(pDC, rectTab.left + inset[h - 1], row(h - 1), rectTab.right - inset[h - 1], row(h - 1));
                pDC->SelectObject(pOldPen);
                // The label starts where the slanted sides end, not on them.
                rectContent.DeflateRect(inset[h - 1], 0);
            }
        } else {
            // 4. The 3-D styles. A tab scrolled out of the area draws nothing.
            int nLeftLimit = rectTab.left + 10;
            // At least 10 pixels of a tab must be inside the area. An inactive VS2005 tab other
            // than the first needs its slant on top of that. With left = 100 and a tab height of
            // 20 its limit is 130, so it is skipped when the area ends at 125, while the active
            // tab, with a limit of 110, is still drawn.
            if (!bActive && pTabWnd->IsVS2005Style() && iTab != 0)
                nLeftLimit += pTabWnd->GetTabsHeight();
            // The second half is the same test for a tab that is scrolled out on the left.
            // Returning here also skips the label and the strip, and it happens before the DC has
            // been changed.
            if (rectTabs.right < nLeftLimit || rectTabs.left > rectTab.right - 10)
                return;
            // bCut marks a tab that runs past the end of the tab area. Its fill and outline stop
            // at the clamped right edge, and a rounded tab then gets no closing line on that side.
            const BOOL bCut = rectTab.right > rectTabs.right;
            const int right = std::min<int>(rectTab.right, rectTabs.right);
            // On a dark theme the light and dark roles are exchanged: the light edge takes the
            // dark shadow colour and the dark edge the highlight colour.
            COLORREF clrLight = IsDarkTheme() ? gd.m_clrBarDkShadow : gd.m_clrBarHilite;
            COLORREF clrShadow = IsDarkTheme() ? gd.m_clrBarLight : gd.m_clrBarShadow;
            COLORREF clrDark = IsDarkTheme() ? gd.m_clrBarHilite : gd.m_clrBarDkShadow;
            // An inactive tab with its own colour gets edges made from it, at 120, 100 and 95
            // percent. With 8 bits per pixel or fewer, or in high contrast, the shared colours
            // stay in use.
            if (!bActive && clrTab != static_cast<COLORREF>(-1) && gd.m_nBitsPerPixel > 8 && !gd.IsHighContrastMode()) {
                clrLight = Percent(clrTab, 120);
                clrShadow = clrTab;
                clrDark = Percent(clrTab, 95);
            }
            CBrush brFill;
            brFill.CreateSolidBrush(clrTab == static_cast<COLORREF>(-1) ? gd.m_clrBtnFace : clrTab);
            if (bRounded) {
                // Eight points, the left side slanting over the tab height.
                const int h = rectTab.Height();
                // For a tab at 0, 0 with h = 20 the slant runs from (0, 20) to (17, 3) at 45
                // degrees, then eases over (19, 1) and (21, 0) into the top edge. The order of the
                // points matters: the first five are the slant and the top edge, which are drawn
                // again below with the light pen.
                POINT pts[8] = {{rectTab.left, rectTab.bottom},
                                {rectTab.left + h - 3, rectTab.top + 3},
                                {rectTab.left + h - 1, rectTab.top + 1},
                                {rectTab.left + h + 1, rectTab.top},
                                {rectTab.right - 2, rectTab.top},
                                {rectTab.right - 1, rectTab.top + 1},
                                {rectTab.right, rectTab.top + 2},
                                {rectTab.right, rectTab.bottom}};
                // The points are written for a tab on top that is fully visible. Clamping x cuts
                // the shape at the end of the tab area, and top + bottom - y flips it for tabs at
                // the bottom: in a tab from 0 to 20, y = 3 becomes 17.
                for (POINT& p : pts) {
                    p.x = std::min<int>(p.x, rectTabs.right);
                    if (!bTop)
                        p.y = rectTab.top + rectTab.bottom - p.y;
                }
                CRgn rgn;
                rgn.CreatePolygonRgn(pts, 8, WINDING);
                pDC->SelectClipRgn(&rgn);
                OnFillTab(pDC, CRect(rectTab.left, rectTab.top, right, rectTab.bottom), &brFill, iTab, bActive, pTabWnd);
                pDC->SelectClipRgn(nullptr);
                // The outline, without the part over the client edge.
                pDC->Polyline(pts, 8);
                // The full outline was drawn with the pen that the caller had selected. With tabs
                // on top the slant and the top edge are now covered with the light colour, so this
                // has to come after the eight-point line.
                if (bTop) {
                    CPen penSlant(PS_SOLID, 1, clrLight);
                    CPen* pOld = pDC->SelectObject(&penSlant);
                    pDC->Polyline(pts, 5);
                    pDC->SelectObject(pOld);
                }
            } else if (clrTab != static_cast<COLORREF>(-1) || m_bAlwaysFillTab) {
                // A square tab with no colour of its own gets here just when m_bAlwaysFillTab is
                // set; otherwise the erased tab area shows through. The fill stays one pixel
                // inside the sides and the outer edge, where the outline goes.
                CRect rectFill(rectTab);
                rectFill.DeflateRect(1, 0);
                if (bTop)
                    rectFill.top++;
                else
                    rectFill.bottom--;
                rectFill.right = std::min<int>(rectFill.right, rectTabs.right);
                OnFillTab(pDC, rectFill, &brFill, iTab, bActive, pTabWnd);
            }
            CPen penLight(PS_SOLID, 1, clrLight), penShadow(PS_SOLID, 1, clrShadow), penDark(PS_SOLID, 1, clrDark);
            // This first selection is there to keep the caller's pen. The later ones ignore the
            // return value, and pOldPen is put back once the outline is done, before the three
            // pens are destroyed.
            CPen* pOldPen = pDC->SelectObject(&penShadow);
            const int l = rectTab.left, t = rectTab.top, b = rectTab.bottom;
            if (!bRounded) {
                // Changing the pen does not move the DC's current position, so one path can go
                // round the tab in several colours: up the right side, across a corner cut by two
                // pixels, along the top and down the left side. Without the wide border the whole
                // path uses the shadow pen.
                if (bTop) {
                    pDC->SelectObject(m_b3DTabWideBorder ? &penDark : &penShadow);
                    // The end pixel is not drawn, but the start pixel is. An inactive tab
                    // therefore starts one pixel higher than an active one, whose side reaches
                    // down to the content.
                    Line(pDC, right, b - (bActive ? 0 : 1), right, t + 2);
                    pDC->LineTo(right - 2, t);
                    pDC->SelectObject(m_b3DTabWideBorder ? &penLight : &penShadow);
                    pDC->LineTo(l + 2, t);
                    pDC->LineTo(l, t + 2);
                    pDC->LineTo(l, b);
                    if (m_b3DTabWideBorder) {
                        // The wide border adds a second line one pixel inside the right edge,
                        // which gives that side its depth.
                        pDC->SelectObject(&penShadow);
                        Line(pDC, right - 1, b, right - 1, t + 1);
                    }
                } else {
                    // The same path for tabs at the bottom, walked from the top left down, along
                    // the bottom and up the right side. It ends at t - 1 so that row t itself is
                    // still drawn.
                    pDC->SelectObject(m_b3DTabWideBorder ? &penLight : &penShadow);
                    Line(pDC, l, t, l, b - 2);
                    pDC->SelectObject(m_b3DTabWideBorder ? &penDark : &penShadow);
                    pDC->LineTo(l + 2, b);
                    pDC->LineTo(right - 2, b);
                    pDC->LineTo(right, b - 2);
                    pDC->LineTo(right, t - 1);
                    if (m_b3DTabWideBorder) {
                        pDC->SelectObject(&penShadow);
                        Line(pDC, l + 3, b - 1, right - 2, b - 1);
                        pDC->LineTo(right - 1, b - 2);
                        pDC->LineTo(right - 1, t - 1);
                    }
                }
            } else if (!bCut) {
                // The rounded outline is already there, and this part adds the light top and right
                // edges. It is left out for a cut tab, whose real right edge lies beyond the tab
                // area.
                pDC->SelectObject(&penLight);
                if (bTop) {
                    Line(pDC, l + 2, t, right - 2, t);
                    // Once the shadow pen is selected here it stays selected, so it also draws the
                    // right side below. An active tab, or one without the wide border, has that
                    // side in the light colour.
                    if (!bActive && m_b3DTabWideBorder) {
                        pDC->SelectObject(&penShadow);
                        Line(pDC, right - 2, t, right, t + 2);
                    }
                    Line(pDC, right, t + 2, right, b);
                } else
                    Line(pDC, right, t, right, b - (bActive ? 1 : 0));
            }
            pDC->SelectObject(pOldPen);
        }
        // 5. The active tab joins the content with a strip on its strip side.
        if (bActive) {
            // The strip is two pixels high and lies just outside rectTab on the content side. A
            // tab from y = 0 to 20 on top gets rows 20 and 21, one at the bottom gets the two rows
            // above its top. Its right end is clamped to the tab area like the tab itself.
            CRect rectStrip(rectTab.left, bTop ? rectTab.bottom : rectTab.top - 2, std::min<int>(rectTab.right, rectTabs.right),
                            bTop ? rectTab.bottom + 2 : rectTab.top);
            if (clrTab != static_cast<COLORREF>(-1))
                pDC->FillSolidRect(rectStrip, clrTab);
            else if (bRounded)
                pDC->FillSolidRect(rectStrip, IsDarkTheme() ? gd.m_clrBarFace : gd.m_clrBarWindow);
            else
                pDC->FillRect(rectStrip, &gd.m_brBarFace);
        }
        if (bRounded) {
            const int h = rectTab.Height();
            // The label has to clear the slanted left side. With h = 20 it starts 20 pixels in, or
            // 15 for an active tab in the left-right rounded style.
            rectContent.left += bActive && pTabWnd->IsLeftRightRounded() ? h * 3 / 4 : h;
            rectContent.right -= Scaled(pTabWnd->GetImageMargin());
        }
    }

    // 6. Text colour and clip.
    const COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    // Without a colour from the tab window the current one is just read, so the restore at the end
    // puts back the same value and needs no condition of its own.
    const COLORREF clrOldText = clrText != static_cast<COLORREF>(-1) ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
    if (bRounded)
        rectContent.right = std::min<int>(rectContent.right, rectTabs.right - 2);
    // The label is clipped to the tab so that long text or an icon cannot spill over a neighbour.
    // This clip replaces the shape clip used for the fill, which has already been removed.
    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(rectTab);
    pDC->SelectClipRgn(&rgnClip);
    // Passing -1 leaves the choice to OnDrawTabContent: the active-tab colour first, then
    // GetTabTextColor of this manager, and if neither gives one, the colour that was just set in
    // the DC.
    OnDrawTabContent(pDC, rectContent, iTab, bActive, pTabWnd, static_cast<COLORREF>(-1));
    pDC->SelectClipRgn(nullptr);
    pDC->SetTextColor(clrOldText);
}

// Fills the whole rectangle; slanted and rounded shapes come from the clip region that OnDrawTab
// selects first. An active rounded or one-note tab with no colour of its own ignores pBrush and
// takes the window brush, except in high contrast. A null pBrush otherwise leaves the area as it
// is.
void CVizoVisualManager::OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd || pTabWnd->IsStyle8Or10())
        return;
    if ((IsRounded(pTabWnd) || pTabWnd->IsOneNoteStyle()) && bActive &&
        pTabWnd->GetTabBkColor(iTab) == static_cast<COLORREF>(-1) && !GD().IsHighContrastMode()) {
        pDC->FillRect(rect, &GD().m_brWindow);
        return;
    }
    if (pBrush)
        pDC->FillRect(rect, pBrush);
}

// Works inwards from rect: the colour band, the close button and the icon take their share one
// after another, and the label gets what is left. Their order therefore decides the layout. The
// text colour and background mode are put back before it returns.
void CVizoVisualManager::OnDrawTabContent(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd, COLORREF clrText)
{
    if (!pDC || !pTabWnd)
        return;
    // Holds the index while the tab is being drawn and goes back to -1 at the end. A return added
    // in between would leave the old index behind, as well as a changed background mode.
    m_nCurrDrawedTab = iTab;
    CVizoGlobalData& gd = GD();
    // The window's active-tab colour replaces even a colour passed in by the caller, but counts as
    // unset when it equals the normal window text colour.
    if (bActive && pTabWnd->m_clrActiveTabFg != static_cast<COLORREF>(-1) && pTabWnd->m_clrActiveTabFg != gd.m_clrWindowText)
        clrText = pTabWnd->m_clrActiveTabFg;
    const BOOL bTop = IsTop(pTabWnd);
    const COLORREF clrTab = pTabWnd->GetTabBkColor(iTab);
    // 2. A colour band on the side away from the strip.
    if (pTabWnd->IsStyle8() && clrTab != static_cast<COLORREF>(-1)) {
        // A sixth of the tab height but at least 3 pixels: a height of 24 gives 4, a height of 12
        // would give 2 and is raised to 3. The rest of the content then starts where the band
        // ends, so icon and label are centred in what remains.
        const int nBand = std::max(3, pTabWnd->GetTabsHeight() / 6);
        CRect rectBand(rect);
        rectBand.DeflateRect(2, 0);
        if (bTop) {
            rectBand.bottom = rectBand.top + nBand;
            rect.top = rectBand.bottom;
        } else {
            rectBand.top = rectBand.bottom - nBand;
            rect.bottom = rectBand.top;
        }
        pDC->FillSolidRect(rectBand, clrTab);
    }
    // 3. The close button on the tab.
    if (pTabWnd->m_bCloseOnTabs && pTabWnd->IsValidTab(iTab) && !pTabWnd->m_tabs[iTab].m_rectClose.IsRectEmpty()) {
        // An empty m_rectClose means that this tab has no button now. Otherwise the content ends
        // where the button begins, so the label cannot run under it.
        const CRect rectClose = pTabWnd->m_tabs[iTab].m_rectClose;
        OnDrawTabCloseButton(pDC, rectClose, nullptr, pTabWnd->m_bCloseHighlighted, pTabWnd->m_bClosePressed, FALSE);
        rect.right = rectClose.left;
    }
    CString strText = pTabWnd->GetTabLabel(iTab);
    const BOOL bNoPrefix = pTabWnd->m_bNoPrefix;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (pTabWnd->IsFlatTab()) {
        // 4. The label alone.
        if (pTabWnd->m_bUpperCase)
            strText.MakeUpper();
        // Flat tabs do not ask GetTabTextColor. With -1 the label keeps the colour that is already
        // set in the DC, which OnDrawTab took from the tab window.
        const COLORREF clrOld = clrText != static_cast<COLORREF>(-1) ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
        pDC->DrawText(strText, rect, bNoPrefix ? 0x825 : 0x25);
        pDC->SetTextColor(clrOld);
    } else {
        // 5. The icon, unless the tab is too narrow for it.
        const CSize sizeImage = pTabWnd->m_sizeImage;
        // m stands for the margins on both sides of the icon. With an icon 16 wide and m = 8, a
        // content width below 24 counts as compact.
        const int m = Scaled(pTabWnd->GetImageMargin()) * 2;
        const BOOL bCompact = rect.Width() < sizeImage.cx + m;
        // An index that is not valid gives a null pInfo, which turns off the icon. The later uses
        // of pInfo depend on bHasIcon for that reason.
        const CVizoBaseTabWnd::TabInfo* pInfo = pTabWnd->IsValidTab(iTab) ? &pTabWnd->m_tabs[iTab] : nullptr;
        const BOOL bHasIcon = pInfo && ((pInfo->m_iImage >= 0 && pTabWnd->m_pImageList) || pInfo->m_hIcon);
        int nImageWidth = 0;
        // A compact tab keeps its icon just when s_bAlwaysShowIcons is set, and even then more
        // than the margins must be available.
        if (bHasIcon && (!bCompact || CVizoBaseTabWnd::s_bAlwaysShowIcons) && rect.Width() > m) {
            CRect rectImage(CPoint(rect.left + Scaled(4), rect.top + (rect.Height() - sizeImage.cy) / 2), sizeImage);
            // On a compact tab the right edge moves in to keep a small margin. DrawIconEx squeezes
            // the icon into the narrower rectangle, while the image list call uses just its top
            // left corner.
            if (bCompact)
                rectImage.right = std::min<int>(rectImage.right, rect.right - Scaled(4));
            // DrawTabIcon gets the first chance. When it returns FALSE the image list is tried if
            // the tab has an image index, and the icon handle is used otherwise.
            if (!pTabWnd->DrawTabIcon(pDC, iTab, rectImage)) {
                if (pInfo->m_iImage >= 0 && pTabWnd->m_pImageList)
                    pTabWnd->m_pImageList->Draw(pDC, pInfo->m_iImage, rectImage.TopLeft(), ILD_TRANSPARENT);
                else
                    ::DrawIconEx(pDC->GetSafeHdc(), rectImage.left, rectImage.top, pInfo->m_hIcon, rectImage.Width(),
                                 rectImage.Height(), 0, nullptr, DI_NORMAL);
            }
            nImageWidth = sizeImage.cx;
        }
        // 6. The label.
        CRect rectText(rect);
        // At 100 percent scaling a 16-pixel icon puts the label 22 pixels from the left, the icon
        // plus two gaps of 3. Without an icon nImageWidth is 0 and just the gaps remain.
        rectText.left += nImageWidth + 2 * Scaled(3);
        // When the label has less than twice the icon's width left, it also keeps a gap of 3
        // scaled pixels on the right. With a 16-pixel icon this applies below 32 pixels; one-note
        // tabs are left out.
        if (rectText.Width() < nImageWidth * 2 && !pTabWnd->IsOneNoteStyle())
            rectText.right -= Scaled(3);
        // The manager's own colour is asked for last, and it may be -1 too. The text is then drawn
        // in the DC's current colour.
        if (clrText == static_cast<COLORREF>(-1))
            clrText = GetTabTextColor(pTabWnd, iTab, bActive);
        const COLORREF clrOld = clrText != static_cast<COLORREF>(-1) ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
        UINT nFormat = bNoPrefix ? 0x8824 : 0x8024;
        if (IsRounded(pTabWnd))
            nFormat |= DT_CENTER;
        pDC->DrawText(strText, rectText, nFormat);
        pDC->SetTextColor(clrOld);
    }
    pDC->SetBkMode(nOldMode);
    m_nCurrDrawedTab = -1;
}

// A button that is not hot gets just its glyph, with no background or border. The pressed look
// needs bHot as well: the dark colour goes to the top left for a sunken edge, and a hot button
// that is not pressed has the two colours the other way round.
void CVizoVisualManager::OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed, BOOL bDisabled)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = GD();
    if (bHot)
        pDC->FillRect(rect, &gd.m_brBarFace);
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, CVizoMenuImages::ImageBlack);
    if (bHot && bPushed)
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarHilite);
    else if (bHot)
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarDkShadow);
}

void CVizoVisualManager::OnDrawTabCloseButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bHot, BOOL bPushed, BOOL bDisabled)
{
    OnDrawTabButton(pDC, rect, pButton, CVizoMenuImages::IdClose, bHot, bPushed, bDisabled);
}

void CVizoVisualManager::OnDrawTabToggleButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bHot, BOOL bPushed, BOOL bDisabled, BOOL bPinned)
{
    OnDrawTabButton(pDC, rect, pButton, bPinned ? CVizoMenuImages::IdPinVert : CVizoMenuImages::IdPinHorz, bHot, bPushed,
                    bDisabled);
}

void CVizoVisualManager::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd)
{
    if (pDC)
        pDC->FillRect(rect, &GD().m_brBarFace);
}

// rect is also a result: it comes back as the area for the button's content. A raised button of 20
// by 20 returns 2, 2, 18, 18. A pressed one returns 4, 4, 18, 18, so its content moves down and to
// the right.
void CVizoVisualManager::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = GD();
    const BOOL bPushed = (pButton && (pButton->m_nStyle & TBBS_VIZO_PRESSED)) || (nStateBits & 0x2);
    if (bPushed) {
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarHilite);
        rect.left += 2;
        rect.top += 2;
    } else
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarDkShadow);
    rect.DeflateRect(2, 2);
}

// The brush and the pen are independent of each other and either may be null. The line runs along
// the left edge for a vertical frame and along the top edge otherwise.
void CVizoVisualManager::OnEraseTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect, CBrush* pBrush, CPen* pPen)
{
    if (!pDC)
        return;
    if (pBrush)
        pDC->FillRect(rect, pBrush);
    if (!pPen)
        return;
    CPen* pOld = pDC->SelectObject(pPen);
    if (bVertical)
        Line(pDC, rect.left, rect.top, rect.left, rect.bottom);
    else
        Line(pDC, rect.left, rect.top, rect.right, rect.top);
    pDC->SelectObject(pOld);
}

// Draws a line along the strip that rises to a pointed tip at the marked tab. The left part, the
// two slanted sides and the right part share their end points, so a change to one of the offsets
// has to be made in each of them.
void CVizoVisualManager::OnDrawTabStripMarker(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rectOfTheStrip, int nLength, CRect rectOfTheMarkedTab)
{
    if (!pDC)
        return;
    const COLORREF clr = GetTabFrameColor(pTabWnd);
    const BOOL bTop = IsTop(pTabWnd);
    CVizoDrawManager dm(*pDC);
    const CRect& r = rectOfTheStrip;
    const int y = bTop ? r.bottom - nLength / 2 : r.top + nLength / 2;
    // With no marked tab the line goes straight through and the tip is left out.
    if (rectOfTheMarkedTab.IsRectEmpty()) {
        dm.DrawLine(r.left, y, r.right, y, clr);
        return;
    }
    const int mid = rectOfTheMarkedTab.CenterPoint().x;
    // With nLength = 10, k is 8 and w is 4. The base then runs from mid - 4 to mid + 3, and the
    // tip lies 5 pixels from the line, upwards for tabs on top and downwards for tabs at the
    // bottom.
    const int k = nLength - nLength / 5;
    const int w = k / 2;
    const int tipY = bTop ? y - w - 1 : y + w + 1;
    dm.DrawLine(r.left, y, mid - w, y, clr);
    // The extended style can be read just from a real window, so the handle is tested first. For a
    // right-to-left window the same two sides are drawn from right to left.
    const BOOL bRTL = pTabWnd && pTabWnd->GetSafeHwnd() && (pTabWnd->GetExStyle() & WS_EX_LAYOUTRTL);
    if (bRTL) {
        dm.DrawAntialiasedLine(mid + k - w - 1, y, mid, tipY, clr);
        dm.DrawAntialiasedLine(mid, tipY, mid - w, y, clr);
    } else {
        dm.DrawAntialiasedLine(mid - w, y, mid, tipY, clr);
        dm.DrawAntialiasedLine(mid, tipY, mid + k - w - 1, y, clr);
    }
    dm.DrawLine(mid + k - w - 1, y, r.right, y, clr);
}

COLORREF CVizoVisualManager::GetTabFrameColor(CVizoBaseTabWnd* pTabWnd)
{
    return GD().m_clrBarShadow;
}

// Mode 0 draws an ellipse and mode 1 a rectangle, and both return the mode unchanged, also when
// there is no DC. A different mode draws nothing and returns the mode minus one, so 3 gives 2.
int CVizoVisualManager::OnFillColoredTab(CDC* pDC, CVizoBaseTabWnd* pTabWnd, int nFillMode, CRect rect, int iTab, BOOL bHighlighted, BOOL bActive)
{
    CVizoGlobalData& gd = GD();
    const BOOL bVM = !pTabWnd || pTabWnd->m_bVisualManagerStyle;
    COLORREF clrBorder = bVM ? gd.m_clrBarShadow : gd.m_clrBtnShadow;
    COLORREF clrFill = bVM ? gd.m_clrHilite : ::GetSysColor(COLOR_HIGHLIGHT);
    // An active tab keeps a highlight fill with a shadow border. An inactive one uses a single
    // colour for both: the highlight colour under the mouse, the shadow colour otherwise.
    if (!bActive) {
        if (!bHighlighted)
            clrFill = clrBorder;
        else
            clrBorder = clrFill;
    }
    const COLORREF clrTab = pTabWnd ? pTabWnd->GetTabBkColor(iTab) : static_cast<COLORREF>(-1);
    // The tab's own colour replaces the fill, not the border, and just when the mark is wider than
    // 7 pixels. A plain inactive mark is then also drawn 2 pixels smaller on each side, so a width
    // of 12 becomes 8.
    if (rect.Width() > 7 && clrTab != static_cast<COLORREF>(-1)) {
        clrFill = clrTab;
        if (!bActive && !bHighlighted)
            rect.DeflateRect(2, 2);
    }
    if (nFillMode != 0 && nFillMode != 1)
        return nFillMode - 1;
    if (!pDC)
        return nFillMode;
    CVizoDrawManager dm(*pDC);
    if (nFillMode == 0)
        dm.DrawEllipse(rect, clrFill, clrBorder);
    else
        dm.DrawRect(rect, clrFill, clrBorder);
    return nFillMode;
}

// Gives the caller a complete set of frame colours through its reference parameters. The button
// set is for a tab window in a dialog that does not follow the visual manager; otherwise, also
// with a null window, the bar set is used. The two brushes belong to the shared global data, so
// the caller must not delete them.
void CVizoVisualManager::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    CVizoGlobalData& gd = GD();
    const BOOL bDialog = pTabWnd && pTabWnd->m_bIsDlgControl && !pTabWnd->m_bVisualManagerStyle;
    const BOOL bShaped = pTabWnd && (pTabWnd->IsOneNoteStyle() || IsRounded(pTabWnd));
    if (bDialog) {
        clrDark = gd.m_clrBtnShadow;
        clrBlack = gd.m_clrBtnText;
        // Slanted and rounded tabs get the shadow colour in place of the highlight, so their frame
        // has no light edge.
        clrHighlight = bShaped ? gd.m_clrBtnShadow : gd.m_clrBtnHilite;
        clrFace = gd.m_clrBtnFace;
        clrDarkShadow = gd.m_clrBtnDkShadow;
        clrLight = gd.m_clrBtnLight;
        pbrFace = &gd.m_brBtnFace;
    } else {
        clrDark = gd.m_clrBarShadow;
        clrBlack = gd.m_clrBarText;
        clrHighlight = bShaped ? gd.m_clrBarShadow : gd.m_clrBarHilite;
        clrFace = gd.m_clrBarFace;
        clrDarkShadow = gd.m_clrBarDkShadow;
        clrLight = gd.m_clrBarLight;
        pbrFace = &gd.m_brBarFace;
    }
    // bShaped can hold just for a non-null window, so pTabWnd needs no further test here. The
    // frame's face colour then follows the active tab's own colour, if it has one.
    if (bShaped) {
        const COLORREF clrActive = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
        if (clrActive != static_cast<COLORREF>(-1))
            clrFace = clrActive;
    }
    pbrBlack = &gd.m_brBlack;
}

// Draws a plain one-colour frame and then, with pPen, goes over its edge on the tab side. VS2005
// tabs keep the plain frame.
void CVizoVisualManager::OnDrawTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect, COLORREF clrFrame, CPen* pPen)
{
    if (!pDC)
        return;
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
    if (!pTabWnd || pTabWnd->IsVS2005Style() || !pPen)
        return;
    int right = rect.right - 1;
    // The line stops before the scroll buttons. With a right edge of 200 and buttons 32 wide it is
    // drawn up to, but not including, x = 167.
    if (pTabWnd->m_bHasScrollButtons)
        right -= pTabWnd->m_nScrollButtonsWidth;
    const int y = IsTop(pTabWnd) ? rect.bottom - 1 : rect.top;
    CPen* pOld = pDC->SelectObject(pPen);
    Line(pDC, rect.left, y, right, y);
    pDC->SelectObject(pOld);
}

// FALSE means that nothing was painted because the active tab has no colour of its own, or because
// an argument is null.
BOOL CVizoVisualManager::OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd)
        return FALSE;
    const COLORREF clr = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    if (clr == static_cast<COLORREF>(-1))
        return FALSE;
    pDC->FillSolidRect(rect, clr);
    return TRUE;
}

BOOL CVizoVisualManager::IsTabHighlightOnHoverStyled()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsTabHighlightOnHover()
{
    return FALSE;
}

// With -1 OnDrawTabContent leaves the DC's text colour alone, so the colour chosen by the tab
// window remains in force.
COLORREF CVizoVisualManager::GetTabTextColor(CVizoBaseTabWnd* pTabWnd, int iTab, BOOL bActive)
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::GetTabExtraWidth(CVizoBaseTabWnd* pTabWnd)
{
    return 0;
}

int CVizoVisualManager::GetTabFrameMargin(CVizoBaseTabWnd* pTabWnd)
{
    return Scaled(2);
}

// With -1 OnDrawTab creates no brush for an active flat tab that has no colour of its own.
COLORREF CVizoVisualManager::GetTabsAreaColor(CVizoBaseTabWnd* pTabWnd)
{
    return static_cast<COLORREF>(-1);
}

// A null window, or one that is not an MDI tab window, gets the highlight colour. An MDI tab
// window needs both m_bIsActiveInMDIGroup and m_bTabAreaActive for it.
void CVizoVisualManager::OnFillTabIndicator(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect)
{
    if (!pDC)
        return;
    COLORREF clr = GD().m_clrHilite;
    // An MDI tab group shows the highlight only while it is the active one.
    if (pTabWnd && pTabWnd->m_bIsMDITab && !(pTabWnd->m_bIsActiveInMDIGroup && pTabWnd->m_bTabAreaActive))
        clr = GD().m_clrBarShadow;
    pDC->FillSolidRect(rect, clr);
}

void CVizoVisualManager::OnDrawTabResizeBar(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bIsVert, CRect rect, CBrush* pbrFace, CPen* pPen)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = GD();
    pDC->FillRect(rect, &gd.m_brBarFace);
    pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

int CVizoVisualManager::GetMDITabsStyle()
{
    return -1;
}

BOOL CVizoVisualManager::IsTabsFrameLineDrawn()
{
    return TRUE;
}

int CVizoVisualManager::GetDockingTabsStyle(BOOL bFlag)
{
    return -1;
}

BOOL CVizoVisualManager::HasDockingTabsFrame()
{
    return TRUE;
}

BOOL CVizoVisualManager::IsCaptionTextUpperCase()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsDockingTabsActiveDrawn()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsTopLevelMenuUpperCase()
{
    return FALSE;
}

int CVizoVisualManager::GetTabExtraHeight(CVizoBaseTabWnd* pTabWnd)
{
    return 0;
}

int CVizoVisualManager::GetTabButtonImageState(CVizoBaseTabWnd* pTabWnd, CVizoToolbarButton* pButton)
{
    return -1;
}

// This is the same condition under which OnDrawTabContent paints its colour band, so the two
// should be changed together.
BOOL CVizoVisualManager::HasTabOwnColor(CVizoBaseTabWnd* pTabWnd, int iTab)
{
    return pTabWnd && pTabWnd->IsStyle8() && pTabWnd->GetTabBkColor(iTab) != static_cast<COLORREF>(-1);
}

// Returns the text colour that suits the background it fills. With a null DC nothing is painted,
// but the colour is still correct.
COLORREF CVizoVisualManager::OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    CVizoGlobalData& gd = GD();
    if (!bSelected) {
        if (pDC)
            pDC->FillRect(rect, &gd.m_brBarFace);
        return gd.m_clrBarText;
    }
    if (pDC) {
        pDC->FillRect(rect, &gd.m_brHilite);
        // An inverted one-pixel frame inside.
        CRect r(rect);
        r.DeflateRect(1, 1);
        // PATINVERT combines the pixels with the DC's current brush by exclusive or, so a pixel
        // covered twice would return to its old colour. For that reason the two side strips start
        // one row below the top strip and are two rows shorter: in a frame 18 high they cover 16
        // rows.
        pDC->PatBlt(r.left, r.top, r.Width(), 1, PATINVERT);
        pDC->PatBlt(r.left, r.bottom - 1, r.Width(), 1, PATINVERT);
        pDC->PatBlt(r.left, r.top + 1, 1, r.Height() - 2, PATINVERT);
        pDC->PatBlt(r.right - 1, r.top + 1, 1, r.Height() - 2, PATINVERT);
    }
    return gd.m_clrTextHilite;
}

// The arrow takes a column as wide as one glyph at the right end of the button, and the separator
// stands just left of it.
void CVizoVisualManager::OnDrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL bWhiteGlyph)
{
    if (!pDC)
        return;
    const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
    CRect rectGlyph(rect);
    rectGlyph.left = rect.right - sizeGlyph.cx;
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowRightLarge, rectGlyph,
                                  bWhiteGlyph ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageBlack);
    // A 3-D rectangle two pixels wide is nothing but its two sides, a dark column next to a light
    // one, which looks like an engraved line.
    CRect rectSep(rectGlyph.left - 2, rect.top, rectGlyph.left, rect.bottom);
    rectSep.DeflateRect(0, 2);
    pDC->Draw3dRect(rectSep, GD().m_clrBtnShadow, GD().m_clrBtnHilite);
}

CSize CVizoVisualManager::GetButtonExtraSize()
{
    return CSize(0, 0);
}

CSize CVizoVisualManager::GetCaptionButtonExtraSize()
{
    return CSize(0, 0);
}

// A frame that holds a toolbar gets the active colours whatever bActive says. The returned text
// colour belongs to the chosen background, also when pDC is null.
COLORREF CVizoVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    CVizoGlobalData& gd = GD();
    if (bActive || (pFrameWnd && pFrameWnd->m_bHoldsToolBar)) {
        if (pDC)
            pDC->FillSolidRect(rect, gd.m_clrActiveCaption);
        return gd.m_clrCaptionText;
    }
    if (pDC)
        pDC->FillSolidRect(rect, gd.m_clrInactiveCaption);
    return gd.m_clrInactiveCaptionText;
}

void CVizoVisualManager::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = GD();
    const int nKind = pFrameWnd ? pFrameWnd->m_nKind : 0;
    CRect rectInner(rect);
    rectInner.DeflateRect(1, 1);
    // COLORREF keeps red in its lowest byte, so 0x00007F is a dark red and 0x7F0000 a dark blue.
    // For kinds 1 and 2 this colour takes the outer top left and the inner bottom right edges; the
    // other two edges are the same for both.
    if (nKind == 1) {
        pDC->Draw3dRect(rect, 0x00007F, gd.m_clrBarDkShadow);
        pDC->Draw3dRect(rectInner, gd.m_clrBarHilite, 0x00007F);
    } else if (nKind == 2) {
        pDC->Draw3dRect(rect, 0x7F0000, gd.m_clrBarDkShadow);
        pDC->Draw3dRect(rectInner, gd.m_clrBarHilite, 0x7F0000);
    } else {
        pDC->Draw3dRect(rect, gd.m_clrBarFace, gd.m_clrBarDkShadow);
        pDC->Draw3dRect(rectInner, gd.m_clrBarHilite, gd.m_clrBarShadow);
    }
    rect.DeflateRect(2 - nBorderWidth, 2 - nBorderHeight);
    pDC->Draw3dRect(rect, gd.m_clrBarFace, gd.m_clrBarFace);
    rect.InflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarFace, gd.m_clrBarFace);
}

// Three frames, one inside the other, make a border three pixels thick: a raised outer edge, a
// second raised edge and a ring in the face colour next to the content.
void CVizoVisualManager::OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = GD();
    pDC->Draw3dRect(rect, gd.m_clrBarFace, gd.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarFace, gd.m_clrBarFace);
}

// -1 means that the manager has no colour to offer. Just a pressed or highlighted item in high
// contrast gets one, the text colour that goes with the highlight background.
COLORREF CVizoVisualManager::GetHeaderCtrlTextColor(CVizoHeaderCtrl* pCtrl, BOOL bPressed, BOOL bHighlighted)
{
    if (GD().IsHighContrastMode() && (bPressed || bHighlighted))
        return GD().m_clrTextHilite;
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::OnFillHeaderCtrlBackground(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC)
        pDC->FillRect(rect, HeaderUsesBarColors(pCtrl) ? &GD().m_brBarFace : &GD().m_brBtnFace);
}

// rect is changed for the caller: a pressed item loses one pixel on the left and at the top, which
// moves its content towards the bottom right. Its border is then one flat colour in place of the
// raised edge.
void CVizoVisualManager::OnDrawHeaderItemBorder(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bPressed)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = GD();
    // A filter bar or check boxes: the item keeps no background of its own.
    if (pCtrl && pCtrl->GetSafeHwnd() && (pCtrl->GetStyle() & (0x100 | 0x400)))
        pDC->FillRect(rect, &gd.m_brBtnFace);
    const BOOL bBar = HeaderUsesBarColors(pCtrl);
    const COLORREF clrShadow = bBar ? gd.m_clrBarShadow : gd.m_clrBtnShadow;
    const COLORREF clrHilite = bBar ? gd.m_clrBarHilite : gd.m_clrBtnHilite;
    if (bPressed) {
        pDC->Draw3dRect(rect, clrShadow, clrShadow);
        rect.left++;
        rect.top++;
    } else
        pDC->Draw3dRect(rect, clrHilite, clrShadow);
}

void CVizoVisualManager::OnDrawHeaderSortArrow(CVizoHeaderCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bAscending)
{
    DrawSortArrow(pDC, rect, bAscending);
}

int CVizoVisualManager::GetListBoxItemExtraHeight(CVizoListBox* pListBox)
{
    return 0;
}

BOOL CVizoVisualManager::IsListBoxFocusDrawn(CVizoListBox* pListBox)
{
    return TRUE;
}

COLORREF CVizoVisualManager::GetListBoxItemColor(CVizoListBox* pListBox, int nItem)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::OnFillListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bIsHighlihted, BOOL bIsSelected)
{
    if (pDC)
        pDC->FillRect(rect, &GD().m_brWindow);
    return GD().m_clrWindowText;
}

// Returns a text colour just for a selected item. With focus alone the result is -1, and the
// colour from OnFillListBoxItem can stay in use.
COLORREF CVizoVisualManager::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    COLORREF clrText = static_cast<COLORREF>(-1);
    if (bSelected) {
        if (pDC)
            pDC->FillRect(rect, &GD().m_brHilite);
        clrText = GD().m_clrTextHilite;
    }
    // DrawFocusRect inverts pixels, so it has to follow the fill, which would otherwise cover it.
    // Drawing the same rectangle a second time would remove it again.
    if (bFocused && pDC)
        pDC->DrawFocusRect(rect);
    return clrText;
}

CSize CVizoVisualManager::GetBadgeImageSize(CSize sizeArea)
{
    const CSize sizeSmall(CVizoGlobalUtils::ScaleByDPI(16), CVizoGlobalUtils::ScaleByDPI(16));
    if (sizeSmall.cx <= sizeArea.cx * 2 / 3 && sizeSmall.cy <= sizeArea.cy * 2 / 3)
        return sizeSmall;
    return CSize(CVizoGlobalUtils::ScaleByDPI(24), CVizoGlobalUtils::ScaleByDPI(24));
}

// Draws a filled circle in the middle of rect with the count in white on top. A count below 1 or
// an empty rectangle draws nothing.
void CVizoVisualManager::OnDrawBadge(CDC* pDC, CRect rect, int nCount, COLORREF clr)
{
    if (pDC == nullptr || nCount < 1 || rect.IsRectEmpty())
        return;
    CVizoGlobalData& gd = GD();
    // 0xFF000000 stands for no colour given and selects the highlight colour. Plain black, 0, is
    // therefore still a usable badge colour.
    const COLORREF clrFill = clr != 0xFF000000 ? clr : gd.m_clrHilite;
    CSize size = GetBadgeImageSize(rect.Size());
    // GetBadgeImageSize can return more than the area holds. At 100 percent scaling an area of 20
    // by 20 fails its two-thirds test (16 against 13) and gets 24, which is cut back to 20 here.
    size.cx = std::min<LONG>(size.cx, rect.Width());
    size.cy = std::min<LONG>(size.cy, rect.Height());
    CRect rectBadge(CPoint(rect.CenterPoint().x - size.cx / 2, rect.CenterPoint().y - size.cy / 2), size);
    CBrush br(clrFill);
    CPen pen(PS_SOLID, 1, clrFill);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Ellipse(rectBadge);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    CString str;
    // Counts up to 99 are shown as numbers; from 100 on the text is three dots.
    if (nCount < 100)
        str.Format(L"%d", nCount);
    else
        str = L"...";
    // The font must be selected before GetTextExtent, which measures with the DC's current font.
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontSmall);
    const CSize sizeText = pDC->GetTextExtent(str);
    // Text wider than the circle, or more than two pixels taller, is left out, and the circle is
    // shown without a number.
    if (sizeText.cx <= rectBadge.Width() && sizeText.cy <= rectBadge.Height() + 2) {
        const COLORREF clrOld = pDC->SetTextColor(RGB(255, 255, 255));
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(str, rectBadge, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
    }
    pDC->SelectObject(pOldFont);
}

// The background is taken from the dialog brush for the list's parent. The parent is looked up
// just when the list has a window; otherwise null is passed on.
COLORREF CVizoVisualManager::OnDrawEditListCaption(CDC* pDC, CVizoEditListBox* pEditList, CRect rect)
{
    CVizoGlobalData& gd = GD();
    if (pDC) {
        CWnd* pParent = pEditList && pEditList->GetSafeHwnd() ? pEditList->GetParent() : nullptr;
        pDC->FillRect(rect, &GetDialogBackgroundBrush(pParent));
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
    }
    return gd.m_clrBarText;
}

// The fill comes before the focus rectangle, which is made by inverting pixels. The text colour is
// returned even when nothing can be painted.
COLORREF CVizoVisualManager::OnFillComboBoxItem(CDC* pDC, CVizoComboBox* pComboBox, int nItem, CRect rect, BOOL bFocused, BOOL bSelected)
{
    CVizoGlobalData& gd = GD();
    if (pDC)
        pDC->FillRect(rect, bSelected ? &gd.m_brHilite : &gd.m_brWindow);
    if (bFocused && pDC)
        pDC->DrawFocusRect(rect);
    return bSelected ? gd.m_clrTextHilite : gd.m_clrWindowText;
}

BOOL CVizoVisualManager::OnDrawComboBoxText(CDC* pDC, CVizoComboBox* pComboBox)
{
    return FALSE;
}

CBrush& CVizoVisualManager::GetListCtrlBackgroundBrush(CVizoListCtrl* pListCtrl)
{
    return GD().m_brWindow;
}

COLORREF CVizoVisualManager::GetListCtrlTextColor(CVizoListCtrl* pListCtrl)
{
    return GD().m_clrWindowText;
}

// Reads the colour back from the brush of GetListCtrlBackgroundBrush and scales each channel by
// 0.97, so the sorted column follows that brush. White, 255 per channel, comes out at about 247.
COLORREF CVizoVisualManager::GetListCtrlSortedColumnColor(CVizoListCtrl* pListCtrl)
{
    LOGBRUSH lb = {};
    GetListCtrlBackgroundBrush(pListCtrl).GetLogBrush(&lb);
    return CVizoDrawManager::ScaleColorChannels(lb.lbColor, 0.97, 0.97, 0.97);
}

COLORREF CVizoVisualManager::GetListCtrlItemBkColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetListCtrlItemTextColor(CVizoListCtrl* pListCtrl, int nItem, BOOL bFocused, BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetTreeCtrlItemBkColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetTreeCtrlLineColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused)
{
    return 0xFF000000u;
}

COLORREF CVizoVisualManager::GetTreeCtrlItemTextColor(CVizoTreeCtrl* pTreeCtrl, int nItem, BOOL bSelected, BOOL bFocused, BOOL bDisabled)
{
    return static_cast<COLORREF>(-1);
}

// This colour and the matching text colour in GetListItemTextColor come directly from the system
// at each call, not from the shared global data as in most list methods here.
COLORREF CVizoVisualManager::GetListItemBkColor(CWnd* pWnd, BOOL bSelected)
{
    return ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
}

COLORREF CVizoVisualManager::GetListItemTextColor(CWnd* pWnd, BOOL bSelected)
{
    return ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

BOOL CVizoVisualManager::OnDrawCustomElement(CDC* pDC, CVizoBaseRibbonElement* pElement)
{
    return FALSE;
}

void CVizoVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rect)
{
    if (pDC)
        pDC->FillRect(rect, &GD().m_brWindow);
}

// Draws background, expand box or icon, text and collapse button in that order. rectText starts as
// the whole caption, and each part that is drawn takes its share from it. A group in a tool box
// has its box on the left, another group has an arrow button on the right.
void CVizoVisualManager::OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksPaneGroup* pGroup, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse)
{
    if (!pDC || !pGroup)
        return;
    CVizoGlobalData& gd = GD();
    CVizoTasksPane* pPane = pGroup->m_pPane;
    // The runtime class test is what permits the static cast to CVizoToolBoxEx in the tool box
    // branch. A group without a pane takes the other branch.
    const BOOL bToolBox = pPane && pPane->IsKindOf(RUNTIME_CLASS(CVizoToolBoxEx));
    CRect rectCaption = pGroup->m_rect;
    CRect rectText(rectCaption);
    BOOL bIconDrawn = FALSE;
    if (bToolBox) {
        // 1. A tool box group.
        CRect rectFill(rectCaption);
        // Leaves one pixel free on the left, on the right and at the bottom, but none at the top.
        rectFill.DeflateRect(1, 0, 1, 1);
        const BOOL bFocused = static_cast<CVizoToolBoxEx*>(pPane)->m_bFocused;
        pDC->FillSolidRect(rectFill, bHighlighted && bFocused ? gd.m_clrHilite : gd.m_clrBarShadow);
        if (bCanCollapse) {
            // The box is 9 scaled pixels wide and centred vertically: in a caption 21 high it
            // starts 6 pixels down. The text then begins 6 pixels to the right of it.
            const int nBox = Scaled(9);
            CRect rectBox(CPoint(rectCaption.left + 6, rectCaption.top + (rectCaption.Height() - nBox) / 2),
                          CSize(nBox, nBox));
            pDC->FillRect(rectBox, &gd.m_brBarFace);
            OnDrawExpandCollapseBox(pDC, rectBox, !pGroup->m_bIsCollapsed, gd.m_clrBarText);
            rectText.left = rectBox.right + 6;
        }
    } else {
        // 2. Other groups.
        pDC->FillSolidRect(rectCaption, pGroup->m_bIsSpecial ? gd.m_clrHilite : gd.m_clrBarFace);
        // 3. The icon, when it fits.
        if (pGroup->m_hIcon && pGroup->m_sizeIcon.cx < rectCaption.Width() - rectCaption.Height()) {
            // The icon is drawn just when it leaves a width of at least the caption height free,
            // which is also what the text below reserves for the collapse button.
            OnDrawTasksGroupIcon(pDC, pGroup, 5, bHighlighted, bSelected, bCanCollapse);
            rectText.left += pGroup->m_sizeIcon.cx + 5;
            bIconDrawn = TRUE;
        }
    }
    // 4. The caption text.
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontBold);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF clrText = gd.m_clrBarWindow;
    if (!bToolBox) {
        // The hot colour needs a group that can collapse, a highlighted caption and a hot colour
        // that is set. If the colour chosen here is -1, the default depends on whether the group
        // is special, because its background does too.
        clrText = bCanCollapse && bHighlighted && pGroup->m_clrTextHot != static_cast<COLORREF>(-1) ? pGroup->m_clrTextHot
                                                                                                    : pGroup->m_clrText;
        if (clrText == static_cast<COLORREF>(-1))
            clrText = pGroup->m_bIsSpecial ? gd.m_clrBarWindow : gd.m_clrWindowText;
    }
    // Entry 4 of the pane's metrics is the horizontal text offset and entry 5 the vertical one. -1
    // means not set and selects the manager's default. Just the default is scaled by DPI here; a
    // value from the pane is used as it is.
    const int nHorz = pPane && pPane->m_anMetrics[4] != -1 ? pPane->m_anMetrics[4]
                                                                      : Scaled(m_nGroupCaptionHorzOffset);
    const int nVert = pPane && pPane->m_anMetrics[5] != -1 ? pPane->m_anMetrics[5]
                                                                      : Scaled(m_nGroupCaptionVertOffset);
    if (!bToolBox) {
        // An icon has already moved the text to the right, so the horizontal offset is added just
        // when none was drawn.
        if (!bIconDrawn)
            rectText.left += nHorz;
        rectText.top += nVert;
        // The right margin keeps the text away from the collapse button. It is dropped when it
        // would leave the text no width at all.
        const int nRightMargin = bCanCollapse ? rectCaption.Height() : nHorz;
        if (rectText.right - nRightMargin > rectText.left)
            rectText.right -= nRightMargin;
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(pGroup->m_strName, rectText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
    // 5. The collapse button.
    if (bCanCollapse && !bToolBox) {
        const CSize sizeGlyph = CVizoMenuImages::GetImageSize();
        const int nHalf = (rectCaption.Height() + 1) / 2;
        CRect rectButton(CPoint(rectCaption.right - nHalf - sizeGlyph.cx / 2 - sizeGlyph.cx,
                                rectCaption.bottom - nHalf - sizeGlyph.cy / 2 - sizeGlyph.cy),
                         sizeGlyph);
        // A button that would start left of the caption or above it is pushed back inside. If it
        // then reaches past the right or bottom edge, the caption is smaller than the glyph and no
        // button is drawn.
        if (rectButton.left < rectCaption.left)
            rectButton.OffsetRect(rectCaption.left - rectButton.left, 0);
        if (rectButton.top < rectCaption.top)
            rectButton.OffsetRect(0, rectCaption.top - rectButton.top);
        if (rectButton.right <= rectCaption.right && rectButton.bottom <= rectCaption.bottom) {
            if (bHighlighted)
                pDC->Draw3dRect(rectButton, gd.m_clrBarWindow, gd.m_clrBarShadow);
            CVizoMenuImages::DrawCentered(pDC, pGroup->m_bIsCollapsed ? CVizoMenuImages::IdArrowDown
                                                                       : CVizoMenuImages::IdArrowUp,
                                          rectButton);
        }
    }
}

// Uses the same vertical offset as the caption text, with the same fallback for -1, so icon and
// text move together when entry 5 of the metrics changes.
void CVizoVisualManager::OnDrawTasksGroupIcon(CDC* pDC, CVizoTasksPaneGroup* pGroup, int nXOffset, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse)
{
    if (!pDC || !pGroup || !pGroup->m_hIcon)
        return;
    CVizoTasksPane* pPane = pGroup->m_pPane;
    const int nOffset = pPane && pPane->m_anMetrics[5] != -1 ? pPane->m_anMetrics[5]
                                                                        : Scaled(m_nGroupCaptionVertOffset);
    const CRect& r = pGroup->m_rect;
    // The icon is placed from the bottom up. With a caption 30 high, an icon of 16 and an offset
    // of 4, d is 5 and the icon starts 21 pixels above the bottom. For an icon that is too tall d
    // is held at 0, so the icon stands on the bottom edge and reaches out at the top.
    const int d = std::max(0, (r.Height() - pGroup->m_sizeIcon.cy - nOffset) / 2);
    ::DrawIconEx(pDC->GetSafeHdc(), r.left + nXOffset, r.bottom - pGroup->m_sizeIcon.cy - d, pGroup->m_hIcon,
                 pGroup->m_sizeIcon.cx, pGroup->m_sizeIcon.cy, 0, nullptr, DI_NORMAL);
}

// Paints nothing, so what is already drawn inside the group stays visible.
void CVizoVisualManager::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
}

void CVizoVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = GD();
    CPen* pOld = pDC->SelectObject(bSpecial ? &gd.m_penHilite : &gd.m_penBarFace);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.right - 1, rect.top);
    // Without a title the path closes along the top. With one, the short step to right - 2 draws
    // just the top pixel of the right side, which the line before left out as its end point, and
    // the top edge stays open.
    if (bNoTitle)
        pDC->LineTo(rect.left, rect.top);
    else
        pDC->LineTo(rect.right - 2, rect.top);
    pDC->SelectObject(pOld);
}

// A task is a separator, a link or a label. A nonzero command ID makes it a link, which can be hot
// or disabled; a label can be bold and does not react to the mouse. Text that is not wrapped is
// forced onto one line.
void CVizoVisualManager::OnDrawTask(CDC* pDC, CVizoTasksPaneTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted, BOOL bSelected)
{
    if (!pDC || !pTask)
        return;
    CVizoGlobalData& gd = GD();
    CRect rect = pTask->m_rect;
    if (pTask->m_bIsSeparator) {
        CPen* pOld = pDC->SelectObject(&gd.m_penBarFace);
        const int y = rect.CenterPoint().y;
        Line(pDC, rect.left, y, rect.right, y);
        pDC->SelectObject(pOld);
        return;
    }
    // Both the group and its pane may be missing. Wrapping is then off and the default text gap is
    // used.
    CVizoTasksPane* pPane = pTask->m_pGroup ? pTask->m_pGroup->m_pPane : nullptr;
    const BOOL bLink = pTask->m_uiCommandID != 0;
    const BOOL bWrap = pPane && (bLink ? pPane->m_bWrapTasks : pPane->m_bWrapLabels);
    int nIconWidth = 0;
    if (pImages && pTask->m_nIcon >= 0 && pImages->GetCount() > 0) {
        const CSize sizeIcon = pImages->GetImageSize();
        // Next to wrapped text the icon lines up with the top of the rectangle, where the first
        // line is. Beside a single line it is centred vertically.
        const int y = bWrap ? rect.top : rect.top + (rect.Height() - sizeIcon.cy) / 2;
        pImages->Draw(pDC, rect.left, y, pTask->m_nIcon);
        nIconWidth = sizeIcon.cx;
    }
    // Entry 9 of the pane's metrics replaces the default gap unless it is -1. The gap is added
    // without an icon as well, so such text is still indented.
    const int nGap = pPane && pPane->m_anMetrics[9] != -1 ? pPane->m_anMetrics[9]
                                                                  : Scaled(m_nTasksTextOffset);
    rect.left += nIconWidth + nGap;
    CFont* pFont = &gd.m_fontRegular;
    COLORREF clrText = pTask->m_clrText;
    if (bLink) {
        if (pTask->m_bEnabled) {
            // A hot link is underlined and takes m_clrTextHot. If that is -1, the next step falls
            // back to the window text colour and not to the task's normal colour. A disabled link
            // is grey whatever colours it has.
            if (bHighlighted) {
                pFont = &gd.m_fontUnderline;
                clrText = pTask->m_clrTextHot;
            }
            if (clrText == static_cast<COLORREF>(-1))
                clrText = gd.m_clrWindowText;
        } else
            clrText = gd.m_clrGrayedText;
    } else {
        if (pTask->m_bIsBold)
            pFont = &gd.m_fontBold;
        if (clrText == static_cast<COLORREF>(-1))
            clrText = gd.m_clrWindowText;
    }
    CFont* pOldFont = pDC->SelectObject(pFont);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (bWrap)
        pDC->DrawText(pTask->m_strName, rect, DT_WORDBREAK);
    else {
        // The line breaks are removed from a copy, so the task's stored name stays as it was for a
        // later wrapped drawing.
        CString strText = pTask->m_strName;
        strText.Remove(L'\n');
        strText.Remove(L'\r');
        pDC->DrawText(strText, rect, 0x8024);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

void CVizoVisualManager::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = GD();
    CRect rectFill(rect);
    // The background reaches nOffset pixels above the button, while the highlight, the border and
    // the glyph stay within rect.
    rectFill.top -= nOffset;
    pDC->FillRect(rectFill, &gd.m_brBarFace);
    if (bHighlighted) {
        CVizoDrawManager(*pDC).HighlightRect(rect);
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarDkShadow);
    }
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect);
}

void CVizoVisualManager::OnDrawTasksPaneBorder(CDC* pDC, CRect rect)
{
    if (pDC)
        pDC->Draw3dRect(rect, GD().m_clrBarFace, GD().m_clrBarFace);
}

void CVizoVisualManager::OnDrawFocusRect(CDC* pDC, CRect rect)
{
    if (pDC)
        pDC->DrawFocusRect(rect);
}

void CVizoVisualManager::OnFillPropSheetHeaderArea(CDC* pDC, CVizoPropertySheet* pSheet, CRect rect)
{
    if (pDC)
        pDC->FillRect(rect, &GD().m_brBarFace);
}

BOOL CVizoVisualManager::IsPropSheetHeaderFontLarge()
{
    return FALSE;
}

BOOL CVizoVisualManager::IsPropSheetPageThemed(CVizoPropertyPage* pPage)
{
    return FALSE;
}

// Fills the background, then either draws one separating line for bLines or, without it, adds a
// line in high contrast alone. A null slider has alignment 0, for which the bLines branch draws
// nothing.
void CVizoVisualManager::OnDrawDockingSlider(CDC* pDC, CVizoSlider* pSlider, CRect rect, BOOL bLines)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = GD();
    // 1. The bar background, reaching back to the left edge of the desktop.
    CRect rectArea(rect);
    if (pSlider && pSlider->GetSafeHwnd()) {
        // The left edge of the virtual desktop can be negative when a monitor stands to the left
        // of the primary one. It is converted to the slider's client coordinates, and taking the
        // smaller value means that the area can grow but not shrink.
        CPoint ptDesktop(::GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
        pSlider->ScreenToClient(&ptDesktop);
        rectArea.left = std::min<int>(rectArea.left, ptDesktop.x);
    }
    OnFillBarBackground(pDC, pSlider, rectArea, rect, FALSE);
    const DWORD dwAlign = pSlider ? pSlider->GetCurrentAlignment() : 0;
    if (bLines) {
        // 2. One line on the side that faces the content.
        if (dwAlign & CVizoSlider::AlignLeft)
            pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), gd.m_clrBarDkShadow);
        else if (dwAlign & CVizoSlider::AlignTop)
            pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, gd.m_clrBarDkShadow);
        else if (dwAlign & CVizoSlider::AlignRight)
            pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), gd.m_clrBarHilite);
        else if (dwAlign & CVizoSlider::AlignBottom)
            pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, gd.m_clrBarHilite);
        return;
    }
    if (!gd.IsHighContrastMode())
        return;
    // 3. High contrast: a dark line keeps the slider visible.
    CPen pen(PS_SOLID, 1, gd.m_clrBarDkShadow);
    CPen* pOld = pDC->SelectObject(&pen);
    // A horizontal slider gets its line at the bottom when aligned to the top and at the top
    // otherwise. A vertical one gets it on the right when aligned to the left and on the left
    // otherwise; a null slider is handled as vertical.
    if (pSlider && pSlider->IsHorizontal()) {
        const int y = (dwAlign & CVizoSlider::AlignTop) ? rect.bottom - 1 : rect.top;
        Line(pDC, rect.left, y, rect.right, y);
    } else {
        const int x = (dwAlign & CVizoSlider::AlignLeft) ? rect.right - 1 : rect.left;
        Line(pDC, x, rect.top, x, rect.bottom);
    }
    pDC->SelectObject(pOld);
}

// Draws a minus sign in a frame, and the second stroke that makes it a plus just when the group is
// collapsed. The strokes stay two pixels inside the frame.
void CVizoVisualManager::OnDrawExpandCollapseBox(CDC* pDC, CRect rect, BOOL bExpanded, COLORREF clr)
{
    if (!pDC)
        return;
    pDC->Draw3dRect(rect, clr, clr);
    rect.DeflateRect(2, 2);
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    const CPoint c = rect.CenterPoint();
    Line(pDC, rect.left, c.y, rect.right, c.y);
    if (!bExpanded)
        Line(pDC, c.x, rect.top, c.x, rect.bottom);
    pDC->SelectObject(pOld);
}

int CVizoVisualManager::GetStyleFlag()
{
    return m_nStyleFlag;
}

COLORREF CVizoVisualManager::OnFillPropListBackground(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect, COLORREF& clrBackground)
{
    if (pDC)
        pDC->FillRect(rect, &GD().m_brWindow);
    clrBackground = GD().m_clrBarWindow;
    return GD().m_clrWindowText;
}

void CVizoVisualManager::OnFillPropListItemArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    if (!pDC)
        return;
    const BOOL bBar = !pPropList || pPropList->m_bVisualManagerStyle || pPropList->m_bOwnLook;
    pDC->FillRect(rect, bBar ? &GD().m_brBarFace : &GD().m_brBtnFace);
}

COLORREF CVizoVisualManager::OnFillPropListNameCell(CDC* pDC, CVizoProp* pProp, CVizoPropertyListCtrl* pPropList, CRect rect, BOOL bSelected)
{
    CVizoGlobalData& gd = GD();
    const BOOL bDisabled = pProp && !pProp->IsEnabled();
    // Selection decides the background, but a disabled property keeps its grey text even when
    // selected.
    if (bSelected) {
        if (pDC)
            pDC->FillRect(rect, &gd.m_brHilite);
        return bDisabled ? gd.m_clrGrayedText : gd.m_clrTextHilite;
    }
    const BOOL bBar = PropListUsesBarColors(pPropList);
    if (pDC)
        pDC->FillRect(rect, bBar ? &gd.m_brBlack : &gd.m_brBtnFace);
    if (bDisabled)
        return gd.m_clrGrayedText;
    return bBar ? gd.m_clrBarText : gd.m_clrBtnText;
}

COLORREF CVizoVisualManager::GetPropListGroupColor(CVizoPropertyListCtrl* pPropList)
{
    return PropListUsesBarColors(pPropList) ? GD().m_clrBarFace : GD().m_clrBtnFace;
}

COLORREF CVizoVisualManager::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    return PropListUsesBarColors(pPropList) ? GD().m_clrBarDkShadow : GD().m_clrBtnDkShadow;
}

COLORREF CVizoVisualManager::GetPropListDisabledTextColor(CVizoPropertyListCtrl* pPropList)
{
    return GD().m_clrGrayedText;
}

COLORREF CVizoVisualManager::GetPropListDescriptionTextColor(CVizoPropertyListCtrl* pPropList)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetPropListCommandTextColor(CVizoPropertyListCtrl* pPropList)
{
    return GD().m_clrHotLinkNormalText;
}

// The themed drawing is tried first, and TRUE from it ends the work. It takes an enabled flag, the
// opposite of bDisabled. The fallback needs a button object, so a local default one is passed.
void CVizoVisualManager::OnDrawDropDownButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted)
{
    if (OnDrawThemedComboDropButton(pDC, rect, !bDisabled, bDropped, bHighlighted))
        return;
    CVizoToolbarComboBoxButton button;
    OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, &button);
}

// Returns the text colour for the label. -1 means that the theme did not supply one or that there
// is no DC. The theme is used just when both its handle and the drawing function are present;
// otherwise the fill and border are drawn by hand.
COLORREF CVizoVisualManager::OnDrawPushButton(CDC* pDC, CRect rect, CVizoButton* pButton, BOOL bVisualManagerMode, BOOL bEnabled, BOOL bPressed, BOOL bHighlighted)
{
    if (!pDC)
        return static_cast<COLORREF>(-1);
    CVizoGlobalData& gd = GD();
    if (m_hThemeButton && m_pfDrawThemeBackground) {
        // The order of the tests is the priority: disabled (4) wins over pressed (3), pressed over
        // highlighted (2), and 1 is the normal state. A disabled button under the mouse is
        // therefore drawn as disabled.
        const int nState = !bEnabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), 1 /* BP_PUSHBUTTON */, nState, &r, nullptr);
        COLORREF clr = 0;
        if (m_pfGetThemeColor && m_pfGetThemeColor(m_hThemeButton, 1, nState, 3803 /* TMT_TEXTCOLOR */, &clr) == S_OK)
            return clr;
        return static_cast<COLORREF>(-1);
    }
    pDC->FillRect(rect, bVisualManagerMode ? &gd.m_brBarFace : &gd.m_brBtnFace);
    CVizoToolbarButton button;
    // The fallback keeps the same priority, with pressed before highlighted. bEnabled does not
    // affect the border and shows just in the returned text colour.
    OnDrawButtonBorder(pDC, &button, rect, bPressed ? 1 : bHighlighted ? 2 : 0);
    return bEnabled ? gd.m_clrBarText : gd.m_clrGrayedText;
}

COLORREF CVizoVisualManager::OnFillPropListDescriptionArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    CVizoGlobalData& gd = GD();
    const BOOL bBar = !pPropList || pPropList->m_bVisualManagerStyle || pPropList->m_bOwnLook;
    if (pDC)
        pDC->FillRect(rect, bBar ? &gd.m_brBlack : &gd.m_brBtnFace);
    return bBar ? gd.m_clrBarShadow : gd.m_clrBtnShadow;
}

COLORREF CVizoVisualManager::OnFillPropListCommandsArea(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    return OnFillPropListDescriptionArea(pDC, pPropList, rect);
}

// Draws a circle on the description background and a small letter i inside it, made of a dot and a
// stem one pixel wide. The background is filled first because the circle leaves the corners
// uncovered.
void CVizoVisualManager::OnDrawPropListInfoButton(CDC* pDC, CVizoPropertyListCtrl* pPropList, CRect rect)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = GD();
    OnFillPropListDescriptionArea(pDC, pPropList, rect);
    CRect rectCircle(rect);
    rectCircle.DeflateRect(2, 2);
    CVizoDrawManager dm(*pDC);
    dm.DrawEllipse(rectCircle, PropListUsesBarColors(pPropList) ? gd.m_clrBarHilite : gd.m_clrBarWindow, gd.m_clrHilite);
    COLORREF clr = GetPropListDisabledTextColor(pPropList);
    if (clr == static_cast<COLORREF>(-1))
        clr = gd.m_clrGrayedText;
    const int x = rect.CenterPoint().x;
    pDC->FillSolidRect(x, rect.top + 3, 1, 1, clr);
    // The stem starts 6 pixels below the top and stops 4 above the bottom, so its length is the
    // height minus 10. A height of 16 gives 6 rows; at 10 or less nothing would remain and just
    // the dot is drawn.
    if (rect.Height() > 10)
        pDC->FillSolidRect(x, rect.top + 6, 1, rect.bottom - 4 - (rect.top + 6), clr);
}

void CVizoVisualManager::OnDrawSplitterBorder(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    if (!pDC)
        return;
    // Without a splitter window the border counts as 2 wide. A width of 1 gets the sunken outer
    // line alone, 2 or more adds one inner ring in the face colour, and zero or less draws
    // nothing.
    const int nWidth = pSplitterWnd ? pSplitterWnd->m_cxBorder : 2;
    if (nWidth <= 0)
        return;
    CVizoGlobalData& gd = GD();
    pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarHilite);
    if (nWidth >= 2) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, gd.m_clrBarFace, gd.m_clrBarFace);
    }
}

void CVizoVisualManager::OnDrawSplitterBox(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    if (pDC)
        pDC->Draw3dRect(rect, GD().m_clrBarFace, GD().m_clrBarShadow);
}

void CVizoVisualManager::OnDrawSplitterBar(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    if (!pDC)
        return;
    OnFillSplitterBackground(pDC, pSplitterWnd, rect);
    // The rectangle is widened by one pixel on each side after the fill, so the border's vertical
    // edges fall just outside the bar while its top and bottom lines stay on it.
    rect.InflateRect(1, 0);
    pDC->Draw3dRect(rect, GD().m_clrBarHilite, GD().m_clrBarShadow);
}

void CVizoVisualManager::OnFillSplitterBackground(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    if (pDC)
        pDC->FillSolidRect(rect, GD().m_clrBarFace);
}

// The border goes on after the fill, which would cover it. The caption text colour is returned
// with a null DC too, so the method can also be used just to ask for it.
COLORREF CVizoVisualManager::OnFillInactiveCaptionArea(CDC* pDC, CRect rect)
{
    CVizoGlobalData& gd = GD();
    if (pDC) {
        pDC->FillSolidRect(rect, gd.m_clrInactiveCaption);
        pDC->Draw3dRect(rect, gd.m_clrInactiveBorder, gd.m_clrInactiveBorder);
    }
    return gd.m_clrInactiveCaptionText;
}
