/*
 * Presents a list of colours as a toolbar of small cells, with optional Automatic, document-colour
 * and Other buttons, and hands the picked colour to the bar's owner. RebuildCells turns the
 * colours and labels into buttons, LayoutButtons places them using the box size and margins, and
 * the size methods work out the space the bar asks for. A click or Enter reaches
 * OnUserButtonClick, which settles the colour, possibly through a dialog, and DeliverColor passes
 * it to a menu button, a parent control or a command handler. Cells are built only once there is a
 * window.
 */
#include "VizoColorBar.h"

#include "VizoColorCCmdUI.h"
#include "VizoColorDialog.h"
#include "VizoColorMenuButton.h"
#include "VizoColorPopup.h"
#include "VizoToolBarColorButton.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoGridCtrl.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonColorButton.h"
#include "VizoVisualManager.h"

#include "Archive.h"
#include "DC.h"
#include "FrameWnd.h"
#include "WinKeys.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CVizoColorBar, CVizoPopupMenuBar, 1)

namespace {

constexpr UINT kColorBarPrompt = 0x0362; // the class library's status-prompt message
constexpr UINT kColorBarIdlePrompt = 0xE001;
// As a selected colour this value means Automatic. The command ID is compared with it too, and
// there it means that the bar has no command.
constexpr COLORREF kColorNone = static_cast<COLORREF>(-1);

int ColorBarCeilDiv(int a, int b)
{
    // Rounds up, so 20 colours in 6 columns give 25 / 6 = 4 rows. A divisor of 0 or less gives 0
    // instead of a division fault.
    return b > 0 ? (a + b - 1) / b : 0;
}

CVizoToolBarColorButton* ColorBarCell(CVizoToolbarButton* pButton)
{
    return pButton != nullptr ? DYNAMIC_DOWNCAST(CVizoToolBarColorButton, pButton) : nullptr;
}

// A cell the arrow keys can reach: shown, neither a separator nor a label.
bool ColorKeyTarget(CVizoToolbarButton* pButton)
{
    const CVizoToolBarColorButton* pCell = ColorBarCell(pButton);
    // LayoutButtons gives a hidden cell an empty rectangle, so the rectangle test keeps the keys
    // off cells that are in the list but not on screen.
    return pCell != nullptr && !pCell->m_bIsLabel && !pCell->m_rect.IsRectEmpty() &&
           (pCell->m_nStyle & TBBS_VIZO_DISABLED) == 0;
}

bool ColorRowsOverlap(const CRect& a, const CRect& b)
{
    // The comparisons are strict, so neighbouring rows that only share an edge, such as 0 to 20
    // and 20 to 40, count as separate rows.
    return a.top < b.bottom && b.top < a.bottom;
}

// The cell an arrow key moves to from iFrom, by the laid-out rectangles:
// Left and Right step through the cells in order, Up and Down go to the
// nearest row above or below (wrapping), to the cell nearest in x, or to
// the row's first cell when coming from a full-width button such as
// Automatic. -1 when the bar has no reachable cell.
int ColorGridKeyTarget(CVizoColorBar& bar, int iFrom, UINT nChar)
{
    std::vector<int> targets;
    for (int i = 0; i < bar.GetCount(); ++i)
        if (ColorKeyTarget(bar.GetButton(i)))
            targets.push_back(i);
    if (targets.empty())
        return -1;
    const auto itFrom = std::find(targets.begin(), targets.end(), iFrom);
    if (nChar == VK_HOME || (itFrom == targets.end() && (nChar == VK_DOWN || nChar == VK_RIGHT)))
        return targets.front();
    if (nChar == VK_END || itFrom == targets.end())
        return targets.back();
    const int nAt = static_cast<int>(itFrom - targets.begin());
    const int n = static_cast<int>(targets.size());
    // Adding n - 1 steps back by one without a negative operand for the remainder: with 5 targets,
    // Left from position 0 gives 4 % 5 = 4, the last cell.
    if (nChar == VK_LEFT || nChar == VK_RIGHT)
        return targets[static_cast<std::size_t>((nAt + (nChar == VK_RIGHT ? 1 : n - 1)) % n)];

    const CRect rectFrom = bar.GetButton(iFrom)->m_rect;
    const bool bDown = nChar == VK_DOWN;
    // The nearest cell beyond this row in the key's direction; none: wrap
    // to the far end's row.
    int iRow = -1;
    for (int i : targets) {
        const CRect& r = bar.GetButton(i)->m_rect;
        if (ColorRowsOverlap(r, rectFrom))
            continue;
        const bool bBeyond = bDown ? r.top >= rectFrom.bottom : r.bottom <= rectFrom.top;
        if (!bBeyond)
            continue;
        if (iRow < 0 || (bDown ? r.top < bar.GetButton(iRow)->m_rect.top
                               : r.bottom > bar.GetButton(iRow)->m_rect.bottom))
            iRow = i;
    }
    // Nothing lies beyond, so Down restarts at the topmost row and Up at the lowest. The target
    // list is not empty, so iRow is valid after this pass; with a single row it ends up on the
    // starting row itself.
    if (iRow < 0) {
        for (int i : targets) {
            const CRect& r = bar.GetButton(i)->m_rect;
            if (iRow < 0 || (bDown ? r.top < bar.GetButton(iRow)->m_rect.top
                                   : r.bottom > bar.GetButton(iRow)->m_rect.bottom))
                iRow = i;
        }
    }
    const CRect rectRow = bar.GetButton(iRow)->m_rect;
    // A button wider than two cells spans the grid: enter the row at its start.
    const CSize sizeBox = bar.GetBoxSize();
    const bool bFromWide = sizeBox.cx > 0 && rectFrom.Width() > 2 * sizeBox.cx;
    int iBest = -1;
    for (int i : targets) {
        const CRect& r = bar.GetButton(i)->m_rect;
        if (!ColorRowsOverlap(r, rectRow))
            continue;
        if (iBest < 0) {
            iBest = i;
            continue;
        }
        const CRect& rBest = bar.GetButton(iBest)->m_rect;
        if (bFromWide ? r.left < rBest.left
                      : std::abs(r.CenterPoint().x - rectFrom.CenterPoint().x) <
                            std::abs(rBest.CenterPoint().x - rectFrom.CenterPoint().x))
            iBest = i;
    }
    return iBest;
}

} // namespace

