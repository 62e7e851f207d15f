/*
 * Builds, lays out and paints the application menu's panel, and catches clicks on the application
 * button where the popup covers it. One element list holds the sections in a fixed order; the
 * bottom and result counts and the right-element pointer tell where each section starts, so
 * insertions and removals must keep them in step. RecalcWidths runs Reposition against an
 * oversized rectangle to find the width. DoPaint and MouseButtonDown then work from the rectangles
 * the latest Reposition left. A backstage panel shares these paths, but appends its commands,
 * refuses a right element and fills the rectangle it is given.
 */
#include "VizoRibbonMainPanel.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonRecentFilesList.h"
#include "VizoRibbonSearchBox.h"
#include "VizoRibbonSeparator.h"
#include "VizoToolBar.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonMainPanel, CVizoRibbonPanel)

namespace {
// Extra room of application-menu items without sub-items, and the margin
// of those with sub-items.
constexpr int kMainPanelItemExtra = 12;
// Also the inset on both sides of an item without sub-items. kMainPanelItemExtra must stay twice
// this value: an item measured at 100 is counted as 112, and the two insets of 6 bring its
// rectangle back to 100.
constexpr int kMainPanelSubItemsMargin = 6;
} // namespace

CVizoRibbonMainPanel::CVizoRibbonMainPanel()
{
    m_bMenuMode = TRUE;
}

CVizoRibbonMainPanel::~CVizoRibbonMainPanel() = default;

// Changes the list alone. The caller adjusts m_nBottomElementsNum or m_pElemOnRight, from which
// the section limits are computed. An index out of range is clamped to the nearest end.
void CVizoRibbonMainPanel::InsertAt(CVizoBaseRibbonElement* pElem, int nIndex)
{
    nIndex = std::clamp(nIndex, 0, GetCount());
    m_arElements.insert(m_arElements.begin() + nIndex, pElem);
}

int CVizoRibbonMainPanel::IndexOf(const CVizoBaseRibbonElement* pElem) const
{
    const auto it = std::find(m_arElements.begin(), m_arElements.end(), pElem);
    return it != m_arElements.end() ? static_cast<int>(it - m_arElements.begin()) : -1;
}

// Found by subtraction, so it is also the index just past the last command. With 10 elements, 2
// search results, 2 bottom elements and a right element it gives 10 - 2 - 2 - 1 = 5, and the right
// element sits at index 5.
int CVizoRibbonMainPanel::GetCommandsCount() const
{
    const int n = GetCount() - m_nSearchResults - m_nBottomElementsNum - (m_pElemOnRight != nullptr ? 1 : 0);
    return std::max(0, n);
}

// Outside a backstage panel the new command goes in front of the right element and the bottom
// strip, whatever order the menu was built in. Null is ignored.
void CVizoRibbonMainPanel::Add(CVizoBaseRibbonElement* pElem)
{
    if (pElem == nullptr)
        return;
    pElem->SetParentCategory(m_pParentCategory);
    if (IsBackstageView()) {
        InsertAt(pElem, GetCount());
        return;
    }
    InsertAt(pElem, GetCommandsCount());
}

// The panel takes ownership of pElem, but not when it returns early for a backstage panel; the
// element then stays with the caller.
void CVizoRibbonMainPanel::AddToRight(CVizoBaseRibbonElement* pElem, int nWidth)
{
    if (pElem == nullptr || IsBackstageView())
        return;
    if (m_pElemOnRight != nullptr) {
        const int nIndex = IndexOf(m_pElemOnRight);
        CVizoBaseRibbonElement* pOld = m_pElemOnRight;
        // Cleared before GetCommandsCount() is called below, which would otherwise subtract an
        // element no longer in the list and place the new one in front of the last command. For
        // the same reason m_pElemOnRight is set only after the insertion.
        m_pElemOnRight = nullptr;
        if (nIndex >= 0)
            m_arElements.erase(m_arElements.begin() + nIndex);
        // The highlight must not outlive the element it points to, so it is dropped before the
        // delete.
        if (m_pHighlighted == pOld)
            m_pHighlighted = nullptr;
        delete pOld;
    }
    pElem->SetParentCategory(m_pParentCategory);
    InsertAt(pElem, GetCommandsCount());
    m_pElemOnRight = pElem;
    m_nRightPaneWidth = nWidth;
}

