// The gallery form of a panel: the content of a gallery's popup, with menu
// rows above and below a flowing, scrolling grid of icons under captions.
#include "VizoRibbonPanel.h"

#include "RibbonGalleryGrid.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonLabel.h"
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonUndoButton.h"
#include "VizoToolBar.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Runs a panel as the content of a gallery popup: lays it out, paints it, scrolls it and works out
// its least size. RepositionGallery measures the elements, lets the grid code place them, and
// stores their rectangles together with the bands of menu rows above and below. Painting,
// GetGalleryRect and scrolling all read those stored rectangles, so a layout has to come first.
// Scrolling does not lay out again: it shifts icons and captions in place and keeps the pixel
// offset in m_geo.firstVisibleIndex, which each new layout sets back to zero.
enum class PanelGalleryKind { Icon, Caption, Row };

// Anything that is neither a palette icon nor a label counts as a menu row. Layout, painting and
// scrolling all sort elements through this one test, so that what is placed in a row band is also
// left out of clipping and scrolling.
PanelGalleryKind PanelGalleryKindOf(const CVizoBaseRibbonElement* p)
{
    if (p->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)))
        return PanelGalleryKind::Icon;
    if (p->IsKindOf(RUNTIME_CLASS(CVizoRibbonLabel)))
        return PanelGalleryKind::Caption;
    return PanelGalleryKind::Row;
}

// A null gallery counts as not being an undo gallery.
BOOL PanelGalleryIsUndo(const CVizoRibbonPaletteButton* pGallery)
{
    return pGallery != nullptr && pGallery->IsKindOf(RUNTIME_CLASS(CVizoRibbonUndoButton));
}

// A menu row measured as a row: compact, large again without a large image.
CSize PanelGalleryMeasureRow(CVizoBaseRibbonElement* p, CDC* pDC)
{
    p->OnCalcTextSize(pDC);
    p->SetCompactMode(TRUE);
    if (p->GetImageSize(CVizoBaseRibbonElement::RibbonImageLarge) == CSize(0, 0))
        p->SetCompactMode(FALSE);
    // Set before GetSize so that the returned size includes it. This and the compact mode stay on
    // the element afterwards, so it keeps the form it was measured in.
    p->SetTextAlwaysOnRight(TRUE);
    return p->GetSize(pDC);
}

} // namespace

