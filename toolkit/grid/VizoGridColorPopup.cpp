/*
 * Opens the colour cell's drop-down, either through an installed factory or as the grid's own
 * palette window, which it lays out, paints and drives from mouse and keys. The palette holds the
 * grid as a window handle and looks it up anew for each use, so a grid that has gone is simply not
 * told. Input moves m_nHot or ends in Pick or Dismiss; Pick sends the colour first and then
 * dismisses. Dismiss destroys the window and with it the object, so code that may have reached it
 * must not touch members afterwards. m_bClosing stops a second close while the first one runs.
 */
#include "VizoGridColorPopup.h"

#include "VizoGridCtrl.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"

#include "DC.h"
#include "WinKeys.h"

#include <algorithm>

namespace {

VizoGridColorPopupFactory g_pfnFactory = nullptr;

int PopupScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

CVizoGridCtrl* GridFromHandle(HWND hGrid)
{
    if (!hGrid || !::IsWindow(hGrid))
        return nullptr;
    return DYNAMIC_DOWNCAST(CVizoGridCtrl, CWnd::FromHandlePermanent(hGrid));
}

} // namespace

VizoGridColorPopupFactory VizoSetGridColorPopupFactory(VizoGridColorPopupFactory pfnFactory)
{
    const VizoGridColorPopupFactory pfnOld = g_pfnFactory;
    g_pfnFactory = pfnFactory;
    return pfnOld;
}

CVizoGridColorPopup* VizoCreateGridColorPopup(const VIZO_GRID_COLOR_POPUP_PARAMS& params)
{
    // An installed factory has the last word: its null is passed on, with no fall-back to the
    // palette.
    if (g_pfnFactory)
        return g_pfnFactory(params);
    auto* pPalette = new CVizoGridColorPalette(params);
    if (!pPalette->Open()) {
        delete pPalette;
        return nullptr;
    }
    return pPalette;
}

// ---- the grid's own palette ----

const std::vector<COLORREF>& CVizoGridColorPalette::DefaultColors()
{
    static const std::vector<COLORREF> colors = {
        RGB(0, 0, 0),       RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255), RGB(128, 0, 0),
        RGB(255, 0, 0),     RGB(255, 128, 0),   RGB(255, 255, 0),   RGB(128, 128, 0),   RGB(0, 128, 0),
        RGB(0, 255, 0),     RGB(0, 128, 128),   RGB(0, 255, 255),   RGB(0, 0, 128),     RGB(0, 0, 255),
        RGB(128, 0, 128),   RGB(255, 0, 255),   RGB(153, 102, 51),  RGB(255, 204, 153), RGB(204, 204, 255),
    };
    return colors;
}

// The column count is a divisor in CalcSize and GetBoxRect, so it is held between 1 and 64.
CVizoGridColorPalette::CVizoGridColorPalette(const VIZO_GRID_COLOR_POPUP_PARAMS& params)
    : m_hGrid(params.pGrid ? params.pGrid->GetSafeHwnd() : nullptr),
      m_arColors(params.arColors.empty() ? DefaultColors() : params.arColors), m_clrCurrent(params.clrCurrent),
      m_clrAutomatic(params.clrAutomatic), m_strAutoText(params.strAutoText),
      m_nColumns(std::clamp(params.nColumns, 1, 64)), m_ptScreen(params.ptScreen)
{
    // The current colour starts hot, so that Enter keeps it.
    for (size_t i = 0; i < m_arColors.size(); ++i)
        if (m_arColors[i] == m_clrCurrent) {
            m_nHot = static_cast<int>(i);
            break;
        }
    // The automatic button starts hot only if it exists. A current colour that matches nothing
    // leaves m_nHot at -2, and Enter then does nothing.
    if (m_nHot == -2 && m_clrCurrent == static_cast<COLORREF>(-1) && !m_strAutoText.IsEmpty())
        m_nHot = -1;
}

CSize CVizoGridColorPalette::CalcSize() const
{
    // Rounds up, so a part-filled last row counts: 20 colours in 5 columns give 24 / 5 = 4 rows,
    // and 21 give 5. Unscaled, 4 such rows with the automatic button need 100 by 106 pixels, in
    // which the final 2 is the window's border.
    const int nRows = (GetColorCount() + m_nColumns - 1) / m_nColumns;
    const int cx = 2 * PopupScaled(4) + m_nColumns * PopupScaled(18) + 2;
    const int cy = 2 * PopupScaled(4) + nRows * PopupScaled(18) + (m_strAutoText.IsEmpty() ? 0 : PopupScaled(24)) + 2;
    return CSize(cx, cy);
}