void CVizoRibbonMainPanel::AddRecentFilesList(LPCTSTR lpszLabel, int nWidth, BOOL bShowPins)
{
    // Tested before the list is created, because AddToRight would return without taking it and
    // nobody would delete it.
    if (IsBackstageView())
        return;
    AddToRight(new CVizoRibbonRecentFilesList(lpszLabel != nullptr ? lpszLabel : L"", bShowPins), nWidth);
}

void CVizoRibbonMainPanel::AddToBottom(CVizoBaseRibbonElement* pElem)
{
    if (pElem == nullptr)
        return;
    // The count grows together with the list, so GetCommandsCount() is the same before and after
    // the call. The element goes to the end of the strip, in front of any search results.
    ++m_nBottomElementsNum;
    pElem->SetParentCategory(m_pParentCategory);
    InsertAt(pElem, GetCount() - m_nSearchResults);
}

// Enabling creates the search box the first time and places it in the bottom strip; later calls
// reuse that box. Disabling takes it out of the list, drops a highlight on it and deletes it. Both
// ways return TRUE.
BOOL CVizoRibbonMainPanel::EnableCommandSearch(BOOL bEnable, LPCTSTR lpszPrompt, LPCTSTR lpszKeys, int nWidth,
                                               BOOL bHideDisabled)
{
    m_bHideDisabledInSearch = bHideDisabled;
    if (bEnable) {
        m_strSearchPrompt = lpszPrompt != nullptr ? lpszPrompt : L"";
        m_strSearchKeys = lpszKeys != nullptr ? lpszKeys : L"";
        m_nSearchBoxWidth = nWidth;
        if (m_pSearchBox == nullptr) {
            m_pSearchBox = new CVizoRibbonSearchBox;
            m_pSearchBox->SetKeys(m_strSearchKeys, nullptr);
            m_pSearchBox->SetWidth(nWidth, FALSE);
            AddToBottom(m_pSearchBox);
        }
        m_pSearchBox->EnableSearchMode(TRUE, m_strSearchPrompt);
        return TRUE;
    }
    m_nSearchBoxWidth = 0;
    m_strSearchPrompt.Empty();
    m_strSearchKeys.Empty();
    if (m_pSearchBox != nullptr) {
        const int nIndex = IndexOf(m_pSearchBox);
        if (nIndex >= 0)
            m_arElements.erase(m_arElements.begin() + nIndex);
        if (m_pHighlighted == m_pSearchBox)
            m_pHighlighted = nullptr;
        delete m_pSearchBox;
        m_pSearchBox = nullptr;
        // Matches the increment made by AddToBottom when the box was created; without it the last
        // command would be counted as part of the strip.
        --m_nBottomElementsNum;
    }
    return TRUE;
}

// A right element with an empty rectangle, as before its first layout, does not widen the frame.
CRect CVizoRibbonMainPanel::GetCommandsFrameRect() const
{
    CRect rect = m_rectCommands;
    if (m_pElemOnRight != nullptr && !m_pElemOnRight->GetRect().IsRectEmpty())
        rect.right = m_pElemOnRight->GetRect().right;
    return rect;
}

// Shrinks the right element's rectangle by its border and, when menu shadows are drawn, by the
// shadow depth. Returns FALSE and leaves rect alone when there is no right element.
BOOL CVizoRibbonMainPanel::GetRecentFilesRect(CRect& rect) const
{
    if (m_pElemOnRight == nullptr)
        return FALSE;
    rect = m_pElemOnRight->GetRect();
    rect.DeflateRect(1, 1);
    int nShadow = 0;
    if (CVizoPopupMenu::AreMenuShadowsOn() && !CVizoToolBar::IsCustomizeMode() &&
        VIZOGetGlobalData().m_nBitsPerPixel > 8)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            nShadow = pVM->GetMenuShadowDepth();
    // With a shadow depth of 4, a right edge at 300 becomes 299 after the deflation and 292 here.
    rect.right -= 3 + nShadow;
    rect.bottom -= 3 + nShadow;
    return TRUE;
}

