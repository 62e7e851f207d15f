/*
 * Draws and runs a colour picker on an owner-drawn button, in one of several shapes chosen by
 * m_COLORTYPE. The colour is held twice, as m_colorNew and as hue, luminance and saturation in
 * 0..1, and code that changes one form brings the other along. Mouse and arrow keys change that
 * state, have the control repainted and send WM_COMMAND to the parent, which reads the colour
 * back; SetColor and SetHLS send nothing. The hexagon and the grey strip work from a list of cells
 * built when first needed, the hue/saturation field from a cached bitmap. DrawItem paints nothing
 * until a palette is set.
 */
#include "VizoColorPickerCtrl.h"

#include "VizoCellObj.h"
#include "VizoColorPage1.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"

#include "Brush.h"
#include "DC.h"
#include "Pen.h"
#include "Rgn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_DYNAMIC(CVizoColorPickerCtrl, CButton)

namespace {

int Scaled(int n) { return CVizoGlobalUtils::ScaleByDPI(n); }

BOOL IsSelfChild(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }

} // namespace

CVizoColorPickerCtrl::CVizoColorPickerCtrl()
    : m_bVisualManagerStyle(VIZOGetGlobalData().m_bDefaultVisualManagerStyle), m_nLumBarWidth(Scaled(20))
{
}

CVizoColorPickerCtrl::~CVizoColorPickerCtrl() = default;

BOOL CVizoColorPickerCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    return CButton::Create(L"", dwStyle, rect, pParent, nID);
}

