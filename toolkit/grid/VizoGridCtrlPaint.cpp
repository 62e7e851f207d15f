// The grid's paint pass: one buffered pass that draws the rows clipped to
// the list and then every fixed area over them (VizoGridCtrlHeaderPaint.cpp),
// and the list and row drawing. Only the rows that hold a rectangle (those on
// screen) are visited, so a pass costs the visible rows, never the row count.
#include "VizoGridCtrl.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoVisualManager.h"

#include "Bitmap.h"
#include "DC.h"
#include "Pen.h"
#include "Rgn.h"

#include <algorithm>
#include <optional>

namespace {

// Stands for "colour not set" throughout the paint code. RGB() leaves the top byte zero, so no
// real colour can equal it, and black (0) stays usable as a setting.
constexpr COLORREF kNoGridColor = static_cast<COLORREF>(-1);

int PaintScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

CVizoVisualManager* PaintVM()
{
    return CVizoVisualManager::GetActive();
}

CVizoGlobalData& PaintGD()
{
    return VIZOGetGlobalData();
}

// Replaces the DC's clip by a rectangle (the region is copied by the DC).
void ClipTo(CDC* pDC, const CRect& rect)
{
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rect);
    // This replaces the clip, it does not narrow it: while it is in force the update region no
    // longer limits drawing. Callers in the row code therefore select m_pListClipRgn again as soon
    // as the clipped piece is drawn.
    pDC->SelectClipRgn(&rgn);
}

// Being a group is not enough: the row must also carry the generated flag. Rows that pass are
// drawn as a caption across the row, without items, even when IsEnabledHook answers true.
BOOL IsGroupCaption(const CVizoGridRow* pRow)
{
    return pRow->IsGroup() && (pRow->GetFlags() & CVizoGridRow::RowFlagGroupGenerated) != 0;
}

// A range may hold its ends in either order, so top 7 and bottom 3 come back as 3 to 7. The
// rectangle carries row and column indexes, not pixels, and the row test in OnDrawList takes both
// top and bottom as part of the range.
CRect Normalized(const CVizoGridRange& r)
{
    return CRect(std::min(r.m_nLeft, r.m_nRight), std::min(r.m_nTop, r.m_nBottom), std::max(r.m_nLeft, r.m_nRight),
                 std::max(r.m_nTop, r.m_nBottom));
}

} // namespace

// The window paint's buffer, one for every grid: paints run one at a time
// on the user-interface thread. Its pixels last for one paint.
class CVizoGridPaintBuffer {
public:
    ~CVizoGridPaintBuffer() { Release(); }
    // Order matters: GDI will not delete a bitmap that is still selected into a DC, so the DC's
    // first bitmap goes back before DeleteObject, and the DC goes last. A second call finds null
    // handles and changes nothing.
    void Release()
    {
        if (dc.GetSafeHdc() && hOldBitmap)
            ::SelectObject(dc.GetSafeHdc(), hOldBitmap);
        hOldBitmap = nullptr;
        bmp.DeleteObject();
        dc.DeleteDC();
        size = CSize(0, 0);
    }
    CDC dc;
    CBitmap bmp;
    // The handle, not the object SelectObject answers: that one is a
    // temporary that the idle clean-up deletes long before this buffer goes.
    HGDIOBJ hOldBitmap = nullptr;
    CSize size;
    BOOL bInUse = FALSE; // a paint nested in another draws on its own
};

// ---- window messages ----

void CVizoGridCtrl::OnPaint()
{
    // The update region itself, not its bounding box: a key press that
    // marks two rows far apart repaints those two rows.
    CRgn rgnUpdate;
    // GetUpdateRgn fills an existing region and does not create one, so an empty one is made
    // first.
    rgnUpdate.CreateRectRgn(0, 0, 0, 0);
    // Must come before the CPaintDC: BeginPaint validates the window, and afterwards the update
    // region would read as empty. A result of ERROR or NULLREGION leaves bRegion false, and the
    // pass then runs without a region.
    const BOOL bRegion = ::GetUpdateRgn(GetSafeHwnd(), static_cast<HRGN>(rgnUpdate.GetSafeHandle()), FALSE) > NULLREGION;
    CPaintDC dc(this);
    // A paint that can show nothing (the window's updates are locked, as
    // while the look switches) draws nothing: OnDraw reads an empty clip
    // as the whole list, which cost a full draw of every row each time.
    CRect rectClip;
    if (dc.GetClipBox(rectClip) == NULLREGION)
        return;
    // The member points at a local region, so it is valid for this one OnDraw call and must be
    // cleared before the function returns. While it is set, OnDraw tries the shared buffer and
    // skips what the region misses.
    m_pPaintRgn = bRegion ? &rgnUpdate : nullptr;
    OnDraw(&dc);
    m_pPaintRgn = nullptr;
}

LRESULT CVizoGridCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // The caller supplies the DC and m_pPaintRgn stays null, so the pass goes through a CVizoMemDC
    // and draws the whole of what the DC's clip allows.
    if (lParam & PRF_CLIENT)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

void CVizoGridCtrl::OnNcPaint()
{
    // The default handling runs first, because the border drawn below has to land on top of what
    // it paints.
    Default();
    if (!(GetStyle() & WS_BORDER))
        return;
    // Without a border colour of its own the grid leaves the border to the visual manager.
    if (m_ColorData.m_clrBorder == kNoGridColor) {
        PaintVM()->OnNcPaintControlBorder(this);
        return;
    }
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(rect);
    // A window DC has its origin at the window's top-left corner, not the screen's, so the screen
    // rectangle is moved to 0, 0.
    rect.OffsetRect(-rect.left, -rect.top);
    // Two one-pixel frames make a border two pixels thick: for a window of 100 by 50 the first
    // runs along 0, 0, 100, 50 and the second along 1, 1, 99, 49.
    for (int i = 0; i < 2; ++i) {
        dc.Draw3dRect(rect, m_ColorData.m_clrBorder, m_ColorData.m_clrBorder);
        rect.DeflateRect(1, 1);
    }
}

// ---- the pass ----