// Works in three passes: measure the elements into entries, let LayoutPopup place them, then copy
// the results back and set up the scroll bar. Without a gallery button, or with an all-zero
// rectangle, the previous layout stays as it was.
void CVizoRibbonPanel::RepositionGallery(CDC* pDC, const CRect& rect)
{
    CVizoRibbonPaletteButton* pGallery = m_pGalleryButton;
    if (pGallery == nullptr)
        return;
    using namespace VizoRibbonGalleryGrid;
    PopupInput in;
    in.rect = rect;
    if (rect == CRect(0, 0, 0, 0))
        return;
    in.undo = PanelGalleryIsUndo(pGallery) != FALSE;
    in.resizing = m_bResizingPopup != FALSE;
    in.menuResize = pGallery->IsMenuResize() != FALSE;
    in.menuLook = pGallery->IsMenuLook() != FALSE;
    in.scrollBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    in.groupLabelExtra = pGallery->GetGroupLabelExtraHeight();
    // Under a category this is the width of its small images; otherwise a menu image with its
    // margin on both sides, so a 16 pixel image with margins of 3 gives 22.
    in.defaultImageWidth = m_pParentCategory != nullptr
                               ? GetCategoryImageSize(FALSE).cx
                               : 2 * CVizoVisualManager::GetActive()->GetMenuImageMargin() +
                                     CVizoToolBar::GetMenuImageSize().cx;
    // In the gallery form this field holds a scroll offset in pixels, not an element index. It is
    // zeroed because the layout places the content unscrolled, and the scroll bar is set to
    // position 0 below to match.
    m_geo.firstVisibleIndex = 0;
    m_geo.xMargin = 0;
    m_geo.yMargin = 0;

    // Entry i belongs to element i, and the results are copied back by the same index, so the
    // element list must not change between the two loops.
    std::vector<Entry> entries(m_arElements.size());
    for (size_t i = 0; i < m_arElements.size(); ++i) {
        CVizoBaseRibbonElement* p = m_arElements[i];
        Entry& e = entries[i];
        switch (PanelGalleryKindOf(p)) {
        case PanelGalleryKind::Icon:
            e.kind = Kind::Icon;
            p->SetCompactMode(FALSE);
            e.size = p->GetSize(pDC);
            break;
        case PanelGalleryKind::Caption:
            e.kind = Kind::Caption;
            e.emptyText = p->GetText().IsEmpty();
            // A caption without text is not measured; the flag tells the layout about it instead.
            if (!e.emptyText) {
                p->OnCalcTextSize(pDC);
                e.size = p->GetSize(pDC);
            }
            break;
        case PanelGalleryKind::Row:
            e.kind = p->m_bIsOnPaletteTop ? Kind::RowAbove : Kind::RowBelow;
            e.size = PanelGalleryMeasureRow(p, pDC);
            e.smallImageWidth = p->GetImageSize(CVizoBaseRibbonElement::RibbonImageSmall).cx;
            break;
        }
    }

    const PopupResult res = LayoutPopup(in, entries);
    if (res.unchanged)
        return;
    m_geo.rect = res.panel;
    m_rectGalleryTop = res.top;
    m_rectGalleryBottom = res.bottom;
    m_geo.fullWidth = res.fullWidth;
    for (size_t i = 0; i < m_arElements.size(); ++i) {
        CVizoBaseRibbonElement* p = m_arElements[i];
        const Entry& e = entries[i];
        p->m_rect = e.rect;
        // The cast relies on Kind::Icon having been given only to palette icons in the first loop.
        // The icon's rectangle is already assigned here, since the check rectangle is worked out
        // again after each move, as in ScrollGallery.
        if (e.kind == Kind::Icon) {
            auto* pIcon = static_cast<CVizoRibbonPaletteIcon*>(p);
            pIcon->SetEdgeFlags(e.firstInRow, e.lastInRow, e.firstRow, e.lastRow);
            pIcon->RecalcCheckRect();
        } else if (e.kind != Kind::Caption && e.textOffset >= 0) {
            // Reached by menu rows alone. A negative offset means the layout has none to give, and
            // the element keeps its own.
            p->m_nTextOffset = e.textOffset;
        }
    }

    // The elements are already placed at this point, so a panel without a scroll bar window loses
    // nothing but the scroll bar setup.
    if (!res.placeScrollBar || m_pScrollBar == nullptr || m_pScrollBar->GetSafeHwnd() == nullptr)
        return;
    m_pScrollBar->SetWindowPos(nullptr, res.scrollBar.left, res.scrollBar.top, res.scrollBar.Width(),
                               res.scrollBar.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // There are three outcomes: scrollable content gets a range, content that fits gets an empty
    // range and a disabled bar, and a measuring pass leaves the bar's range and state alone.
    if (res.scrollable) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = res.content;
        // nPage is unsigned, so a negative page height would turn into a huge one without the
        // clamp.
        si.nPage = static_cast<UINT>(std::max(0, res.page));
        si.nPos = 0;
        ::SetScrollInfo(m_pScrollBar->GetSafeHwnd(), SB_CTL, &si, TRUE);
        ::EnableScrollBar(m_pScrollBar->GetSafeHwnd(), SB_CTL, ESB_ENABLE_BOTH);
        m_pScrollBar->EnableWindow(TRUE);
    } else if (!res.measuring) {
        // Everything fits: no range either, so that the wheel scrolls nothing.
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        ::SetScrollInfo(m_pScrollBar->GetSafeHwnd(), SB_CTL, &si, TRUE);
        ::EnableScrollBar(m_pScrollBar->GetSafeHwnd(), SB_CTL, ESB_DISABLE_BOTH);
    }
}

