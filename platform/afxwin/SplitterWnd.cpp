/*
 * Lays out panes in rows and columns, draws the bars between them and lets the user move, add or
 * remove those bars. Panes are child windows found by control id, so the id is the pane's place in
 * the grid. A drag or a keyboard split runs through StartTracking, MoveTrackerTo and StopTracking;
 * the last applies an accepted result by resizing, splitting or deleting, followed by a new
 * layout. Ideal sizes are wishes, and current sizes are what RecalcLayout made of them. Static
 * splitters keep a fixed grid; dynamic ones grow to at most two rows and two columns.
 */
#include "SplitterWnd.h"

#include "CmdUI.h"
#include "DC.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"
#include "View.h"
#include "WinApp.h"
#include "Resources.h"
#include "WinGdi.h"

#include <algorithm>
#include <array>
#include <map>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_CAPTURECHANGED()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// Keyboard tracking steps: a plain arrow moves this far, Ctrl+arrow one pixel.
constexpr int kKeyboardStep = 8;

// The h codes stand for bars between columns, which move horizontally; the v codes stand for bars
// between rows. Either kind has 15 consecutive codes, so bar n is the first code plus n.
bool IsColumnBar(int ht)
{
    return ht >= CSplitterWnd::hSplitterBar1 && ht < CSplitterWnd::hSplitterBar1 + 15;
}
bool IsRowBar(int ht)
{
    return ht >= CSplitterWnd::vSplitterBar1 && ht < CSplitterWnd::vSplitterBar1 + 15;
}
// One code per crossing, 15 x 15 = 225, numbered row bar times 15 plus column bar. HitTest builds
// the number and the tracking code takes it apart.
bool IsIntersection(int ht)
{
    return ht >= CSplitterWnd::splitterIntersection1 && ht < CSplitterWnd::splitterIntersection1 + 225;
}

// A 32 x 32 cursor drawn from a shape test: black shape, white outline.
HCURSOR MakeCursor(bool (*inShape)(int x, int y))
{
    constexpr int n = 32;
    // Mono rows are 4 bytes wide; AND mask over XOR image.
    std::array<BYTE, n * 4 * 2> bits{};
    // Bits run from the left, highest first: x = 10 lands in byte 1 with mask 0x20.
    auto setBit = [&](int row, int x, bool on) {
        BYTE& b = bits[static_cast<size_t>(row) * 4 + x / 8];
        const BYTE m = static_cast<BYTE>(0x80 >> (x % 8));
        b = on ? static_cast<BYTE>(b | m) : static_cast<BYTE>(b & ~m);
    };
    // True for a pixel outside the shape that has one of its eight neighbours inside, which gives
    // a rim one pixel wide. The shape test is therefore also called with coordinates of -1 and 32.
    auto outline = [&](int x, int y) {
        if (inShape(x, y))
            return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (inShape(x + dx, y + dy))
                    return true;
        return false;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool shape = inShape(x, y), edge = outline(x, y);
            // The two masks work together per pixel: AND 0 with XOR 0 is black, AND 0 with XOR 1
            // is white, and AND 1 with XOR 0 leaves the screen as it is.
            setBit(y, x, !shape && !edge);  // AND: transparent elsewhere
            setBit(n + y, x, edge);         // XOR: white outline, black shape
        }
    // Without a colour bitmap a cursor takes one mask of double height: rows 0 to 31 are the AND
    // half, rows 32 to 63 the XOR half.
    HBITMAP hMask = ::CreateBitmap(n, n * 2, 1, 1, bits.data());
    ICONINFO ii{};
    ii.fIcon = FALSE;
    ii.xHotspot = 15;
    ii.yHotspot = 15;
    ii.hbmMask = hMask;
    HCURSOR h = static_cast<HCURSOR>(::CreateIconIndirect(&ii));
    ::DeleteObject(hMask);
    return h;
}

// Two upright lines with arrows to the left and right.
bool LeftRightShape(int x, int y)
{
    if ((x == 14 || x == 17) && y >= 8 && y <= 23)
        return true;
    if (y == 15 || y == 16)
        return (x >= 5 && x <= 12) || (x >= 19 && x <= 26);
    // Arrow heads: triangles pointing outwards.
    const int d = y < 15 ? 15 - y : y - 16;
    // d is the distance from the shaft, so the heads narrow away from it: at y = 13, d is 2 and
    // the pixels are 7 to 8 and 23 to 24. Beyond d = 3 nothing is set.
    return d <= 3 && ((x >= 5 + d && x <= 8 && x >= 5) || (x <= 26 - d && x >= 23));
}
bool UpDownShape(int x, int y)
{
    // Swapping the coordinates mirrors the figure across the diagonal, so the lines lie flat and
    // the arrows point up and down.
    return LeftRightShape(y, x);
}
bool FourWayShape(int x, int y)
{
    return LeftRightShape(x, y) || UpDownShape(x, y);
}
// A double arrow across: resizing a thumb along a horizontal axis.
bool ThumbLeftRightShape(int x, int y)
{
    if (y == 15 || y == 16)
        return x >= 6 && x <= 25;
    const int d = y < 15 ? 15 - y : y - 16;
    return d <= 4 && ((x >= 6 + d && x <= 10) || (x <= 25 - d && x >= 21));
}
bool ThumbUpDownShape(int x, int y)
{
    return ThumbLeftRightShape(y, x);
}
// A magnifying glass: a ring round the hot spot and a handle to the lower right.
bool ZoomShape(int x, int y)
{
    const int dx = x - 13, dy = y - 13, r2 = dx * dx + dy * dy;
    // Squared distances of 30 to 56 keep a ring from about 5.5 to 7.5 pixels round (13, 13), with
    // no square root needed.
    if (r2 >= 30 && r2 <= 56)
        return true;
    // The plus inside the lens.
    if ((dx == 0 && dy >= -3 && dy <= 3) || (dy == 0 && dx >= -3 && dx <= 3))
        return true;
    const int k = x - y;
    return x >= 18 && x <= 26 && y >= 18 && y <= 26 && k >= -1 && k <= 1;
}

} // namespace

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

// ---- creation ----

