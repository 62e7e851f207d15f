/*
 * Edits a bitmap pixel by pixel on an enlarged grid. ReloadImage copies the bitmap's pixels into
 * m_core, the mouse handlers change them there with the current tool, and CommitImage writes them
 * back and repaints. The pencil paints during the drag, while fill, colour picking and the shapes
 * act when the button is released. Until then a shape is only a rubber band on the screen. The
 * control keeps the bitmap handle from SetImage without copying the bitmap, so it must stay valid
 * while it is edited.
 */
#include "ImagePaintArea.h"

#include "VizoGlobalData.h"
#include "VizoImageEditDlg.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "Resources.h"

#include <algorithm>

namespace {

// 32-bit top-down rows of the bitmap as COLORREFs; empty on failure.
std::vector<COLORREF> ReadPixels(HBITMAP hBitmap, int& cx, int& cy)
{
    BITMAP bm{};
    cx = cy = 0;
    if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return {};
    cx = bm.bmWidth;
    cy = std::abs(bm.bmHeight);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height asks for the top row first, so pixel (x, y) is found at y * cx + x.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    std::vector<DWORD> bits(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    HDC hdc = ::GetDC(nullptr);
    const int nRead = ::GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(cy), bits.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdc);
    if (nRead == 0)
        return {};
    std::vector<COLORREF> pixels(bits.size());
    // A 32-bit DIB value has red in the third byte and blue in the lowest, while a COLORREF has
    // them the other way round: 0x00FF8000 becomes RGB(255, 128, 0), stored as 0x000080FF. The top
    // byte is dropped here, and WritePixels fetches it again from the bitmap.
    std::transform(bits.begin(), bits.end(), pixels.begin(),
                   [](DWORD v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); });
    return pixels;
}

// Writes nothing when the pixel count does not match the given size. GetDIBits and SetDIBits
// require that the bitmap is not selected into a device context during the call.
void WritePixels(HBITMAP hBitmap, int cx, int cy, const std::vector<COLORREF>& pixels)
{
    if (hBitmap == nullptr || pixels.size() != static_cast<size_t>(cx) * static_cast<size_t>(cy))
        return;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    // Read first so a 32-bit image keeps its alpha.
    std::vector<DWORD> bits(pixels.size());
    HDC hdc = ::GetDC(nullptr);
    ::GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(cy), bits.data(), &bmi, DIB_RGB_COLORS);
    // The top byte comes from the bitmap and the other three from the new colour: a pixel with
    // alpha 0x80 painted red becomes 0x80FF0000.
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = (bits[i] & 0xFF000000u) | (static_cast<DWORD>(GetRValue(pixels[i])) << 16) |
                  (static_cast<DWORD>(GetGValue(pixels[i])) << 8) | GetBValue(pixels[i]);
    ::SetDIBits(hdc, hBitmap, 0, static_cast<UINT>(cy), bits.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdc);
}

// What the grid shows for a pixel: a pixel of a current system colour of
// the standard table shows as that table's colour.
COLORREF ShownColor(COLORREF clr)
{
    struct Pair {
        int nSys;
        COLORREF clrStd;
    };
    static const Pair kTable[] = {{COLOR_BTNTEXT, RGB(0, 0, 0)},
                                  {COLOR_BTNSHADOW, RGB(128, 128, 128)},
                                  {COLOR_BTNFACE, RGB(192, 192, 192)},
                                  {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}};
    // The first match wins when two system colours are equal. If the button face is RGB(240, 240,
    // 240), a pixel of that colour is shown as RGB(192, 192, 192). Only the display changes;
    // m_core keeps the real value.
    for (const Pair& p : kTable)
        if (clr == ::GetSysColor(p.nSys))
            return p.clrStd;
    return clr;
}

} // namespace

CImagePaintArea::CImagePaintArea(CVizoImageEditDlg* pDlg) : m_pDlg(pDlg) {}

CImagePaintArea::~CImagePaintArea()
{
    for (HCURSOR& hcur : m_cursors)
        if (hcur != nullptr) {
            ::DestroyCursor(hcur);
            hcur = nullptr;
        }
}

