#include "VizoColorPickerCtrl.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"

#include "DC.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CVizoColorPickerCtrl, CWnd)

namespace {

// The notification a picker sends its parent when the user changed its colour.
constexpr UINT kPickerChanged = BN_CLICKED;

} // namespace

CVizoColorPickerCtrl::CVizoColorPickerCtrl() = default;
CVizoColorPickerCtrl::~CVizoColorPickerCtrl() = default;

BOOL CVizoColorPickerCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    const LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(cls, L"", dwStyle, rect, pParent, nID);
}

void CVizoColorPickerCtrl::SetType(COLORTYPE colorType)
{
    m_COLORTYPE = colorType;
    m_cells.clear();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoColorPickerCtrl::SetOriginalColor(COLORREF ref)
{
    m_colorOriginal = ref;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoColorPickerCtrl::SetColor(COLORREF color)
{
    m_colorNew = color;
    CVizoDrawManager::RGBtoHSL(color, m_dblHue, m_dblSat, m_dblLum);
    m_nSelectedCell = -1;
    if (m_cells.empty())
        BuildCells();
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].color == color) {
            m_nSelectedCell = static_cast<int>(i);
            break;
        }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoColorPickerCtrl::SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate)
{
    m_dblHue = std::clamp(hue, 0.0, 1.0);
    m_dblLum = std::clamp(luminance, 0.0, 1.0);
    m_dblSat = std::clamp(saturation, 0.0, 1.0);
    m_colorNew = CVizoDrawManager::HLStoRGB(m_dblHue, m_dblLum, m_dblSat);
    if (bInvalidate && GetSafeHwnd() != nullptr)
        Invalidate();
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

void CVizoColorPickerCtrl::BuildCells()
{
    m_cells.clear();
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    if (m_COLORTYPE == HEX) {
        // Rows of a hexagon: 7, 8, ... 13, ... 7 cells, offset by half a cell.
        const int nRows = 13;
        const int nCell = std::max(4, std::min(rect.Width() / 13, rect.Height() / nRows));
        for (int r = 0; r < nRows; ++r) {
            const int nCount = 13 - std::abs(6 - r);
            const int x0 = rect.left + (rect.Width() - nCount * nCell) / 2;
            for (int c = 0; c < nCount; ++c) {
                // Hue around the centre, lightness from the distance to it.
                const double dx = (c - (nCount - 1) / 2.0) / 6.0, dy = (r - 6) / 6.0;
                const double dist = std::min(1.0, std::sqrt(dx * dx + dy * dy));
                const double hue = std::atan2(dy, dx) / (2 * 3.14159265358979) + 0.5;
                const COLORREF color = dist < 0.01 ? RGB(255, 255, 255)
                                                   : CVizoDrawManager::HLStoRGB(hue, 1.0 - dist * 0.5, 1.0);
                Cell cell;
                cell.rect = CRect(x0 + c * nCell, rect.top + r * nCell, x0 + (c + 1) * nCell, rect.top + (r + 1) * nCell);
                cell.color = color;
                m_cells.push_back(cell);
            }
        }
    } else if (m_COLORTYPE == HEX_GREYSCALE) {
        const int nCount = 16;
        const int nCell = std::max(4, rect.Width() / nCount);
        for (int i = 0; i < nCount; ++i) {
            const int v = 255 - i * 255 / (nCount - 1);
            Cell cell;
            cell.rect = CRect(rect.left + i * nCell, rect.top, rect.left + (i + 1) * nCell, rect.top + nCell);
            cell.color = RGB(v, v, v);
            m_cells.push_back(cell);
        }
    }
}

BOOL CVizoColorPickerCtrl::ColorFromPoint(CPoint pt, COLORREF& color)
{
    CRect rect;
    GetClientRect(&rect);
    switch (m_COLORTYPE) {
    case HEX:
    case HEX_GREYSCALE:
        if (m_cells.empty())
            BuildCells();
        for (size_t i = 0; i < m_cells.size(); ++i)
            if (m_cells[i].rect.PtInRect(pt)) {
                color = m_cells[i].color;
                return TRUE;
            }
        return FALSE;
    case PICKER: {
        if (rect.Width() <= 1 || rect.Height() <= 1)
            return FALSE;
        const double hue = std::clamp(static_cast<double>(pt.x - rect.left) / (rect.Width() - 1), 0.0, 1.0);
        const double sat = std::clamp(1.0 - static_cast<double>(pt.y - rect.top) / (rect.Height() - 1), 0.0, 1.0);
        SetHLS(hue, m_dblLum <= 0.0 || m_dblLum >= 1.0 ? 0.5 : m_dblLum, sat, TRUE);
        color = m_colorNew;
        return TRUE;
    }
    case LUMINANCE: {
        if (rect.Height() <= 1)
            return FALSE;
        const double lum = std::clamp(1.0 - static_cast<double>(pt.y - rect.top) / (rect.Height() - 1), 0.0, 1.0);
        SetHLS(m_dblHue, lum, m_dblSat, TRUE);
        color = m_colorNew;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CVizoColorPickerCtrl::NotifyParent()
{
    if (CWnd* pParent = GetParent(); pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kPickerChanged),
                             reinterpret_cast<LPARAM>(m_hWnd));
}

void CVizoColorPickerCtrl::OnDraw(CDC* pDC)
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(rect, gd.m_clrBtnFace);
    CPalette* pOldPalette = nullptr;
    if (m_pPalette != nullptr && m_pPalette->GetSafeHandle() != nullptr && gd.m_nBitsPerPixel == 8) {
        pOldPalette = pDC->SelectPalette(m_pPalette, FALSE);
        pDC->RealizePalette();
    }
    switch (m_COLORTYPE) {
    case CURRENT: {
        // New colour on top, the current one below.
        CRect rectNew = rect, rectCur = rect;
        rectNew.bottom = rect.top + rect.Height() / 2;
        rectCur.top = rectNew.bottom;
        pDC->FillSolidRect(rectNew, m_colorNew);
        pDC->FillSolidRect(rectCur, m_colorOriginal);
        pDC->Draw3dRect(rect, gd.m_clrBtnShadow, gd.m_clrBtnHilite);
        break;
    }
    case HEX:
    case HEX_GREYSCALE:
        if (m_cells.empty())
            BuildCells();
        for (size_t i = 0; i < m_cells.size(); ++i) {
            pDC->FillSolidRect(m_cells[i].rect, m_cells[i].color);
            if (static_cast<int>(i) == m_nSelectedCell) {
                CRect r = m_cells[i].rect;
                pDC->Draw3dRect(r, RGB(0, 0, 0), RGB(0, 0, 0));
                r.DeflateRect(1, 1);
                pDC->Draw3dRect(r, RGB(255, 255, 255), RGB(255, 255, 255));
            }
        }
        break;
    case PICKER:
        for (int x = rect.left; x < rect.right; x += 2)
            for (int y = rect.top; y < rect.bottom; y += 2) {
                const double hue = static_cast<double>(x - rect.left) / std::max(1, rect.Width() - 1);
                const double sat = 1.0 - static_cast<double>(y - rect.top) / std::max(1, rect.Height() - 1);
                pDC->FillSolidRect(x, y, 2, 2, CVizoDrawManager::HLStoRGB(hue, 0.5, sat));
            }
        break;
    case LUMINANCE:
        for (int y = rect.top; y < rect.bottom; ++y) {
            const double lum = 1.0 - static_cast<double>(y - rect.top) / std::max(1, rect.Height() - 1);
            pDC->FillSolidRect(rect.left, y, rect.Width(), 1, CVizoDrawManager::HLStoRGB(m_dblHue, lum, m_dblSat));
        }
        break;
    }
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, FALSE);
}

LRESULT CVizoColorPickerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        VIZOPaintBuffered(this, [this](CDC* pDC) { OnDraw(pDC); });
        return 0;
    case WM_SIZE:
        m_cells.clear();
        break;
    case WM_LBUTTONDOWN:
        if (m_COLORTYPE != CURRENT) {
            COLORREF color = 0;
            if (ColorFromPoint(pt, color)) {
                SetColor(color);
                if (m_COLORTYPE == PICKER || m_COLORTYPE == LUMINANCE) {
                    m_bTracking = TRUE;
                    SetCapture();
                }
                NotifyParent();
            }
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (m_bTracking) {
            COLORREF color = 0;
            if (ColorFromPoint(pt, color))
                NotifyParent();
            return 0;
        }
        break;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        if (m_bTracking) {
            m_bTracking = FALSE;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
        }
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