// Paints in a fixed order: menu backgrounds, then icons and captions clipped to the scrolling
// area, then the unclipped menu rows and separators. Scrolled icons therefore cannot paint over
// the rows.
void CVizoRibbonPanel::DrawGallery(CDC* pDC)
{
    CVizoRibbonPaletteButton* pGallery = m_pGalleryButton;
    if (pDC == nullptr || pGallery == nullptr)
        return;
    const BOOL bUndo = PanelGalleryIsUndo(pGallery);
    // A gallery with a menu image column gets one fill over the whole panel instead of a fill for
    // each band; an undo gallery never does.
    const BOOL bWhole = !bUndo && pGallery->HasMenuImageColumn();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoRibbonPanelMenuBar* pBar = m_pParentMenuBar;
    // Shrinks by each band and its one-pixel separator. For a panel from 0 to 300 with bands 0 to
    // 24 and 276 to 300, the separators take 24 to 25 and 275 to 276, leaving 25 to 275 for the
    // icons.
    CRect rectClip = m_geo.rect;
    CRect rectSepTop;
    CRect rectSepBottom;
    auto fillLikeMenu = [&](const CRect& rect) {
        if (pBar == nullptr)
            return;
        // The flag belongs to the bar, so it is switched off for this one fill and then put back.
        const BOOL bOld = pBar->m_bDisableSideBarInXPMode;
        pBar->m_bDisableSideBarInXPMode = FALSE;
        pVM->OnFillBarBackground(pDC, pBar, rect, rect, FALSE);
        pBar->m_bDisableSideBarInXPMode = bOld;
    };
    if (!m_rectGalleryBottom.IsRectEmpty()) {
        if (!bWhole && !bUndo)
            fillLikeMenu(m_rectGalleryBottom);
        rectSepBottom = CRect(m_rectGalleryBottom.left, m_rectGalleryBottom.top - 1, m_rectGalleryBottom.right,
                              m_rectGalleryBottom.top);
        rectClip.bottom = m_rectGalleryBottom.top - 1;
    }
    if (!m_rectGalleryTop.IsRectEmpty()) {
        if (!bWhole)
            fillLikeMenu(m_rectGalleryTop);
        rectSepTop = CRect(m_rectGalleryTop.left, m_rectGalleryTop.bottom, m_rectGalleryTop.right,
                           m_rectGalleryTop.bottom + 1);
        rectClip.top = m_rectGalleryTop.bottom + 1;
    }
    if (bWhole)
        fillLikeMenu(m_geo.rect);

    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(rectClip);
    pDC->SelectClipRgn(&rgnClip);
    CVizoToolBarImages* pImages = pGallery->GetImages();
    CVizoDrawState ds;
    BOOL bPass = FALSE;
    // The image list is prepared once for the whole pass rather than per icon. bPass records
    // whether that worked, because EndDrawImage must be called only then.
    if (pImages != nullptr && pImages->GetCount() > 0) {
        pGallery->UpdateDerivedImages();
        bPass = pImages->PrepareDrawImage(ds, pGallery->GetIconSize());
    }
    // INT_MAX means that no visible scroll bar limits the drawing. Otherwise the bar's left edge
    // is converted from screen to the popup bar's client coordinates, to be compared with the
    // element rectangles.
    int nScrollLeft = INT_MAX;
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && m_pScrollBar != nullptr &&
        m_pScrollBar->GetSafeHwnd() != nullptr && m_pScrollBar->IsWindowVisible()) {
        CRect rectSB;
        m_pScrollBar->GetWindowRect(rectSB);
        pBar->ScreenToClient(rectSB);
        nScrollLeft = rectSB.left;
    }
    // Only what the clipped area shows is drawn (a gallery may hold thousands).
    CRect rectVisible;
    pDC->GetClipBox(rectVisible);
    for (CVizoBaseRibbonElement* p : m_arElements) {
        if (PanelGalleryKindOf(p) == PanelGalleryKind::Row)
            continue;
        CRect rectInter;
        // An empty rectangle never intersects, so elements without a place are skipped here as
        // well.
        if (!rectInter.IntersectRect(p->m_rect, rectVisible))
            continue;
        // The rectangle is narrowed for drawing only: with the scroll bar at 210, an icon from 180
        // to 220 is drawn from 180 to 210. Scrolling and key navigation need the full one, so it
        // is restored at once.
        const CRect rectSaved = p->m_rect;
        if (p->m_rect.right > nScrollLeft)
            p->m_rect.right = nScrollLeft;
        p->OnDraw(pDC);
        p->m_rect = rectSaved;
    }
    // The menu rows lie outside the clip region, so it has to go before they are drawn.
    pDC->SelectClipRgn(nullptr);
    for (CVizoBaseRibbonElement* p : m_arElements) {
        if (PanelGalleryKindOf(p) != PanelGalleryKind::Row)
            continue;
        p->m_bMenuMode = TRUE;
        p->OnDraw(pDC);
    }
    if (!rectSepTop.IsRectEmpty())
        pVM->OnDrawSeparator(pDC, pBar, rectSepTop, FALSE);
    if (!rectSepBottom.IsRectEmpty())
        pVM->OnDrawSeparator(pDC, pBar, rectSepBottom, FALSE);
    if (bPass)
        pImages->EndDrawImage(ds);
}