BOOL CSplitterWnd::CreateCommon(CWnd* pParentWnd, SIZE sizeMin, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || m_hWnd)
        return FALSE;
    m_dwStyleSplitter = dwStyle;
    // Resets the slots up to kMaxPanes, not just those in use, so that no sizes from an earlier
    // window reach a row or column added later.
    for (int i = 0; i < kMaxPanes; ++i) {
        m_colInfo[i] = CRowColInfo{};
        m_rowInfo[i] = CRowColInfo{};
        m_colInfo[i].nMinSize = m_colInfo[i].nIdealSize = sizeMin.cx;
        m_rowInfo[i].nMinSize = m_rowInfo[i].nIdealSize = sizeMin.cy;
    }
    // The scroll styles stay with the splitter, not its window; panes paint
    // over the children's area, so the window does not clip them.
    const DWORD dwWndStyle = (dwStyle & ~(WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN)) | WS_CHILD;
    // CS_DBLCLKS makes Windows send the double clicks that OnLButtonDblClk splits on. No
    // background brush is given, as OnEraseBkgnd fills the window itself.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    return CWnd::Create(lpszClass, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (nRows < 1 || nCols < 1 || nRows > kMaxPanes || nCols > kMaxPanes)
        return FALSE;
    // With the maximum equal to the count, no strip is kept for split boxes. The panes are not
    // made here: the caller adds them with CreateView, and the layout passes over places that are
    // still empty.
    m_nRows = m_nMaxRows = nRows;
    m_nCols = m_nMaxCols = nCols;
    m_pDynamicViewClass = nullptr;
    if (!CreateCommon(pParentWnd, CSize(0, 0), dwStyle & ~SPLS_DYNAMIC_SPLIT, nID)) {
        m_nRows = m_nCols = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL CSplitterWnd::Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
                          DWORD dwStyle, UINT nID)
{
    // Dynamic splitting stops at two rows and two columns, and at least one direction must be able
    // to split, so a 1 x 1 maximum is refused.
    if (nMaxRows < 1 || nMaxCols < 1 || nMaxRows > 2 || nMaxCols > 2 || (nMaxRows == 1 && nMaxCols == 1))
        return FALSE;
    if (!pContext || !pContext->m_pNewViewClass || sizeMin.cx < 0 || sizeMin.cy < 0)
        return FALSE;
    m_nMaxRows = nMaxRows;
    m_nMaxCols = nMaxCols;
    m_nRows = m_nCols = 1;
    // Kept because SplitOff makes the later views from this class.
    m_pDynamicViewClass = pContext->m_pNewViewClass;
    if (!CreateCommon(pParentWnd, sizeMin, dwStyle | SPLS_DYNAMIC_SPLIT, nID)) {
        m_nRows = m_nCols = 0;
        return FALSE;
    }
    // If the first pane cannot be made, the window goes too, so a failed Create leaves no empty
    // splitter behind.
    if (!CreateView(0, 0, m_pDynamicViewClass, CSize(0, 0), pContext)) {
        DestroyWindow();
        return FALSE;
    }
    m_colInfo[0].nIdealSize = m_rowInfo[0].nIdealSize = 0;
    return TRUE;
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    if (!m_hWnd || row < 0 || col < 0 || row >= m_nRows || col >= m_nCols || !pViewClass)
        return FALSE;
    if (GetPane(row, col))
        return FALSE; // the pane exists already
    // sizeInit sets the ideal size of the whole column and row, not of one pane: a pane made later
    // in the same column overwrites the width. The last column and row take what is left, whatever
    // is set here.
    m_colInfo[col].nIdealSize = sizeInit.cx;
    m_rowInfo[row].nIdealSize = sizeInit.cy;
    CObject* pObject = pViewClass->CreateObject();
    auto* pWnd = DYNAMIC_DOWNCAST(CWnd, pObject);
    if (!pWnd) {
        delete pObject;
        return FALSE;
    }
    // A pane that fails to be made deletes itself (PostNcDestroy) when it is a view.
    const BOOL bView = pWnd->IsKindOf(RUNTIME_CLASS(CView));
    // The pane starts with an empty rectangle and gets its place from RecalcLayout below. The
    // control id is what GetPane looks for later.
    if (!pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IdFromRowCol(row, col), pContext)) {
        if (!bView)
            delete pWnd;
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

// ---- rows, columns and panes ----

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    if (row < 0 || row >= m_nRows) {
        cyCur = cyMin = 0;
        return;
    }
    cyCur = m_rowInfo[row].nCurSize;
    cyMin = m_rowInfo[row].nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    // The bound is kMaxPanes and not the current count, so a row can be given sizes before it
    // exists. Nothing moves until the next RecalcLayout.
    if (row < 0 || row >= kMaxPanes || cyIdeal < 0 || cyMin < 0)
        return;
    m_rowInfo[row].nIdealSize = cyIdeal;
    m_rowInfo[row].nMinSize = cyMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    if (col < 0 || col >= m_nCols) {
        cxCur = cxMin = 0;
        return;
    }
    cxCur = m_colInfo[col].nCurSize;
    cxMin = m_colInfo[col].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= kMaxPanes || cxIdeal < 0 || cxMin < 0)
        return;
    m_colInfo[col].nIdealSize = cxIdeal;
    m_colInfo[col].nMinSize = cxMin;
}

DWORD CSplitterWnd::GetScrollStyle() const
{
    return m_dwStyleSplitter & (WS_HSCROLL | WS_VSCROLL);
}