CRect CVizoGridColorPalette::GetBoxRect(int nIndex) const
{
    const int m = PopupScaled(4);
    const int nTop = m + (m_strAutoText.IsEmpty() ? 0 : PopupScaled(24));
    if (nIndex == -1) {
        if (m_strAutoText.IsEmpty())
            return CRect();
        return CRect(m, m, m + m_nColumns * PopupScaled(18), m + PopupScaled(22));
    }
    if (nIndex < 0 || nIndex >= GetColorCount())
        return CRect();
    // With 5 columns, index 7 lies in column 2 of row 1; unscaled and below an automatic button
    // that is x = 4 + 36 = 40 and y = 28 + 18 = 46.
    const int x = m + (nIndex % m_nColumns) * PopupScaled(18);
    const int y = nTop + (nIndex / m_nColumns) * PopupScaled(18);
    return CRect(x, y, x + PopupScaled(18), y + PopupScaled(18));
}

BOOL CVizoGridColorPalette::Open()
{
    CVizoGridCtrl* pGrid = GridFromHandle(m_hGrid);
    if (!pGrid || GetColorCount() == 0)
        return FALSE;
    const CSize size = CalcSize();
    // On the screen: above the cell when there is no room below.
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    int x = std::max(0, std::min<int>(m_ptScreen.x, cxScreen - size.cx));
    int y = m_ptScreen.y;
    // A palette 106 pixels high at y = 1000 on a 1080-pixel screen moves up to 894. If it fits
    // neither way, y stays as it was.
    if (y + size.cy > cyScreen && y - size.cy >= 0)
        y -= size.cy;
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"", WS_POPUP | WS_BORDER, x, y, size.cx, size.cy, m_hGrid,
                  nullptr))
        return FALSE;
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

int CVizoGridColorPalette::HitTest(CPoint pt) const
{
    for (int i = -1; i < GetColorCount(); ++i)
        if (GetBoxRect(i).PtInRect(pt))
            return i;
    return -2;
}

void CVizoGridColorPalette::MoveHot(int nDelta)
{
    const int n = GetColorCount();
    int nHot = m_nHot;
    // From no box or from the automatic button, a forward step enters at box 0 whatever its size.
    // A backward step goes to the automatic button, or to box 0 when there is none.
    if (nHot < 0)
        nHot = nDelta > 0 ? 0 : (m_strAutoText.IsEmpty() ? 0 : -1);
    else
        nHot += nDelta;
    if (nHot < 0)
        nHot = m_strAutoText.IsEmpty() ? 0 : -1;
    // Past the end the last box is taken: Down from 17 among 20 colours in 5 columns gives 22,
    // then 19.
    nHot = std::min(nHot, n - 1);
    if (nHot != m_nHot) {
        m_nHot = nHot;
        Invalidate();
    }
}

void CVizoGridColorPalette::Pick(int nIndex)
{
    if (m_bClosing || nIndex < -1 || nIndex >= GetColorCount())
        return;
    // The automatic choice is reported as -1, not as the colour its box is painted with.
    m_clrCurrent = nIndex == -1 ? static_cast<COLORREF>(-1) : m_arColors[static_cast<size_t>(nIndex)];
    if (CVizoGridCtrl* pGrid = GridFromHandle(m_hGrid))
        pGrid->UpdateColorItem(m_clrCurrent);
    Dismiss();
}

void CVizoGridColorPalette::Dismiss()
{
    if (m_bClosing)
        return;
    // Set before DestroyWindow, which takes the focus away: the WM_KILLFOCUS that follows would
    // otherwise dismiss again.
    m_bClosing = TRUE;
    // The local copy can still be read after PostNcDestroy has deleted the object.
    const HWND hGrid = m_hGrid;
    // This object goes with its window.
    DestroyWindow();
    if (CVizoGridCtrl* pGrid = GridFromHandle(hGrid))
        pGrid->CloseColorPopup();
}

void CVizoGridColorPalette::Abandon()
{
    // With no handle Dismiss finds no grid, so CloseColorPopup is not called.
    m_hGrid = nullptr;
    Dismiss();
}