// Created directly or from a template, the picker is always owner-drawn and
// never the default button.
BOOL CVizoColorPickerCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // The button type is a number in the low bits, not a set of flags, so the old type is cleared
    // first: BS_GROUPBOX (7) joined with BS_OWNERDRAW (11) would give 15, another type.
    cs.style = (cs.style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

void CVizoColorPickerCtrl::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // A control from a dialog template exists before it is attached, so PreCreateWindow did not
    // run for it and its type is changed here.
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

// ---- colour state ----

void CVizoColorPickerCtrl::SetPalette(CPalette* pPalette)
{
    m_pPalette = pPalette;
    // On a palette display the cached field holds colours of the old palette, so it is dropped and
    // built again when next painted.
    m_bmpPicker.DeleteObject();
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

void CVizoColorPickerCtrl::SetColor(COLORREF color)
{
    // The colour is stored exactly as given, which lets GetSelectedCell find its cell by plain
    // comparison; one worked back from hue, luminance and saturation could be off by rounding.
    m_colorNew = color;
    CVizoDrawManager::RGBtoHSL(color, m_dblHue, m_dblSat, m_dblLum);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoColorPickerCtrl::SelectColor(COLORREF color)
{
    SetColor(color);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoColorPickerCtrl::SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate)
{
    // -1 means keep the present value: (-1, 0.3, -1) changes the luminance alone. Other values are
    // not limited here, so callers have to stay within 0..1.
    if (hue != -1)
        m_dblHue = hue;
    if (luminance != -1)
        m_dblLum = luminance;
    if (saturation != -1)
        m_dblSat = saturation;
    m_colorNew = CVizoDrawManager::HLStoRGB(m_dblHue, m_dblLum, m_dblSat);
    if (bInvalidate && GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

void CVizoColorPickerCtrl::GetHLS(double* hue, double* luminance, double* saturation) const
{
    if (hue != nullptr)
        *hue = m_dblHue;
    if (luminance != nullptr)
        *luminance = m_dblLum;
    if (saturation != nullptr)
        *saturation = m_dblSat;
}

void CVizoColorPickerCtrl::SetLuminanceBarWidth(int w)
{
    if (GetSafeHwnd() != nullptr) {
        // At most three quarters of the width, which leaves room for the arrow beside the bar: in
        // a control 16 wide, 14 becomes 12.
        w = std::min(w, ClientRect().Width() * 3 / 4);
        Invalidate();
    }
    m_nLumBarWidth = w;
}

void CVizoColorPickerCtrl::SetOriginalColor(COLORREF ref)
{
    m_colorOriginal = ref;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

CRect CVizoColorPickerCtrl::ClientRect() const
{
    CRect rect;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rect);
    return rect;
}

// ---- geometry ----

BOOL CVizoColorPickerCtrl::HasArea(COLORTYPE type, const CRect& rectClient)
{
    // Guards the divisions by width and height elsewhere. The cell types pass, because their
    // builders make no cells when there is no room.
    switch (type) {
    case LUMINANCE:
        return LuminanceRows(rectClient).Height() > 0;
    case PICKER:
    case HUE_BAR:
        return rectClient.Width() > 0 && rectClient.Height() > 0;
    default:
        return TRUE;
    }
}

CRect CVizoColorPickerCtrl::LuminanceRows(const CRect& rectClient)
{
    CRect rect = rectClient;
    // The margin keeps the arrow whole at both ends: at 100% scaling it is 9 high, and centred on
    // row 5 it starts at row 1.
    rect.DeflateRect(0, Scaled(5));
    return rect;
}

double CVizoColorPickerCtrl::LuminanceAt(const CRect& rectClient, int y)
{
    const CRect rows = LuminanceRows(rectClient);
    if (rows.Height() <= 0)
        return 0.0;
    // Both ends count: the bottom row gives 0 and the top row 1. With a height of 110 at 100%
    // scaling the rows run from 5 to 105, so y = 30 gives (105 - 30) / 100 = 0.75, and CursorPoint
    // turns 0.75 back into 30.
    y = std::clamp(static_cast<int>(y), static_cast<int>(rows.top), static_cast<int>(rows.bottom));
    return static_cast<double>(rows.bottom - y) / rows.Height();
}

CPoint CVizoColorPickerCtrl::CursorPoint(COLORTYPE type, const CRect& rectClient, int nLumBarWidth, double hue,
                                         double luminance, double saturation)
{
    // Saturation and luminance grow upwards while y grows downwards, hence 1 minus the value. In a
    // field of 200 x 100, hue 0.25 and saturation 0.75 give the point 50, 25.
    switch (type) {
    case LUMINANCE: {
        const CRect rows = LuminanceRows(rectClient);
        return CPoint(rectClient.left + nLumBarWidth + Scaled(6),
                      rows.top + static_cast<int>((1.0 - luminance) * rows.Height()));
    }
    case PICKER:
        return CPoint(rectClient.left + static_cast<int>(rectClient.Width() * hue),
                      rectClient.top + static_cast<int>((1.0 - saturation) * rectClient.Height()));
    case HUE_BAR:
        return CPoint(rectClient.left + static_cast<int>(rectClient.Width() * hue), rectClient.CenterPoint().y);
    default:
        return CPoint(0, 0);
    }
}

CRect CVizoColorPickerCtrl::CursorRect(COLORTYPE type, const CRect& rectClient, int nLumBarWidth, double hue,
                                       double luminance, double saturation)
{
    const CPoint pt = CursorPoint(type, rectClient, nLumBarWidth, hue, luminance, saturation);
    switch (type) {
    case LUMINANCE: {
        const int n = Scaled(9);
        return CRect(CPoint(pt.x - n / 2, pt.y - n / 2), CSize(n, n));
    }
    case PICKER: {
        const int n = Scaled(19);
        return CRect(CPoint(pt.x - n / 2, pt.y - n / 2), CSize(n, n));
    }
    case HUE_BAR: {
        const int n = Scaled(9);
        const int left = static_cast<int>(pt.x - n / 2.0);
        return CRect(left, rectClient.top, left + n, rectClient.bottom);
    }
    default:
        return CRect(0, 0, 0, 0);
    }
}

CRect CVizoColorPickerCtrl::GetCursorRect() const
{
    return CursorRect(m_COLORTYPE, ClientRect(), m_nLumBarWidth, m_dblHue, m_dblLum, m_dblSat);
}

void CVizoColorPickerCtrl::BuildHexagonCells(const CRect& rectClient, CPalette* pPalette,
                                             std::vector<std::unique_ptr<CVizoCellObj>>& cells)
{
    cells.clear();
    const int nSide = std::min(rectClient.Width(), rectClient.Height());
    if (nSide <= 0)
        return;
    const CRect square(CPoint(rectClient.left + (rectClient.Width() - nSide) / 2,
                              rectClient.top + (rectClient.Height() - nSide) / 2),
                       CSize(nSide, nSide));
    // Six rings on each side of the centre cell make 13 cells across the widest row.
    const int nSize = nSide / 13 + 1;
    const CPoint ptCentre = square.CenterPoint();
    cells.push_back(std::make_unique<CVizoCellObj>(pPalette, RGB(255, 255, 255), ptCentre.x, ptCentre.y, nSize, 0));

    // One step along each of the six sides of a ring, in the order they are walked. The casts drop
    // the fraction towards zero for both signs, so opposite steps cancel and a ring closes on its
    // start: with nSize 11 the first step is -5, 9 and the fourth 5, -9.
    const int steps[6][2] = {
        {static_cast<int>(-0.5 * nSize), static_cast<int>(0.8660254 * nSize)},
        {-nSize, 0},
        {static_cast<int>(-0.5 * nSize), static_cast<int>(-0.8660254 * nSize)},
        {static_cast<int>(0.5 * nSize), static_cast<int>(-0.8660254 * nSize)},
        {nSize, 0},
        {static_cast<int>(0.5 * nSize), static_cast<int>(0.8660254 * nSize)},
    };
    // Ring k has 6k cells, so with the white centre there are 127. Each ring starts at its
    // right-hand corner, and OnArrowKey relies on cell 1 being in the first ring. Lightness falls
    // from about 0.96 in the first ring to about 0.24 in the last.
    for (int k = 1; k <= 6; ++k) {
        const double lightness = (7 - k) / 7.0 + 0.1;
        int x = ptCentre.x + k * nSize;
        int y = ptCentre.y;
        for (const auto& step : steps)
            for (int i = 0; i < k; ++i) {
                // The hue is the direction from the centre in degrees, 0 to the right and positive
                // downwards; the upper half gives negative angles. With nSize 11 the second cell
                // of the first ring lies at 6, 9 and gets 56.
                const int dx = x - ptCentre.x, dy = y - ptCentre.y;
                double angle = 0;
                if (dy == 0)
                    angle = dx >= 0 ? 0 : -180;
                else
                    angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / 3.14159265358979;
                const int nHue = static_cast<int>(angle);
                cells.push_back(std::make_unique<CVizoCellObj>(
                    pPalette, CVizoDrawManager::HLStoRGBDeg(nHue, lightness, 1), x, y, nSize, 16));
                x += step[0];
                y += step[1];
            }
    }
}

void CVizoColorPickerCtrl::BuildGreyCells(const CRect& rectClient, CPalette* pPalette,
                                          std::vector<std::unique_ptr<CVizoCellObj>>& cells)
{
    cells.clear();
    // b is the width of a small cell, and the whole strip comes to about 13 of them, the two large
    // end cells taking two each. A height below 6 or a width below 13 gives no cells.
    int b = std::min(rectClient.Height() / 2 - 2, rectClient.Width() / 13);
    if (b <= 0)
        return;
    // Made even so that the half steps below are whole pixels.
    if (b % 2 != 0)
        ++b;
    const int f = static_cast<int>(b * 0.57735026 * 1.5);
    const int cy = rectClient.CenterPoint().y;
    const int rows[2] = {cy - f / 2, cy - f / 2 + f};

    // One pass to measure the strip from x = 0, one to place it centred.
    int nLeft = 0;
    for (int nPass = 0; nPass < 2; ++nPass) {
        int nRight = 0;
        auto add = [&](COLORREF color, int x, int y, int nSize, int nSnap) {
            nRight = std::max(nRight, x + nSize / 2);
            if (nPass == 1)
                cells.push_back(std::make_unique<CVizoCellObj>(pPalette, color, x, y, nSize, nSnap));
        };
        add(RGB(255, 255, 255), nLeft + b, cy, 2 * b, 0);
        int x = nLeft + 3 * b;
        for (int i = 0; i < 15; ++i) {
            // The greys run from 240 down to 30. With white before and black after them the list
            // goes from light to dark, which is the order the arrow keys step through.
            const int g = 240 - 15 * i;
            add(RGB(g, g, g), x, rows[i % 2], b, 7);
            x += b / 2;
        }
        add(RGB(0, 0, 0), x + b + b / 2 - 1, cy, 2 * b, 0);
        // In a control 270 wide and tall enough for b = 20, the strip measures 259 and so starts 5
        // pixels from the left.
        if (nPass == 0)
            nLeft = rectClient.left + (rectClient.Width() - nRight) / 2;
    }
}

void CVizoColorPickerCtrl::BuildCells()
{
    const CRect rect = ClientRect();
    if (m_COLORTYPE == HEX)
        BuildHexagonCells(rect, m_pPalette, m_cells);
    else if (m_COLORTYPE == HEX_GREYSCALE)
        BuildGreyCells(rect, m_pPalette, m_cells);
}

int CVizoColorPickerCtrl::GetSelectedCell() const
{
    // Searched from the end, so of two cells with the same colour the later one is found. A colour
    // outside the list gives -1: no frame is drawn and the arrow keys have nowhere to start from.
    for (int i = static_cast<int>(m_cells.size()) - 1; i >= 0; --i)
        if (m_cells[static_cast<size_t>(i)]->m_Color == m_colorNew)
            return i;
    return -1;
}

int CVizoColorPickerCtrl::HitTestCell(CPoint pt) const
{
    for (size_t i = 0; i < m_cells.size(); ++i) {
        CRgn rgn;
        rgn.CreatePolygonRgn(m_cells[i]->m_Points, 6, ALTERNATE);
        if (rgn.PtInRegion(pt))
            return static_cast<int>(i);
    }
    return -1;
}

// ---- painting ----

void CVizoColorPickerCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr || m_pPalette == nullptr)
        return;
    CDC* pDCItem = CDC::FromHandle(lpDIS->hDC);
    const CRect rect = lpDIS->rcItem;
    CPalette* pOldPalette = pDCItem->SelectPalette(m_pPalette, FALSE);
    pDCItem->RealizePalette();

    // Painting goes to a bitmap that is then copied in one go, which avoids flicker. If it cannot
    // be made, the same calls draw straight to the control.
    CDC dcMem;
    CBitmap bmpMem;
    CDC* pDC = pDCItem;
    CBitmap* pOldBmp = nullptr;
    if (dcMem.CreateCompatibleDC(pDCItem) && bmpMem.CreateCompatibleBitmap(pDCItem, rect.Width(), rect.Height())) {
        pOldBmp = dcMem.SelectObject(&bmpMem);
        pDC = &dcMem;
    }
    CRect rectDraw = rect;
    // WM_ERASEBKGND paints nothing, so the background has to be drawn here.
    VIZOGetGlobalData().DrawParentBackground(this, pDC, &rectDraw);
    if (HasArea(m_COLORTYPE, rect))
        DrawPicture(pDC, rect);

    if (pDC != pDCItem) {
        CRect rectClip;
        pDCItem->GetClipBox(&rectClip);
        rectClip.IntersectRect(rectClip, rect);
        pDCItem->BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem, rectClip.left,
                        rectClip.top, SRCCOPY);
        // bmpMem is destroyed before dcMem, and GDI does not delete a bitmap that is still
        // selected, so it is taken out first.
        dcMem.SelectObject(pOldBmp);
    }
    if (pOldPalette != nullptr)
        pDCItem->SelectPalette(pOldPalette, FALSE);
}

void CVizoColorPickerCtrl::DrawPicture(CDC* pDC, const CRect& rect)
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    switch (m_COLORTYPE) {
    case CURRENT: {
        CRect rectNew = rect, rectRef = rect;
        rectNew.bottom = rect.top + rect.Height() / 2;
        rectRef.top = rectNew.bottom;
        pDC->FillSolidRect(rectNew, m_colorNew);
        pDC->FillSolidRect(rectRef, m_colorOriginal);
        const COLORREF clrFrame = m_bVisualManagerStyle ? gd.m_clrBarDkShadow : gd.m_clrBtnDkShadow;
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
        break;
    }
    case LUMINANCE: {
        const CRect rows = LuminanceRows(rect);
        // The bottom row is included, as it is the one where the luminance is 0.
        for (int y = rows.top; y <= rows.bottom; ++y)
            pDC->FillSolidRect(rect.left, y, m_nLumBarWidth, 1,
                               CVizoDrawManager::HLStoRGB(m_dblHue, LuminanceAt(rect, y), m_dblSat));
        DrawCursor(pDC, GetCursorRect());
        break;
    }
    case PICKER:
    case HUE_BAR:
        DrawSpectrum(pDC, rect);
        DrawCursor(pDC, GetCursorRect());
        if (m_bVisualManagerStyle)
            pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
        else
            pDC->Draw3dRect(rect, gd.m_clrBtnDkShadow, gd.m_clrBtnLight);
        break;
    case HEX:
    case HEX_GREYSCALE:
        if (m_cells.empty())
            BuildCells();
        DrawCells(pDC);
        break;
    }
}

// Hue across, saturation upwards, at half lightness; kept until the next
// resize or palette change.
void CVizoColorPickerCtrl::DrawSpectrum(CDC* pDC, const CRect& rect)
{
    const int cx = rect.Width(), cy = rect.Height();
    // A change of luminance leaves the bitmap valid, since the lightness it is drawn at is fixed.
    if (m_bmpPicker.GetSafeHandle() == nullptr) {
        void* pBits = nullptr;
        HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &pBits);
        if (hbmp == nullptr || pBits == nullptr)
            return;
        auto* px = static_cast<std::uint32_t*>(pBits);
        // With a palette display, 4 x 4 blocks in the nearest palette colour.
        const int nStep = VIZOGetGlobalData().m_nBitsPerPixel <= 8 ? 4 : 1;
        // Rows are stored top-down; the saturation climbs from the bottom row.
        for (int nDone = 0; nDone < cy; nDone += nStep) {
            const double sat = static_cast<double>(nDone) / cy;
            for (int x = 0; x < cx; x += nStep) {
                COLORREF c = CVizoDrawManager::HLStoRGB(static_cast<double>(x) / cx, 0.5, sat);
                if (nStep > 1 && m_pPalette != nullptr && m_pPalette->GetSafeHandle() != nullptr) {
                    PALETTEENTRY entry{};
                    if (m_pPalette->GetPaletteEntries(m_pPalette->GetNearestPaletteIndex(c), 1, &entry) == 1)
                        c = RGB(entry.peRed, entry.peGreen, entry.peBlue);
                }
                // A COLORREF keeps red in the low byte, the bitmap has it above green and blue, so
                // the channels are put together anew: pure red becomes 0xFFFF0000.
                const std::uint32_t argb = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
                // The limits cut off blocks that would reach past the edge when the size is not a
                // multiple of 4.
                for (int dy = 0; dy < nStep && nDone + dy < cy; ++dy)
                    for (int dx = 0; dx < nStep && x + dx < cx; ++dx)
                        px[static_cast<size_t>(cy - 1 - nDone - dy) * cx + x + dx] = argb;
            }
        }
        m_bmpPicker.Attach(hbmp);
    }
    CDC dcBmp;
    if (!dcBmp.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOld = dcBmp.SelectObject(&m_bmpPicker);
    pDC->BitBlt(rect.left, rect.top, cx, cy, &dcBmp, 0, 0, SRCCOPY);
    dcBmp.SelectObject(pOld);
}

void CVizoColorPickerCtrl::DrawCells(CDC* pDC)
{
    for (const auto& pCell : m_cells) {
        CBrush brush(pCell->m_DrawColor);
        CPen pen(PS_SOLID, 1, pCell->m_DrawColor);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->Polygon(pCell->m_Points, 6);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    }
    // The frame comes after all the cells, or neighbours painted later would cover it.
    const int nSel = GetSelectedCell();
    if (nSel < 0)
        return;
    const CVizoCellObj& cell = *m_cells[static_cast<size_t>(nSel)];
    auto frame = [&](int y, int nSize, CBrush* pBrush, int nWidth) {
        POINT pts[6];
        VizoHexagonPoints(pts, cell.m_x, y, nSize);
        CRgn rgn;
        if (rgn.CreatePolygonRgn(pts, 6, ALTERNATE))
            pDC->FrameRgn(&rgn, pBrush, nWidth, nWidth);
    };
    const BOOL bFocused = GetSafeHwnd() != nullptr && ::GetFocus() == m_hWnd;
    CBrush* pOuter = CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(bFocused ? WHITE_BRUSH : GRAY_BRUSH)));
    CBrush* pBlack = CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // The outer frame shows the focus, white with it and grey without; the two thin black ones
    // keep the cell visible against any colour.
    frame(cell.m_y - 1, cell.m_nSize + 2, pOuter, 2);
    frame(cell.m_y, cell.m_nSize + 2, pBlack, 1);
    frame(cell.m_y, cell.m_nSize - 1, pBlack, 1);
}