void CSplitterWnd::SetScrollStyle(DWORD dwStyle)
{
    m_dwStyleSplitter = (m_dwStyleSplitter & ~(WS_HSCROLL | WS_VSCROLL)) | (dwStyle & (WS_HSCROLL | WS_VSCROLL));
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (!m_hWnd || row < 0 || col < 0 || row >= m_nRows || col >= m_nCols)
        return nullptr;
    // No table of panes is kept. Moving a pane within the grid means changing its id, which is
    // what DeleteRowCol does.
    HWND h = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col));
    return h ? CWnd::FromHandle(h) : nullptr;
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol)
{
    if (!pWnd || !m_hWnd || ::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    // The offset is row * 16 + column, so 17 is row 1, column 1. Direct children alone count, and
    // the outputs are left untouched when the answer is FALSE.
    const int id = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    if (id < 0 || id / 16 >= m_nRows || id % 16 >= m_nCols)
        return FALSE;
    if (pRow)
        *pRow = id / 16;
    if (pCol)
        *pCol = id % 16;
    return TRUE;
}

// ---- layout ----

CRect CSplitterWnd::InsideRect() const
{
    CRect rc;
    if (!m_hWnd)
        return rc;
    GetClientRect(&rc);
    // While a further split is possible, a strip along the top or left edge is kept free for the
    // split box. Once the maximum is reached, the strip goes to the panes.
    if (IsDynamic() && m_nRows < m_nMaxRows)
        rc.top += m_cySplitter;
    if (IsDynamic() && m_nCols < m_nMaxCols)
        rc.left += m_cxSplitter;
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    return rc;
}

CRect CSplitterWnd::RowBoxRect() const
{
    if (!m_hWnd || !IsDynamic() || m_nRows >= m_nMaxRows)
        return CRect();
    CRect rc;
    GetClientRect(&rc);
    rc.bottom = rc.top + m_cySplitter;
    return rc;
}

CRect CSplitterWnd::ColumnBoxRect() const
{
    if (!m_hWnd || !IsDynamic() || m_nCols >= m_nMaxCols)
        return CRect();
    CRect rc;
    GetClientRect(&rc);
    rc.right = rc.left + m_cxSplitter;
    // The row box runs the full width, so the column box starts beneath it and they do not share
    // the corner.
    rc.top = RowBoxRect().bottom > rc.top ? RowBoxRect().bottom : rc.top;
    return rc;
}

// Every pane but the last gets its ideal size when it fits; a size below the
// minimum hides the pane; the last one takes the rest.
static void LayoutAxis(int nCount, int nSpace, int nGap, int nBorder, int* pIdeal, int* pMin, int* pCur)
{
    // nGap holds the bar plus the pane borders on its two sides, so just the two outer borders
    // come off separately. With 300 pixels, two panes, a border of 2 and a gap of 7, 289 remain;
    // an ideal of 100 leaves 189 for the last pane.
    int avail = nSpace - 2 * nBorder - (nCount - 1) * nGap;
    if (avail < 0)
        avail = 0;
    for (int i = 0; i < nCount - 1; ++i) {
        // The ideal is cut to what remains and then tested against the minimum: with a minimum of
        // 20, an ideal of 10 gives 0 and the room passes to the panes after it.
        int cur = std::min(pIdeal[i], avail);
        if (cur < pMin[i])
            cur = 0;
        pCur[i] = cur;
        avail -= cur;
    }
    // The last pane's ideal and minimum are not read, so it can end up below its minimum or at 0.
    pCur[nCount - 1] = avail;
}

int CSplitterWnd::ColLeft(int col) const
{
    // With a border of 2, a gap of 7 and a first column of 100, column 1 starts 2 + 100 + 7 = 109
    // pixels from the inside edge.
    int x = InsideRect().left + m_cxBorder;
    for (int i = 0; i < col && i < m_nCols; ++i)
        x += m_colInfo[i].nCurSize + m_cxSplitterGap;
    return x;
}

int CSplitterWnd::RowTop(int row) const
{
    int y = InsideRect().top + m_cyBorder;
    for (int i = 0; i < row && i < m_nRows; ++i)
        y += m_rowInfo[i].nCurSize + m_cySplitterGap;
    return y;
}

CRect CSplitterWnd::GetPaneRect(int row, int col) const
{
    if (row < 0 || col < 0 || row >= m_nRows || col >= m_nCols)
        return CRect();
    const int x = ColLeft(col), y = RowTop(row);
    const int cx = m_colInfo[col].nCurSize, cy = m_rowInfo[row].nCurSize;
    if (cx <= 0 || cy <= 0)
        return CRect(x, y, x, y);
    return CRect(x, y, x + cx, y + cy);
}

CRect CSplitterWnd::ColumnGap(int col) const
{
    const CRect inside = InsideRect();
    // The gap takes in the border pixels of both neighbours, so the area that reacts to the mouse
    // is wider than the drawn bar.
    const int x = ColLeft(col) + m_colInfo[col].nCurSize;
    return CRect(x, inside.top, x + m_cxSplitterGap, inside.bottom);
}

CRect CSplitterWnd::RowGap(int row) const
{
    const CRect inside = InsideRect();
    const int y = RowTop(row) + m_rowInfo[row].nCurSize;
    return CRect(inside.left, y, inside.right, y + m_cySplitterGap);
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd || m_nRows < 1 || m_nCols < 1)
        return;
    const CRect inside = InsideRect();
    int ideal[kMaxPanes], mins[kMaxPanes], cur[kMaxPanes];
    for (int i = 0; i < m_nCols; ++i) {
        ideal[i] = m_colInfo[i].nIdealSize;
        mins[i] = m_colInfo[i].nMinSize;
    }
    LayoutAxis(m_nCols, inside.Width(), m_cxSplitterGap, m_cxBorder, ideal, mins, cur);
    // Just nCurSize is written. The ideal stays, so a pane squeezed out by a small window comes
    // back when there is room again.
    for (int i = 0; i < m_nCols; ++i)
        m_colInfo[i].nCurSize = cur[i];
    for (int i = 0; i < m_nRows; ++i) {
        ideal[i] = m_rowInfo[i].nIdealSize;
        mins[i] = m_rowInfo[i].nMinSize;
    }
    LayoutAxis(m_nRows, inside.Height(), m_cySplitterGap, m_cyBorder, ideal, mins, cur);
    for (int i = 0; i < m_nRows; ++i)
        m_rowInfo[i].nCurSize = cur[i];

    // Both axes must be finished before this loop, because GetPaneRect adds up the current sizes
    // of the rows and columns in front of a pane.
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col) {
            CWnd* pPane = GetPane(row, col);
            if (!pPane)
                continue;
            const CRect rc = GetPaneRect(row, col);
            ::SetWindowPos(pPane->m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
    Invalidate();
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimised or empty window would squeeze the panes to 0; skipping it keeps the last layout.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        RecalcLayout();
}

// ---- drawing ----

void CSplitterWnd::DrawSplitterPart(CDC* pDC, ESplitType nType, const CRect& rect)
{
    // Without a DC nothing is drawn here: the area is marked for the next OnPaint, and
    // RDW_NOCHILDREN leaves the panes alone.
    if (!pDC) {
        RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    CRect rc = rect;
    switch (nType) {
    case splitBorder:
        // Sunken: shadow over highlight, then the dark edge inside it.
        if (m_cxBorder > 0 || m_cyBorder > 0) {
            pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
            if (m_cxBorder > 1 || m_cyBorder > 1) {
                rc.DeflateRect(1, 1);
                pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DLIGHT));
            }
        }
        // Leaves before the fill below, which would paint over the pane inside the border.
        return;
    case splitBox:
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_WINDOWFRAME));
        rc.DeflateRect(1, 1);
        pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
        rc.DeflateRect(1, 1);
        break;
    default:
        break;
    }
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
}