// ---------------------------------------------------------------- construction

CVizoColorBar::CVizoColorBar()
{
    m_bLocked = TRUE;
}

CVizoColorBar::CVizoColorBar(const std::vector<COLORREF>& colors, COLORREF colorSelected, LPCTSTR lpszAutoColor,
                             LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors,
                             const CList<COLORREF, COLORREF>& lstDocColors, int nColumns, int nRowsDockHorz,
                             int nColDockVert, COLORREF colorAutomatic, UINT nCommandID,
                             IVizoColorBarOwner* pParentBtn)
    : m_nNumColumns(nColumns), m_nNumRowsHorzDocked(nRowsDockHorz), m_nNumColumnsVertDocked(nColDockVert),
      m_colors(colors), m_ColorSelected(colorSelected), m_ColorAutomatic(colorAutomatic),
      m_strAutoColor(lpszAutoColor != nullptr ? lpszAutoColor : L""),
      m_strOtherColor(lpszOtherColor != nullptr ? lpszOtherColor : L""),
      m_strDocColors(lpszDocColors != nullptr ? lpszDocColors : L""), m_nCommandID(nCommandID),
      m_bIsOnToolBar(FALSE), m_bShowDocColorsWhenDocked(TRUE), m_pWndParentBtn(pParentBtn)
{
    m_bLocked = TRUE;
    m_lstDocColors.AddTail(const_cast<CList<COLORREF, COLORREF>*>(&lstDocColors));
    if (pParentBtn != nullptr)
        m_bStdColorDlg = !pParentBtn->UsesToolkitColorDialog();
}

// Takes over the colours, labels, grid dimensions and dialog choice but uses its own command ID.
// The parent pointers are not copied, so the new bar is not tied to the source bar's owner.
CVizoColorBar::CVizoColorBar(const CVizoColorBar& src, UINT uiCommandID)
    : m_nNumColumns(src.m_nNumColumns), m_nNumRowsHorzDocked(src.m_nNumRowsHorzDocked),
      m_nNumColumnsVertDocked(src.m_nNumColumnsVertDocked), m_colors(src.m_colors),
      m_ColorSelected(src.m_ColorSelected), m_ColorAutomatic(src.m_ColorAutomatic),
      m_strAutoColor(src.m_strAutoColor), m_strOtherColor(src.m_strOtherColor), m_strDocColors(src.m_strDocColors),
      m_nCommandID(uiCommandID), m_bStdColorDlg(src.m_bStdColorDlg)
{
    m_bLocked = TRUE;
    m_lstDocColors.AddTail(const_cast<CList<COLORREF, COLORREF>*>(&src.m_lstDocColors));
}

CVizoColorBar::~CVizoColorBar() = default;

// ---------------------------------------------------------------- colours and palettes

void CVizoColorBar::InitColors(CPalette* pPalette, std::vector<COLORREF>& arColors)
{
    CPalette* pSource = pPalette;
    // A missing or empty palette is replaced by the stock default palette, which holds 20 static
    // colours; that is where the fallback count below comes from.
    if (pSource == nullptr || pSource->GetSafeHandle() == nullptr)
        pSource = CPalette::FromHandle(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)));
    const int nCount = pPalette != nullptr && pPalette->GetSafeHandle() != nullptr ? pPalette->GetEntryCount() : 20;
    arColors.assign(static_cast<size_t>(std::max(0, nCount)), 0);
    for (int i = 0; i < nCount; ++i) {
        PALETTEENTRY entry{};
        if (pSource != nullptr && pSource->GetPaletteEntries(static_cast<UINT>(i), 1, &entry) == 1)
            arColors[static_cast<size_t>(i)] = RGB(entry.peRed, entry.peGreen, entry.peBlue);
    }
}