void CVizoColorPickerCtrl::DrawCursor(CDC* pDC, const CRect& rect)
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bFocused = GetSafeHwnd() != nullptr && ::GetFocus() == m_hWnd;
    switch (m_COLORTYPE) {
    case LUMINANCE: {
        const COLORREF clrPen = m_bVisualManagerStyle ? gd.m_clrBarText : gd.m_clrBtnText;
        const COLORREF clrFill =
            bFocused ? clrPen : (m_bVisualManagerStyle ? gd.m_clrBarShadow : gd.m_clrBtnShadow);
        CPen pen(PS_SOLID, 1, clrPen);
        CBrush brush(clrFill);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        const POINT pts[3] = {{rect.left, rect.CenterPoint().y}, {rect.right, rect.top}, {rect.right, rect.bottom}};
        pDC->Polygon(pts, 3);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
        break;
    }
    case PICKER: {
        const COLORREF clr = bFocused ? RGB(0, 0, 0) : RGB(255, 255, 255);
        // Four short arms leave the middle open, so the chosen colour stays visible: at 100%
        // scaling the mark is 19 across and each arm 5 long, with 9 pixels free between them.
        const int nLong = Scaled(5), nShort = Scaled(3);
        const int cx = rect.CenterPoint().x, cy = rect.CenterPoint().y;
        pDC->FillSolidRect(cx - nShort / 2, rect.top, nShort, nLong, clr);
        pDC->FillSolidRect(cx - nShort / 2, rect.bottom - nLong, nShort, nLong, clr);
        pDC->FillSolidRect(rect.left, cy - nShort / 2, nLong, nShort, clr);
        pDC->FillSolidRect(rect.right - nLong, cy - nShort / 2, nLong, nShort, clr);
        break;
    }
    case HUE_BAR: {
        const int nThird = rect.Height() / 3;
        // The triangle sits in the middle third. For a rectangle 9 wide and 30 high starting at 0,
        // h = min(10, 4) = 4 and top = 10 + 3 = 13, so it points down from row 13 to row 17.
        const int h = std::min(nThird, rect.Width() / 2);
        const int top = rect.top + nThird + (nThird - h) / 2;
        const int cx = rect.left + rect.Width() / 2;
        const POINT pts[3] = {{cx - h, top}, {cx + h, top}, {cx, top + h}};
        CPen pen(PS_SOLID, 1, bFocused ? RGB(255, 255, 255) : RGB(0, 0, 0));
        CBrush brush(bFocused ? RGB(0, 0, 0) : RGB(255, 255, 255));
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        pDC->Polygon(pts, 3);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
        break;
    }
    default:
        break;
    }
}