void CVizoGridCtrl::OnDraw(CDC* pDC)
{
    if (!pDC)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The drawing objects are made on first use: with neither brush nor pen present, nothing has
    // created them yet.
    if (!m_brBackground.GetSafeHandle() && !m_penHorzLine.GetSafeHandle())
        RecreateBrushes();
    // The bold and underlined fonts follow the grid font (WM_SETFONT).
    if (!m_fontBold.GetSafeHandle() || m_hFontDerivedFrom != GetGridFont())
        UpdateFonts();

    // 1. The paint clip, never above the list.
    if (pDC->GetClipBox(m_rectPaintClip) == NULLREGION || m_rectPaintClip.IsRectEmpty())
        m_rectPaintClip = m_rectList;
    // Rows begin at the list's top, so a clip that reaches up into the header is cut there;
    // otherwise rows scrolled above the list would count as visible.
    m_rectPaintClip.top = std::max<int>(m_rectPaintClip.top, m_rectList.top);

    // 2-3. The square between the two scroll bars.
    CRect rectPaint = rectClient;
    rectPaint.right = m_rectList.right;
    rectPaint.bottom = m_rectList.bottom + m_nBottomBand;
    // Has an area only when the client extends past the list both to the right and below; with one
    // scroll bar or none it is empty and the block is skipped.
    CRect rectCorner(m_rectList.right, m_rectList.bottom, rectClient.right, rectClient.bottom);
    if (!rectCorner.IsRectEmpty()) {
        const VIZO_GRID_COLOR_DATA::ScrollBarColors& sb = m_ColorData.m_ScrollBarColors;
        if (m_wndScrollVert.m_nVisualStyle == CVizoScrollBar::StyleCustomColors && sb.m_clr1[3] != kNoGridColor)
            pDC->FillSolidRect(rectCorner, sb.m_clr1[3]);
        else if (m_wndScrollVert.m_nVisualStyle == CVizoScrollBar::StyleVisualManager &&
                 PaintVM()->IsOwnerDrawScrollBar())
            PaintVM()->OnFillScrollBarTrack(pDC, &m_wndScrollVert, rectCorner, FALSE, FALSE, FALSE, FALSE, FALSE);
        else if (m_bNotInDialog)
            pDC->FillSolidRect(rectCorner, PaintGD().m_clrBarLight);
        else
            pDC->FillRect(rectCorner, &PaintGD().m_brBtnFace);
    }

    // 4. One buffer for the rest.
    rectPaint.right = std::max<int>(rectPaint.right, rectClient.right);
    // Nothing to buffer. The clip is emptied here as at the end of a full pass, so that it holds a
    // rectangle during a pass only.
    if (rectPaint.IsRectEmpty()) {
        m_rectPaintClip.SetRectEmpty();
        return;
    }
    // A window's paint draws into the grids' paint buffer, whose pixels come
    // warm from the pixel pool during a burst of paints. Outside the update
    // region it holds whatever was there, which is never copied out.
    std::optional<CVizoMemDC> memDC;
    CDC* pDraw = nullptr;
    int nSavedState = 0;
    // The shared buffer serves window paints alone. When it is refused (in use, a failed
    // allocation, printing) the pass continues with a CVizoMemDC, and memDC being filled is what
    // later tells the two cases apart.
    if (m_pPaintRgn && PreparePaintBuffer(pDC, rectPaint)) {
        pDraw = &m_pPaintBuffer->dc;
        // Marks the buffer as taken until the copy is done. A grid that paints while this one is
        // still drawing finds the mark in PreparePaintBuffer and uses its own memory DC, instead
        // of releasing the bitmap being drawn on.
        m_pPaintBuffer->bInUse = TRUE;
        // SaveDC answers a nonzero level on success, so nSavedState also serves below as the sign
        // that this pass has to copy the buffer out itself.
        nSavedState = pDraw->SaveDC();
    } else {
        memDC.emplace(*pDC, rectPaint, 0);
        pDraw = &memDC->GetDC();
    }
    // Fills and lines outside the update region cost nothing then (the
    // buffer's device and logical coordinates are the client's).
    if (m_pPaintRgn)
        pDraw->SelectClipRgn(m_pPaintRgn);

    // 5-8.
    m_clrGroupRowBack = PaintVM()->GetGridGroupRowBackColor(this);
    // The fill starts below the group-by box and the header and right of the row header, since
    // those areas are painted by their own methods.
    OnFillBackground(pDraw, CRect(rectClient.left + (m_bRowHeader ? m_rectRowHeader.Width() : 0),
                                  rectClient.top + m_nGroupByBoxHeight + m_rectHeader.Height(), rectClient.right,
                                  rectClient.bottom));
    OnFillRowHeaderArea(pDraw, m_rectRowHeader);
    if (m_bFilterBar)
        OnDrawFilterBar(pDraw);

    // 9. Font and text colour of the pass.
    const HFONT hOldFont = SetCurrFont(pDraw);
    pDraw->SetTextColor(m_ColorData.m_clrText != kNoGridColor ? m_ColorData.m_clrText : PaintGD().m_clrWindowText);
    pDraw->SetBkMode(TRANSPARENT);

    // 10-12. The rows, clipped to the list and the row header.
    CRect rectListClip = m_rectList;
    // The rows' clip starts at the row header's left edge, not the list's, because the row header
    // cells are drawn in the same loop as the rows.
    rectListClip.left = m_rectRowHeader.left;
    m_rectPaintClip.NormalizeRect();
    CRect rectClip;
    rectClip.IntersectRect(m_rectPaintClip, rectListClip);
    // From here to the end of the row drawing m_rectPaintClip is the visible part of the list and
    // row header. OnDrawRow compares each row with it to decide whether to skip the row or to stop
    // the loop.
    m_rectPaintClip = rectClip;
    if (!rectClip.IsRectEmpty()) {
        CRgn rgnList;
        rgnList.CreateRectRgnIndirect(rectClip);
        // The update region may be several separate pieces, so it is combined as a region; its
        // bounding box would let the rows between two far-apart pieces be drawn as well.
        if (m_pPaintRgn)
            rgnList.CombineRgn(&rgnList, m_pPaintRgn, RGN_AND);
        // Row code that narrows the clip for one piece returns to this region afterwards. It is a
        // local object, so the pointer has to be cleared before the block ends.
        m_pListClipRgn = &rgnList;
        pDraw->SelectClipRgn(&rgnList);
        OnDrawList(pDraw);
        OnDrawSelectionBorder(pDraw);
        if (m_bOleDragOver || m_bOwnDrag) {
            OnDrawDropMarker(pDraw);
            OnDrawDropArea(pDraw);
        }
        // Back to the update region alone for the fixed areas, which lie outside the list. A null
        // pointer here removes the clip altogether.
        pDraw->SelectClipRgn(m_pPaintRgn);
        m_pListClipRgn = nullptr;
    }
    m_rectPaintClip.SetRectEmpty();

    // 13-16. The fixed areas over the rows, unclipped but for the update
    // region; those it misses are not drawn.
    OnFillTopBand(pDraw);
    OnFillBottomBand(pDraw);
    CRect rectGroupBy = rectClient;
    rectGroupBy.bottom = std::min<int>(rectClient.bottom, rectClient.top + m_nGroupByBoxHeight);
    if (!IsOutsidePaintRgn(rectGroupBy))
        OnDrawGroupByBox(pDraw, rectGroupBy);
    if (!IsOutsidePaintRgn(m_rectSelectAllArea))
        OnDrawSelectAllArea(pDraw);
    CRect rectHeaderDrawn = m_rectHeader;
    rectHeaderDrawn.right += 2; // the filler right of the last column
    if (!IsOutsidePaintRgn(rectHeaderDrawn))
        OnDrawHeader(pDraw);
    NoteFixedAreasPainted(m_pPaintRgn);
    ::SelectObject(pDraw->GetSafeHdc(), hOldFont);
    if (nSavedState) {
        // Undoes the clip, colours and objects set since SaveDC.
        pDraw->RestoreDC(nSavedState);
        CRect rectOut;
        // Copies just the box around the target's clip, kept within the buffer. The paint DC's own
        // clip then holds back pixels of that box that are not in the update region.
        if (pDC->GetClipBox(rectOut) != NULLREGION && rectOut.IntersectRect(rectOut, rectPaint))
            pDC->BitBlt(rectOut.left, rectOut.top, rectOut.Width(), rectOut.Height(), pDraw, rectOut.left, rectOut.top,
                        SRCCOPY);
    }
    if (!memDC) {
        // Back to the pixel pool: the next paint of a burst gets the same
        // warm block, and an idle grid holds no screenful of pixels.
        m_pPaintBuffer->Release();
        m_pPaintBuffer->bInUse = FALSE;
    }
}