BOOL CVizoColorBar::BuildPalette(CPalette& palette, const std::vector<COLORREF>& colors)
{
    if (palette.GetSafeHandle() != nullptr)
        palette.DeleteObject();
    if (colors.empty())
        return FALSE;
    const int nCount = std::min<int>(static_cast<int>(colors.size()), 100);
    // LOGPALETTE already declares one PALETTEENTRY, so the buffer has room for nCount + 1 entries,
    // one more than is filled.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(nCount));
    auto* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = static_cast<WORD>(nCount);
    for (int i = 0; i < nCount; ++i) {
        const COLORREF c = colors[static_cast<size_t>(i)];
        pLog->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    return palette.CreatePalette(pLog);
}

// Selects the palette that the cells need on an 8-bit display and returns the one selected before,
// which DrawBar puts back. Null means there is nothing to restore, for instance because the
// display has another depth, no palette was found or there is no DC.
CPalette* CVizoColorBar::SelectPalette(CDC* pDC)
{
    if (VIZOGetGlobalData().m_nBitsPerPixel != 8) {
        if (m_Palette.GetSafeHandle() != nullptr)
            m_Palette.DeleteObject();
        return nullptr;
    }
    CPalette* pPalette = m_pWndParentBtn != nullptr ? m_pWndParentBtn->GetColorOwnerPalette() : nullptr;
    if (pPalette == nullptr) {
        if (m_Palette.GetSafeHandle() == nullptr)
            BuildPalette(m_Palette, m_colors);
        pPalette = m_Palette.GetSafeHandle() != nullptr ? &m_Palette : nullptr;
    }
    if (pPalette == nullptr || pDC == nullptr)
        return nullptr;
    CPalette* pOld = pDC->SelectPalette(pPalette, FALSE);
    pDC->RealizePalette();
    return pOld;
}

// ---------------------------------------------------------------- sizes

CSize CVizoColorBar::GetGridSize(BOOL bVertical) const
{
    const int n = static_cast<int>(m_colors.size());
    int nColumns = 0, nRows = 0;
    const BOOL bDocked = m_bIsOnToolBar && !m_bFloating;
    // Docked horizontally, a fixed row count decides and the columns follow: 20 colours in 3 rows
    // need 7 columns. Without one, a docked bar falls through to the fixed column count, and after
    // that to the rule for bars that are not docked.
    if (bDocked && !bVertical && m_nNumRowsHorzDocked > 0) {
        nRows = m_nNumRowsHorzDocked;
        nColumns = ColorBarCeilDiv(n, nRows);
    } else if (bDocked && m_nNumColumnsVertDocked > 0) {
        nColumns = m_nNumColumnsVertDocked;
        nRows = ColorBarCeilDiv(n, nColumns);
    } else {
        // With no column count set, the square root plus one gives a nearly square grid: 20
        // colours give 4 + 1 = 5 columns and 4 rows. An empty list gives 1 column and 0 rows.
        nColumns = m_nNumColumns > 0 ? m_nNumColumns : static_cast<int>(std::sqrt(static_cast<double>(n))) + 1;
        nRows = ColorBarCeilDiv(n, nColumns);
    }
    return CSize(nColumns, nRows);
}

// Adds up the height of everything except the main grid. With boxes 20 high, rows of 30 and a
// vertical margin of 4, both labels give 30 + 30 = 60; 10 document colours in 5 columns add 2 * 20
// + 4 + 4 + 30 = 78, so the result is 138.
int CVizoColorBar::GetExtraHeight(int nNumColumns) const
{
    int h = 0;
    if (!m_strAutoColor.IsEmpty())
        h = m_nRowHeight;
    else if (!m_strOtherColor.IsEmpty())
        h = m_nVertMargin;
    if (!m_strOtherColor.IsEmpty())
        h += m_nRowHeight;
    const int nDoc = static_cast<int>(m_lstDocColors.GetCount());
    // The 4 matches the step LayoutButtons takes past a separator, so the two have to change
    // together.
    if (!m_strDocColors.IsEmpty() && nDoc > 0 && (m_bShowDocColorsWhenDocked || m_bFloating))
        return ColorBarCeilDiv(nDoc, std::max(1, nNumColumns)) * m_BoxSize.cy + 4 + m_nVertMargin + m_nRowHeight + h;
    return h;
}

CSize CVizoColorBar::GetExtraSize(BOOL bVertical) const
{
    const CSize grid = GetGridSize(bVertical);
    return CSize(grid.cx * m_BoxSize.cx + 2 * m_nHorzMargin,
                 grid.cy * m_BoxSize.cy + GetExtraHeight(grid.cx) + 2 * m_nVertMargin);
}

CSize CVizoColorBar::GetExtraSize() const
{
    return GetExtraSize(!IsHorizontal());
}

CSize CVizoColorBar::CalcSize(BOOL bVertical)
{
    return GetExtraSize(bVertical);
}

// Keeps the row height at one and a half boxes, so 20 gives 30 and 15 gives 22. Nothing is laid
// out here; the cells keep their old rectangles until LayoutButtons runs.
void CVizoColorBar::SetBoxSize(CSize size)
{
    m_BoxSize = size;
    m_nRowHeight = m_BoxSize.cy * 3 / 2;
}

// ---------------------------------------------------------------- layout

void CVizoColorBar::LayoutButtons()
{
    if (GetSafeHwnd() == nullptr || m_bLayoutLocked)
        return;
    CRect r;
    GetClientRect(&r);
    r.DeflateRect(m_nHorzOffset + m_nHorzMargin, m_nVertOffset + m_nVertMargin);
    int x = r.left, y = r.top, nextX = r.left;
    BOOL bAfterSeparator = FALSE;
    // The cell beside Other is needed only when no other cell shows the selected colour. Automatic
    // rules it out here, and a matching cell placed in the loop clears the flag later; this works
    // because RebuildCells inserts the Other button and its cell last.
    BOOL bShowOtherColor = !(!m_strAutoColor.IsEmpty() && m_ColorSelected == kColorNone);
    const BOOL bHideDocs = !m_bShowDocColorsWhenDocked && !m_bFloating;

    for (int i = 0; i < GetCount(); ++i) {
        CVizoToolbarButton* pButton = GetButton(i);
        x = nextX;
        if (pButton->IsSeparator()) {
            // Two separators with nothing shown between them would draw a double line, as can
            // happen when the document colours are hidden. The second gets an empty rectangle and
            // takes no height.
            if (bAfterSeparator) {
                pButton->SetRect(CRect(0, 0, 0, 0));
                continue;
            }
            if (x > r.left)
                y += m_BoxSize.cy + m_nVertMargin;
            pButton->SetRect(CRect(r.left, y, r.right, y + 2));
            y += 4;
            nextX = r.left;
            bAfterSeparator = TRUE;
            continue;
        }
        CVizoToolBarColorButton* pCell = ColorBarCell(pButton);
        if (pCell == nullptr)
            continue;
        if (pCell->m_bIsDocument && bHideDocs) {
            pCell->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        if (pCell->IsPlainCell()) {
            if (x + m_BoxSize.cx > r.right) {
                x = nextX = r.left;
                y += m_BoxSize.cy;
            }
            if (pCell->m_bIsOtherColor && !bShowOtherColor) {
                pCell->SetRect(CRect(0, 0, 0, 0));
                continue;
            }
            pCell->SetRect(CRect(x, y, x + m_BoxSize.cx, y + m_BoxSize.cy));
            nextX = x + m_BoxSize.cx;
            bAfterSeparator = FALSE;
            if (!pCell->m_bIsOtherColor && pCell->m_Color == m_ColorSelected)
                bShowOtherColor = FALSE;
            continue;
        }
        // The Automatic, Other and label buttons take a row of their own.
        if (x > r.left) {
            nextX = r.left;
            y += m_BoxSize.cy + m_nVertMargin;
        }
        const int H = m_nRowHeight - m_nVertMargin / 2;
        CRect rect;
        // Other leaves one box free at its right for the selected colour's cell, which comes next
        // in the list. nextX stays on that spot, and y moves down by half the height difference to
        // centre the smaller box: with H 28 and a box of 20, by 4.
        if (pCell->m_bIsOther && bShowOtherColor) {
            rect = CRect(nextX, y, nextX + (r.Width() - m_BoxSize.cx), y + H);
            nextX = rect.right;
            y += (H - m_BoxSize.cy) / 2;
        } else {
            rect = CRect(nextX, y, nextX + r.Width(), y + H);
            y += H;
            nextX = r.left;
        }
        if (pCell->m_bIsOther)
            rect.DeflateRect(m_nHorzMargin / 2, m_nVertMargin / 2);
        pCell->SetRect(rect);
        bAfterSeparator = FALSE;
    }
    UpdateTooltips(TRUE);
}

void CVizoColorBar::FitBoxesToClient(BOOL bSquare, BOOL bCenter)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    // Each dimension walks one pixel at a time until the bar's size meets
    // the client's; a bounded walk, so a client too small ends at size 1.
    const auto fit = [this](int nTarget, BOOL bHeight) {
        const auto measure = [this, bHeight]() {
            const CSize s = GetExtraSize(TRUE);
            return bHeight ? s.cy : s.cx;
        };
        int nSize = measure();
        // The first measurement fixes the direction. Growing may overshoot and then takes its last
        // step back, while shrinking stops at the first size that no longer exceeds the target, so
        // both end at or below it unless a limit stops the walk first.
        const int nStep = nSize < nTarget ? 1 : -1;
        for (int nGuard = 0; nGuard < 4096; ++nGuard) {
            if (nSize == nTarget)
                break;
            if (nStep < 0 && nSize < nTarget)
                break;
            if (nStep > 0 && nSize > nTarget) {
                if (bHeight) {
                    m_BoxSize.cy -= nStep;
                    m_nRowHeight = m_BoxSize.cy * 3 / 2;
                } else {
                    m_BoxSize.cx -= nStep;
                }
                break;
            }
            if (bHeight) {
                if (m_BoxSize.cy + nStep < 1)
                    break;
                m_BoxSize.cy += nStep;
                m_nRowHeight = m_BoxSize.cy * 3 / 2;
            } else {
                if (m_BoxSize.cx + nStep < 1)
                    break;
                m_BoxSize.cx += nStep;
            }
            nSize = measure();
        }
    };
    // The column and row counts depend on the number of colours, not on the box size, so the
    // height and width walks do not disturb each other.
    fit(rectClient.Height(), TRUE);
    fit(rectClient.Width(), FALSE);
    m_BoxSize.cx = std::max<int>(1, m_BoxSize.cx - 1);
    m_BoxSize.cy = std::max<int>(1, m_BoxSize.cy - 1);
    if (bSquare) {
        // The smaller side wins so that both dimensions still fit: 18 by 15 becomes 15 by 15 with
        // a row height of 22.
        const int n = std::min<int>(m_BoxSize.cx, m_BoxSize.cy);
        m_BoxSize = CSize(n, n);
        m_nRowHeight = m_BoxSize.cy * 3 / 2;
    }
    if (bCenter) {
        const CSize size = GetExtraSize(TRUE);
        m_nHorzOffset = (rectClient.Width() - size.cx) / 2;
        m_nVertOffset = (rectClient.Height() - size.cy) / 2;
    } else {
        m_nHorzOffset = m_nVertOffset = 0;
    }
    LayoutButtons();
}

// ---------------------------------------------------------------- the model

void CVizoColorBar::RebuildCells()
{
    if (GetSafeHwnd() == nullptr)
        return;
    RemoveAllButtons();
    // Becomes TRUE once Automatic or a palette cell shows the selected colour. It then keeps the
    // document colours and the cell beside Other from being highlighted as well.
    BOOL bFound = FALSE;
    if (!m_strAutoColor.IsEmpty()) {
        InsertButton(new CVizoToolBarColorButton(m_ColorAutomatic, TRUE, FALSE, m_strAutoColor,
                                                 m_ColorSelected == kColorNone));
        bFound = m_ColorSelected == kColorNone;
    }
    for (COLORREF color : m_colors) {
        const BOOL bCurrent = color == m_ColorSelected;
        InsertButton(new CVizoToolBarColorButton(color, FALSE, FALSE, nullptr, bCurrent));
        bFound = bFound || bCurrent;
    }
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty()) {
        InsertSeparator();
        InsertButton(new CVizoToolBarColorButton(m_strDocColors, TRUE));
        for (POSITION pos = m_lstDocColors.GetHeadPosition(); pos != nullptr;) {
            const COLORREF color = m_lstDocColors.GetNext(pos);
            // A match here does not set bFound, so the cell beside Other is highlighted too.
            // LayoutButtons hides that cell while the matching document colour is on screen; when
            // the document colours are hidden, it is the cell that shows the selection.
            InsertButton(new CVizoToolBarColorButton(color, FALSE, FALSE, nullptr, !bFound && color == m_ColorSelected,
                                                     TRUE));
        }
    }
    if (!m_strOtherColor.IsEmpty()) {
        InsertSeparator();
        // The button comes before its colour cell because LayoutButtons reserves the free box
        // while placing the button and fills it with the next cell.
        InsertButton(new CVizoToolBarColorButton(kColorNone, FALSE, TRUE, m_strOtherColor));
        InsertButton(new CVizoToolBarColorButton(m_ColorSelected, FALSE, FALSE, nullptr, !bFound, FALSE, TRUE));
    }
}