// ---- input ----

void CVizoColorPickerCtrl::NotifyParent(UINT nCode)
{
    // SendMessage returns only after the parent has handled the change, so the new colour has to
    // be in place before this call.
    if (CWnd* pParent = GetParent(); pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVizoColorPickerCtrl::InvalidateCursorChange(const CRect& rectOld, int nGrow)
{
    // Call this after the state has changed, with the rectangle taken before: the new one is read
    // from the present state. Repainting the cursor is enough, because neither the bar nor the
    // field is drawn from the value that moves it.
    CRect rectNew = GetCursorRect();
    CRect rectWas = rectOld;
    if (nGrow < 0) {
        // Grown by their own size.
        rectWas.InflateRect(rectWas.Width(), rectWas.Height());
        rectNew.InflateRect(rectNew.Width(), rectNew.Height());
    } else {
        rectWas.InflateRect(nGrow, nGrow);
        rectNew.InflateRect(nGrow, nGrow);
    }
    InvalidateRect(&rectWas);
    InvalidateRect(&rectNew);
}

void CVizoColorPickerCtrl::OnPointerAt(CPoint pt, UINT nFlags)
{
    const CRect rect = ClientRect();
    if (!HasArea(m_COLORTYPE, rect) || m_COLORTYPE == CURRENT)
        return;
    // During a drag the captured mouse reports points outside the control; they count as the
    // nearest edge. The right and bottom edges are included, so hue 1 and saturation 0 can be
    // reached.
    pt.x = std::clamp(static_cast<int>(pt.x), static_cast<int>(rect.left), static_cast<int>(rect.right));
    pt.y = std::clamp(static_cast<int>(pt.y), static_cast<int>(rect.top), static_cast<int>(rect.bottom));
    const CRect rectOld = GetCursorRect();
    switch (m_COLORTYPE) {
    case LUMINANCE:
        m_dblLum = LuminanceAt(rect, pt.y);
        m_colorNew = CVizoDrawManager::HLStoRGB(m_dblHue, m_dblLum, m_dblSat);
        InvalidateCursorChange(rectOld, 1);
        break;
    case PICKER:
        // Control keeps the hue, Shift the saturation.
        if ((nFlags & MK_CONTROL) == 0)
            m_dblHue = static_cast<double>(pt.x - rect.left) / rect.Width();
        if ((nFlags & MK_SHIFT) == 0)
            m_dblSat = 1.0 - static_cast<double>(pt.y - rect.top) / rect.Height();
        m_colorNew = CVizoDrawManager::HLStoRGB(m_dblHue, m_dblLum, m_dblSat);
        InvalidateCursorChange(rectOld, 1);
        break;
    case HUE_BAR:
        if ((nFlags & MK_CONTROL) == 0)
            m_dblHue = static_cast<double>(pt.x - rect.left) / rect.Width();
        m_colorNew = CVizoDrawManager::HLStoRGB(m_dblHue, m_dblLum, m_dblSat);
        InvalidateCursorChange(rectOld, -1);
        break;
    case HEX:
    case HEX_GREYSCALE: {
        if (m_cells.empty())
            BuildCells();
        const int nCell = HitTestCell(pt);
        // A press that hits no cell keeps the colour and sends nothing.
        if (nCell < 0)
            return;
        SetColor(m_cells[static_cast<size_t>(nCell)]->m_Color);
        break;
    }
    default:
        return;
    }
    NotifyParent();
    UpdateWindow();
}

BOOL CVizoColorPickerCtrl::OnArrowKey(UINT nChar)
{
    // TRUE means the key is used up, even if nothing moved; FALSE lets the button have it.
    if (nChar != VK_LEFT && nChar != VK_RIGHT && nChar != VK_UP && nChar != VK_DOWN)
        return FALSE;
    if (!HasArea(m_COLORTYPE, ClientRect()))
        return FALSE;
    constexpr double kStep = 0.05;
    auto* pPage = DYNAMIC_DOWNCAST(CVizoColorPage1, GetParent());
    switch (m_COLORTYPE) {
    case LUMINANCE:
    case PICKER:
    case HUE_BAR: {
        // The new values are worked out first and compared, so a key that leads nowhere, such as
        // Left on the luminance bar or Up at saturation 1, sends no notification.
        double hue = m_dblHue, lum = m_dblLum, sat = m_dblSat;
        if (m_COLORTYPE == LUMINANCE && (nChar == VK_UP || nChar == VK_DOWN))
            lum = std::clamp(lum + (nChar == VK_UP ? kStep : -kStep), 0.0, 1.0);
        else if (m_COLORTYPE != LUMINANCE && (nChar == VK_LEFT || nChar == VK_RIGHT))
            hue = std::clamp(hue + (nChar == VK_RIGHT ? kStep : -kStep), 0.0, 1.0);
        else if (m_COLORTYPE == PICKER)
            sat = std::clamp(sat + (nChar == VK_UP ? kStep : -kStep), 0.0, 1.0);
        if (hue == m_dblHue && lum == m_dblLum && sat == m_dblSat)
            return TRUE;
        const CRect rectOld = GetCursorRect();
        m_dblHue = hue;
        m_dblLum = lum;
        m_dblSat = sat;
        m_colorNew = CVizoDrawManager::HLStoRGB(m_dblHue, m_dblLum, m_dblSat);
        InvalidateCursorChange(rectOld, m_COLORTYPE == HUE_BAR ? -1 : 1);
        NotifyParent();
        return TRUE;
    }
    case HEX: {
        if (m_cells.empty())
            BuildCells();
        const int nSel = GetSelectedCell();
        if (nSel < 0)
            return TRUE;
        const CVizoCellObj& cell = *m_cells[static_cast<size_t>(nSel)];
        const int s = cell.m_nSize;
        CPoint pt(cell.m_x, cell.m_y);
        // Up goes to the upper left and Down to the lower right, so one undoes the other. Rows are
        // only about 0.87 of a cell apart, but a point a full cell away still falls inside the
        // neighbour: for s = 11 Up looks at -5, -11, and that cell's centre is at -5, -9.
        switch (nChar) {
        case VK_LEFT: pt.x -= s; break;
        case VK_RIGHT: pt.x += s; break;
        case VK_UP: pt.Offset(-s / 2, -s); break;
        default: pt.Offset(s / 2, s); break;
        }
        const int nNext = HitTestCell(pt);
        if (nNext >= 0) {
            SelectColor(m_cells[static_cast<size_t>(nNext)]->m_Color);
            NotifyParent();
        } else if (nChar == VK_DOWN && pPage != nullptr && !pPage->m_hexpicker_greyscale.GetCells().empty()) {
            // Off the bottom of the hexagon: on into the grey strip, at white.
            pPage->m_hexpicker_greyscale.SetFocus();
            // The hexagon takes white itself and notifies under its own id; the page then passes
            // the colour on to the strip, which already has the focus.
            SelectColor(pPage->m_hexpicker_greyscale.GetCells().front()->m_Color);
            NotifyParent();
        }
        return TRUE;
    }
    case HEX_GREYSCALE: {
        if (m_cells.empty())
            BuildCells();
        const int nSel = GetSelectedCell();
        if (nSel < 0)
            return TRUE;
        // At the black end the colour stays as it is, but the parent is still told.
        if (nChar == VK_RIGHT || nChar == VK_DOWN) {
            if (nSel + 1 < static_cast<int>(m_cells.size()))
                SelectColor(m_cells[static_cast<size_t>(nSel) + 1]->m_Color);
        } else if (nSel > 0) {
            SelectColor(m_cells[static_cast<size_t>(nSel) - 1]->m_Color);
        } else if (pPage != nullptr && pPage->m_hexpicker.GetCells().size() > 1) {
            // Off the start of the strip: back into the hexagon's first ring.
            pPage->m_hexpicker.SetFocus();
            // The strip takes the hexagon's colour, which matches none of its own cells, so its
            // frame goes away. The page reads the colour from the strip and passes it to the
            // hexagon.
            SelectColor(pPage->m_hexpicker.GetCells()[1]->m_Color);
        }
        NotifyParent();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

LRESULT CVizoColorPickerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The coordinates are signed: during a drag, a point 5 pixels left of the control arrives as
    // 65531 and has to become -5.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_GETDLGCODE:
        // Otherwise the dialog would use the arrow keys to move the focus, and OnArrowKey would
        // not see them.
        return CButton::WindowProc(message, wParam, lParam) | DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The button's own press would click it on release: the picker
        // reports changes itself.
        SetCapture();
        SetFocus();
        // The second press of a double click arrives as WM_LBUTTONDBLCLK in place of a press, so
        // both are handled alike, and the parent has the colour before BN_DOUBLECLICKED lets it
        // close.
        OnPointerAt(pt, static_cast<UINT>(wParam));
        if (message == WM_LBUTTONDBLCLK && m_COLORTYPE >= PICKER && HasArea(m_COLORTYPE, ClientRect()))
            NotifyParent(BN_DOUBLECLICKED);
        return 0;
    case WM_MOUSEMOVE:
        if (::GetCapture() == m_hWnd)
            OnPointerAt(pt, static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONUP:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return 0;
    case WM_KEYDOWN:
        if (OnArrowKey(static_cast<UINT>(wParam)))
            return 0;
        // Space would make the button click by itself, so it is dropped here and on release.
        if (wParam == VK_SPACE)
            return 0;
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    case WM_SIZE:
        m_bmpPicker.DeleteObject();
        Invalidate();
        break;
    case WM_PALETTECHANGED:
        // wParam names the window that changed the palette; answering its own change would realize
        // the palette again and could go on without end.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            Invalidate();
        break;
    case WM_QUERYNEWPALETTE:
        Invalidate();
        break;
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

// ---- accessibility ----

HRESULT CVizoColorPickerCtrl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    *pszName = nullptr;
    // The picker has no child elements, so a question about one is answered with S_FALSE and a
    // null name.
    if (!IsSelfChild(varChild))
        return S_FALSE;
    CString strText;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(strText);
    if (strText.IsEmpty())
        strText = L"ColorPicker";
    *pszName = ::SysAllocString(static_cast<LPCWSTR>(strText));
    // The string now belongs to the caller, who frees it with SysFreeString.
    return S_OK;
}

HRESULT CVizoColorPickerCtrl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    *pszValue = nullptr;
    // Stricter than get_accName: a variant of the wrong type is an error here, and only a
    // well-formed child number gives S_FALSE.
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    const CStringW name = CVizoGlobalUtils::GetColorName(m_colorNew);
    *pszValue = ::SysAllocString(static_cast<LPCWSTR>(name));
    return S_OK;
}