// Gets the shared buffer ready for one paint and answers FALSE when the caller has to draw through
// another memory DC. On TRUE the buffer holds a new bitmap with undefined pixels, so the pass must
// paint every spot that will be copied. The caller sets bInUse and calls Release when it is done.
BOOL CVizoGridCtrl::PreparePaintBuffer(CDC* pDC, const CRect& rectPaint)
{
    // The buffer's device coordinates are the client's.
    if (rectPaint.left != 0 || rectPaint.top != 0 || pDC->IsPrinting())
        return FALSE;
    // Held by the grids that painted; it goes with the last of them.
    static std::weak_ptr<CVizoGridPaintBuffer> s_shared;
    if (!m_pPaintBuffer) {
        m_pPaintBuffer = s_shared.lock();
        if (!m_pPaintBuffer) {
            m_pPaintBuffer = std::make_shared<CVizoGridPaintBuffer>();
            s_shared = m_pPaintBuffer;
        }
    }
    CVizoGridPaintBuffer& b = *m_pPaintBuffer;
    if (b.bInUse)
        return FALSE;
    const CSize size = rectPaint.Size();
    // Drops anything still held, because CreateCompatibleDC and CreateCompatibleBitmap need empty
    // wrapper objects to attach to.
    b.Release();
    if (!b.dc.CreateCompatibleDC(pDC))
        return FALSE;
    // Made compatible with the target and not with the new memory DC: a fresh memory DC holds a
    // one-by-one monochrome bitmap, and a bitmap matching that would have no colours.
    if (!b.bmp.CreateCompatibleBitmap(pDC, size.cx, size.cy)) {
        b.dc.DeleteDC();
        return FALSE;
    }
    b.hOldBitmap = ::SelectObject(b.dc.GetSafeHdc(), b.bmp.GetSafeHandle());
    b.size = size;
    return TRUE;
}

void CVizoGridCtrl::OnFillBackground(CDC* pDC, CRect rect)
{
    if (m_brBackground.GetSafeHandle())
        pDC->FillRect(rect, &m_brBackground);
    else
        PaintVM()->OnFillGridBackground(pDC, rect);
}

void CVizoGridCtrl::OnFillRowHeaderArea(CDC* pDC, CRect rect)
{
    OnFillBackground(pDC, rect);
}

void CVizoGridCtrl::OnFillTopBand(CDC* pDC)
{
    if (m_bIsPrinting || m_nTopBand <= 0)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect r = rectClient;
    // The band sits under the group-by box, the header and the filter bar, so its top is the sum
    // of their heights; its bottom stops at the client's edge in a low window.
    r.top = rectClient.top + m_nGroupByBoxHeight + m_rectHeader.Height() + m_rectFilterBar.Height();
    r.bottom = std::min<int>(rectClient.bottom, r.top + m_nTopBand);
    pDC->FillRect(r, &PaintGD().m_brBtnFace);
}

void CVizoGridCtrl::OnFillBottomBand(CDC* pDC)
{
    if (m_bIsPrinting || m_nBottomBand <= 0)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The band reaches down to the horizontal scroll bar when that is showing, and is never lower
    // than m_nBottomBand. With a client bottom of 300, a bar of 17, a list ending at 260 and a
    // band of 20, the fill runs from 260 to max(283, 280) = 283.
    int nBottom = rectClient.bottom;
    if (m_wndScrollHorz.GetSafeHwnd() && m_wndScrollHorz.IsWindowVisible()) {
        CRect rs;
        m_wndScrollHorz.GetWindowRect(rs);
        nBottom -= rs.Height();
    }
    CRect r(rectClient.left, m_rectList.bottom, rectClient.right,
            std::max<int>(nBottom, m_rectList.bottom + m_nBottomBand));
    pDC->FillRect(r, &PaintGD().m_brBtnFace);
}

void CVizoGridCtrl::OnDrawSelectionBorder(CDC* pDC)
{
    if (m_bIsPrinting || IsGroupingActive() || m_rectSelectionBorder.IsRectEmpty() || m_rectSelectionBorderVisible.IsRectEmpty())
        return;
    CRect r;
    if (!r.IntersectRect(m_rectSelectionBorderVisible, m_rectList))
        return;
    // The border is drawn at its full size but clipped to the part in view, so an edge that is
    // scrolled away stays hidden and does not appear at the edge of the list.
    ClipTo(pDC, r);
    PaintVM()->OnDrawGridSelectionBorder(this, pDC, m_rectSelectionBorder);
    pDC->SelectClipRgn(m_pListClipRgn);
}

void CVizoGridCtrl::OnDrawDropMarker(CDC* pDC)
{
    if (m_rectDropMarker.IsRectEmpty())
        return;
    CPen* pOld = pDC->SelectObject(&m_penDropMarker);
    const CRect& r = m_rectDropMarker;
    // Two passes draw a bar two pixels thick with a tapered cap at each end. For a marker of 0, 0,
    // 100, 6 the bar lies on y = 2 and 3; the left cap is x = 0 from 0 to 6 and then x = 1 from 1
    // to 5, mirrored at x = 99 and 98.
    for (int i = 0; i < 2; ++i) {
        const int y = r.top + r.Height() / 2 - 1 + i;
        pDC->MoveTo(r.left, y);
        pDC->LineTo(r.right, y);
        pDC->MoveTo(r.left + i, r.top + i);
        pDC->LineTo(r.left + i, r.bottom - i);
        pDC->MoveTo(r.right - i - 1, r.top + i);
        pDC->LineTo(r.right - i - 1, r.bottom - i);
    }
    pDC->SelectObject(pOld);
}