void CVizoRibbonMainPanel::RecalcWidths(CDC* pDC, int /*nHeight*/)
{
    // Each opening of the menu starts without a search.
    if (m_pSearchBox != nullptr)
        m_pSearchBox->SetEditText(CString());
    m_geo.widths.clear();
    m_geo.widthIndex = 0;
    m_bMeasuring = TRUE;
    // The huge rectangle is just a bound that the content cannot reach; what counts is the
    // m_geo.fullWidth this call leaves, which becomes the single entry in the width list.
    // m_bMeasuring keeps OnAfterChangeRect from being called with these provisional rectangles.
    Reposition(pDC, CRect(0, 0, 32767, 32767));
    m_geo.widths.push_back(m_geo.fullWidth);
    m_bMeasuring = FALSE;
    m_bKeepRects = FALSE;
}

// Works in two passes: the first measures the column's elements and stacks them, the second
// stretches them to the widest. The right element follows, since it starts at the column's right
// edge, and then the bottom strip, which needs the final width and height of both.
void CVizoRibbonMainPanel::Reposition(CDC* pDC, const CRect& rect)
{
    const int M = m_geo.xMargin;
    const int V = m_geo.yMargin;
    const BOOL bBackstage = IsBackstageView();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const int T = gd.m_nTextHeightHorz;

    // An opener that gave no offset: the commands start below the part of
    // the application button that is drawn over the popup.
    if (!m_bTopOffsetSet && !bBackstage && m_pParentMenuBar != nullptr)
        if (CVizoBaseRibbonElement* pButton = FindMainButton()) {
            CVizoRibbonBar* pBar = pButton->GetParentRibbonBar();
            m_nTopOffset = pBar != nullptr && pBar->IsScenicLook() ? pBar->GetTabsHeight() - 1
                                                                   : pButton->GetRect().Height() / 2 - 2;
            // In the classic look a button 40 high gives 40 / 2 - 2 = 18; one 2 high gives -1,
            // raised to 0. m_bTopOffsetSet stays clear, so the offset is worked out again at the
            // next layout.
            m_nTopOffset = std::max(0, m_nTopOffset);
        }
    m_nContentHeight = 0;
    int y = m_nTopOffset;
    if (bBackstage)
        y -= m_nVertScrollPos;
    if (m_bSearchMode)
        y = m_rectCommands.top;

    // With m_bKeepRects set, the column starts from the command rectangle of an earlier layout,
    // and the full width and m_geo.rect further down are left as they were.
    if (!m_bKeepRects) {
        m_rectCommands = rect;
        m_rectCommands.OffsetRect(-m_nHorzScrollPos, 0);
        if (!bBackstage)
            m_rectCommands.DeflateRect(M, V);
        m_rectCommands.top += m_nTopOffset;
    }

    int nImageWidth = 0;
    if (m_pParentCategory != nullptr)
        nImageWidth = m_pParentCategory->GetImageSize(!bBackstage).cx;

    const int nCommands = GetCommandsCount();
    const int nTotal = GetCount();
    // The elements laid out in the column: the commands (and the bottom
    // strip in a backstage panel), or the search results.
    int nFirst = 0;
    int nLast = nCommands; // exclusive
    // The commands stay in the list during a search. Their emptied rectangles are what hides them,
    // since DoPaint skips an element whose rectangle does not meet the clip box.
    if (m_bSearchMode) {
        for (int i = 0; i < nCommands; ++i)
            m_arElements[static_cast<size_t>(i)]->m_rect.SetRectEmpty();
        nFirst = nTotal - m_nSearchResults;
        nLast = nTotal;
    }

    int W = m_nSearchBoxWidth;
    int nBottomReserved = 0;
    // Index where the bottom strip starts. With 10 elements, 2 results and 3 bottom elements it is
    // 5: the strip is 5 to 7 and the results are 8 and 9.
    const int nFirstBottom = nTotal - m_nSearchResults - m_nBottomElementsNum;
    if (bBackstage && m_nBottomElementsNum > 0) {
        nBottomReserved = ::GetSystemMetrics(SM_CYHSCROLL);
        for (int i = nFirstBottom; i < nFirstBottom + m_nBottomElementsNum; ++i) {
            CVizoBaseRibbonElement* pElem = m_arElements[static_cast<size_t>(i)];
            pElem->OnCalcTextSize(pDC);
            nBottomReserved += pElem->GetSize(pDC).cy + 2;
        }
    }

    for (int i = nFirst; i < nLast; ++i) {
        CVizoBaseRibbonElement* pElem = m_arElements[static_cast<size_t>(i)];
        const BOOL bAppMenu = pElem->IsApplicationMenuMode();
        const BOOL bSubItems = pElem->HasSubItems();
        if (bAppMenu && bSubItems)
            pElem->m_nApplicationMenuIndent = kMainPanelSubItemsMargin;
        pElem->OnCalcTextSize(pDC);
        pElem->SetTextAlwaysOnRight(TRUE);
        CSize size = pElem->GetSize(pDC);
        // An element that reports no size takes no room in the column, and its empty rectangle
        // also keeps it out of the second pass.
        if (size.cx == 0 && size.cy == 0) {
            pElem->m_rect.SetRectEmpty();
            continue;
        }
        if (bAppMenu && !bSubItems)
            size.cx += kMainPanelItemExtra;
        // In an unscrolled backstage panel the strip is pushed down to the bottom edge. For a
        // command rectangle ending at 600, a reserve of 80, rect.top 0 and a margin of 2, y
        // becomes 518 and the element starts at 2 + 518 = 520. The maximum keeps the strip below
        // the commands when they already reach further; once scrolled, it simply follows them.
        if (bBackstage && i == nFirstBottom && m_nVertScrollPos == 0) {
            const int yBottom = m_rectCommands.bottom - nBottomReserved - (rect.top + V);
            y = std::max(y, yBottom);
        }
        CRect rectElem(rect.left + M - m_nHorzScrollPos, rect.top + V + y, 0, 0);
        rectElem.right = rectElem.left + size.cx;
        rectElem.bottom = rectElem.top + size.cy;
        // Results that do not fit whole are hidden. As y still advances, the ones after it are
        // hidden too. The deflation below cannot make an emptied rectangle visible again.
        if (m_bSearchMode && rectElem.bottom > m_rectCommands.bottom)
            rectElem.SetRectEmpty();
        if (bAppMenu && !bSubItems)
            rectElem.DeflateRect(kMainPanelSubItemsMargin, 0);
        pElem->m_rect = rectElem;
        W = std::max(W, size.cx);
        y += size.cy + (bBackstage ? 2 : 0);
    }

    W += 2 * M;
    if (!m_bKeepRects) {
        m_rectCommands.right = m_rectCommands.left + W + (bBackstage ? 2 * M : 0);
        if (!bBackstage) {
            m_rectCommands.bottom = rect.top + y + V;
            m_rectCommands.InflateRect(1, 1);
        }
        // With a margin of 3 and a widest element of 200, W is 206 and the full width 212. A right
        // element 300 wide makes it 512, and m_geo.rect then ends at 515 from the left.
        m_geo.fullWidth = W + 2 * M;
    }

    // A second pass is needed because W is known only after the last element has been measured.
    for (int i = nFirst; i < nLast; ++i) {
        CVizoBaseRibbonElement* pElem = m_arElements[static_cast<size_t>(i)];
        if (pElem->m_rect.IsRectEmpty())
            continue;
        if (!m_bSearchMode) {
            const BOOL bShorter = pElem->IsApplicationMenuMode() && !pElem->HasSubItems();
            // The left edge was already moved in by 6, so taking off 12 leaves the same inset on
            // the right: with W at 206 the item runs from 6 to 200.
            pElem->m_rect.right = pElem->m_rect.left + W - (bShorter ? kMainPanelItemExtra : 0);
        } else
            pElem->m_rect.right = m_rectCommands.right;
        // Separators start past the image column, in line with the texts.
        if (nImageWidth > 0 && pElem->IsSeparator())
            pElem->m_rect.left += nImageWidth + 4;
    }

    if (m_pElemOnRight != nullptr && !m_bSearchMode) {
        // An empty recent files list is filled here, before it is measured, so that its size
        // covers its entries.
        if (auto* pList = DYNAMIC_DOWNCAST(CVizoRibbonRecentFilesList, m_pElemOnRight); pList != nullptr && !pList->HasSubItems())
            pList->FillList();
        m_pElemOnRight->SetInitialMode(FALSE);
        m_pElemOnRight->OnCalcTextSize(pDC);
        const CSize size = m_pElemOnRight->GetSize(pDC);
        const int nWidth = std::max(CVizoGlobalUtils::ScaleByDPI(m_nRightPaneWidth), size.cx);
        // In a menu the commands area grows to the height of a taller right element. This has to
        // happen before rectRight is taken from it and before the bottom strip is placed under it.
        if (!bBackstage && m_rectCommands.Height() < size.cy)
            m_rectCommands.bottom = m_rectCommands.top + size.cy;
        m_rectCommands.bottom += GetCommandsExtraHeight();
        CRect rectRight(m_rectCommands.right, m_rectCommands.top, m_rectCommands.right + nWidth, m_rectCommands.bottom);
        if (!m_pElemOnRight->IsKindOf(RUNTIME_CLASS(CVizoRibbonRecentFilesList)))
            rectRight.DeflateRect(0, 1);
        m_pElemOnRight->m_rect = rectRight;
        if (!m_bKeepRects)
            m_geo.fullWidth += nWidth;
    }

    int nContentBottom = 0;
    // In these cases the content ends where the column ended, plus one text height if there is no
    // bottom strip. During a search the strip is not laid out again and keeps its place.
    if (m_nBottomElementsNum < 1 || m_bSearchMode || bBackstage)
        nContentBottom = y + (m_nBottomElementsNum == 0 ? T : 0);
    else
        nContentBottom = RepositionBottom(pDC, rect, m_geo.fullWidth) - rect.top;

    if (!m_bMeasuring)
        for (CVizoBaseRibbonElement* pElem : m_arElements)
            pElem->OnAfterChangeRect(pDC);

    // Undoes the shift by the scroll offset that y started with in a backstage layout.
    m_nContentHeight = nContentBottom + m_nVertScrollPos;
    if (!m_bKeepRects) {
        if (!bBackstage) {
            m_geo.rect = rect;
            m_geo.rect.bottom = rect.top + V + nContentBottom;
            m_geo.rect.right = rect.left + m_geo.fullWidth + M;
        } else {
            // A backstage panel does not size itself to its content: it takes the whole rectangle,
            // and its command column runs down the full height.
            m_geo.rect = rect;
            m_geo.fullWidth = rect.Width();
            m_rectCommands.bottom = rect.bottom + 3;
        }
    }
}