void CVizoColorBar::SetSelectedColor(COLORREF color)
{
    if (color == m_ColorSelected)
        return;
    m_ColorSelected = color;
    if (GetSafeHwnd() == nullptr)
        return;
    // Tells whether the cell beside Other should be on screen. For an ordinary colour it starts
    // TRUE and is cleared below when another cell already shows that colour.
    BOOL bNeedLayout = m_ColorAutomatic == kColorNone || color != kColorNone;
    BOOL bShown = FALSE;
    m_iHighlighted = -1;
    for (int i = 0; i < GetCount(); ++i) {
        CVizoToolBarColorButton* pCell = ColorBarCell(GetButton(i));
        if (pCell == nullptr || pCell->m_bIsOther || pCell->m_bIsLabel)
            continue;
        if (pCell->m_bHighlight) {
            pCell->m_bHighlight = FALSE;
            InvalidateRect(pCell->m_rect);
        }
        // Automatic is matched by kColorNone alone, not by its colour value, so picking black from
        // the grid does not mark an Automatic button that is black too.
        if (pCell->m_bIsAutomatic) {
            if (color == kColorNone) {
                pCell->m_bHighlight = TRUE;
                m_iHighlighted = i;
                InvalidateRect(pCell->m_rect);
            }
        } else if (pCell->m_bIsOtherColor) {
            pCell->m_Color = color;
            pCell->m_bHighlight = TRUE;
            InvalidateRect(pCell->m_rect);
            bShown = !pCell->m_rect.IsRectEmpty();
        } else if (pCell->m_Color == color) {
            pCell->m_bHighlight = TRUE;
            m_iHighlighted = i;
            InvalidateRect(pCell->m_rect);
            bNeedLayout = FALSE;
        }
    }
    // Only a change in that cell's visibility needs a new layout: needed but not shown makes it
    // appear, shown but not needed makes it go. When the two agree, the rectangles invalidated
    // above are enough.
    if (bNeedLayout != bShown) {
        LayoutButtons();
        Invalidate();
    }
    UpdateWindow();
}