void CSplitterWnd::DrawAll(CDC* pDC)
{
    // 1. Bars between columns and rows, in the gap between the pane borders.
    for (int col = 0; col + 1 < m_nCols; ++col) {
        // The bar is the gap less a border on either side: 7 - 2 * 2 leaves 3 pixels.
        CRect rc = ColumnGap(col);
        rc.DeflateRect(m_cxBorder, 0);
        DrawSplitterPart(pDC, splitBar, rc);
    }
    for (int row = 0; row + 1 < m_nRows; ++row) {
        CRect rc = RowGap(row);
        rc.DeflateRect(0, m_cyBorder);
        DrawSplitterPart(pDC, splitBar, rc);
    }
    // 2. Where they cross.
    for (int row = 0; row + 1 < m_nRows; ++row)
        for (int col = 0; col + 1 < m_nCols; ++col) {
            CRect rc = ColumnGap(col), rcRow = RowGap(row);
            rc.DeflateRect(m_cxBorder, 0);
            rcRow.DeflateRect(0, m_cyBorder);
            rc.IntersectRect(&rc, &rcRow);
            DrawSplitterPart(pDC, splitIntersection, rc);
        }
    // 3. The borders around each shown pane.
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col) {
            CRect rc = GetPaneRect(row, col);
            if (rc.IsRectEmpty())
                continue;
            // A pane's rectangle excludes its border, so the border goes around it, into the outer
            // margin and the edges of the gaps.
            rc.InflateRect(m_cxBorder, m_cyBorder);
            DrawSplitterPart(pDC, splitBorder, rc);
        }
    // 4. The split boxes.
    if (!RowBoxRect().IsRectEmpty())
        DrawSplitterPart(pDC, splitBox, RowBoxRect());
    if (!ColumnBoxRect().IsRectEmpty())
        DrawSplitterPart(pDC, splitBox, ColumnBoxRect());
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    DrawAll(&dc);
}