// Fills rows from right to left, starting a new row when the next button does not fit. Uses
// m_rectCommands as Reposition has just left it, and returns the bottom of the last row in the
// same coordinates as rect.
int CVizoRibbonMainPanel::RepositionBottom(CDC* pDC, const CRect& rect, int nFullWidth)
{
    const int M = m_geo.xMargin;
    const int V = m_geo.yMargin;
    const int g = M < 3 ? 2 : M;
    int r = rect.left + nFullWidth - g;
    int l = rect.left + g;
    int b = m_rectCommands.bottom + V;
    int h = 0;
    const int nFirstBottom = GetCount() - m_nSearchResults - m_nBottomElementsNum;
    const int nLastBottom = nFirstBottom + m_nBottomElementsNum - 1;
    // The search box at the left of the strip, the buttons right of it.
    if (m_pSearchBox != nullptr) {
        int w = 0;
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
            const int nMargin = pVM->GetRibbonPopupPanelMargin(nullptr);
            w = nMargin >= 0 ? 4 - nMargin : 0;
        }
        m_pSearchBox->SetWidth(m_rectCommands.Width() - w, FALSE);
        m_pSearchBox->OnCalcTextSize(pDC);
        const CSize size = m_pSearchBox->GetSize(pDC);
        m_pSearchBox->m_rect = CRect(m_rectCommands.left + w, b, m_rectCommands.right, b + size.cy);
        h = size.cy;
        // Limits the buttons of the first row to the room right of the search box.
        l = m_rectCommands.right - w;
    }
    // Goes backwards, so the element added last ends up rightmost and the strip reads in the order
    // of the AddToBottom calls.
    for (int i = nLastBottom; i >= nFirstBottom; --i) {
        CVizoBaseRibbonElement* pElem = m_arElements[static_cast<size_t>(i)];
        if (reinterpret_cast<void*>(pElem) == reinterpret_cast<void*>(m_pSearchBox))
            continue;
        pElem->OnCalcTextSize(pDC);
        const CSize size = pElem->GetSize(pDC);
        if (size.cx == 0 && size.cy == 0) {
            pElem->m_rect.SetRectEmpty();
            continue;
        }
        const int cx = size.cx + 3;
        // For buttons 100 wide (cx 103) with r at 400 and l at 200, the first takes 297 to 400 and
        // moves r to 293. The second would start at 190, left of the limit, so it goes to a new
        // row, where the full width is available again.
        if (r - cx < l) {
            // A new row, still right-aligned.
            l = rect.left + g;
            r = rect.left + nFullWidth - g;
            b += h;
            h = 0;
        }
        pElem->m_rect = CRect(r - cx, b, r, b + size.cy);
        h = std::max(h, static_cast<int>(size.cy));
        r = pElem->m_rect.left - 4;
    }
    return b + h;
}