void CVizoColorBar::ShowAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_ColorAutomatic = colorAutomatic;
    // An empty label is how the bar records that there is no Automatic button: RebuildCells skips
    // it and GetExtraHeight leaves out its row. A null label therefore has the same effect as
    // bEnable being FALSE.
    m_strAutoColor = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
    RebuildCells();
    AdjustBarLayout();
}

void CVizoColorBar::ShowOtherButton(LPCTSTR lpszLabel, BOOL bUseToolkitDialog, BOOL bEnable)
{
    m_bStdColorDlg = !bUseToolkitDialog;
    m_strOtherColor = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
    RebuildCells();
    AdjustBarLayout();
}

void CVizoColorBar::SetHorzMargin(int nHorzMargin)
{
    m_nHorzMargin = nHorzMargin;
    AdjustBarLayout();
}

void CVizoColorBar::SetVertMargin(int nVertMargin)
{
    m_nVertMargin = nVertMargin;
    AdjustBarLayout();
}

// ---------------------------------------------------------------- creation

BOOL CVizoColorBar::CreateColorBar(CWnd* pParent, DWORD dwStyle, UINT nID, CPalette* pPalette, int nColumns,
                                   int nRowsDockHorz, int nColDockVert)
{
    // A bar that already has colours, for instance from its constructor or an archive, keeps its
    // own grid dimensions, and the palette and counts passed here are ignored.
    if (m_colors.empty()) {
        m_nNumColumns = nColumns;
        m_nNumRowsHorzDocked = nRowsDockHorz;
        m_nNumColumnsVertDocked = nColDockVert;
        // Has to happen before Create, because the cells are built while WM_CREATE is handled.
        InitColors(pPalette, m_colors);
    }
    return CVizoToolBar::Create(pParent, dwStyle, nID);
}

BOOL CVizoColorBar::CreateColorControl(CWnd* pParent, const RECT& rect, UINT nID, int nColumns, CPalette* pPalette)
{
    SetLargeIconsAware(FALSE);
    // Looks for a column count that fills the rectangle with square boxes. Going down from one row
    // of all colours, it stops at the first count whose rows are too tall and takes one column
    // more. With 20 colours and a space of 200 by 50, 8 columns give 2 * 25 = 50, which fits, and
    // 7 give 2 * 28 = 56, which does not, so nColumns becomes 8. If none is too tall, -1 stays and
    // GetGridSize uses its square-root rule.
    if (nColumns <= 0) {
        const int nCount = pPalette != nullptr && pPalette->GetSafeHandle() != nullptr ? pPalette->GetEntryCount() : 20;
        nColumns = -1;
        const int w = (rect.right - rect.left) - 2 * m_nHorzMargin;
        const int h = (rect.bottom - rect.top) - 2 * m_nVertMargin;
        for (int n = nCount; n >= 1; --n) {
            if (w / n != 0 && (nCount / n) * (w / n) > h) {
                nColumns = n + 1;
                break;
            }
        }
    }
    if (!CreateColorBar(pParent, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID, pPalette, nColumns, 0, 0))
        return FALSE;
    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    MoveWindow(&rect);
    // Reads the client rectangle, so it has to follow MoveWindow.
    FitBoxesToClient(TRUE, TRUE);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(pParent);
    // DeliverColor sends this ID with WM_COMMAND to the owner set above, and the dialog flag below
    // stops it from giving the focus to the frame window afterwards.
    m_nCommandID = nID;
    m_bDialogControl = TRUE;
    SetRouteCommandsViaFrame(FALSE);
    InheritVisualManagerStyle(pParent);
    return TRUE;
}

int CVizoColorBar::OnCreateColorBar(LPCREATESTRUCT /*lpCreateStruct*/)
{
    CSize size = CVizoToolBar::GetMenuImageSize();
    // A box is at least as large as a menu image and as the font's height. With a 16 by 16 image,
    // a font 19 high and nGrow 1, boxes are 20 by 20 and rows 30 high.
    if (CFont* pFont = GetFont(); pFont != nullptr) {
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(pFont);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        size.cx = std::max<int>(size.cx, std::max<int>(tm.tmHeight, tm.tmAveCharWidth));
        size.cy = std::max<int>(size.cy, std::max<int>(tm.tmHeight, tm.tmAveCharWidth));
    }
    const int nGrow = CVizoGlobalUtils::ScaleByDPI(1);
    m_BoxSize = CSize(size.cx + nGrow, size.cy + nGrow);
    m_nRowHeight = m_BoxSize.cy * 3 / 2;
    m_bLeaveFocus = FALSE;
    RebuildCells();
    // Capture brings mouse presses outside the window here as well; PreTranslateMessage relies on
    // this to close a popup that belongs to a control.
    if (m_pWndParentBtn != nullptr || HasControlOwner())
        SetCapture();
    return 0;
}

