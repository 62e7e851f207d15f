/*
 * Draws a tab control through the active visual manager and tracks which tab the mouse is over.
 * WindowProc is the entry: with the visual-manager style off it hands nearly everything to the
 * platform, otherwise it sends painting to OnPaint and mouse moves to OnMouseMove. OnPaint notes
 * where the scroll arrows are and lets DrawTabs paint into a bitmap; DrawTabs splits the area with
 * CalcBands and calls DrawTabContent for each tab it shows. The arrow rectangle and the strip
 * rectangle left behind by a paint are read later by hit testing and by the repaint after
 * scrolling, so both are only as fresh as the last paint.
 */
#include "VizoTabCtrl.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CVizoTabCtrl, CTabCtrl)

CVizoTabCtrl::CVizoTabCtrl() : m_bVisualManagerStyle(VIZOGetGlobalData().m_bDefaultVisualManagerStyle) {}

CVizoTabCtrl::~CVizoTabCtrl() = default;

// Finds the one line that parts the tabs from the body and cuts both rectangles there. The
// platform gives TCS_BOTTOM and TCS_RIGHT the same bit, so with bVertical set, bBottom means tabs
// on the right.
void CVizoTabCtrl::CalcBands(const CRect& rect, const std::vector<CRect>& arTabs, BOOL bBottom, BOOL bVertical,
                             BOOL bMultiLine, CRect& rectBody, CRect& rectStrip)
{
    // Without tabs both results stay equal to the whole rectangle.
    rectBody = rect;
    rectStrip = rect;
    if (arTabs.empty())
        return;
    // The tabs' edge next to the body.
    int e = 0;
    for (size_t i = 0; i < arTabs.size(); ++i) {
        const CRect& r = arTabs[i];
        // With several rows the edge wanted is that of the row nearest the body: the smallest top
        // or left for bottom or right tabs, the largest bottom or right for the others.
        const int v = !bVertical ? (bBottom ? r.top : r.bottom) : (bBottom ? r.left : r.right);
        if (i == 0)
            e = v;
        else
            e = bBottom ? std::min(e, v) : std::max(e, v);
    }
    // For a single row of top tabs, rect (0, 0, 200, 100) and tabs ending at 22 give a strip of
    // (0, 0, 200, 22) and a body of (2, 22, 199, 100).
    if (!bVertical) {
        if (bBottom) {
            rectStrip.top = e;
            rectBody.bottom = e;
        } else {
            rectStrip.bottom = e;
            rectBody.top = e;
        }
        rectBody.left += 2;
        if (!bMultiLine)
            rectBody.right -= 1;
    } else {
        rectBody.top += 2;
        rectBody.bottom -= 1;
        if (bBottom) {
            rectStrip.left = e;
            rectBody.right = e;
        } else {
            rectStrip.right = e;
            rectBody.left = e;
        }
    }
}

CRect CVizoTabCtrl::GetTabRect(int iTab) const
{
    CRect rect;
    GetItemRect(iTab, rect);
    return rect;
}