// May return null, or an element that is not a CVizoRibbonMainButton; the callers in this panel
// downcast the result and test it.
CVizoBaseRibbonElement* CVizoRibbonMainPanel::FindMainButton() const
{
    if (m_pMainButton != nullptr)
        return m_pMainButton;
    // An opener that did not say: the ribbon's own application button.
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    return pBar != nullptr ? pBar->GetMainButton() : nullptr;
}

// The button's rectangle is in its own window's coordinates, so it is converted through the screen
// to those of pWndParent, lent to the button for the drawing and then put back.
void CVizoRibbonMainPanel::DrawMainButton(CDC* pDC, CWnd* pWndParent)
{
    auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonMainButton, FindMainButton());
    if (pDC == nullptr || pButton == nullptr || pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr)
        return;
    const CRect rectSave = pButton->m_rect;
    if (rectSave.IsRectEmpty())
        return;
    CWnd* pHost = pButton->GetParentWnd();
    if (pHost == nullptr || pHost->GetSafeHwnd() == nullptr)
        return;
    CRect rect = rectSave;
    pHost->ClientToScreen(&rect);
    pWndParent->ScreenToClient(&rect);
    // A button that starts below the commands area is not covered by it and needs no second
    // drawing.
    if (rect.top > m_rectCommands.bottom)
        return;
    pButton->m_rect = rect;
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawRibbonMainButton(pDC, pButton);
    pButton->OnDraw(pDC);
    // Without this the ribbon would go on using popup coordinates for its button, and
    // MouseButtonDown would convert them a second time.
    pButton->m_rect = rectSave;
}