void CVizoGridCtrl::OnDrawDropArea(CDC* pDC)
{
    if (m_rectDropArea.IsRectEmpty())
        return;
    // Limits the frame to the list, so that a drop area reaching past it does not mark the row
    // header.
    ClipTo(pDC, m_rectList);
    // The framework owns this brush and shares it, so it must not be deleted here. The four fills
    // form a hollow frame three pixels thick.
    CBrush* pBrush = CDC::GetHalftoneBrush();
    const CRect& r = m_rectDropArea;
    const int w = 3;
    pDC->FillRect(CRect(r.left, r.top, r.left + w, r.bottom), pBrush);
    pDC->FillRect(CRect(r.right - w, r.top, r.right, r.bottom), pBrush);
    pDC->FillRect(CRect(r.left, r.top, r.right, r.top + w), pBrush);
    pDC->FillRect(CRect(r.left, r.bottom - w, r.right, r.bottom), pBrush);
    pDC->SelectClipRgn(m_pListClipRgn);
}

// ---- the list ----

void CVizoGridCtrl::OnDrawList(CDC* pDC)
{
    // 1. An empty grid (or one whose rows are all filtered out) shows its
    // message in place of the rows.
    if (m_nRowHeight < 1)
        return;
    const BOOL bEmpty = m_bVirtualMode ? m_nVirtualRows == 0 : m_arRows.empty();
    if (bEmpty || m_bAllFiltered) {
        const CString& strText = m_bAllFiltered ? m_strFilteredOutText : m_strEmptyText;
        // With no message set the method carries on, and an empty grid still gets its vertical
        // lines.
        if (!strText.IsEmpty()) {
            const COLORREF clr = m_bAllFiltered                          ? PaintVM()->GetGridEmptyTextColor(this)
                                 : m_ColorData.m_clrText != kNoGridColor ? m_ColorData.m_clrText
                                                                         : PaintGD().m_clrWindowText;
            const COLORREF clrOld = pDC->SetTextColor(clr);
            CRect r = m_rectList;
            // Three rows down, but no more than a third of the list, so the message stays in view
            // in a low grid: with rows of 20, a list of 300 puts it at 60 and a list of 90 at 30.
            r.top += std::min(3 * m_nRowHeight, m_rectList.Height() / 3);
            r.DeflateRect(3 * PaintScaled(GetTextHorzMargin()), 0);
            CString str = strText;
            pDC->DrawText(str, r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
            pDC->SetTextColor(clrOld);
            return;
        }
    }

    // 2. Full-height vertical lines when items do not draw their own.
    if (m_bGridLines && !m_bPerItemBorders) {
        CPen* pOld = pDC->SelectObject(&m_penVertLine);
        // x adds up the column widths from the scrolled left edge, and each line takes the last
        // pixel of its column. With the list at 0, a scroll of 30, widths of 100 and 80 and no
        // indent, the lines fall at 69 and 149.
        int x = m_rectList.left - m_nHorzScrollOffset;
        int nPos = 0;
        BOOL bFirst = TRUE;
        while (nPos < m_Columns.GetColumnOrderCount()) {
            const int nColumn = m_Columns.GetNextColumn(nPos);
            if (nColumn < 0)
                break;
            x += m_Columns.GetColumnWidth(nColumn);
            // The tree column, or the first column when none is set, is wider on screen by the
            // indent, and so are the positions of all lines after it.
            if (m_nTreeColumn == -1 ? bFirst : nColumn == m_nTreeColumn)
                x += GetGroupIndent() + GetRowExtraOffset();
            bFirst = FALSE;
            pDC->MoveTo(x - 1, m_rectList.top - 1);
            pDC->LineTo(x - 1, m_rectList.bottom);
        }
        pDC->SelectObject(pOld);
    }

    // 3-4. The rows on screen; row-header cells of selected rows last.
    CPen* pOldPen = pDC->SelectObject(&m_penHorzLine);
    // Carries the right edge of one row's indent area to the next row. It starts at 0 so that the
    // first row drawn does not react to a row of the previous pass.
    m_nPrevLineMark = 0;
    // Emptied before the rows because drawing them is what queues merged cells; the queue is
    // worked off after the last row.
    m_lstMergedToDraw.clear();
    std::vector<CVizoGridRow*> selectedHeaders;
    // Draws one row and its header, and answers false when the loop should stop because the row
    // lies below the clip.
    auto drawRow = [&](CVizoGridRow* pRow) {
        // Rows the update region misses are skipped (with the pixel above
        // and below, where lines and marks reach).
        if (m_pPaintRgn) {
            const CRect& rr = pRow->GetRect();
            const CRect rectReach(std::min<int>(rr.left, m_rectRowHeader.left), rr.top - 1, m_rectList.right, rr.bottom + 1);
            // The reach includes the row header and one extra pixel above and below, since a row's
            // bottom line is drawn at rect.bottom, already the next row's first pixel.
            if (!rr.IsRectEmpty() && IsOutsidePaintRgn(rectReach))
                return rr.top < m_rectPaintClip.bottom;
        }
        if (!OnDrawRow(pDC, pRow))
            return false;
        bool bSelected = false;
        for (const CVizoGridRange& range : m_lstSel) {
            const CRect n = Normalized(range);
            // Only the rows of a range are compared: a row counts as selected here when any of its
            // cells is, whatever the columns.
            if (pRow->GetRowId() >= n.top && pRow->GetRowId() <= n.bottom) {
                bSelected = true;
                break;
            }
        }
        if (bSelected)
            selectedHeaders.push_back(pRow);
        else
            OnDrawRowHeader(pDC, pRow);
        return true;
    };
    if (m_bVirtualMode) {
        // Rows by index from the first one on screen, through the row cache;
        // the pass stops at the first row below the clip.
        for (int i = m_nVertScrollOffset / m_nRowHeight; i < m_nVirtualRows; ++i) {
            CVizoGridRow* pRow = GetRow(i);
            if (!pRow)
                break;
            if (pRow->GetRect().IsRectEmpty())
                PlaceRow(pRow, m_rectList.top + i * m_nRowHeight - m_nVertScrollOffset);
            if (!drawRow(pRow))
                break;
        }
    } else if (m_nFirstVisibleItem >= 0) {
        const std::vector<CVizoGridRow*>& rows = DisplayRows();
        // The remembered last index can be past the end of the display rows, so it is capped; with
        // no rows it becomes -1 and the loop does not run.
        const int nLast = std::min<int>(m_nLastVisibleItem, static_cast<int>(rows.size()) - 1);
        for (int i = m_nFirstVisibleItem; i <= nLast; ++i)
            if (!drawRow(rows[static_cast<size_t>(i)]))
                break;
    }
    // Selected headers come after all others, so a neighbour's header cannot paint over their
    // edges.
    for (CVizoGridRow* pRow : selectedHeaders)
        OnDrawRowHeader(pDC, pRow);
    pDC->SelectObject(pOldPen);

    // 5. Merged blocks, once each, by their main items.
    for (CVizoGridItem* pQueued : m_lstMergedToDraw) {
        CVizoGridMergedCells* pMerged = pQueued->GetMergedCells();
        // Several cells of one block can be queued. The first one finds m_bDrawn set, clears it
        // and draws the block; the rest find it cleared and skip.
        if (!pMerged || !pMerged->m_bDrawn)
            continue;
        pMerged->m_bDrawn = FALSE;
        CVizoGridItem* pMain = pQueued->GetMergedMainItem();
        if (!pMain)
            continue;
        CRect r = pMerged->m_rect;
        r.NormalizeRect();
        if (m_bPerItemBorders && m_bGridLines) {
            const CRect w = pMain->GetGridLineWidths();
            // Widens the clip by the item's line widths, as the borders are drawn partly outside
            // the block's rectangle and would be cut off otherwise.
            r.InflateRect(w.left, w.top, w.right, w.bottom);
        }
        CRect rc;
        rc.IntersectRect(r, m_rectPaintClip);
        rc.IntersectRect(rc, m_rectList);
        // A block that starts above the first visible row would reach up into the filter bar, so
        // its clip begins below that.
        if (!m_rectFilterBar.IsRectEmpty())
            rc.top = std::max<int>(rc.top, m_rectFilterBar.bottom);
        if (rc.IsRectEmpty())
            continue;
        ClipTo(pDC, rc);
        // The main item gets the whole block's rectangle, not the visible part, so the text keeps
        // its place within the block while it scrolls; the clip alone decides what shows.
        pMain->OnDrawValue(pDC, pMerged->m_rect);
        if (m_bPerItemBorders)
            pMain->OnDrawBorders(pDC, pMerged->m_rect);
        if (!pMain->GetButtonRect().IsRectEmpty())
            pMain->OnDrawButton(pDC, pMain->GetButtonRect());
        pDC->SelectClipRgn(m_pListClipRgn);
    }
    m_lstMergedToDraw.clear();
}

// Draws everything of one row except its header, back to front: indent, caption fill, expand box,
// marker, caption, check box, items, lines and focus. FALSE means the row starts below the clip
// and so ends the caller's loop; a row that is empty or above the clip answers TRUE, because later
// rows may still show.
BOOL CVizoGridCtrl::OnDrawRow(CDC* pDC, CVizoGridRow* pRow)
{
    // 1.
    const CRect rectRow = pRow->GetRect();
    if (rectRow.IsRectEmpty())
        return TRUE;
    if (rectRow.top >= m_rectPaintClip.bottom)
        return FALSE;
    if (rectRow.bottom < m_rectPaintClip.top)
        return TRUE;

    // 2.
    const int nIndent = pRow->GetHierarchyLevel() * GetHierarchyLevelOffset();
    const BOOL bCaption = IsGroupCaption(pRow);
    const BOOL bShowsItems = pRow->IsEnabledHook();
    const BOOL bFullWidth = !m_bGroupCaptionFrame && !bShowsItems && PaintVM()->IsGridRowFillFullWidth();
    int nTreeColumn = m_nTreeColumn;
    // Without a tree column the first column in order takes its place. With no columns it stays -1
    // and adds no width.
    if (nTreeColumn < 0) {
        int nPos = 0;
        nTreeColumn = m_Columns.GetColumnOrderCount() > 0 ? m_Columns.GetNextColumn(nPos) : -1;
    }
    // The tree column's right edge on screen. With the list at 20, a group indent of 15, no extra
    // offset, a scroll of 10 and a width of 100 it is 125; the indent and expand box of an item
    // row are cut there so they do not run into the next column.
    const int nTreeEnd = m_rectList.left + GetRowExtraOffset() + GetGroupIndent() - m_nHorzScrollOffset +
                         (nTreeColumn >= 0 ? m_Columns.GetColumnWidth(nTreeColumn) : 0);

    // 3. The indent area.
    CRect rectArea = pRow->GetHierarchyAreaRect(nIndent);
    if (m_bRowCheckBoxes && pRow->HasCheckBox())
        rectArea.right = std::max<int>(rectArea.right, pRow->GetCheckBoxRect(nIndent).right);
    // True when the row above was indented deeper. Its bottom line then starts further right than
    // this row does, so this row draws the line along its own top as well: with a mark of 60 and
    // an indent ending at 20, the stretch from 20 to 60 would otherwise have no line.
    const BOOL bPrevMark = m_nPrevLineMark > rectArea.right;
    if (!rectArea.IsRectEmpty()) {
        CRect rv = rectArea;
        rv.left = std::max<int>(m_rectList.left, rv.left);
        if (!(pRow->IsGroup() && m_bGroupCaptionFrame) && nTreeColumn >= 0)
            rv.right = std::min<int>(rv.right, nTreeEnd);
        rv.bottom = std::min<int>(rv.bottom + 1, m_rectList.bottom);
        if (bPrevMark)
            rv.top = std::max<int>(m_rectList.top, rv.top - 1);
        if (!rv.IsRectEmpty()) {
            ClipTo(pDC, rv);
            // Receives the whole area although the clip is the visible part, so a gradient does
            // not shift as the tree column is cut or scrolled.
            OnFillLeftOffset(pDC, rectArea, pRow, m_bGridLines && bShowsItems && !bCaption);
            if (m_bTreeLines)
                OnDrawTreeLines(pDC, pRow, rectArea);
            pDC->SelectClipRgn(m_pListClipRgn);
        }
    }

    // 4.
    COLORREF clrOldText = kNoGridColor;
    if (!pRow->IsEnabled())
        clrOldText = pDC->SetTextColor(PaintGD().m_clrGrayedText);

    // 5. A group caption fills its row.
    if (bCaption || !bShowsItems) {
        CRect r = rectRow;
        // With a fixed group indent the caption is moved right by the scroll offset; the focus
        // rectangle below gets the same shift to stay aligned with it.
        if (pRow->IsGroup() && m_bFixedGroupIndent && m_nHorzScrollOffset > 0)
            r.OffsetRect(m_nHorzScrollOffset, 0);
        // Leaves the row's first pixel line alone, because that is where the row above has drawn
        // its bottom line.
        r.top += 1;
        r.left += nIndent + (bFullWidth ? 0 : GetRowExtraOffset());
        pRow->OnFillBackground(pDC, r, bFullWidth);
    }

    // 6. Expand box.
    if (pRow->HasExpandBox()) {
        CRect r = pRow->GetExpandBoxRect(nIndent);
        r.bottom = std::min<int>(r.bottom, m_rectList.bottom);
        if (bShowsItems && !bCaption)
            r.right = std::min<int>(r.right, nTreeEnd);
        if (!r.IsRectEmpty()) {
            ClipTo(pDC, r);
            pRow->OnDrawExpandBox(pDC, r);
            pDC->SelectClipRgn(m_pListClipRgn);
        }
    }

    // 7. The current-row marker in the indent when the row header does not carry it.
    if (m_bRowMarker && (!m_bRowHeader || m_bLineNumbers) && pRow == m_pSelRow && !pRow->IsGroup() &&
        GetRowExtraOffset() > 0 && !m_bRowCheckBoxes) {
        CRect r = pRow->GetHierarchyAreaRect(nIndent);
        // The marker takes the last strip of the indent area, as wide as the extra offset.
        r.left = r.right - GetRowExtraOffset();
        r.bottom = std::min<int>(r.bottom, m_rectList.bottom);
        CRect rc;
        if (rc.IntersectRect(r, m_rectList)) {
            ClipTo(pDC, rc);
            pRow->OnDrawRowMarker(pDC, r);
            pDC->SelectClipRgn(m_pListClipRgn);
        }
    }

    // 8. Caption.
    const CRect rectName = pRow->GetNameRect(nIndent);
    if (!rectName.IsRectEmpty()) {
        CRect rc;
        if (rc.IntersectRect(rectName, m_rectPaintClip)) {
            ClipTo(pDC, rc);
            HFONT hOld = nullptr;
            // Group captions are drawn in the bold font. The swap goes through handles, and hOld
            // stays null for other rows, which then need no restoring.
            if (pRow->IsGroup())
                hOld = static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), GetBoldFont(TRUE)));
            pRow->OnDrawName(pDC, rectName);
            if (hOld)
                ::SelectObject(pDC->GetSafeHdc(), hOld);
            pDC->SelectClipRgn(m_pListClipRgn);
        }
    }

    // 9. Row check box.
    if (m_bRowCheckBoxes && pRow->HasCheckBox())
        OnDrawCheckBox(pDC, pRow->GetCheckBoxRect(nIndent), pRow->GetCheck(), FALSE, pRow->IsEnabled(), FALSE, 0, 0);

    // 10-11. Items and the row's lines.
    const int nLineStart = m_rectList.left + GetRowExtraOffset() + nIndent - m_nHorzScrollOffset;
    if (bShowsItems && !bCaption) {
        CRect r = rectRow;
        r.left = std::max<int>(r.left, m_rectRowHeader.right);
        // One pixel more than the row, so the items also cover the line below it; bPrevMark adds
        // the pixel above in the same way.
        r.bottom = std::min<int>(r.bottom, m_rectList.bottom) + 1;
        if (bPrevMark)
            r.top -= 1;
        CRect rc;
        rc.IntersectRect(r, m_rectPaintClip);
        ClipTo(pDC, rc);
        pRow->OnDrawItems(pDC, r);
        pDC->SelectClipRgn(m_pListClipRgn);
        if (m_bGridLines && !m_bPerItemBorders) {
            // Drawn after the items, which cover this pixel line too and would paint over it.
            pDC->MoveTo(nLineStart, rectRow.bottom);
            pDC->LineTo(m_rectList.right, rectRow.bottom);
            if (bPrevMark) {
                pDC->MoveTo(nLineStart, rectRow.top);
                pDC->LineTo(m_rectList.right, rectRow.top);
            }
        }
    } else if (m_bGridLines && !m_bGroupCaptionFrame && !bFullWidth) {
        // Caption rows have no item cells, so their line starts no further left than the row
        // header's edge and ends with the caption.
        const int x0 = std::max<int>(m_rectRowHeader.right, nLineStart);
        pDC->MoveTo(x0, rectRow.bottom);
        pDC->LineTo(rectName.right, rectRow.bottom);
        if (bPrevMark) {
            pDC->MoveTo(x0, rectRow.top);
            pDC->LineTo(rectName.right, rectRow.top);
        }
    }

    // 12.
    m_nPrevLineMark = bShowsItems && !bCaption ? rectArea.right : 0;

    // 13. Focus rectangle.
    if (m_bFocusRect && m_bFocused && IsWholeRowSelection() && pRow == m_pSelRow) {
        CRect r = rectRow;
        r.left += nIndent;
        if (pRow->IsGroup() && m_bFixedGroupIndent)
            r.OffsetRect(m_nHorzScrollOffset, 0);
        // DrawFocusRect inverts pixels, so it has to come after everything else in the row and be
        // called once: a second call at the same place would erase it.
        pDC->DrawFocusRect(r);
    }

    // 14.
    if (clrOldText != kNoGridColor)
        pDC->SetTextColor(clrOldText);
    return TRUE;
}