// Scrolling changes none of the three rectangles used here, so the result holds until the next
// layout.
CRect CVizoRibbonPanel::GetGalleryRect() const
{
    return VizoRibbonGalleryGrid::GalleryRect(m_geo.rect, m_rectGalleryTop, m_rectGalleryBottom);
}

// Measures captions and menu rows and combines them with the gallery's item size. No rectangles
// are assigned, so it can be asked before the panel is laid out.
CSize CVizoRibbonPanel::GetGallerySize()
{
    if (m_pGalleryButton == nullptr)
        return CSize(-1, -1);
    using namespace VizoRibbonGalleryGrid;
    CWnd* pWnd = m_pGalleryButton->GetParentWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        pWnd = m_pParentMenuBar;
    SizeInput in;
    in.scrollBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    in.item = m_pGalleryButton->GetItemSize();
    in.undo = PanelGalleryIsUndo(m_pGalleryButton) != FALSE;
    in.groupLabelExtra = m_pGalleryButton->GetGroupLabelExtraHeight();
    // Four scaled gaps, two image margins and one menu image: with gaps of 3, margins of 3 and a
    // 16 pixel image, 12 + 6 + 16 = 34.
    in.rowExtra = 4 * CVizoGlobalUtils::ScaleByDPI(3) + 2 * CVizoVisualManager::GetActive()->GetMenuImageMargin() +
                  CVizoToolBar::GetMenuImageSize().cx;
    std::vector<Entry> entries;
    auto measure = [&](CDC* pDC) {
        for (CVizoBaseRibbonElement* p : m_arElements) {
            // Comes before the icon test so that icons leave their initial mode too.
            p->SetInitialMode(FALSE);
            const PanelGalleryKind kind = PanelGalleryKindOf(p);
            // Item icons count only through the item size.
            if (kind == PanelGalleryKind::Icon)
                continue;
            p->OnCalcTextSize(pDC);
            Entry e;
            // Rows above and below the grid are not told apart here; both are passed as RowBelow.
            e.kind = kind == PanelGalleryKind::Icon ? Kind::Icon
                                                    : (kind == PanelGalleryKind::Caption ? Kind::Caption : Kind::RowBelow);
            e.size = p->GetSize(pDC);
            entries.push_back(e);
        }
    };
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        CClientDC dc(pWnd);
        // A fresh device context carries the system font, so text would be measured wrongly
        // without selecting the window's own. The old font goes back before the context is
        // released.
        CFont* pFont = CFont::FromHandle(reinterpret_cast<HFONT>(pWnd->SendMessage(WM_GETFONT)));
        CFont* pOld = pFont != nullptr && pFont->GetSafeHandle() != nullptr ? dc.SelectObject(pFont) : nullptr;
        measure(&dc);
        if (pOld != nullptr)
            dc.SelectObject(pOld);
    } else {
        measure(nullptr);
    }
    return GallerySize(in, entries);
}

// ScrollDelta updates the stored offset and returns how far the content has to move. Neither the
// window nor the scroll bar is touched; the caller does that, as ScrollToGalleryIcon shows.
void CVizoRibbonPanel::ScrollGallery(int nOffset, BOOL bRelative)
{
    const int dy = VizoRibbonGalleryGrid::ScrollDelta(m_geo.firstVisibleIndex, nOffset, bRelative != FALSE);
    if (dy == 0)
        return;
    for (CVizoBaseRibbonElement* p : m_arElements) {
        const PanelGalleryKind kind = PanelGalleryKindOf(p);
        if (kind == PanelGalleryKind::Row)
            continue;
        if (!p->m_rect.IsRectEmpty())
            p->m_rect.OffsetRect(0, dy);
        if (kind == PanelGalleryKind::Icon)
            static_cast<CVizoRibbonPaletteIcon*>(p)->RecalcCheckRect();
    }
}