// Repeats the button on the menu bar's border, except in the scenic look.
void CVizoRibbonMainPanel::OnDrawMenuBorder(CDC* pDC, CVizoRibbonPanelMenuBar* pMenuBar)
{
    if (IsScenicLook())
        return;
    DrawMainButton(pDC, pMenuBar);
}

// Paints from back to front: panel, application button, area fills and frame, elements, then the
// white rectangle. A fill moved after the element loop would cover the elements.
void CVizoRibbonMainPanel::DoPaint(CDC* pDC)
{
    if (pDC == nullptr || m_geo.rect.IsRectEmpty())
        return;
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CRect rectInter;
    if (!rectInter.IntersectRect(m_geo.rect, rectClip))
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    COLORREF clrText = VIZOGetGlobalData().m_clrBarText;
    if (pVM != nullptr)
        clrText = pVM->OnDrawRibbonPanel(pDC, this, m_geo.rect, CRect(0, 0, 0, 0));

    DrawMainButton(pDC, m_pParentMenuBar);

    if (pVM != nullptr) {
        if (!IsBackstageView()) {
            CRect rectFrame = m_rectCommands;
            if (m_pElemOnRight != nullptr) {
                pVM->OnFillRibbonMainPanelSideArea(pDC, this, m_pElemOnRight->GetRect());
                rectFrame.right = m_pElemOnRight->GetRect().right;
            }
            pVM->OnFillRibbonMainPanelBackground(pDC, this, rectFrame);
            pVM->OnDrawRibbonMainPanelFrame(pDC, this, rectFrame);
        } else {
            // The page area of a backstage panel is whatever lies right of the command column. It
            // is filled through the host window if there is one, else like a menu background.
            CRect rectRight = m_geo.rect;
            rectRight.left = m_rectCommands.right;
            CWnd* pHost = m_pParentMenuBar;
            if (pHost != nullptr && pHost->GetSafeHwnd() != nullptr)
                pVM->OnFillBackstagePageBackground(pDC, pHost, rectRight);
            else
                pVM->OnFillRibbonMainPanelBackground(pDC, this, rectRight);
        }
    }

    // The colour comes from the visual manager's panel drawing, or from the global bar text colour
    // without a manager. The old one is restored at the end, as the device context belongs to the
    // caller.
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    for (CVizoBaseRibbonElement* pElem : m_arElements) {
        CRect rectElem;
        if (!rectElem.IntersectRect(pElem->GetRect(), rectClip))
            continue;
        pElem->OnDraw(pDC);
        // Companions are reached through their owner, so one is drawn here only when its owner
        // meets the clip box.
        CVizoBaseRibbonElement* pCompanion = pElem->GetCompanionElement();
        if (pCompanion != nullptr && !pCompanion->GetRect().IsRectEmpty())
            pCompanion->OnDraw(pDC);
    }
    if (!m_rectWhite.IsRectEmpty())
        pDC->FillRect(m_rectWhite, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
    pDC->SetTextColor(clrOld);
}

// The base class handles the click first. Then the button's rectangle is converted as in
// DrawMainButton, with the same limit at the bottom of the commands, so that the clickable area
// matches the drawn one.
CVizoBaseRibbonElement* CVizoRibbonMainPanel::MouseButtonDown(CPoint point)
{
    CVizoBaseRibbonElement* pElem = CVizoRibbonPanel::MouseButtonDown(point);
    auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonMainButton, FindMainButton());
    if (pButton != nullptr && m_pParentMenuBar != nullptr && m_pParentMenuBar->GetSafeHwnd() != nullptr &&
        !pButton->m_rect.IsRectEmpty()) {
        CWnd* pHost = pButton->GetParentWnd();
        if (pHost != nullptr && pHost->GetSafeHwnd() != nullptr) {
            CRect rect = pButton->m_rect;
            pHost->ClientToScreen(&rect);
            m_pParentMenuBar->ScreenToClient(&rect);
            if (rect.top <= m_rectCommands.bottom && rect.PtInRect(point)) {
                // Clicking the button while its menu is open closes the menu. Null is returned so
                // that an element under the button does not count as pressed.
                pButton->ClosePopupMenu();
                return nullptr;
            }
        }
    }
    return pElem;
}