void CVizoGridCtrl::OnFillLeftOffset(CDC* pDC, CRect rect, CVizoGridRow* pRow, BOOL bDrawLine)
{
    // In high contrast mode the indent keeps the plain background, with neither fill nor border.
    if (PaintGD().IsHighContrastMode())
        return;
    const VIZO_GRID_COLOR_DATA::ColorData& cd = m_ColorData.m_LeftOffsetColors;
    if (m_bLeftOffsetFill) {
        // A gradient at angle 0 is confined to the first indent step and the rest takes its end
        // colour. With an area from 0 to 60, a group indent of 15 and an extra offset of 5, the
        // gradient covers 0 to 20 and the solid fill 20 to 60, so rows of different depth match on
        // the left.
        const int x = rect.left + GetGroupIndent() + GetRowExtraOffset();
        if (cd.m_clrGradient != kNoGridColor && cd.m_nGradientAngle == 0) {
            cd.Draw(pDC, CRect(rect.left, rect.top, std::min<int>(x, rect.right), rect.bottom));
            if (x < rect.right)
                pDC->FillSolidRect(CRect(x, rect.top, rect.right, rect.bottom), cd.m_clrGradient);
        } else if (!cd.Draw(pDC, rect) && m_clrGroupRowBack != kNoGridColor) {
            pDC->FillSolidRect(rect, m_clrGroupRowBack);
        }
    }
    if (bDrawLine && cd.m_clrBorder != kNoGridColor) {
        // Runs one pixel higher after a deeper row, to meet the extra line that this row draws
        // along its top.
        const int nTop = m_nPrevLineMark > rect.right ? rect.top - 1 : rect.top;
        pDC->FillSolidRect(CRect(rect.right - 1, nTop, rect.right, rect.bottom), cd.m_clrBorder);
    }
}