// Moves by the least distance that brings the icon into view. With a gallery area from 30 to 230,
// an icon at 10 to 50 needs 20 down and one at 220 to 260 needs 30 up; an icon already inside
// moves nothing.
void CVizoRibbonPanel::ScrollToGalleryIcon(CVizoBaseRibbonElement* pElem, BOOL bUpdateScrollBar)
{
    if (pElem == nullptr || !pElem->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)))
        return;
    const CRect g = GetGalleryRect();
    const int nOld = m_geo.firstVisibleIndex;
    // The first tab stop goes to the very start rather than just into view, so that a caption
    // above it shows as well.
    if (pElem == GetFirstTabStop())
        ScrollGallery(0, FALSE);
    else if (pElem->m_rect.top < g.top)
        ScrollGallery(g.top - pElem->m_rect.top, TRUE);
    else if (pElem->m_rect.bottom > g.bottom)
        ScrollGallery(g.bottom - pElem->m_rect.bottom, TRUE);
    // An unchanged offset means that nothing moved, so the repaint and the scroll bar update are
    // skipped.
    if (nOld == m_geo.firstVisibleIndex)
        return;
    // Only the scrolling area is repainted, and at once; the menu rows have not moved.
    if (CWnd* pHost = pElem->GetAccHostWnd(); pHost != nullptr && pHost->GetSafeHwnd() != nullptr)
        pHost->RedrawWindow(g, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (bUpdateScrollBar && m_pScrollBar != nullptr && m_pScrollBar->GetSafeHwnd() != nullptr)
        ::SetScrollPos(m_pScrollBar->GetSafeHwnd(), SB_CTL, m_geo.firstVisibleIndex, TRUE);
}

// Finds the target without scrolling to it. The rectangles compared all carry the same scroll
// shift, so the current offset does not affect the choice.
CVizoBaseRibbonElement* CVizoRibbonPanel::GetGalleryPageTarget(CVizoBaseRibbonElement* pFrom, BOOL bDown)
{
    if (m_pGalleryButton == nullptr || pFrom == nullptr)
        return nullptr;
    const CRect rectFrom = pFrom->GetRect();
    // At least one pixel, so that the wanted position always differs from the start.
    const int nPage = std::max(1, GetGalleryRect().Height());
    const int yWant = rectFrom.CenterPoint().y + (bDown ? nPage : -nPage);
    CVizoBaseRibbonElement* pBest = nullptr;
    CVizoBaseRibbonElement* pEnd = nullptr;
    long long nBest = 0;
    for (CVizoBaseRibbonElement* p : m_arElements) {
        auto* pIcon = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, p);
        if (pIcon == nullptr || pIcon->IsNavigationButton() || p->GetRect().IsRectEmpty() || p->IsDisabled())
            continue;
        // Going down, each candidate replaces the last, which leaves the final icon; going up, the
        // first one found is kept.
        if (pEnd == nullptr || bDown)
            pEnd = p;
        const CPoint c = p->GetRect().CenterPoint();
        // Within a page of the start, on the side the key goes.
        if (bDown ? (c.y <= rectFrom.CenterPoint().y || c.y > yWant) : (c.y >= rectFrom.CenterPoint().y || c.y < yWant))
            continue;
        // The farthest row within the page, then the nearest column.
        const long long nScore = static_cast<long long>(std::abs(yWant - c.y)) * 100000 + std::abs(c.x - rectFrom.CenterPoint().x);
        // The lowest score wins. With yWant at 300, an icon centred at 290 and 40 pixels aside
        // scores 1000040, while one at 250 straight below scores 5000000, so the farther row wins
        // despite its column. On equal scores the earlier icon stays.
        if (pBest == nullptr || nScore < nBest) {
            pBest = p;
            nBest = nScore;
        }
    }
    // With no icon within the page, the end icon is the target, or null if the start is already
    // that icon.
    return pBest != nullptr ? pBest : (pEnd != pFrom ? pEnd : nullptr);
}