// Paints the whole control into pDC: parent background, body, then the tabs one by one. OnPaint
// passes bClip as FALSE, WM_PRINTCLIENT as TRUE. Fonts, colours and pens selected here are put
// back at the end, because the DC belongs to the caller.
void CVizoTabCtrl::DrawTabs(CDC* pDC, CRect rect, BOOL bClip)
{
    if (pDC == nullptr || GetSafeHwnd() == nullptr)
        return;
    // 1. The style.
    const DWORD dwStyle = GetStyle();
    const BOOL bBottom = (dwStyle & TCS_BOTTOM) != 0;
    const BOOL bVertical = (dwStyle & TCS_VERTICAL) != 0;
    const BOOL bButtons = (dwStyle & TCS_BUTTONS) != 0;
    const BOOL bMultiLine = (dwStyle & TCS_MULTILINE) != 0;
    const BOOL bOwnerDraw = (dwStyle & TCS_OWNERDRAWFIXED) != 0;
    const DWORD dwExStyle = static_cast<DWORD>(SendMessage(TCM_GETEXTENDEDSTYLE));
    // Separators exist only for horizontal flat buttons, and only if the extended style asks for
    // them.
    const BOOL bSeparators = !bVertical && bButtons && (dwStyle & TCS_FLATBUTTONS) && (dwExStyle & TCS_EX_FLATSEPARATORS);
    // 2. The parent's background.
    VIZOGetGlobalData().DrawParentBackground(this, pDC, rect);
    // 3-4. Body and strip.
    const int nTabs = GetItemCount();
    std::vector<CRect> arTabs;
    for (int i = 0; i < nTabs; ++i)
        arTabs.push_back(GetTabRect(i));
    CRect rectBody, rectStrip;
    CalcBands(rect, arTabs, bBottom, bVertical, bMultiLine, rectBody, rectStrip);
    // Kept for kRepaintTabsMsg, which redraws just this strip after the arrows have scrolled the
    // row.
    m_rectTabs = rectStrip;
    // 5. Colours.
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // Leaving here needs no clean-up, as nothing has been selected into pDC yet.
    if (pVM == nullptr)
        return;
    const COLORREF clrBackground = pVM->GetTabCtrlBackgroundColor(this);
    const COLORREF clrActive = pVM->GetTabCtrlActiveTabColor(this);
    const COLORREF clrText = pVM->GetTabCtrlTabTextColor(this, FALSE, FALSE);
    // 6. The body, filled and framed.
    if (!bButtons) {
        pDC->FillSolidRect(rectBody, clrActive);
        pDC->Draw3dRect(rectBody, clrBackground, clrBackground);
    }
    // 7.
    CPen pen(PS_SOLID, 1, clrBackground);
    CPen* pOldPen = pDC->SelectObject(&pen);
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // WM_GETFONT answers null while the control uses the system font; the stock GUI font then
    // stands in, so that measuring and drawing have a defined font.
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), hFont != nullptr ? hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    const int nOldBk = pDC->SetBkMode(TRANSPARENT);
    // 8. Tabs under the arrows (and a little before them) are cut off.
    CRgn rgnClip;
    BOOL bRgn = FALSE;
    if (!bVertical && !bMultiLine) {
        // The region matters for its right edge; its height is simply made generous, twice that of
        // rect. With the arrows starting at 150 at 100% scaling the tabs are cut at 146.
        CRect rectClip(rect.left, rect.top, rect.right, 2 * rect.bottom - rect.top);
        if (!m_rectArrows.IsRectEmpty())
            rectClip.right = m_rectArrows.left - CVizoGlobalUtils::ScaleByDPI(4);
        bRgn = rgnClip.CreateRectRgnIndirect(rectClip);
    }
    // 9. The tabs.
    const int nActive = GetCurSel();
    for (int i = 0; i < nTabs; ++i) {
        CRect rectTab = arTabs[static_cast<size_t>(i)];
        // When printing, the first tab that passes the right edge ends the row.
        if (bClip && rectTab.right > rect.right)
            break;
        CRect rectInter;
        // Only tabs lying wholly inside rect are drawn: the intersection must equal the tab
        // itself. Tabs scrolled out to the left fail this test too.
        if (!rectInter.IntersectRect(rectTab, rect) || rectInter != rectTab)
            continue;
        wchar_t szText[256] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_STATE;
        item.pszText = szText;
        // One less than the buffer, which is zeroed, so the text ends in a null even when it is
        // cut.
        item.cchTextMax = 255;
        // The two low state bits, TCIS_BUTTONPRESSED and TCIS_HIGHLIGHTED, which are tested below.
        item.dwStateMask = 3;
        GetItem(i, &item);
        if (bRgn)
            pDC->SelectClipRgn(&rgnClip);
        const BOOL bActive = i == nActive;
        const BOOL bHot = i == m_nHotTab;
        const BOOL bHighlighted = (item.dwState & TCIS_HIGHLIGHTED) != 0;
        const BOOL bPressed = bButtons && (item.dwState & TCIS_BUTTONPRESSED) != 0;
        // An active, hot or pressed button goes without a separator.
        const BOOL bSeparator = bSeparators && !bActive && !bHot && !bPressed;
        if (bButtons) {
            pVM->OnDrawTabCtrlTab(pDC, this, rectTab, i, bActive, bHot, bPressed, bSeparator);
            DrawTabContent(pDC, i, rectTab, szText, item.iImage, bOwnerDraw, bActive, bHot, bPressed, bHighlighted,
                           bSeparator);
        } else {
            // Inactive tabs give up their outer pixel; the active one
            // reaches one into the body.
            const int d = bActive ? -1 : 1;
            // In each branch the edge that moves is the one away from the body. A top tab whose
            // top is 2 starts at 1 when active and at 3 when inactive.
            if (!bVertical) {
                if (bBottom)
                    rectTab.bottom -= d;
                else
                    rectTab.top += d;
            } else if (bBottom) {
                rectTab.right -= d;
            } else {
                rectTab.left += d;
            }
            // The order counts: the fill would cover the label if it came later, and the border
            // goes on last, over both.
            pVM->OnFillTabCtrlActiveTab(pDC, this, rectTab, i, bActive);
            DrawTabContent(pDC, i, rectTab, szText, item.iImage, bOwnerDraw, bActive, bHot, bPressed, bHighlighted,
                           bSeparator);
            pVM->OnDrawTabCtrlTabBorder(pDC, this, rectTab, i, bActive, bHot, bPressed, bMultiLine);
        }
        // Dropped after each tab, so the region does not stay in the caller's DC whichever tab is
        // the last one drawn.
        if (bRgn)
            pDC->SelectClipRgn(nullptr);
    }
    pDC->SetBkMode(nOldBk);
    pDC->SetTextColor(clrOldText);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    // The pen must be out of the DC before it is destroyed at the end of this method, since GDI
    // does not delete a selected pen.
    pDC->SelectObject(pOldPen);
}