void CVizoGridCtrl::OnDrawTreeLines(CDC* pDC, CVizoGridRow* pRow, CRect rect)
{
    // Rows without a parent have no lines, which is also why the ancestor loop below stops before
    // the topmost one.
    CVizoGridRow* pParent = pRow->GetParent();
    if (!pParent)
        return;
    const int nOffset = GetHierarchyLevelOffset();
    CPen* pOld = pDC->SelectObject(&m_penTreeLine);
    const CRect rectRow = pRow->GetRect();
    // Scans the parent's children from the start, so its cost grows with the number of siblings. A
    // row without a parent, or not found in it, counts as the last.
    auto hasNextSibling = [](CVizoGridRow* p) {
        CVizoGridRow* pUp = p->GetParent();
        if (!pUp)
            return false;
        const int n = pUp->GetSubItemsCount();
        for (int i = 0; i < n; ++i)
            if (pUp->GetSubItem(i) == p)
                return i + 1 < n;
        return false;
    };
    int xCol = rect.right - nOffset;
    // The row's own line runs down the middle of the last indent step. With rect.right at 60 and a
    // step of 20, xc is 50; for a parent that has a later sibling the loop below draws at 30.
    const int xc = xCol + nOffset / 2;
    const int yc = rectRow.top + rectRow.Height() / 2;
    // Leaves a gap around the expand box. With a scaled size of 9 this is 5, so in a row from 100
    // to 120 the vertical line stops at 105 and the horizontal one starts 5 pixels right of xc.
    const int nBoxHalf = pRow->HasExpandBox() ? PaintScaled(9) / 2 + 1 : 0;
    pDC->MoveTo(xc, rectRow.top);
    pDC->LineTo(xc, yc - nBoxHalf);
    pDC->MoveTo(xc + nBoxHalf, yc);
    pDC->LineTo(rect.right, yc);
    if (hasNextSibling(pRow)) {
        pDC->MoveTo(xc, yc + nBoxHalf);
        pDC->LineTo(xc, rectRow.bottom);
    }
    // Ancestors' continuing lines: at most one per hierarchy level.
    for (CVizoGridRow* p = pParent; p && p->GetParent(); p = p->GetParent()) {
        xCol -= nOffset;
        if (hasNextSibling(p)) {
            pDC->MoveTo(xCol + nOffset / 2, rectRow.top);
            pDC->LineTo(xCol + nOffset / 2, rectRow.bottom);
        }
    }
    pDC->SelectObject(pOld);
}