void CImagePaintArea::PreSubclassWindow()
{
    CVizoLocalResource locaRes;
    // OnSetCursor uses the tool's number as an index into m_cursors, so this order has to follow
    // the values of the tool enumeration.
    static const UINT kIds[6] = {IDC_VIZO_PAINT_PENCIL, IDC_VIZO_PAINT_FILL, IDC_VIZO_PAINT_LINE,
                                 IDC_VIZO_PAINT_RECTANGLE, IDC_VIZO_PAINT_ELLIPSE, IDC_VIZO_COLOR_PICKER_CURSOR};
    // Cursors already loaded are kept, so subclassing the control again does not load them twice.
    for (int i = 0; i < 6; ++i)
        if (m_cursors[i] == nullptr)
            m_cursors[i] = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIds[i]));
    CButton::PreSubclassWindow();
}

void CImagePaintArea::SetImage(HBITMAP hBitmap)
{
    m_hBitmap = hBitmap;
    ReloadImage();
}

// Replaces the pixels in m_core with what the bitmap holds now. The layout follows because the
// grid depends on the image's size.
void CImagePaintArea::ReloadImage()
{
    int cx = 0, cy = 0;
    std::vector<COLORREF> pixels = ReadPixels(m_hBitmap, cx, cy);
    m_core.SetImage(cx, cy, pixels);
    UpdateLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CImagePaintArea::UpdateLayout()
{
    // Before the window exists the layout is computed for an empty rectangle; WM_SIZE and DrawItem
    // compute it again later.
    CRect rectClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rectClient);
    m_core.SetLayout(rectClient, m_core.GetWidth(), m_core.GetHeight());
}

void CImagePaintArea::SetColor(COLORREF color)
{
    m_clrDraw = color;
}

void CImagePaintArea::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rectClient = lpDIS->rcItem;
    UpdateLayout();

    // 1.
    VIZOGetGlobalData().DrawParentBackground(this, pDC, &rectClient);
    // 2. The frame around the grid.
    CRect rectGrid = m_core.GetGridRect();
    // Without an image there is no grid, so the frame goes around the whole client area and
    // nothing else is drawn.
    if (m_core.GetWidth() == 0) {
        rectGrid = rectClient;
        rectGrid.DeflateRect(1, 1);
    }
    CRect rectFrame = rectGrid;
    rectFrame.InflateRect(1, 1);
    pDC->Draw3dRect(rectFrame, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_3DLIGHT));
    if (m_core.GetWidth() == 0)
        return;

    // 4. Cells first, then 3. the grid lines over their gaps.
    for (int j = 0; j < m_core.GetHeight(); ++j)
        for (int i = 0; i < m_core.GetWidth(); ++i) {
            CRect rectCell = m_core.GetCellRect(i, j);
            // Leaves a pixel free on each side of the cell, where the grid lines are drawn
            // afterwards.
            rectCell.DeflateRect(1, 1);
            pDC->FillSolidRect(rectCell, ShownColor(m_core.GetPixel(i, j)));
        }
    CPen pen(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Only inner lines are drawn, as the frame already marks the outside. A grid from 0 to 160
    // with cells of 10 gets lines at 10 to 150.
    for (int x = rectGrid.left + m_core.GetCellWidth(); x <= rectGrid.right - m_core.GetCellWidth();
         x += m_core.GetCellWidth()) {
        pDC->MoveTo(x, rectGrid.top + 1);
        pDC->LineTo(x, rectGrid.bottom - 1);
    }
    for (int y = rectGrid.top + m_core.GetCellHeight(); y <= rectGrid.bottom - m_core.GetCellHeight();
         y += m_core.GetCellHeight()) {
        pDC->MoveTo(rectGrid.left + 1, y);
        pDC->LineTo(rectGrid.right - 1, y);
    }
    // The old pen goes back first because the local pen is destroyed on return and must not be
    // selected then.
    pDC->SelectObject(pOldPen);
}