// Draws what lies on a tab's background: icon, label and focus rectangle. It expects the tab font,
// the normal text colour and a transparent background mode to be set in pDC already, as DrawTabs
// does.
void CVizoTabCtrl::DrawTabContent(CDC* pDC, int iTab, CRect rectTab, const CString& strLabel, int nImage,
                                  BOOL bOwnerDraw, BOOL bActive, BOOL bHot, BOOL bPressed, BOOL bHighlighted,
                                  BOOL /*bSeparator*/)
{
    if (iTab < 0 || pDC == nullptr)
        return;
    if (bOwnerDraw) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_TAB;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
        dis.itemID = static_cast<UINT>(iTab);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hDC = pDC->GetSafeHdc();
        dis.rcItem = rectTab;
        dis.hwndItem = GetSafeHwnd();
        dis.itemState = (IsWindowEnabled() ? 0u : ODS_DISABLED) | (bHot ? ODS_HOTLIGHT : 0u) |
                        (m_bFocusRect ? 0u : ODS_NOFOCUSRECT);
        // The owner draws the tab, as the platform's control asks it to.
        if (HWND hParent = ::GetParent(GetSafeHwnd()))
            ::SendMessageW(hParent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        // In owner-draw mode the parent alone is responsible for the content, so no icon, label or
        // focus rectangle is added here.
        return;
    }
    const DWORD dwStyle = GetStyle();
    const BOOL bVertical = (dwStyle & TCS_VERTICAL) != 0;
    const BOOL bRight = bVertical && (dwStyle & TCS_RIGHT) != 0;
    // For vertical tabs too, cx is the length of the text along its line, which is why it is set
    // against the tab's height further down.
    const CSize sizeText = strLabel.IsEmpty() ? CSize(0, 0) : pDC->GetTextExtent(strLabel);
    CImageList* pImages = GetImageList();
    HIMAGELIST hImages = pImages != nullptr ? pImages->GetSafeHandle() : nullptr;
    CRect rectText = rectTab;
    if (nImage >= 0 && hImages != nullptr) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(hImages, &cx, &cy);
        CPoint ptIcon;
        if (!bVertical) {
            // Icon, a gap of 6 and the label are centred as one block. In a tab 100 wide with a 16
            // pixel icon and a label of 40 the block is 62, so the icon starts at 19 and the label
            // at 41. The minimum of 3 keeps the icon inside the tab when the block is too long.
            const int nContent = sizeText.cx > 0 ? sizeText.cx + cx + 6 : cx;
            ptIcon.x = rectTab.left + std::max(3, static_cast<int>(std::lround((rectTab.Width() - nContent) / 2.0)));
            ptIcon.y = rectTab.top + std::max(0, static_cast<int>(std::lround((rectTab.Height() - cy) / 2.0)));
            rectText.left = ptIcon.x + cx;
        } else {
            // The same block, laid along the height. For a height of 100, an icon of 16 and a
            // label of 40 the inset is 19, leaving 19 to 81. On right tabs the icon takes the top
            // of that span and the label 41 to 81; on left tabs the icon sits at 65 and the label
            // has 19 to 59.
            const int nInset = (rectTab.Height() - cy - sizeText.cx - 6) / 2;
            // A negative inset would enlarge the rectangle beyond the tab, so an overlong label
            // just keeps the full height.
            if (nInset >= 0)
                rectText.DeflateRect(0, nInset);
            ptIcon.x = rectText.left + std::max(0, static_cast<int>(std::lround((rectTab.Width() - cx) / 2.0)));
            if (bRight) {
                ptIcon.y = rectText.top;
                rectText.top += cy + 6;
            } else {
                ptIcon.y = rectText.bottom - cy;
                rectText.bottom -= cy + 6;
            }
        }
        ::ImageList_Draw(hImages, nImage, pDC->GetSafeHdc(), ptIcon.x, ptIcon.y,
                         bHighlighted ? ILD_SELECTED : ILD_NORMAL);
    } else if (bVertical) {
        const int nInset = (rectTab.Height() - sizeText.cx) / 2;
        if (nInset >= 0)
            rectText.DeflateRect(0, nInset);
    }
    // This is the gap after the icon or, without one, the indent from the tab's left edge; a
    // horizontal label without an icon is not centred.
    if (!bVertical)
        rectText.left += 6;
    // The value -1 stands for "colour not changed" and decides below whether there is anything to
    // restore.
    COLORREF clrOld = static_cast<COLORREF>(-1);
    if (bActive || bHot || bPressed || bHighlighted)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
            const COLORREF clr = pVM->GetTabCtrlTabTextColor(this, bActive || bPressed || bHighlighted, bHot);
            // A manager that answers -1 has no special colour for this state, and the label keeps
            // the one set by DrawTabs.
            if (clr != static_cast<COLORREF>(-1))
                clrOld = pDC->SetTextColor(clr);
        }
    // A turned font runs along the tab; an upright one is centred in it.
    LOGFONTW lf{};
    const BOOL bTurnedFont = ::GetObjectW(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT), sizeof(lf), &lf) &&
                             lf.lfEscapement != 0;
    if (bVertical && !bTurnedFont) {
        pDC->DrawText(strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    } else if (bVertical) {
        const int x = rectText.left + (rectText.Width() - sizeText.cy) / 2;
        // Text in a turned font starts at the top of its rectangle on right tabs and at the bottom
        // on left ones. ExtTextOut adds no ellipsis; ETO_CLIPPED cuts off what does not fit.
        const int y = bRight ? rectText.top : rectText.bottom;
        pDC->ExtTextOut(x, y, ETO_CLIPPED, rectText, strLabel, nullptr);
    } else {
        pDC->DrawText(strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (clrOld != static_cast<COLORREF>(-1))
        pDC->SetTextColor(clrOld);
    if (m_bFocusRect && bActive && ::GetFocus() == GetSafeHwnd()) {
        CRect rectFocus = rectTab;
        const int d = CVizoGlobalUtils::ScaleByDPI(2);
        rectFocus.left += d;
        rectFocus.top += d;
        rectFocus.right -= d;
        pDC->DrawFocusRect(rectFocus);
    }
}

// Paints through a memory bitmap so that the background and the tabs reach the screen in one step.
void CVizoTabCtrl::OnPaint()
{
    CPaintDC dc(this);
    // A single row's arrows become the themed spin on the first paint.
    if (!(GetStyle() & TCS_MULTILINE) && m_wndSpin.GetSafeHwnd() == nullptr)
        if (HWND hSpin = ::GetDlgItem(GetSafeHwnd(), 1))
            m_wndSpin.SubclassWindow(hSpin);
    CRect rectClient;
    GetClientRect(rectClient);
    // Found anew on each paint, because the arrows come and go with the width of the row. Empty
    // means there are no visible arrows, and both DrawTabs and OnMouseMove test for that.
    m_rectArrows.SetRectEmpty();
    if (m_wndSpin.GetSafeHwnd() != nullptr && m_wndSpin.IsWindowVisible()) {
        m_wndSpin.GetWindowRect(m_rectArrows);
        ScreenToClient(m_rectArrows);
    }
    CDC dcMem;
    CBitmap bmp;
    if (!dcMem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rectClient.Width(), rectClient.Height())) {
        // Without a memory DC or bitmap the tabs are still painted, directly on the window.
        DrawTabs(&dc, rectClient, FALSE);
        return;
    }
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    DrawTabs(&dcMem, rectClient, FALSE);
    dc.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
    // The bitmap is destroyed before dcMem, and it can only be deleted once it is no longer
    // selected.
    dcMem.SelectObject(pOld);
}

// Makes nTab the hot tab, -1 meaning none, and repaints only the two tabs affected. An unchanged
// value returns at once, so moving within one tab causes no painting.
void CVizoTabCtrl::SetHotTab(int nTab)
{
    if (nTab == m_nHotTab)
        return;
    const int nOld = m_nHotTab;
    m_nHotTab = nTab;
    // Either index may be -1, and the old one may lie past the end if tabs were removed meanwhile;
    // the range test skips both.
    for (int i : {nOld, nTab})
        if (i >= 0 && i < GetItemCount())
            InvalidateRect(GetTabRect(i));
    UpdateWindow();
}

void CVizoTabCtrl::OnMouseMove(CPoint point)
{
    TCHITTESTINFO hti{};
    hti.pt = point;
    int nHit = HitTest(&hti);
    // A hit must be on the icon or label; elsewhere on the tab it counts as no hit.
    if (nHit >= 0 && !(hti.flags & TCHT_ONITEM))
        nHit = -1;
    // Under the arrows, and just before them, no tab is hot.
    if (!m_rectArrows.IsRectEmpty() && point.x >= m_rectArrows.left - CVizoGlobalUtils::ScaleByDPI(4))
        nHit = -1;
    SetHotTab(nHit);
    // The platform sends WM_MOUSELEAVE once per request, so tracking is asked for again after each
    // leave. If the request fails the flag stays FALSE and the next move tries again.
    if (!m_bTracked) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = GetSafeHwnd();
        m_bTracked = ::TrackMouseEvent(&tme);
    }
}

