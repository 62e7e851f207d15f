/*
 * Turns measured breadcrumb items into rectangles and maps points back to them. Build asks a
 * callback for items from the selection up towards the root, keeps those that fit, then places
 * them left to right in the opposite order. HitTest and IndexOf read the rectangles left by the
 * last Build, so their indexes hold only until the next Build or Clear.
 */
#include "VizoBreadcrumbLayout.h"

#include "VizoBreadcrumb.h"

#include <algorithm>

void CVizoBreadcrumbLayout::Clear()
{
    m_elements.clear();
    m_rectImage.SetRectEmpty();
    m_rectOverflow.SetRectEmpty();
    m_rectArea.SetRectEmpty();
}

void CVizoBreadcrumbLayout::Build(const INPUT& in, const NextItem& next)
{
    // Clearing first means an early return leaves empty rectangles, which no point can hit.
    Clear();
    // The item area: the client rectangle one pixel further left, then
    // (unless the style says no) one pixel in on every side.
    CRect area = in.rectClient;
    area.left--;
    if (!in.bNoInset)
        area.DeflateRect(1, 1);
    if (area.Width() <= 1 || area.Height() <= 1)
        return;
    if (in.sizeImage.cx > 0 && in.sizeImage.cy > 0) {
        m_rectImage.left = area.left + in.cxImageGap;
        m_rectImage.right = m_rectImage.left + in.sizeImage.cx;
        m_rectImage.top = area.top + std::max(0, (area.Height() - in.sizeImage.cy) / 2);
        m_rectImage.bottom = m_rectImage.top + in.sizeImage.cy;
        area.left = m_rectImage.right + in.cxImageGap;
    }
    m_rectArea = area;

    // Take elements from the selection upwards while the width lasts; the
    // selection itself is always taken. The walk ends at the root, and the
    // provider bounds it by the number of records.
    int nAvailable = area.Width() - in.nRightReserve;
    std::vector<MEASURED> taken;
    bool bRootTaken = false;
    MEASURED m;
    // With a width of 200 and a reserve of 48, 152 is available; items of 60, 70 and 50 leave 92,
    // 22 and -28, so the third is dropped and the walk stops.
    while (nAvailable > 0 && next(m)) {
        // An item with no width takes no space and gets no element, but if it is the root it still
        // ends the walk.
        if (m.cxText > 0 || m.cxArrow > 0) {
            nAvailable -= m.cxText + m.cxArrow;
            if (nAvailable >= 0 || taken.empty()) {
                taken.push_back(m);
                bRootTaken = m.bRoot;
            }
        }
        if (m.bRoot)
            break;
        m = MEASURED{};
    }
    if (taken.empty())
        return;

    int x = area.left;
    // Without the root among the taken items, the overflow button goes first and pushes them
    // right.
    if (!bRootTaken) {
        m_rectOverflow.SetRect(x, area.top, x + in.cxOverflow, area.bottom);
        x = m_rectOverflow.right;
    }
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        if (x >= area.right)
            break;
        int cxText = it->cxText;
        const int cxArrow = it->cxArrow;
        // Text shrinks so that its arrow still fits, but not below cxMinText, even if that passes
        // the right edge.
        if (x + cxText + cxArrow > area.right && cxText > 0)
            cxText = std::max(area.right - cxArrow - x, in.cxMinText);
        ELEMENT e;
        e.hItem = it->hItem;
        if (cxText >= 1) {
            e.rectText.SetRect(x, area.top, x + cxText, area.bottom);
            x += cxText;
        }
        if (cxArrow > 0) {
            e.rectArrow.SetRect(x, area.top, x + cxArrow, area.bottom);
            x += cxArrow;
        }
        m_elements.push_back(e);
    }
}

int CVizoBreadcrumbLayout::HitTest(CPoint pt, const CRect& rectClient, bool bChildVisible, bool bEditable,
                                   const CRect& rectEdit, int* pnIndex) const
{
    if (pnIndex)
        *pnIndex = -1;
    if (!rectClient.PtInRect(pt))
        return BCHT_OUTSIDE;
    if (bChildVisible)
        return BCHT_NOWHERE;
    if (m_rectImage.PtInRect(pt))
        return BCHT_IMAGE;
    if (m_rectOverflow.PtInRect(pt))
        return BCHT_OVERFLOW;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].rectText.PtInRect(pt)) {
            if (pnIndex)
                *pnIndex = static_cast<int>(i);
            return BCHT_ITEMTEXT;
        }
        if (m_elements[i].rectArrow.PtInRect(pt)) {
            if (pnIndex)
                *pnIndex = static_cast<int>(i);
            return BCHT_ITEMARROW;
        }
    }
    // Tested last, so the edit area only gets points that no image, button or item claims.
    if (bEditable && rectEdit.PtInRect(pt))
        return BCHT_EDIT;
    return BCHT_NOWHERE;
}

int CVizoBreadcrumbLayout::IndexOf(HBREADCRUMBITEM hItem) const
{
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i].hItem == hItem)
            return static_cast<int>(i);
    return -1;
}