void CVizoColorBar::OnDestroyColorBar()
{
    if (m_pWndParentBtn != nullptr) {
        m_pWndParentBtn->OnPopupClosed();
        if (CWnd* pWnd = m_pWndParentBtn->GetColorOwnerWnd(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->SetFocus();
    } else if (m_pParentControl != nullptr) {
        m_pParentControl->OnPopupClosed();
        if (CWnd* pWnd = m_pParentControl->GetColorOwnerWnd(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->SetFocus();
    } else if (m_pParentGrid != nullptr && ::IsWindow(m_pParentGrid->GetSafeHwnd())) {
        CVizoGridCtrl* pGrid = m_pParentGrid;
        // Cleared before the call, so code that comes back to this bar while the grid closes the
        // popup no longer finds a grid to notify.
        m_pParentGrid = nullptr;
        pGrid->CloseColorPopup();
        pGrid->SetFocus();
    }
}

// ---------------------------------------------------------------- window messages

BOOL CVizoColorBar::IsCustomizingBlocked() const
{
    return IsCustomizeMode() && !m_bInternal;
}

LRESULT CVizoColorBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Decoded for every message but used only by the mouse cases. The casts to short keep the
    // sign: with capture the pointer can be left of or above the client area, where coordinates
    // are negative.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CVizoPopupMenuBar::WindowProc(message, wParam, lParam);
        if (lResult == -1)
            return -1;
        return OnCreateColorBar(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    case WM_DESTROY:
        OnDestroyColorBar();
        break;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        // Only a torn-off bar has the toolbar's frame.
        if (m_bIsOnToolBar)
            return CVizoToolBar::WindowProc(message, wParam, lParam);
        // Leaving the proposed rectangle unchanged for WM_NCCALCSIZE makes the client area fill
        // the whole window, so there is no frame left for WM_NCPAINT to draw.
        return 0;
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED: {
        // Skips the change this window caused itself, because answering it with another repaint
        // and realization could go on without end.
        if (message == WM_PALETTECHANGED && reinterpret_cast<HWND>(wParam) == m_hWnd)
            break;
        const LRESULT lResult = CVizoPopupMenuBar::WindowProc(message, wParam, lParam);
        Invalidate();
        UpdateWindow();
        return lResult;
    }
    case WM_MOUSEMOVE:
        if (IsCustomizingBlocked())
            return 0;
        break;
    case WM_LBUTTONDOWN:
        if (IsCustomizingBlocked())
            return 0;
        // A press on a cell does nothing by itself.
        if (HitTest(point) >= 0)
            return 0;
        break;
    case WM_LBUTTONDBLCLK:
        if (IsCustomizingBlocked())
            return 0;
        return 0;
    case WM_LBUTTONUP: {
        if (IsCustomizingBlocked())
            return 0;
        // The button under the release is the one clicked, wherever the
        // press happened.
        const int nHit = HitTest(point);
        m_iButtonCapture = nHit;
        if (nHit < 0) {
            if (GetCapture() == this && !HasControlOwner() && m_pWndParentBtn == nullptr)
                ReleaseCapture();
            return 0;
        }
        return CVizoToolBar::WindowProc(message, wParam, lParam);
    }
    case WM_MOUSELEAVE:
        if (HasControlOwner() || m_pWndParentBtn != nullptr) {
            // Saved because the highlight is cleared first and the old button still has to be
            // repainted without it. The qualified call goes past this class's DropDownMenu, so the
            // ribbon button is notified separately below.
            const int nHot = m_iHighlighted;
            m_iHighlighted = -1;
            CVizoToolBar::DropDownMenu(-1);
            if (nHot >= 0)
                InvalidateButton(nHot);
            ShowCommandPrompt(kColorBarIdlePrompt);
            if (m_pParentRibbonBtn != nullptr)
                m_pParentRibbonBtn->NotifyHighlightListItem(-1);
            return 0;
        }
        break;
    default:
        break;
    }
    return CVizoPopupMenuBar::WindowProc(message, wParam, lParam);
}

// The message is sent, not posted, so the popup and this bar may be gone on return. The callers in
// this class therefore return at once without touching members.
void CVizoColorBar::ClosePopupWindow()
{
    if (CWnd* pParent = GetParent(); pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        pParent->SendMessage(WM_CLOSE);
}

BOOL CVizoColorBar::PreTranslateMessage(MSG* pMsg)
{
    // Only popups that belong to a control close themselves here. OnUserButtonClick marks a
    // command as being processed while the colour dialog runs, so that input during the dialog
    // does not close the popup under it.
    if (HasControlOwner() && !m_bProcessingCommand && pMsg != nullptr) {
        BOOL bClose = FALSE;
        switch (pMsg->message) {
        case WM_CONTEXTMENU:
        case WM_SYSKEYDOWN:
            bClose = TRUE;
            break;
        case WM_KEYDOWN:
            bClose = pMsg->wParam == VK_ESCAPE;
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
            if (pMsg->hwnd != m_hWnd) {
                ::ClientToScreen(pMsg->hwnd, &pt);
                ScreenToClient(&pt);
            }
            CRect rectClient;
            GetClientRect(&rectClient);
            bClose = !rectClient.PtInRect(pt);
            break;
        }
        default:
            break;
        }
        if (bClose) {
            ClosePopupWindow();
            return TRUE;
        }
    }
    return CVizoToolBar::PreTranslateMessage(pMsg);
}

BOOL CVizoColorBar::ProcessKey(UINT nChar)
{
    if (nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_UP || nChar == VK_DOWN || nChar == VK_HOME ||
        nChar == VK_END) {
        // The cells are a grid, not a menu's column: the keys move by rows
        // and columns. With nothing hot, the moves start at the current
        // colour's cell (the one shown framed).
        int iFrom = m_iHighlighted;
        for (int i = 0; iFrom < 0 && i < GetCount(); ++i)
            if (const CVizoToolBarColorButton* pCell = ColorBarCell(GetButton(i));
                pCell != nullptr && pCell->m_bHighlight && ColorKeyTarget(GetButton(i)))
                iFrom = i;
        const int iNew = ColorGridKeyTarget(*this, iFrom, nChar);
        if (iNew >= 0 && iNew != m_iHighlighted) {
            const int iOld = m_iHighlighted;
            DropDownMenu(iNew);
            OnNewHotItem(iOld, TRUE);
        }
        // Handled even when nothing moves, so the base class does not apply its own key rules to
        // the grid.
        return TRUE;
    }
    if (nChar == VK_RETURN && m_iHighlighted >= 0) {
        ShowCommandPrompt(kColorBarIdlePrompt);
        if (CVizoToolbarButton* pButton = GetButton(m_iHighlighted))
            OnUserButtonClick(pButton, FALSE);
        return TRUE;
    }
    return CVizoPopupMenuBar::ProcessKey(nChar);
}

void CVizoColorBar::ShowCommandPrompt(UINT /*nID*/)
{
    CWnd* pTarget = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->SendMessage(kColorBarPrompt, m_nCommandID == kColorNone || m_nCommandID == 0 ? kColorBarIdlePrompt
                                                                                                : m_nCommandID);
}

void CVizoColorBar::DropDownMenu(int iIndex)
{
    CVizoPopupMenuBar::DropDownMenu(iIndex);
    if (m_pParentRibbonBtn == nullptr)
        return;
    const CVizoToolBarColorButton* pCell = ColorBarCell(GetButton(iIndex));
    m_pParentRibbonBtn->NotifyHighlightListItem(pCell == nullptr || pCell->m_bIsOther || pCell->m_bIsLabel ? -1
                                                                                                            : iIndex);
}

// ---------------------------------------------------------------- picking

CVizoColorMenuButton* CVizoColorBar::GetParentColorMenuButton() const
{
    auto* pPopup = DYNAMIC_DOWNCAST(CVizoPopupMenu, GetParent());
    if (pPopup == nullptr || pPopup->m_pParentButton == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CVizoColorMenuButton, pPopup->m_pParentButton);
}

BOOL CVizoColorBar::RunColorDialog(COLORREF colorInitial, COLORREF& colorRes)
{
    if (CVizoColorMenuButton* pButton = GetParentColorMenuButton())
        return pButton->RunColorDialog(colorInitial, colorRes);
    if (m_bStdColorDlg)
        return CVizoColorDialog::RunSystemColorDialog(GetParent(), colorInitial, colorRes);
    CVizoColorDialog dlg(colorInitial, 0, GetParent());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    colorRes = dlg.GetColor();
    return TRUE;
}

BOOL CVizoColorBar::DeliverColor(COLORREF color)
{
    if (CVizoColorMenuButton* pButton = GetParentColorMenuButton()) {
        // The colour is set before the command goes out, so a handler that asks the button finds
        // the new value.
        pButton->SetColor(color, TRUE);
        SendMenuCommand(pButton->m_nID, pButton);
        return TRUE;
    }
    if (m_pWndParentBtn != nullptr || m_pParentRibbonBtn != nullptr || m_pParentControl != nullptr ||
        m_pParentGrid != nullptr) {
        // Exactly one branch is taken, for the first owner set in this order. The last one needs
        // no null test, because the enclosing condition leaves only the grid by then, but the
        // grid's window may already be destroyed.
        if (m_pWndParentBtn != nullptr)
            m_pWndParentBtn->UpdateColor(color);
        else if (m_pParentRibbonBtn != nullptr)
            m_pParentRibbonBtn->SetColor(color);
        else if (m_pParentControl != nullptr)
            m_pParentControl->UpdateColor(color);
        else if (::IsWindow(m_pParentGrid->GetSafeHwnd()))
            m_pParentGrid->UpdateColorItem(color);
        ClosePopupWindow();
        return TRUE;
    }
    // A torn-off or stand-alone bar.
    SetSelectedColor(color);
    CObList listButtons;
    if (CVizoToolBar::GetCommandButtons(m_nCommandID, listButtons) > 0) {
        for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;)
            if (auto* pOther = DYNAMIC_DOWNCAST(CVizoColorMenuButton, listButtons.GetNext(pos)))
                pOther->SetColor(color, FALSE);
    }
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(WM_COMMAND, m_nCommandID, 0);
    // A bar inside a dialog keeps the focus there: handing it to the frame
    // would bring the frame's windows over a modal dialog.
    if (CWnd* pTop = ::VIZOGetTopLevelFrame(this); pTop != nullptr && pTop->GetSafeHwnd() != nullptr && !m_bDialogControl)
        pTop->SetFocus();
    return TRUE;
}

BOOL CVizoColorBar::OnUserButtonClick(CVizoToolbarButton* pButton, BOOL /*bDelay*/)
{
    CVizoToolBarColorButton* pCell = ColorBarCell(pButton);
    if (pCell == nullptr)
        return FALSE;
    if ((m_pParentControl != nullptr || m_pParentGrid != nullptr) && GetCapture() == this)
        ReleaseCapture();
    if (pCell->m_bIsLabel || (pCell->m_nStyle & TBBS_VIZO_DISABLED) != 0)
        return FALSE;
    CVizoColorMenuButton* pParentButton = GetParentColorMenuButton();

    COLORREF color = kColorNone;
    if (pCell->m_bIsOther) {
        SetProcessingCommand(TRUE);
        auto* pPopup = DYNAMIC_DOWNCAST(CVizoPopupMenu, GetParent());
        if (pPopup != nullptr) {
            pPopup->ShowWindow(SW_HIDE);
            CVizoPopupMenu::ActivatePopupMenu(::VIZOGetTopLevelFrame(pPopup), nullptr);
            CVizoPopupMenu::NotifyHostDialog(pPopup, FALSE);
        }
        InvalidateRect(pCell->m_rect);
        // The dialog runs its own message loop, in which this bar can be destroyed. The handle is
        // copied to the stack so that the check afterwards reads no member of an object that may
        // be gone.
        const HWND hWndThis = m_hWnd;
        COLORREF colorRes = 0;
        const BOOL bChosen =
            RunColorDialog(m_ColorSelected == kColorNone ? m_ColorAutomatic : m_ColorSelected, colorRes);
        if (!::IsWindow(hWndThis))
            return TRUE;
        SetProcessingCommand(FALSE);
        if (!bChosen) {
            // A cancelled dialog delivers no colour, but the bar still has to finish: an owned
            // popup is closed, a menu gets command 0, and otherwise the focus goes to the
            // top-level frame.
            if (HasControlOwner() || m_pWndParentBtn != nullptr)
                ClosePopupWindow();
            else if (pParentButton != nullptr)
                SendMenuCommand(0, pParentButton);
            else if (CWnd* pTop = ::VIZOGetTopLevelFrame(this); pTop != nullptr && pTop->GetSafeHwnd() != nullptr)
                pTop->SetFocus();
            return TRUE;
        }
        color = colorRes;
    } else {
        // Automatic is passed on as kColorNone, not as the colour it stands for, so the receiver
        // can tell it from the same colour picked in the grid.
        color = pCell->m_bIsAutomatic ? kColorNone : pCell->m_Color;
    }
    return DeliverColor(color);
}

// ---------------------------------------------------------------- command state and drawing

void CVizoColorBar::UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nCommandID != 0 && m_nCommandID != kColorNone && pTarget != nullptr) {
        CVizoColorCCmdUI state;
        state.m_pOther = this;
        state.m_nIndexMax = 1;
        state.m_nID = m_nCommandID;
        // Without an update handler the bar stays usable unless asked to
        // follow the presence of a command handler.
        BOOL bEnabled = TRUE;
        if (state.DoUpdate(pTarget, FALSE))
            bEnabled = state.m_bEnabled;
        else if (bDisableIfNoHndler && !state.m_bEnableChanged) {
            AFX_CMDHANDLERINFO info{};
            // With an info structure OnCmdMsg only looks for a handler and does not run the
            // command.
            bEnabled = pTarget->OnCmdMsg(m_nCommandID, CN_COMMAND, nullptr, &info);
        }
        // Only a change touches the cells and repaints. Command updates arrive again and again
        // while the program is idle, and repainting each time would be wasted work.
        if (bEnabled != m_bIsEnabled) {
            m_bIsEnabled = bEnabled;
            for (int i = 0; i < GetCount(); ++i) {
                CVizoToolBarColorButton* pCell = ColorBarCell(GetButton(i));
                if (pCell == nullptr)
                    continue;
                if (bEnabled)
                    pCell->m_nStyle &= ~TBBS_VIZO_DISABLED;
                else
                    pCell->m_nStyle |= TBBS_VIZO_DISABLED;
            }
            if (GetSafeHwnd() != nullptr) {
                Invalidate();
                UpdateWindow();
            }
        }
    }
    CVizoToolBar::UpdateCommandUI(pTarget, bDisableIfNoHndler);
}