// After the base copy this panel has elements of its own, so the search box and the right element
// are found again by their index in the source. m_pMainButton is taken over as it is, since the
// button lives outside the panel. A source of another panel class gets the base copy alone.
void CVizoRibbonMainPanel::CopyFrom(CVizoRibbonPanel& src)
{
    CVizoRibbonPanel::CopyFrom(src);
    auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, &src);
    if (pSrc == nullptr)
        return;
    m_nBottomElementsNum = pSrc->m_nBottomElementsNum;
    m_nTopOffset = pSrc->m_nTopOffset;
    m_bTopOffsetSet = pSrc->m_bTopOffsetSet;
    m_pMainButton = pSrc->m_pMainButton;
    m_nSearchBoxWidth = pSrc->m_nSearchBoxWidth;
    m_bHideDisabledInSearch = pSrc->m_bHideDisabledInSearch;
    m_nRightPaneWidth = pSrc->m_nRightPaneWidth;
    m_strSearchPrompt = pSrc->m_strSearchPrompt;
    m_strSearchKeys = pSrc->m_strSearchKeys;
    m_pSearchBox = nullptr;
    if (pSrc->m_pSearchBox != nullptr) {
        const int nIndex = pSrc->IndexOf(pSrc->m_pSearchBox);
        // An index past the copied elements, or an element of another type there, leaves the panel
        // without a search box rather than pointing into the source.
        if (nIndex >= 0 && nIndex < GetCount())
            m_pSearchBox = DYNAMIC_DOWNCAST(CVizoRibbonSearchBox, m_arElements[static_cast<size_t>(nIndex)]);
    }
    m_pElemOnRight = nullptr;
    if (pSrc->m_pElemOnRight != nullptr) {
        const int nIndex = pSrc->IndexOf(pSrc->m_pElemOnRight);
        m_pElemOnRight = nIndex >= 0 && nIndex < GetCount() ? m_arElements[static_cast<size_t>(nIndex)] : nullptr;
        // A copied list fills itself at its next layout.
        if (auto* pList = DYNAMIC_DOWNCAST(CVizoRibbonRecentFilesList, m_pElemOnRight))
            pList->RemoveAll();
    }
}