void CVizoGridColorPalette::OnDraw(CDC* pDC)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, gd.m_clrBarFace);
    CVizoGridCtrl* pGrid = GridFromHandle(m_hGrid);
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
    pDC->SetBkMode(TRANSPARENT);
    for (int i = -1; i < GetColorCount(); ++i) {
        const CRect rectCell = GetBoxRect(i);
        if (rectCell.IsRectEmpty())
            continue;
        const COLORREF clr = i == -1 ? m_clrAutomatic : m_arColors[static_cast<size_t>(i)];
        const BOOL bChosen = i == -1 ? m_clrCurrent == static_cast<COLORREF>(-1) : clr == m_clrCurrent;
        if (i == m_nHot || bChosen) {
            pDC->FillSolidRect(rectCell, i == m_nHot ? gd.m_clrHilite : gd.m_clrBarLight);
            pDC->Draw3dRect(rectCell, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
        }
        CRect rectBox = rectCell;
        rectBox.DeflateRect(PopupScaled(3), PopupScaled(3));
        // The automatic button spans the row, so its sample is cut to a square: unscaled, a height
        // of 22 less 3 on each side makes it 16 by 16.
        if (i == -1)
            rectBox.right = rectBox.left + rectBox.Height();
        // A derived colour item may draw the boxes as it draws its own square.
        const COLORREF clrBox = clr == static_cast<COLORREF>(-1) ? gd.m_clrWindowText : clr;
        if (!pGrid || !pGrid->ForwardToColorItem(pDC, rectBox, clrBox, i == -1, FALSE, FALSE)) {
            pDC->FillSolidRect(rectBox, clrBox);
            pDC->Draw3dRect(rectBox, gd.m_clrBtnShadow, gd.m_clrBtnShadow);
        }
        if (i == -1) {
            CRect rectText = rectCell;
            rectText.left = rectBox.right + PopupScaled(4);
            pDC->SetTextColor(i == m_nHot ? gd.m_clrTextHilite : gd.m_clrBarText);
            pDC->DrawText(m_strAutoText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    }
    pDC->SelectObject(pOldFont);
}

BOOL CVizoGridColorPalette::PreTranslateMessage(MSG* pMsg)
{
    // Keys are the palette's own: the grid's routing (this popup's owner)
    // would take Esc and Enter for its editor.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        ::TranslateMessage(pMsg);
        ::DispatchMessageW(pMsg);
        // The dispatched key may have deleted this object, as Esc does, so no member is read after
        // it.
        return TRUE;
    }
    return FALSE;
}

LRESULT CVizoGridColorPalette::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Signed, because under capture the pointer can be left of or above the window: 0xFFFB must
    // mean -5, not 65531.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_FLOATSTATUS:
        // The grid's frame keeps its active caption while the palette has the focus.
        return (wParam & FS_SYNCACTIVE) ? TRUE : FALSE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        VIZOPaintBuffered(this, [this](CDC* pDC) { OnDraw(pDC); });
        return 0;
    case WM_SETFOCUS:
        // Presses anywhere now come here, so one outside closes the popup.
        SetCapture();
        break;
    case WM_KILLFOCUS:
        if (!m_bClosing) {
            Dismiss();
            // The object is gone after Dismiss, so CWnd::WindowProc must not be reached.
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_MOUSEMOVE: {
        const int nHit = HitTest(pt);
        if (nHit != -2 && nHit != m_nHot) {
            m_nHot = nHit;
            Invalidate();
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(pt))
            Dismiss();
        return 0;
    }
    // The choice falls on release, on the box under the pointer at that moment; a release
    // elsewhere leaves the popup open.
    case WM_LBUTTONUP: {
        const int nHit = HitTest(pt);
        if (nHit != -2)
            Pick(nHit);
        return 0;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_ESCAPE: Dismiss(); return 0;
        case VK_RETURN:
        case VK_SPACE:
            if (m_nHot != -2)
                Pick(m_nHot);
            return 0;
        case VK_LEFT: MoveHot(-1); return 0;
        case VK_RIGHT: MoveHot(1); return 0;
        // From any box in the top row the longer step ends below zero, which MoveHot turns into
        // the automatic button, or box 0 without one: with 5 columns, 3 - 6 = -3.
        case VK_UP: MoveHot(m_nHot < m_nColumns ? -m_nColumns - 1 : -m_nColumns); return 0;
        case VK_DOWN: MoveHot(m_nHot < 0 ? 1 : m_nColumns); return 0;
        default: return 0;
        }
    case WM_CLOSE:
        Dismiss();
        return 0;
    case WM_DESTROY:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