BOOL CSplitterWnd::OnEraseBkgnd(CDC* pDC)
{
    // The panes cover the rest; what is left over takes the bar colour.
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CSplitterWnd::OnInvertTracker(const CRect& rect)
{
    if (!m_hWnd || rect.IsRectEmpty())
        return;
    // Inverting twice restores the pixels, so this one method both draws and erases, and a draw
    // needs one erase with the same rectangle. The window is made without WS_CLIPCHILDREN, so the
    // tracker also shows over the panes.
    HDC hdc = ::GetDC(m_hWnd);
    if (!hdc)
        return;
    ::PatBlt(hdc, rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
    ::ReleaseDC(m_hWnd, hdc);
}

// ---- hit testing and cursors ----

int CSplitterWnd::HitTest(CPoint pt) const
{
    if (!m_hWnd)
        return noHit;
    // The boxes are tested first because they lie outside InsideRect, where the later test gives
    // up.
    if (RowBoxRect().PtInRect(pt))
        return vSplitterBox;
    if (ColumnBoxRect().PtInRect(pt))
        return hSplitterBox;
    const CRect inside = InsideRect();
    if (!inside.PtInRect(pt))
        return noHit;
    int colBar = -1, rowBar = -1;
    for (int col = 0; col + 1 < m_nCols && colBar < 0; ++col)
        if (ColumnGap(col).PtInRect(pt))
            colBar = col;
    for (int row = 0; row + 1 < m_nRows && rowBar < 0; ++row)
        if (RowGap(row).PtInRect(pt))
            rowBar = row;
    // A point in both a column gap and a row gap is at a crossing: row bar 1 and column bar 2 add
    // 17, which / 15 and % 15 turn back into 1 and 2.
    if (colBar >= 0 && rowBar >= 0)
        return splitterIntersection1 + rowBar * 15 + colBar;
    if (colBar >= 0)
        return hSplitterBar1 + colBar;
    if (rowBar >= 0)
        return vSplitterBar1 + rowBar;
    return noHit;
}

HCURSOR AfxDrawnResourceCursor(UINT nIDCursor)
{
    // Made once per id and shared, as loaded resource cursors are.
    static std::map<UINT, HCURSOR> drawn;
    auto it = drawn.find(nIDCursor);
    if (it != drawn.end())
        return it->second;
    HCURSOR h = nullptr;
    switch (nIDCursor) {
    case AFX_IDC_HSPLITBAR: h = MakeCursor(&LeftRightShape); break;
    case AFX_IDC_VSPLITBAR: h = MakeCursor(&UpDownShape); break;
    case AFX_IDC_SMALLARROWS: h = MakeCursor(&FourWayShape); break;
    case AFX_IDC_CHART_ZOOM: h = MakeCursor(&ZoomShape); break;
    case AFX_IDC_THUMB_RESIZE_VERT: h = MakeCursor(&ThumbUpDownShape); break;
    case AFX_IDC_THUMB_RESIZE_HORZ: h = MakeCursor(&ThumbLeftRightShape); break;
    default: return nullptr;
    }
    drawn[nIDCursor] = h;
    return h;
}

HCURSOR PASCAL CSplitterWnd::GetSplitCursor(int nIDCursor)
{
    static std::map<int, HCURSOR> cache;
    auto it = cache.find(nIDCursor);
    if (it != cache.end())
        return it->second;
    LPCTSTR name = MAKEINTRESOURCE(nIDCursor);
    HCURSOR h = nullptr;
    // A cursor in the resources wins, then the drawn one, then a system arrow. The result is
    // cached by id, so later calls skip the search.
    if (HINSTANCE hInst = AfxFindResourceHandle(name, RT_GROUP_CURSOR))
        h = ::LoadCursorW(hInst, name);
    if (!h)
        h = AfxDrawnResourceCursor(static_cast<UINT>(nIDCursor));
    if (!h)
        h = ::LoadCursorW(nullptr, nIDCursor == AFX_IDC_VSPLITBAR ? IDC_SIZENS : IDC_SIZEWE);
    cache[nIDCursor] = h;
    return h;
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd != this || nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // During a drag the pointer can leave the bar; the code stored at the start keeps the cursor
    // the same.
    const int ht = m_bTracking ? m_htTrack : HitTest(pt);
    int id = 0;
    if (ht == hSplitterBox || IsColumnBar(ht))
        id = AFX_IDC_HSPLITBAR;
    else if (ht == vSplitterBox || IsRowBar(ht))
        id = AFX_IDC_VSPLITBAR;
    else if (IsIntersection(ht))
        id = AFX_IDC_SMALLARROWS;
    if (!id)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(GetSplitCursor(id));
    return TRUE;
}

// ---- tracking ----
// States: idle -> tracking (mouse or keyboard; the tracker is drawn inverted)
// -> idle, applying the tracker's position (accept) or not (cancel).

void CSplitterWnd::StartTracking(int ht, CPoint pt, BOOL bKeyboard)
{
    if (ht == noHit || m_bTracking)
        return;
    const CRect inside = InsideRect();
    CRect rcClient;
    GetClientRect(&rcClient);
    m_htTrack = ht;
    // The second tracker is used for crossings. While it is empty, OnInvertTracker ignores it, so
    // the callers can pass both without a test.
    m_rectTracker2.SetRectEmpty();
    if (ht == vSplitterBox) {
        m_rectTracker.SetRect(rcClient.left, rcClient.top, rcClient.right, rcClient.top + m_cySplitterGap);
        // m_rectLimit holds the allowed places for the tracker's top-left corner, not an area the
        // tracker must stay inside. Equal left and right sides mean no sideways movement.
        m_rectLimit.SetRect(rcClient.left, rcClient.top, rcClient.left, rcClient.bottom - m_cySplitterGap);
    } else if (ht == hSplitterBox) {
        m_rectTracker.SetRect(rcClient.left, inside.top, rcClient.left + m_cxSplitterGap, inside.bottom);
        m_rectLimit.SetRect(rcClient.left, inside.top, rcClient.right - m_cxSplitterGap, inside.top);
    } else if (IsColumnBar(ht)) {
        const int col = ht - hSplitterBar1;
        m_rectTracker = ColumnGap(col);
        // The left stop is the column's own left edge, so the column can shrink to 0. The right
        // stop leaves room for the bar and the outer border.
        m_rectLimit.SetRect(ColLeft(col), inside.top, inside.right - m_cxBorder - m_cxSplitterGap, inside.top);
    } else if (IsRowBar(ht)) {
        const int row = ht - vSplitterBar1;
        m_rectTracker = RowGap(row);
        m_rectLimit.SetRect(inside.left, RowTop(row), inside.left, inside.bottom - m_cyBorder - m_cySplitterGap);
    } else if (IsIntersection(ht)) {
        const int row = (ht - splitterIntersection1) / 15, col = (ht - splitterIntersection1) % 15;
        m_rectTracker = ColumnGap(col);
        m_rectTracker2 = RowGap(row);
        m_rectLimit.SetRect(ColLeft(col), RowTop(row), inside.right - m_cxBorder - m_cxSplitterGap,
                            inside.bottom - m_cyBorder - m_cySplitterGap);
    } else {
        return;
    }
    // A very small window can turn the limits round, and MoveTrackerTo hands them to std::clamp,
    // which needs a low end that is not above the high end.
    if (m_rectLimit.right < m_rectLimit.left)
        m_rectLimit.right = m_rectLimit.left;
    if (m_rectLimit.bottom < m_rectLimit.top)
        m_rectLimit.bottom = m_rectLimit.top;
    m_bTracking = TRUE;
    m_bKeyboardTracking = bKeyboard;
    // The offset of the press inside the tracker (an intersection tracks both
    // trackers' crossing).
    const CPoint origin(m_rectTracker.left, m_rectTracker2.IsRectEmpty() ? m_rectTracker.top : m_rectTracker2.top);
    // Without the offset the tracker would jump to the pointer: a press at 105 on a tracker at 102
    // keeps 3, which the mouse handlers subtract again.
    m_ptTrackOffset = bKeyboard ? CPoint(0, 0) : CPoint(pt.x - origin.x, pt.y - origin.y);
    // The keys (Esc, Enter, arrows) come here while tracking.
    m_hWndFocusBeforeTrack = ::GetFocus();
    if (m_hWndFocusBeforeTrack != m_hWnd)
        SetFocus();
    SetCapture();
    // The first draw has to come before the keyboard move below, since MoveTrackerTo begins by
    // inverting the old place to erase it.
    OnInvertTracker(m_rectTracker);
    OnInvertTracker(m_rectTracker2);
    if (bKeyboard && (ht == vSplitterBox || ht == hSplitterBox)) {
        // From the keyboard a new split starts in the middle.
        MoveTrackerTo(CPoint((inside.left + inside.right) / 2, (inside.top + inside.bottom) / 2));
    }
}

void CSplitterWnd::MoveTrackerTo(CPoint ptTopLeft)
{
    if (!m_bTracking)
        return;
    const int x = std::clamp<int>(ptTopLeft.x, m_rectLimit.left, m_rectLimit.right);
    const int y = std::clamp<int>(ptTopLeft.y, m_rectLimit.top, m_rectLimit.bottom);
    CRect rc1 = m_rectTracker, rc2 = m_rectTracker2;
    const bool horzMove = m_htTrack == hSplitterBox || IsColumnBar(m_htTrack) || IsIntersection(m_htTrack);
    const bool vertMove = m_htTrack == vSplitterBox || IsRowBar(m_htTrack) || IsIntersection(m_htTrack);
    // At a crossing the column tracker moves sideways and the row tracker up and down, so both
    // still span the inside area.
    if (IsIntersection(m_htTrack)) {
        rc1.OffsetRect(x - rc1.left, 0);
        rc2.OffsetRect(0, y - rc2.top);
    } else {
        rc1.OffsetRect(horzMove ? x - rc1.left : 0, vertMove ? y - rc1.top : 0);
    }
    if (rc1 == m_rectTracker && rc2 == m_rectTracker2)
        return;
    // Erases at the old place before the fields change, then draws at the new one; in another
    // order inverted pixels would stay behind.
    OnInvertTracker(m_rectTracker);
    OnInvertTracker(m_rectTracker2);
    m_rectTracker = rc1;
    m_rectTracker2 = rc2;
    OnInvertTracker(m_rectTracker);
    OnInvertTracker(m_rectTracker2);
}

void CSplitterWnd::ApplyColumnTrack(int col, int x)
{
    // The bar's left edge lands at x: column col ends there, the next one
    // keeps its right edge (unless it is the last, which takes the rest).
    const int oldSize = m_colInfo[col].nCurSize;
    // A column that starts at 2 and is 100 wide gets 150 when the bar lands at 152, and a
    // neighbour of 189 goes down to 139. nCurSize still describes the old layout here.
    int newSize = std::max(0, x - ColLeft(col));
    m_colInfo[col].nIdealSize = newSize;
    if (col + 1 < m_nCols)
        m_colInfo[col + 1].nIdealSize = std::max(0, m_colInfo[col + 1].nCurSize - (newSize - oldSize));
    if (IsDynamic()) {
        const int nextSize = col + 1 < m_nCols ? m_colInfo[col + 1].nCurSize - (newSize - oldSize) : 0;
        // In a dynamic splitter a column pushed below its minimum is deleted, and this one is
        // tested before its neighbour. The return matters: after a deletion the indices have
        // shifted and the layout is already done.
        if (newSize < m_colInfo[col].nMinSize) {
            DeleteColumn(col);
            return;
        }
        if (col + 1 < m_nCols && nextSize < m_colInfo[col + 1].nMinSize) {
            DeleteColumn(col + 1);
            return;
        }
    }
    RecalcLayout();
}

void CSplitterWnd::ApplyRowTrack(int row, int y)
{
    const int oldSize = m_rowInfo[row].nCurSize;
    // Works as for a column, measured down from RowTop. A static splitter deletes nothing; there
    // LayoutAxis gives 0 to a row below its minimum, unless it is the last.
    int newSize = std::max(0, y - RowTop(row));
    m_rowInfo[row].nIdealSize = newSize;
    if (row + 1 < m_nRows)
        m_rowInfo[row + 1].nIdealSize = std::max(0, m_rowInfo[row + 1].nCurSize - (newSize - oldSize));
    if (IsDynamic()) {
        const int nextSize = row + 1 < m_nRows ? m_rowInfo[row + 1].nCurSize - (newSize - oldSize) : 0;
        if (newSize < m_rowInfo[row].nMinSize) {
            DeleteRow(row);
            return;
        }
        if (row + 1 < m_nRows && nextSize < m_rowInfo[row + 1].nMinSize) {
            DeleteRow(row + 1);
            return;
        }
    }
    RecalcLayout();
}

void CSplitterWnd::StopTracking(BOOL bAccept)
{
    if (!m_bTracking)
        return;
    m_bTracking = FALSE; // first: ReleaseCapture comes back as WM_CAPTURECHANGED
    // Erased with the rectangles last drawn and before any new layout, so that the same pixels are
    // inverted back.
    OnInvertTracker(m_rectTracker);
    OnInvertTracker(m_rectTracker2);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_hWndFocusBeforeTrack && m_hWndFocusBeforeTrack != m_hWnd && ::IsWindow(m_hWndFocusBeforeTrack))
        ::SetFocus(m_hWndFocusBeforeTrack);
    m_bKeyboardTracking = FALSE;
    m_hWndFocusBeforeTrack = nullptr;
    // Copied because the tracking state goes back to idle before the result is applied; SplitOff
    // refuses to run while m_bTracking is set.
    const int ht = m_htTrack;
    m_htTrack = noHit;
    if (!bAccept)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (ht == vSplitterBox) {
        SplitRow(m_rectTracker.top - rcClient.top);
    } else if (ht == hSplitterBox) {
        SplitColumn(m_rectTracker.left - rcClient.left);
    } else if (IsColumnBar(ht)) {
        ApplyColumnTrack(ht - hSplitterBar1, m_rectTracker.left);
    } else if (IsRowBar(ht)) {
        ApplyRowTrack(ht - vSplitterBar1, m_rectTracker.top);
    } else if (IsIntersection(ht)) {
        const int row = (ht - splitterIntersection1) / 15, col = (ht - splitterIntersection1) % 15;
        const int x = m_rectTracker.left, y = m_rectTracker2.top;
        const int rowsBefore = m_nRows;
        // The column goes first, then the row if its bar still exists. y stays valid, because
        // deleting a column brings back the strip on the left, not the one at the top.
        ApplyColumnTrack(col, x);
        if (m_nRows == rowsBefore && row + 1 < m_nRows)
            ApplyRowTrack(row, y);
    }
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint pt)
{
    if (m_bTracking)
        return;
    const int ht = HitTest(pt);
    if (ht == noHit) {
        CWnd::OnLButtonDown(nFlags, pt);
        return;
    }
    StartTracking(ht, pt, FALSE);
}

void CSplitterWnd::OnLButtonDblClk(UINT nFlags, CPoint pt)
{
    // A double click on a split box splits in the middle.
    const int ht = HitTest(pt);
    CRect rcClient;
    GetClientRect(&rcClient);
    // A double click comes after a normal press and release. If the mouse did not move, that click
    // leaves the tracker at the edge, where SplitOff finds no room for the first pane and refuses,
    // so the box is still there to be hit.
    if (ht == vSplitterBox)
        SplitRow(rcClient.Height() / 2);
    else if (ht == hSplitterBox)
        SplitColumn(rcClient.Width() / 2);
    else
        CWnd::OnLButtonDblClk(nFlags, pt);
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint pt)
{
    if (m_bTracking && !m_bKeyboardTracking) {
        MoveTrackerTo(CPoint(pt.x - m_ptTrackOffset.x, pt.y - m_ptTrackOffset.y));
        return;
    }
    CWnd::OnMouseMove(nFlags, pt);
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint pt)
{
    if (m_bTracking) {
        // The place of the release counts, even if no move message came for it. Keyboard tracking
        // is accepted where the keys left the tracker.
        if (!m_bKeyboardTracking)
            MoveTrackerTo(CPoint(pt.x - m_ptTrackOffset.x, pt.y - m_ptTrackOffset.y));
        StopTracking(TRUE);
        return;
    }
    CWnd::OnLButtonUp(nFlags, pt);
}

void CSplitterWnd::OnCancelMode()
{
    StopTracking(FALSE);
    CWnd::OnCancelMode();
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Someone else took the mouse: the drag is over, nothing applied.
    if (m_bTracking && AfxGetSafeHwnd(pWnd) != m_hWnd)
        StopTracking(FALSE);
    CWnd::OnCaptureChanged(pWnd);
}

void CSplitterWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bTracking) {
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const int step = (::GetKeyState(VK_CONTROL) < 0) ? 1 : kKeyboardStep;
    // The same corner as in StartTracking: x from the first tracker and, at a crossing, y from the
    // row tracker.
    CPoint pos(m_rectTracker.left, m_rectTracker2.IsRectEmpty() ? m_rectTracker.top : m_rectTracker2.top);
    switch (nChar) {
    // The test above is for tracking of either kind, so Enter, Esc and the arrows work during a
    // mouse drag as well. Other keys are swallowed meanwhile.
    case VK_RETURN: StopTracking(TRUE); return;
    case VK_ESCAPE: StopTracking(FALSE); return;
    case VK_LEFT: pos.x -= step; break;
    case VK_RIGHT: pos.x += step; break;
    case VK_UP: pos.y -= step; break;
    case VK_DOWN: pos.y += step; break;
    default: return;
    }
    MoveTrackerTo(pos);
}