void CImagePaintArea::InvalidatePreview()
{
    // m_rectPreview is in the parent's client coordinates, and an empty one means there is no
    // preview to refresh.
    if (CWnd* pParent = GetParent(); pParent != nullptr && !m_rectPreview.IsRectEmpty())
        pParent->InvalidateRect(m_rectPreview, TRUE);
}

void CImagePaintArea::CommitImage()
{
    // The bitmap is updated before any repainting, so a preview drawn from it shows the new
    // pixels. This control repaints at once; the parent waits for its next paint message.
    WritePixels(m_hBitmap, m_core.GetWidth(), m_core.GetHeight(), m_core.GetPixels());
    Invalidate();
    UpdateWindow();
    InvalidatePreview();
}

// m_rectDrag holds image pixels, not screen points: its top left is where the drag began and its
// bottom right where it is now. Any tool other than line and rectangle is drawn as an ellipse, so
// OnMouseMove lets just the three shape tools through.
void CImagePaintArea::DrawBand(CDC* pDC) const
{
    const CPoint ptFrom = m_core.PixelToBandPoint(m_rectDrag.TopLeft());
    const CPoint ptTo = m_core.PixelToBandPoint(m_rectDrag.BottomRight());
    if (m_tool == CVizoImagePaintCore::Line) {
        pDC->MoveTo(ptFrom);
        pDC->LineTo(ptTo);
    } else if (m_tool == CVizoImagePaintCore::Rectangle) {
        pDC->Rectangle(CRect(ptFrom, ptTo));
    } else {
        pDC->Ellipse(CRect(ptFrom, ptTo));
    }
}

void CImagePaintArea::OnLButtonDown(CPoint point)
{
    if (m_hBitmap == nullptr || m_core.GetWidth() == 0)
        return;
    CRect rectGrid = m_core.GetGridRect();
    rectGrid.DeflateRect(1, 1);
    if (!rectGrid.PtInRect(point))
        return;
    const CPoint pixel = m_core.PointToPixel(point);
    if (m_tool == CVizoImagePaintCore::Pencil) {
        if (m_core.DrawPencil(pixel, m_clrDraw))
            CommitImage();
    } else if (m_tool == CVizoImagePaintCore::Line || m_tool == CVizoImagePaintCore::Rectangle ||
               m_tool == CVizoImagePaintCore::Ellipse) {
        // Both corners start on the pressed pixel, and OnLButtonUp takes equal corners to mean a
        // click without a drag.
        m_rectDrag = CRect(pixel, pixel);
    }
    // Every tool starts a drag here, because OnLButtonUp ignores a release without one. The
    // capture brings that release in even when it happens outside the control.
    m_bDragging = TRUE;
    SetCapture();
}

void CImagePaintArea::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging || (nFlags & MK_LBUTTON) == 0 || m_core.GetWidth() == 0)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    // With the mouse captured the pointer can be far outside, so it is pulled back to the client
    // area before it is turned into a pixel.
    point.x = std::clamp(point.x, rectClient.left, rectClient.right);
    point.y = std::clamp(point.y, rectClient.top, rectClient.bottom);
    const CPoint pixel = m_core.PointToPixel(point);
    if (m_tool == CVizoImagePaintCore::Pencil) {
        if (m_core.DrawPencil(pixel, m_clrDraw))
            CommitImage();
        return;
    }
    if (m_tool != CVizoImagePaintCore::Line && m_tool != CVizoImagePaintCore::Rectangle &&
        m_tool != CVizoImagePaintCore::Ellipse)
        return;
    // The rubber band: drawn twice with R2_NOT it leaves the screen as it was.
    CClientDC dc(this);
    CRgn rgn;
    // The band's pen is as thick as a cell and would reach over the frame, so drawing is clipped
    // to the grid.
    rgn.CreateRectRgnIndirect(m_core.GetGridRect());
    dc.SelectClipRgn(&rgn);
    CPen pen(PS_SOLID, std::min(m_core.GetCellWidth(), m_core.GetCellHeight()), VIZOGetGlobalData().m_clrBtnText);
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int nOldRop = dc.SetROP2(R2_NOT);
    if (m_rectDrag.left >= 0)
        DrawBand(&dc);
    // Only this corner follows the pointer. Dragging left or up makes right smaller than left, or
    // bottom smaller than top.
    m_rectDrag.right = pixel.x;
    m_rectDrag.bottom = pixel.y;
    DrawBand(&dc);
    dc.SetROP2(nOldRop);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