LRESULT CVizoTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // This and the next message come before the style test; otherwise a control whose style is off
    // could not be switched on by this message.
    if (message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
        m_bVisualManagerStyle = static_cast<BOOL>(wParam);
        // The arrows follow the tab control's mode, so that the two do not end up drawn in
        // different ways.
        m_wndSpin.m_bVisualManagerStyle = static_cast<BOOL>(wParam);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return 0;
    }
    if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        return 0;
    }
    if (!m_bVisualManagerStyle)
        return CTabCtrl::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    // Nothing to erase: OnPaint copies a bitmap that covers the whole client area, and erasing
    // first would only flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PRINTCLIENT:
        if (lParam & PRF_CLIENT) {
            CRect rectClient;
            GetClientRect(rectClient);
            DrawTabs(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), rectClient, TRUE);
        }
        return 0;
    case WM_NCPAINT: {
        // The platform draws its frame first and the manager then paints over it; the reverse
        // order would lose the themed border.
        const LRESULT r = CTabCtrl::WindowProc(message, wParam, lParam);
        if ((GetStyle() & WS_BORDER) || (GetExStyle() & WS_EX_CLIENTEDGE))
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
                pVM->OnNcPaintControlBorder(this);
        return r;
    }
    case WM_PRINT: {
        const LRESULT r = CTabCtrl::WindowProc(message, wParam, lParam);
        if ((lParam & PRF_NONCLIENT) && ((GetStyle() & WS_BORDER) || (GetExStyle() & WS_EX_CLIENTEDGE)))
            if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
                CRect rectWindow;
                GetWindowRect(rectWindow);
                // WM_PRINT draws into a given DC whose origin is the window's corner, so the
                // window rectangle is moved to (0, 0).
                pVM->OnDrawControlBorder(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                         CRect(0, 0, rectWindow.Width(), rectWindow.Height()), this, FALSE);
            }
        return r;
    }
    case WM_MOUSEMOVE:
        // The hot tab stands still while the right button is held. The casts to short keep
        // negative coordinates negative.
        if (!(wParam & MK_RBUTTON))
            OnMouseMove(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        break;
    case WM_MOUSELEAVE:
        // The tracking request is used up by this message; without the reset the next move would
        // not renew it.
        m_bTracked = FALSE;
        SetHotTab(-1);
        return 0;
    case WM_CANCELMODE:
    case WM_RBUTTONDOWN: {
        const LRESULT r = CTabCtrl::WindowProc(message, wParam, lParam);
        SetHotTab(-1);
        return r;
    }
    case WM_NOTIFY: {
        const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // The arrows, child 1, announce a step before it is carried out. The repaint is therefore
        // posted, not done here, so that it runs after the row has scrolled, and the hot tab is
        // dropped because other tabs will be under the mouse.
        if (pHdr != nullptr && pHdr->idFrom == 1 && pHdr->code == UDN_DELTAPOS) {
            SetHotTab(-1);
            PostMessage(kRepaintTabsMsg);
        }
        break;
    }
    case kRepaintTabsMsg:
        RedrawWindow(m_rectTabs, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return 0;
    default: break;
    }
    return CTabCtrl::WindowProc(message, wParam, lParam);
}