void CVizoColorBar::DrawBar(CDC* pDC)
{
    // The palette has to be in the DC before the base class draws the cells and is put back at the
    // end, because the DC belongs to the caller.
    CPalette* pOld = SelectPalette(pDC);
    CVizoToolBar::DrawBar(pDC);
    if (m_bDrawBorder) {
        CRect rectClient;
        GetClientRect(&rectClient);
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
            if (m_bVisualManagerStyle)
                pVM->OnDrawControlBorder(pDC, rectClient, this, FALSE);
            else
                pVM->OnDrawDropDownControlBorder(pDC, rectClient, this, FALSE);
        }
    }
    if (pOld != nullptr)
        pDC->SelectPalette(pOld, FALSE);
}

// The name is returned as a new BSTR that the caller has to free, as COM requires. The pointer is
// set to null first, so the S_FALSE exits leave no stale value in it.
HRESULT CVizoColorBar::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    *pszName = nullptr;
    if (varChild.vt != VT_I4)
        return S_FALSE;
    CString strName;
    if (varChild.lVal == CHILDID_SELF) {
        if (GetSafeHwnd() != nullptr)
            GetWindowText(strName);
        if (strName.IsEmpty())
            strName = L"ColorPicker";
    } else {
        CVizoToolBarColorButton* pCell = ColorBarCell(GetAccessibleButton(varChild.lVal));
        if (pCell == nullptr)
            return S_FALSE;
        CVizoAccessibilityData data;
        pCell->FillAccData(this, data);
        strName = pCell->GetColorText();
        data.m_strAccName = strName;
        m_AccData = data;
    }
    *pszName = strName.AllocSysString();
    return S_OK;
}