void CVizoGridCtrl::OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bEnabled,
                                   BOOL bPressed, int nHorzAlign, int nVertAlign)
{
    const BOOL bSwitch = m_nCheckStyle == 1;
    CSize size = bSwitch ? PaintVM()->GetSwitchSize() : PaintVM()->GetCheckBoxSize();
    // Adding 0.5 rounds to the nearest pixel: 13 at a scale of 1.5 is 19.5 and becomes 20.
    if (m_dblScale != 1.0)
        size = CSize(static_cast<int>(size.cx * m_dblScale + 0.5), static_cast<int>(size.cy * m_dblScale + 0.5));
    // A check box is forced square by its smaller side; a switch keeps its own proportions.
    if (!bSwitch)
        size.cx = size.cy = std::min(size.cx, size.cy);
    const int nMargin = PaintScaled(3);
    CRect r = rect;
    // Horizontally 0 is left, 1 is right and other values centre; vertically 16 is top, 64 is
    // bottom and other values centre. The margin applies at the edges only.
    if (nHorzAlign == 0)
        r.left += nMargin;
    else if (nHorzAlign == 1)
        r.left = r.right - nMargin - size.cx;
    else
        r.left += (r.Width() - size.cx) / 2;
    if (nVertAlign == 16)
        r.top += nMargin;
    else if (nVertAlign == 64)
        r.top = r.bottom - nMargin - size.cy;
    else
        r.top += (r.Height() - size.cy) / 2;
    r.right = r.left + size.cx;
    r.bottom = r.top + size.cy;
    if (bSwitch)
        PaintVM()->OnDrawSwitch(pDC, r, nCheckState != 0, bHighlighted, bEnabled);
    else
        PaintVM()->OnDrawCheckBox(pDC, r, nCheckState, bHighlighted, bPressed, bEnabled);
}

void CVizoGridCtrl::OnDrawExpandBox(CDC* pDC, CRect rect, BOOL bExpanded, BOOL bSelected)
{
    if (m_bIsPrinting) {
        // On paper: built from printer units, snapped to their grid.
        const int ux = std::max(1, m_PrintState.nUnitX), uy = std::max(1, m_PrintState.nUnitY);
        // Half the box in printer units, at most 9 units across. With units of 4 and a rectangle
        // of 60 by 48, min(15, 12, 9) / 2 is 4, giving a box of 9 units or 36 device pixels. Less
        // than 2 units of room draws nothing.
        const int nHalf = std::min({static_cast<int>(rect.Width()) / ux, static_cast<int>(rect.Height()) / uy, 9}) / 2;
        if (nHalf < 1)
            return;
        const CPoint c = rect.CenterPoint();
        // Dividing and multiplying back snaps the centre to a whole unit, so the strokes, each one
        // unit thick, line up with the rest of the printed grid.
        const int cx = c.x / ux * ux, cy = c.y / uy * uy;
        const CRect box(cx - nHalf * ux, cy - nHalf * uy, cx + nHalf * ux + ux, cy + nHalf * uy + uy);
        const COLORREF clr = m_PrintColors.clrText;
        pDC->FillSolidRect(CRect(box.left, box.top, box.right, box.top + uy), clr);
        pDC->FillSolidRect(CRect(box.left, box.bottom - uy, box.right, box.bottom), clr);
        pDC->FillSolidRect(CRect(box.left, box.top, box.left + ux, box.bottom), clr);
        pDC->FillSolidRect(CRect(box.right - ux, box.top, box.right, box.bottom), clr);
        // The arms stay clear of the frame: for nHalf = 4 they are 2 units each way, 5 with the
        // centre. The upright is added only for a collapsed row, which turns the minus into a
        // plus.
        const int nArm = std::max(0, nHalf - 2);
        pDC->FillSolidRect(CRect(cx - nArm * ux, cy, cx + nArm * ux + ux, cy + uy), clr);
        if (!bExpanded)
            pDC->FillSolidRect(CRect(cx, cy - nArm * uy, cx + ux, cy + nArm * uy + uy), clr);
        return;
    }
    // The side is always odd so that the sign has a middle pixel: 9 stays 9 and 14 becomes 15.
    const int nSide = 2 * (std::min(PaintScaled(9), static_cast<int>(rect.Width())) / 2) + 1;
    const CPoint c = rect.CenterPoint();
    CRect box(c.x - nSide / 2, c.y - nSide / 2, c.x - nSide / 2 + nSide, c.y - nSide / 2 + nSide);
    COLORREF clr = PaintVM()->GetGridExpandBoxColor(this, bSelected);
    // The grid's own text colour wins over everything; next, in fixed row height mode, the group
    // colours if set; otherwise the visual manager's colour stands.
    if (m_ColorData.m_clrText != kNoGridColor)
        clr = m_ColorData.m_clrText;
    else if (IsFixedRowHeightMode()) {
        const COLORREF c2 = bSelected ? m_ColorData.m_GroupSelColors.m_clrText : m_ColorData.m_GroupColors.m_clrText;
        if (c2 != kNoGridColor)
            clr = c2;
    }
    if (m_bNotInDialog)
        PaintVM()->OnDrawGridExpandCollapseBox(pDC, box, bExpanded, clr);
    else
        PaintVM()->OnDrawExpandCollapseBox(pDC, box, bExpanded, clr);
}