void CImagePaintArea::OnLButtonUp(CPoint point)
{
    // The capture is released before the checks, so that no early return can leave the mouse
    // captured.
    if (GetCapture() == this)
        ReleaseCapture();
    if (!m_bDragging || m_core.GetWidth() == 0)
        return;
    m_bDragging = FALSE;
    const CPoint pixel = m_core.PointToPixel(point);
    const BOOL bSinglePixel = m_rectDrag.left == m_rectDrag.right && m_rectDrag.top == m_rectDrag.bottom;
    BOOL bChanged = FALSE;
    switch (m_tool) {
    case CVizoImagePaintCore::Pencil:
        bChanged = m_core.DrawPencil(pixel, m_clrDraw);
        break;
    case CVizoImagePaintCore::Fill:
        bChanged = m_core.DrawFill(pixel, m_clrDraw);
        break;
    case CVizoImagePaintCore::Line:
        // A click without movement, or a drag rectangle still at -1, paints a single pixel.
        // Otherwise the line runs from the first corner to the last, whatever their order.
        if (m_rectDrag.left < 0 || bSinglePixel)
            bChanged = m_core.DrawPencil(pixel, m_clrDraw);
        else
            bChanged = m_core.DrawLine(m_rectDrag.TopLeft(), m_rectDrag.BottomRight(), m_clrDraw);
        break;
    case CVizoImagePaintCore::Rectangle:
    case CVizoImagePaintCore::Ellipse:
        if (m_rectDrag.left < 0 || bSinglePixel) {
            bChanged = m_core.DrawPencil(pixel, m_clrDraw);
        } else {
            // The corners may be in any order after the drag, so they are converted before they go
            // to the shape functions.
            const CRect rect = CVizoImagePaintCore::MakeInclusive(m_rectDrag);
            bChanged = m_tool == CVizoImagePaintCore::Rectangle ? m_core.DrawRectangle(rect, m_clrDraw)
                                                                : m_core.DrawEllipse(rect, m_clrDraw);
        }
        break;
    case CVizoImagePaintCore::PickColor:
        // The picked colour is the stored one, which can differ from what ShownColor puts on the
        // screen.
        if (m_pDlg != nullptr)
            m_pDlg->OnColorPicked(m_core.GetPixel(pixel.x, pixel.y));
        break;
    default:
        break;
    }
    m_rectDrag = CRect(-1, -1, -1, -1);
    // When no pixel changed, for example when drawing in the colour already there, the repaint is
    // still needed to clear the rubber band.
    if (bChanged)
        CommitImage();
    else
        Invalidate();
}

BOOL CImagePaintArea::OnSetCursor()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    const int iTool = static_cast<int>(m_tool);
    // The range matches the six entries of m_cursors. Outside the grid, or without a cursor, FALSE
    // leaves the choice to the base class.
    if (iTool < 0 || iTool > 5 || m_cursors[iTool] == nullptr || !m_core.GetGridRect().PtInRect(pt))
        return FALSE;
    ::SetCursor(m_cursors[iTool]);
    return TRUE;
}

LRESULT CImagePaintArea::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a fast double click arrives as its own message, and treating it as a
    // press keeps quick clicks from being lost.
    case WM_LBUTTONDBLCLK:
        OnLButtonDown(point);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(point);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == this)
            ReleaseCapture();
        // A cancelled drag draws nothing, since the later release finds no drag in progress.
        m_bDragging = FALSE;
        break;
    case WM_SETCURSOR:
        if (OnSetCursor())
            return TRUE;
        break;
    case WM_SIZE:
        UpdateLayout();
        break;
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}