// ---------------------------------------------------------------- archive

void CVizoColorBar::Serialize(CArchive& ar)
{
    // Reading and writing go through the same fields in the same order, base class first, so a
    // field added on one side must be added at the same place on the other. The selected colour
    // and the document colours are not archived here.
    CVizoToolBar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nNumColumns << m_nNumRowsHorzDocked << m_nNumColumnsVertDocked;
        ar << static_cast<DWORD>(m_ColorAutomatic);
        ar << m_strAutoColor << m_strOtherColor << m_strDocColors;
        ar << static_cast<int>(m_bIsOnToolBar) << static_cast<DWORD>(m_nCommandID) << static_cast<int>(m_bStdColorDlg);
        ar << static_cast<int>(m_colors.size());
        for (COLORREF c : m_colors)
            ar << static_cast<DWORD>(c);
        return;
    }
    int nTearOff = 0, nStd = 0, nCount = 0;
    DWORD dwAuto = 0, dwCommand = 0;
    ar >> m_nNumColumns >> m_nNumRowsHorzDocked >> m_nNumColumnsVertDocked;
    ar >> dwAuto;
    ar >> m_strAutoColor >> m_strOtherColor >> m_strDocColors;
    ar >> nTearOff >> dwCommand >> nStd;
    ar >> nCount;
    // A damaged count would allocate without bound: a palette never holds
    // more than a logical palette can.
    if (nCount < 0 || nCount > 4096)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The colours are read into a local vector and replace m_colors only after the last one has
    // arrived, so an archive that ends early throws before the list changes.
    std::vector<COLORREF> colors(static_cast<size_t>(nCount));
    for (COLORREF& c : colors) {
        DWORD dw = 0;
        ar >> dw;
        c = dw;
    }
    m_ColorAutomatic = dwAuto;
    m_bIsOnToolBar = nTearOff != 0;
    m_nCommandID = dwCommand;
    m_bStdColorDlg = nStd != 0;
    m_colors = std::move(colors);
    // Both calls return at once without a window; a bar read from an archive before its creation
    // gets its cells in OnCreateColorBar.
    RebuildCells();
    LayoutButtons();
}

BOOL CVizoColorBar::OnDrawColorCell(CDC* /*pDC*/, const CRect& /*rect*/, COLORREF /*color*/, BOOL /*bIsAutomatic*/,
                                    BOOL /*bChecked*/)
{
    return FALSE;
}