// ---- text ----

BOOL CVizoGridCtrl::OnDrawItemTextHook(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat, HFONT hFont,
                                       BOOL bMeasureOnly)
{
    return DoDrawText(pDC, strText, rect, uiFormat, hFont, bMeasureOnly);
}

// Draws a text within a rectangle and answers TRUE when it found that some of it does not fit. The
// text is taken by value, so the cutting and blanking below work on a copy and leave the caller's
// string unchanged. A null hFont means the font already in the DC. m_nLastTextWidth is set by the
// single-line path alone and is 0 otherwise.
BOOL CVizoGridCtrl::DoDrawText(CDC* pDC, CString strText, CRect rect, UINT uiFormat, HFONT hFont, BOOL bMeasureOnly)
{
    // 1.
    m_nLastTextWidth = 0;
    int nSaved = 0;
    if (hFont) {
        nSaved = pDC->SaveDC();
        ::SelectObject(pDC->GetSafeHdc(), hFont);
    }
    BOOL bCut = FALSE;
    // Only what can show goes to the text layout: no glyph is narrower than
    // a pixel, so a line never shows more than twice its width in
    // characters (plus room for combining marks); the rest is cut here.
    const int nLineChars = std::max(64, 2 * static_cast<int>(rect.Width()) + 64);
    BOOL bSingle = (uiFormat & DT_SINGLELINE) != 0;
    TEXTMETRICW tm{};
    ::GetTextMetricsW(pDC->GetSafeHdc(), &tm);
    const int nLineHeight = std::max<int>(1, tm.tmHeight);

    if (!bSingle && !bMeasureOnly) {
        // 2. Multi-line: whole lines that fit, and the text cut after the last.
        const int nVisibleLines = std::max(1, static_cast<int>(rect.Height()) / nLineHeight);
        // One line more than can show, so a text cut here still measures as too tall: 3 lines of
        // 264 characters give a limit of 1056.
        const int nMaxChars = (nVisibleLines + 1) * nLineChars;
        if (strText.GetLength() > nMaxChars) {
            strText = strText.Left(nMaxChars);
            bCut = TRUE;
        }
        strText.Replace(L'\0', L' ');
        strText.Replace(L'\t', L' ');
        CRect rc = rect;
        pDC->DrawText(strText, rc, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOCLIP | DT_NOPREFIX);
        int nNeeded = rc.Height();
        if (rect.Height() < nNeeded) {
            // Reduced to whole lines, so that no half line shows at the bottom: 50 becomes 48 for
            // 3 lines of 16.
            rect.bottom = rect.top + nVisibleLines * nLineHeight;
            bCut = TRUE;
            nNeeded = rect.Height();
        }
        // DrawText aligns vertically for single lines only, so the rectangle is moved by hand and
        // the flags are dropped afterwards. A text of 32 in a height of 50 moves down by 9.
        if (uiFormat & DT_VCENTER)
            rect.top += std::max(0, static_cast<int>(rect.Height()) - nNeeded) / 2;
        else if (uiFormat & DT_BOTTOM)
            rect.top = std::max<int>(rect.top, rect.bottom - nNeeded);
        rect.bottom = std::min<int>(rect.bottom, rect.top + nNeeded);
        uiFormat &= ~(DT_VCENTER | DT_BOTTOM);
        if (bCut) {
            // 4. Shortened at the line feed that ends the last visible line.
            int nPos = -1;
            // Looks for the line feed that ends the last visible line. For two lines of
            // "a\r\nb\r\nc" that is position 5; the text becomes "a\r\nb" once the carriage return
            // is dropped, plus the dots if an ellipsis was asked for. With fewer line feeds the
            // text is left as it is.
            for (int i = 0; i < nVisibleLines; ++i) {
                nPos = strText.Find(L'\n', nPos + 1);
                if (nPos < 0)
                    break;
            }
            if (nPos > 0) {
                strText = strText.Left(nPos);
                if (strText.Right(1) == L"\r")
                    strText = strText.Left(strText.GetLength() - 1);
                if (uiFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
                    strText += L"...";
            }
        }
        // When one line is all that remains, the single-line path takes over, which also measures
        // the width and fixes the alignment. It removes the word break flag set just below.
        if (rect.Height() <= nLineHeight)
            bSingle = TRUE;
        uiFormat |= DT_WORDBREAK;
    }
    if (bSingle) {
        // 3. One line: trimmed, controls shown as blanks, measured.
        if (strText.GetLength() > nLineChars) {
            strText = strText.Left(nLineChars);
            bCut = TRUE;
        }
        for (int i = 0; i < strText.GetLength(); ++i)
            if (strText[i] < L' ')
                strText.SetAt(i, L' ');
        if (m_bTrimText)
            strText.Trim();
        uiFormat = (uiFormat & ~DT_WORDBREAK) | DT_SINGLELINE;
        if (!bMeasureOnly) {
            const int cx = pDC->GetTextExtent(strText).cx;
            if (cx > rect.Width())
                bCut = TRUE;
            m_nLastTextWidth = std::min<int>(rect.Width(), cx);
            // A line that is cut is drawn from the left: centred or right-aligned, it would lose
            // its beginning. DT_LEFT is 0, so clearing the other two flags selects it.
            if (bCut)
                uiFormat &= ~(DT_CENTER | DT_RIGHT);
        }
    }
    // 5.
    if (!bMeasureOnly)
        pDC->DrawText(strText, rect, uiFormat);
    // 6.
    if (hFont)
        pDC->RestoreDC(nSaved);
    return bCut;
}