BOOL CSplitterWnd::DoKeyboardSplit()
{
    if (m_bTracking || !m_hWnd)
        return FALSE;
    // A dynamic splitter splits further first (columns, then rows); then the
    // bars that exist move.
    int ht = noHit;
    if (IsDynamic() && m_nMaxCols > m_nCols)
        ht = hSplitterBox;
    else if (IsDynamic() && m_nMaxRows > m_nRows)
        ht = vSplitterBox;
    else if (m_nRows > 1 && m_nCols > 1)
        ht = splitterIntersection1;
    else if (m_nCols > 1)
        ht = hSplitterBar1;
    else if (m_nRows > 1)
        ht = vSplitterBar1;
    if (ht == noHit)
        return FALSE;
    StartTracking(ht, CPoint(0, 0), TRUE);
    return m_bTracking;
}

// ---- dynamic splitting ----

BOOL CSplitterWnd::SplitOff(BOOL bRow, int nBefore)
{
    if (!m_hWnd || !IsDynamic() || !m_pDynamicViewClass || m_bTracking)
        return FALSE;
    // A reference, so the increment below changes m_nRows or m_nCols itself.
    int& nCount = bRow ? m_nRows : m_nCols;
    const int nMax = bRow ? m_nMaxRows : m_nMaxCols;
    CRowColInfo* pInfo = bRow ? m_rowInfo : m_colInfo;
    if (nCount >= nMax)
        return FALSE;
    // nBefore is where the new bar starts, from the client edge; the box
    // strip is gone once the splitter is split. Both panes must get their
    // minimum.
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nSpace = bRow ? rcClient.Height() : rcClient.Width();
    const int nGap = bRow ? m_cySplitterGap : m_cxSplitterGap, nBorder = bRow ? m_cyBorder : m_cxBorder;
    const int nFirst = nBefore - nBorder;
    // The same sum as in LayoutAxis: a space of 300, a border of 2, a gap of 7 and a bar at 102
    // give 100 and 189. Both sides must get at least 1 pixel, even with a minimum of 0.
    const int nLast = nSpace - 2 * nBorder - nGap - nFirst;
    if (nFirst < std::max(1, pInfo[nCount - 1].nMinSize) || nLast < std::max(1, pInfo[nCount - 1].nMinSize))
        return FALSE;

    const int nNew = nCount;
    pInfo[nNew - 1].nIdealSize = nFirst;
    pInfo[nNew].nMinSize = pInfo[nNew - 1].nMinSize;
    pInfo[nNew].nIdealSize = nLast;
    // Must come before CreateView, which refuses a row or column outside the count.
    ++nCount;
    // One new view per pane of the new row (column), on the document of the
    // pane it was split from.
    const int nOther = bRow ? m_nCols : m_nRows;
    BOOL bOk = TRUE;
    for (int i = 0; i < nOther && bOk; ++i) {
        const int fromRow = bRow ? nNew - 1 : i, fromCol = bRow ? i : nNew - 1;
        CCreateContext context;
        context.m_pNewViewClass = m_pDynamicViewClass;
        // Taking the document from the neighbour makes both panes show the same one. If that pane
        // is not a view, the document and last view are left unset here.
        if (auto* pFrom = DYNAMIC_DOWNCAST(CView, GetPane(fromRow, fromCol))) {
            context.m_pCurrentDoc = pFrom->GetDocument();
            context.m_pLastView = pFrom;
        }
        context.m_pCurrentFrame = GetParentFrame();
        const int row = bRow ? nNew : i, col = bRow ? i : nNew;
        // CreateView overwrites the ideal sizes with the size it is given, so the present ones are
        // passed back in.
        const int keepCol = m_colInfo[col].nIdealSize, keepRow = m_rowInfo[row].nIdealSize;
        bOk = CreateView(row, col, m_pDynamicViewClass, CSize(keepCol, keepRow), &context);
        if (bOk) {
            // CreateView does not send WM_INITIALUPDATE itself, so the new pane gets it here, once
            // it exists and has been laid out.
            if (CWnd* pPane = GetPane(row, col))
                pPane->SendMessage(WM_INITIALUPDATE);
        }
    }
    if (!bOk) {
        // Takes back a split that stopped halfway: the views already made are destroyed and the
        // count goes down again.
        DeleteRowCol(bRow, nNew);
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

BOOL CSplitterWnd::SplitRow(int cyBefore)
{
    return SplitOff(TRUE, cyBefore);
}

BOOL CSplitterWnd::SplitColumn(int cxBefore)
{
    return SplitOff(FALSE, cxBefore);
}

void CSplitterWnd::DeleteView(int row, int col)
{
    CWnd* pPane = GetPane(row, col);
    if (!pPane)
        return;
    // The active view goes: another pane takes over first.
    if (GetActivePane() == pPane) {
        // The pane picked may lie in the row or column that is going as well; the DeleteView call
        // for that pane then moves on again. Setting r to the count ends the outer loop.
        for (int r = 0; r < m_nRows; ++r)
            for (int c = 0; c < m_nCols; ++c)
                if ((r != row || c != col) && GetPane(r, c)) {
                    SetActivePane(r, c);
                    r = m_nRows;
                    break;
                }
    }
    pPane->DestroyWindow();
}

void CSplitterWnd::DeleteRowCol(BOOL bRow, int nDelete)
{
    int& nCount = bRow ? m_nRows : m_nCols;
    CRowColInfo* pInfo = bRow ? m_rowInfo : m_colInfo;
    if (nDelete < 0 || nDelete >= nCount || nCount <= 1)
        return;
    int activeRow = -1, activeCol = -1;
    // Noted before any pane goes, since DeleteView can change which one is active.
    const BOOL bHadActive = GetActivePane(&activeRow, &activeCol) != nullptr;
    const int nOther = bRow ? m_nCols : m_nRows;
    for (int i = 0; i < nOther; ++i)
        DeleteView(bRow ? nDelete : i, bRow ? i : nDelete);
    // The panes after it move up (left) one place, ids included.
    for (int n = nDelete + 1; n < nCount; ++n) {
        for (int i = 0; i < nOther; ++i) {
            // Deleting row 0 of 2 gives the panes of row 1 the ids of row 0, and the row's sizes
            // follow in pInfo.
            if (CWnd* pPane = GetPane(bRow ? n : i, bRow ? i : n))
                pPane->SetDlgCtrlID(bRow ? IdFromRowCol(n - 1, i) : IdFromRowCol(i, n - 1));
        }
        pInfo[n - 1] = pInfo[n];
    }
    // Lowered after the loops, since GetPane returns null for a place outside the count.
    --nCount;
    pInfo[nCount].nCurSize = 0;
    // Keep an active pane: the one that was, or the one at the same place.
    if (bHadActive && !GetActivePane()) {
        if (bRow && activeRow >= nDelete)
            activeRow = std::max(0, activeRow - 1);
        if (!bRow && activeCol >= nDelete)
            activeCol = std::max(0, activeCol - 1);
        if (GetPane(std::min(activeRow, m_nRows - 1), std::min(activeCol, m_nCols - 1)))
            SetActivePane(std::min(activeRow, m_nRows - 1), std::min(activeCol, m_nCols - 1));
    }
    // The freed room goes to the remaining panes, less the strip for the split box that now comes
    // back.
    RecalcLayout();
}

void CSplitterWnd::DeleteRow(int rowDelete)
{
    if (!IsDynamic())
        return; // static splitters keep their panes
    DeleteRowCol(TRUE, rowDelete);
}

void CSplitterWnd::DeleteColumn(int colDelete)
{
    if (!IsDynamic())
        return;
    DeleteRowCol(FALSE, colDelete);
}

// ---- active pane ----

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol)
{
    CWnd* pWnd = nullptr;
    // The frame's active view comes first, and the focus is asked just when there is none. An
    // active view outside this splitter gives null, with no second try.
    if (CFrameWnd* pFrame = GetParentFrame())
        pWnd = pFrame->GetActiveView();
    if (!pWnd)
        pWnd = CWnd::GetFocus();
    if (!pWnd || !IsChildPane(pWnd, pRow, pCol))
        return nullptr;
    return pWnd;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd)
{
    CWnd* pPane = pWnd ? pWnd : GetPane(row, col);
    if (!pPane)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    // A view is activated through its frame, because GetActivePane asks the frame first; other
    // windows just get the focus.
    if (auto* pView = DYNAMIC_DOWNCAST(CView, pPane); pView && pFrame) {
        pFrame->SetActiveView(pView);
        return;
    }
    pPane->SetFocus();
}

BOOL CSplitterWnd::CanActivateNext(BOOL)
{
    return GetActivePane() != nullptr && (m_nRows > 1 || m_nCols > 1);
}

void CSplitterWnd::ActivateNext(BOOL bPrev)
{
    int row = 0, col = 0;
    if (!GetActivePane(&row, &col))
        return;
    // Row by row, wrapping around; panes with no room are passed over. At
    // most one round.
    const int nPanes = m_nRows * m_nCols;
    int index = row * m_nCols + col;
    for (int step = 1; step < nPanes; ++step) {
        // Adding nPanes - 1 steps back without going negative: in a 2 x 2 grid index 0 becomes 3.
        // The loop ends before it comes back to the starting pane.
        index = (index + (bPrev ? nPanes - 1 : 1)) % nPanes;
        const int r = index / m_nCols, c = index % m_nCols;
        if (m_rowInfo[r].nCurSize > 0 && m_colInfo[c].nCurSize > 0 && GetPane(r, c)) {
            SetActivePane(r, c);
            return;
        }
    }
}

// ---- commands from the panes ----

BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // What the splitter does not handle goes to its frame.
    CWnd* pTarget = GetParentFrame();
    if (!pTarget)
        pTarget = GetParent();
    return pTarget && pTarget->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CWnd* pTarget = GetParentFrame();
    if (!pTarget)
        pTarget = GetParent();
    // The target's answer goes out through pResult; the return value is TRUE whatever that answer
    // was.
    const LRESULT lResult = pTarget ? pTarget->SendMessage(WM_NOTIFY, wParam, lParam) : 0;
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

CSplitterWnd* PASCAL CSplitterWnd::GetParentSplitter(const CWnd* pWnd, BOOL bAnyState)
{
    if (!pWnd || !pWnd->m_hWnd)
        return nullptr;
    // Just the direct parent is looked at, so a window nested deeper inside a pane finds no
    // splitter. FromHandlePermanent makes no temporary object for a handle that has none.
    auto* pSplitter = DYNAMIC_DOWNCAST(CSplitterWnd, CWnd::FromHandlePermanent(::GetParent(pWnd->m_hWnd)));
    if (!pSplitter)
        return nullptr;
    if (!bAnyState) {
        // A minimised frame's panes are not split or cycled.
        CFrameWnd* pFrame = pSplitter->GetParentFrame();
        if (pFrame && pFrame->IsIconic())
            return nullptr;
    }
    return pSplitter;
}

BOOL AfxSplitterPaneCmdMsg(CWnd* pView, UINT nID, int nCode, void* pExtra)
{
    if (nID != ID_WINDOW_SPLIT && nID != ID_NEXT_PANE && nID != ID_PREV_PANE)
        return FALSE;
    if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI)
        return FALSE;
    CSplitterWnd* pSplitter = CSplitterWnd::GetParentSplitter(pView, FALSE);
    if (!pSplitter)
        return FALSE;
    const BOOL bPrev = nID == ID_PREV_PANE;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (!pCmdUI)
            return FALSE;
        // Split stays enabled on a fully split dynamic splitter, where DoKeyboardSplit moves the
        // existing bars.
        if (nID == ID_WINDOW_SPLIT)
            pCmdUI->Enable(pSplitter->IsDynamic() && !pSplitter->IsTracking());
        else
            pCmdUI->Enable(pSplitter->CanActivateNext(bPrev));
        return TRUE;
    }
    if (nID == ID_WINDOW_SPLIT)
        pSplitter->DoKeyboardSplit();
    else
        pSplitter->ActivateNext(bPrev);
    // The command counts as handled even when no tracking began or no other pane took over.
    return TRUE;
}
