#include "VizoBaseTabWnd.h"

#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"

#include "AfxWin.h"
#include "Archive.h"
#include "Exception.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoBaseTabWnd, CWnd)

BOOL CVizoBaseTabWnd::s_bAlwaysShowIcons = FALSE;
BOOL CVizoBaseTabWnd::s_bMDIRedrawWithoutSuppression = TRUE;

namespace {

constexpr COLORREF kTabNoColor = static_cast<COLORREF>(-1);
// Saved-state version and the bound on tabs a saved state may list: far
// more than a strip can show, small enough that damaged counts fail fast.
constexpr int kTabStateVersion = 1;
constexpr int kTabStateMaxTabs = 4096;

int TabWndScaled(int n)
{
    return static_cast<int>(n * VIZOGetGlobalData().GetDPIScale() + 0.5);
}

} // namespace

BEGIN_MESSAGE_MAP(CVizoBaseTabWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVizoBaseTabWnd::CVizoBaseTabWnd() = default;

CVizoBaseTabWnd::~CVizoBaseTabWnd() = default;

LRESULT CVizoBaseTabWnd::NotifyParent(UINT nMsg, WPARAM wParam, LPARAM lParam) const
{
    if (nMsg == 0 || !GetSafeHwnd())
        return 0;
    const HWND hParent = ::GetParent(m_hWnd);
    return hParent ? ::SendMessageW(hParent, nMsg, wParam, lParam) : 0;
}

// ---- tabs ----

void CVizoBaseTabWnd::AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int iImage, BOOL bDetachable)
{
    CWnd* pTabWnd = pWnd ? CreateWrapper(pWnd, lpszLabel, bDetachable) : nullptr;
    TabInfo info;
    info.m_strText = lpszLabel ? lpszLabel : L"";
    info.m_pWnd = pTabWnd ? pTabWnd : pWnd;
    info.m_iImage = iImage;
    info.m_bDetachable = bDetachable;
    info.m_iTabID = m_nNextTabID++;
    m_tabs.push_back(info);
    const int iNew = GetTabsNum() - 1;
    // A window shows only while its tab is active.
    if (info.m_pWnd && info.m_pWnd->GetSafeHwnd() && m_bHideInactiveWindow && m_iActiveTab >= 0)
        info.m_pWnd->ShowWindow(SW_HIDE);
    if (m_iActiveTab < 0)
        SetActiveTab(iNew);
    RecalcLayout();
}

BOOL CVizoBaseTabWnd::RemoveTab(int iTab, BOOL bRecalcLayout)
{
    if (!IsValidTab(iTab))
        return FALSE;
    StopTabIconAnimation(iTab);
    CWnd* pWnd = m_tabs[iTab].m_pWnd;
    m_tabs.erase(m_tabs.begin() + iTab);
    if (m_iHighlightedTab == iTab)
        m_iHighlightedTab = -1;
    if (m_iPressedTab == iTab)
        m_iPressedTab = -1;
    if (m_nFirstVisibleTab > 0 && m_nFirstVisibleTab >= GetTabsNum())
        m_nFirstVisibleTab = std::max(0, GetTabsNum() - 1);

    if (m_tabs.empty()) {
        m_iActiveTab = -1;
    } else if (iTab < m_iActiveTab) {
        m_iActiveTab--;
    } else if (iTab == m_iActiveTab) {
        // The next visible tab takes over, else the previous one.
        m_iActiveTab = -1;
        int iNext = -1;
        for (int i = std::min(iTab, GetTabsNum() - 1); i < GetTabsNum() && iNext < 0; i++)
            if (m_tabs[i].m_bVisible)
                iNext = i;
        for (int i = std::min(iTab, GetTabsNum()) - 1; i >= 0 && iNext < 0; i--)
            if (m_tabs[i].m_bVisible)
                iNext = i;
        if (iNext >= 0)
            ActivateTab(iNext, FALSE);
    }
    if (pWnd && m_bAutoDestroyWindow && pWnd->GetSafeHwnd())
        pWnd->DestroyWindow();
    else if (pWnd && m_bHideInactiveWindow && pWnd->GetSafeHwnd() && GetTabFromHwnd(pWnd->GetSafeHwnd()) < 0)
        pWnd->ShowWindow(SW_HIDE); // no longer on a tab: it must not cover the next one
    if (bRecalcLayout)
        RecalcLayout();
    return TRUE;
}

void CVizoBaseTabWnd::RemoveAllTabs()
{
    std::vector<TabInfo> tabs;
    tabs.swap(m_tabs);
    m_iActiveTab = m_iHighlightedTab = m_iPressedTab = -1;
    m_nFirstVisibleTab = 0;
    StopAnimationTimerIfIdle();
    if (m_bAutoDestroyWindow)
        for (TabInfo& tab : tabs)
            if (tab.m_pWnd && tab.m_pWnd->GetSafeHwnd())
                tab.m_pWnd->DestroyWindow();
    RecalcLayout();
}

BOOL CVizoBaseTabWnd::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate)
{
    if (!IsValidTab(iTab))
        return FALSE;
    TabInfo& tab = m_tabs[iTab];
    if (tab.m_bVisible != bShow) {
        tab.m_bVisible = bShow;
        if (!bShow && tab.m_pWnd && tab.m_pWnd->GetSafeHwnd() && m_bHideInactiveWindow)
            tab.m_pWnd->ShowWindow(SW_HIDE);
        if (!bShow && iTab == m_iActiveTab) {
            // Another visible tab takes the active place.
            int iOther = -1;
            for (int i = 0; i < GetTabsNum() && iOther < 0; i++)
                if (m_tabs[i].m_bVisible)
                    iOther = i;
            if (iOther < 0 || !ActivateTab(iOther, FALSE))
                m_iActiveTab = iOther;
        }
    }
    if (bShow && (bActivate || m_iActiveTab < 0))
        SetActiveTab(iTab);
    if (bRecalcLayout)
        RecalcLayout();
    return TRUE;
}

BOOL CVizoBaseTabWnd::EnableTabDetach(int iTab, BOOL bEnable)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_bDetachable = bEnable;
    return TRUE;
}

BOOL CVizoBaseTabWnd::SetTabsOrder(const std::vector<int>& order)
{
    if (static_cast<int>(order.size()) != GetTabsNum())
        return FALSE;
    std::vector<bool> seen(order.size(), false);
    for (int i : order) {
        if (!IsValidTab(i) || seen[i])
            return FALSE;
        seen[i] = true;
    }
    std::vector<TabInfo> tabs;
    tabs.reserve(order.size());
    int iActive = -1;
    for (size_t i = 0; i < order.size(); i++) {
        tabs.push_back(m_tabs[order[i]]);
        if (order[i] == m_iActiveTab)
            iActive = static_cast<int>(i);
    }
    m_tabs.swap(tabs);
    m_iActiveTab = iActive;
    m_iHighlightedTab = m_iPressedTab = -1;
    RecalcLayout();
    return TRUE;
}

int CVizoBaseTabWnd::GetTabByID(int nID) const
{
    for (int i = 0; i < GetTabsNum(); i++)
        if (m_tabs[i].m_iTabID == nID)
            return i;
    return -1;
}

int CVizoBaseTabWnd::GetVisibleTabsNum() const
{
    return static_cast<int>(std::count_if(m_tabs.begin(), m_tabs.end(), [](const TabInfo& t) { return t.m_bVisible; }));
}

BOOL CVizoBaseTabWnd::SetActiveTab(int iTab)
{
    return ActivateTab(iTab, TRUE);
}

BOOL CVizoBaseTabWnd::ActivateTab(int iTab, BOOL bAskParent)
{
    if (!IsValidTab(iTab) || !m_tabs[iTab].m_bVisible)
        return FALSE;
    if (iTab == m_iActiveTab)
        return TRUE;
    if (bAskParent &&
        NotifyParent(VIZOMSG_DOVO_ON_CHANGING_ACTIVE_TAB, static_cast<WPARAM>(iTab), reinterpret_cast<LPARAM>(this)))
        return FALSE;
    const int iOld = m_iActiveTab;
    m_iActiveTab = iTab;
    if (m_bHideInactiveWindow && IsValidTab(iOld)) {
        CWnd* pOld = m_tabs[iOld].m_pWnd;
        if (pOld && pOld->GetSafeHwnd() && pOld != m_tabs[iTab].m_pWnd)
            pOld->ShowWindow(SW_HIDE);
    }
    PlaceTabWindows();
    EnsureVisible(iTab);
    if (GetSafeHwnd())
        Invalidate();
    NotifyParent(VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB, static_cast<WPARAM>(iTab), reinterpret_cast<LPARAM>(this));
    return TRUE;
}

int CVizoBaseTabWnd::GetTabFromHwnd(HWND hWnd) const
{
    if (!hWnd)
        return -1;
    for (int i = 0; i < GetTabsNum(); i++)
        if (m_tabs[i].m_pWnd && m_tabs[i].m_pWnd->GetSafeHwnd() == hWnd)
            return i;
    return -1;
}

int CVizoBaseTabWnd::GetTabFromPoint(CPoint pt) const
{
    if (!m_rectTabsArea.PtInRect(pt))
        return -1;
    for (int i = 0; i < GetTabsNum(); i++)
        if (m_tabs[i].m_bVisible && m_tabs[i].m_rect.PtInRect(pt))
            return i;
    return -1;
}

BOOL CVizoBaseTabWnd::GetFirstVisibleTabNum(int& iTab) const
{
    for (iTab = 0; iTab < GetTabsNum(); iTab++)
        if (m_tabs[iTab].m_bVisible)
            return TRUE;
    iTab = -1;
    return FALSE;
}

BOOL CVizoBaseTabWnd::SetTabSelected(int iTab, BOOL bSelected)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_bSelected = bSelected;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

std::vector<int> CVizoBaseTabWnd::GetSelectedTabs() const
{
    std::vector<int> selected;
    for (int i = 0; i < GetTabsNum(); i++)
        if (m_tabs[i].m_bSelected)
            selected.push_back(i);
    return selected;
}

// ---- labels, icons and colours ----

BOOL CVizoBaseTabWnd::GetTabLabel(int iTab, CString& strLabel) const
{
    if (!IsValidTab(iTab))
        return FALSE;
    strLabel = m_tabs[iTab].m_strText;
    return TRUE;
}

BOOL CVizoBaseTabWnd::SetTabLabel(int iTab, const CString& strLabel)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_strText = strLabel;
    RedrawAfterLabelChange();
    return TRUE;
}

BOOL CVizoBaseTabWnd::SetTabHicon(int iTab, HICON hIcon)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_hIcon = hIcon;
    if (hIcon && m_sizeImage == CSize(0, 0)) {
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        m_sizeImage = CSize(gd.m_sizeSmallIconCx > 0 ? gd.m_sizeSmallIconCx : 16, gd.m_sizeSmallIconCy > 0 ? gd.m_sizeSmallIconCy : 16);
    }
    RecalcLayout();
    return TRUE;
}

void CVizoBaseTabWnd::SetImageList(CImageList* pImageList)
{
    m_pImageList = pImageList;
    m_sizeImage = CSize(0, 0);
    IMAGEINFO info{};
    if (pImageList && pImageList->GetSafeHandle() && pImageList->GetImageCount() > 0 && pImageList->GetImageInfo(0, &info))
        m_sizeImage = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    else if (pImageList && pImageList->GetSafeHandle()) {
        int cx = 0, cy = 0;
        if (::ImageList_GetIconSize(pImageList->GetSafeHandle(), &cx, &cy))
            m_sizeImage = CSize(cx, cy);
    }
    RecalcLayout();
}

BOOL CVizoBaseTabWnd::SetTabIcon(int iTab, int iImage)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_iImage = iImage;
    RecalcLayout();
    return TRUE;
}

BOOL CVizoBaseTabWnd::SetTabIconOptions(int iTab, int nOption1, int nOption2)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_nIconOption1 = nOption1;
    m_tabs[iTab].m_nIconOption2 = nOption2;
    RecalcLayout();
    return TRUE;
}

COLORREF CVizoBaseTabWnd::GetTabBkColor(int iTab) const
{
    if (!IsValidTab(iTab))
        return kTabNoColor;
    const COLORREF clr = m_tabs[iTab].m_clrTab;
    if (clr == kTabNoColor && m_bIsAutoColor && !m_arAutoColors.empty())
        return m_arAutoColors[static_cast<size_t>(iTab) % m_arAutoColors.size()];
    return clr;
}

BOOL CVizoBaseTabWnd::SetTabBkColor(int iTab, COLORREF clr)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_clrTab = clr;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

BOOL CVizoBaseTabWnd::SetTabTextColor(int iTab, COLORREF clr)
{
    if (!IsValidTab(iTab))
        return FALSE;
    m_tabs[iTab].m_clrText = clr;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

void CVizoBaseTabWnd::EnableAutoColor(BOOL bEnable)
{
    m_bIsAutoColor = bEnable;
    if (bEnable && m_arAutoColors.empty())
        m_arAutoColors = {RGB(148, 175, 230), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
                          RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131)};
    if (GetSafeHwnd())
        Invalidate();
}

void CVizoBaseTabWnd::SetAutoColors(const std::vector<COLORREF>& colors)
{
    m_arAutoColors = colors;
    if (GetSafeHwnd())
        Invalidate();
}

// ---- settings ----

void CVizoBaseTabWnd::SetLocation(int location)
{
    m_location = location == LOCATION_BOTTOM ? LOCATION_BOTTOM : LOCATION_TOP;
    RecalcLayout();
}

void CVizoBaseTabWnd::SetTabBorderSize(int nSize, BOOL bRepaint)
{
    m_nTabBorderSize = nSize < 0 ? 2 : nSize;
    RecalcLayout();
    if (bRepaint && GetSafeHwnd())
        Invalidate();
}

void CVizoBaseTabWnd::HideSingleTab(BOOL bHide)
{
    m_bHideSingleTab = bHide;
    RecalcLayout();
}

void CVizoBaseTabWnd::HideNoTabs(BOOL bHide)
{
    m_bHideNoTabs = bHide;
    RecalcLayout();
}

void CVizoBaseTabWnd::EnableTabDocumentsMenu(BOOL bEnable, BOOL bOption)
{
    m_bTabDocumentsMenu = bEnable;
    m_bTabDocumentsMenuOption = bOption;
    RecalcLayout();
}

CString CVizoBaseTabWnd::GetTabToolTipText(int iTab)
{
    if (!IsValidTab(iTab))
        return CString();
    CString strTip;
    if (m_bCustomToolTips && NotifyParent(VIZOMSG_DOVO_ON_GET_TAB_TOOLTIP, static_cast<WPARAM>(iTab), reinterpret_cast<LPARAM>(&strTip)))
        return strTip;
    return m_tabs[iTab].m_strText;
}

void CVizoBaseTabWnd::HideInactiveScrollButtons(BOOL bHide)
{
    m_bHideInactiveScrollButtons = bHide;
    RecalcLayout();
}

void CVizoBaseTabWnd::SetSplitterStyle(int nStyle)
{
    m_nSplitterStyle = nStyle == SPLITTER_VERT || nStyle == SPLITTER_HORZ ? nStyle : SPLITTER_NONE;
    RecalcLayout();
    if (GetSafeHwnd())
        Invalidate();
}

void CVizoBaseTabWnd::SetActiveInMDIGroup(BOOL bActive)
{
    if (m_bIsActiveInMDIGroup != bActive && GetSafeHwnd())
        Invalidate();
    m_bIsActiveInMDIGroup = bActive;
}

void CVizoBaseTabWnd::SetTabAreaActive(BOOL bActive)
{
    if (m_bTabAreaActive != bActive && GetSafeHwnd())
        Invalidate();
    m_bTabAreaActive = bActive;
}

// ---- geometry ----

int CVizoBaseTabWnd::GetTabsHeight() const
{
    const int nVisible = GetVisibleTabsNum();
    if ((m_bHideSingleTab && nVisible < 2) || (m_bHideNoTabs && nVisible == 0))
        return 0;
    return m_nTabsHeight;
}

BOOL CVizoBaseTabWnd::GetTabRect(int iTab, CRect& rect) const
{
    if (!IsValidTab(iTab)) {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = m_tabs[iTab].m_rect;
    return !rect.IsRectEmpty();
}

BOOL CVizoBaseTabWnd::IsPtInTabArea(CPoint pt) const
{
    return GetTabsHeight() > 0 && m_rectTabsArea.PtInRect(pt);
}

int CVizoBaseTabWnd::GetTabWidth(int iTab, CDC* pDC) const
{
    const TabInfo& tab = m_tabs[iTab];
    const int nMargin = TabWndScaled(m_nImageMargin);
    int cx = 2 * nMargin + TabWndScaled(8);
    if (pDC) {
        CString strText = tab.m_strText;
        if (m_bUpperCase)
            strText.MakeUpper();
        cx += pDC->GetTextExtent(strText).cx;
    }
    const BOOL bIcon = (tab.m_iImage >= 0 && m_pImageList) || tab.m_hIcon;
    if (bIcon)
        cx += m_sizeImage.cx + nMargin;
    if (m_bCloseOnTabs)
        cx += m_nTabsHeight;
    // The slanted styles lean into their neighbours.
    if (IsOneNoteStyle() || IsVS2005Style() || IsLeftRightRounded())
        cx += m_nTabsHeight / 2;
    return cx;
}

void CVizoBaseTabWnd::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    CRect rectClient;
    GetClientRect(rectClient);

    // The group splitter takes the far edge of the window.
    const int nSplitter = TabWndScaled(5);
    m_rectSplitter.SetRectEmpty();
    if (m_nSplitterStyle == SPLITTER_VERT) {
        m_rectSplitter = CRect(std::max(rectClient.left, rectClient.right - nSplitter), rectClient.top, rectClient.right, rectClient.bottom);
        rectClient.right = m_rectSplitter.left;
    } else if (m_nSplitterStyle == SPLITTER_HORZ) {
        m_rectSplitter = CRect(rectClient.left, std::max(rectClient.top, rectClient.bottom - nSplitter), rectClient.right, rectClient.bottom);
        rectClient.bottom = m_rectSplitter.top;
    }

    // The strip is as tall as the text or the images need.
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    m_nTabsHeight = std::max<int>(tm.tmHeight + TabWndScaled(8), m_sizeImage.cy + TabWndScaled(6));

    const int nStrip = std::min(GetTabsHeight(), rectClient.Height());
    m_rectTabsArea = rectClient;
    m_rectWndArea = rectClient;
    if (m_location == LOCATION_TOP) {
        m_rectTabsArea.bottom = m_rectTabsArea.top + nStrip;
        m_rectWndArea.top = m_rectTabsArea.bottom;
    } else {
        m_rectTabsArea.top = m_rectTabsArea.bottom - nStrip;
        m_rectWndArea.bottom = m_rectTabsArea.top;
    }
    if (nStrip == 0)
        m_rectTabsArea.SetRectEmpty();
    // The border frames the document area on its three free sides.
    const int b = m_bFlatFrame ? 0 : m_nTabBorderSize;
    m_rectWndArea.DeflateRect(b, m_location == LOCATION_TOP ? 0 : b, b, m_location == LOCATION_TOP ? b : 0);
    if (m_rectWndArea.right < m_rectWndArea.left)
        m_rectWndArea.right = m_rectWndArea.left;
    if (m_rectWndArea.bottom < m_rectWndArea.top)
        m_rectWndArea.bottom = m_rectWndArea.top;

    // Tabs side by side from the scroll position; those before it or
    // beyond the strip's end get no rectangle.
    m_nFirstVisibleTab = std::clamp(m_nFirstVisibleTab, 0, std::max(0, GetTabsNum() - 1));
    int x = m_rectTabsArea.left + TabWndScaled(2);
    for (int i = 0; i < GetTabsNum(); i++) {
        TabInfo& tab = m_tabs[i];
        tab.m_rect.SetRectEmpty();
        tab.m_rectClose.SetRectEmpty();
        if (!tab.m_bVisible || i < m_nFirstVisibleTab || nStrip == 0)
            continue;
        const int cx = GetTabWidth(i, &dc);
        if (x >= m_rectTabsArea.right)
            continue;
        tab.m_rect = CRect(x, m_rectTabsArea.top, std::min<int>(x + cx, m_rectTabsArea.right), m_rectTabsArea.bottom);
        if (m_location == LOCATION_TOP)
            tab.m_rect.top += TabWndScaled(2);
        else
            tab.m_rect.bottom -= TabWndScaled(2);
        if (m_bCloseOnTabs) {
            const int s = std::max(0, tab.m_rect.Height() - TabWndScaled(8));
            const int cy = tab.m_rect.CenterPoint().y;
            tab.m_rectClose = CRect(tab.m_rect.right - TabWndScaled(4) - s, cy - s / 2, tab.m_rect.right - TabWndScaled(4), cy - s / 2 + s);
        }
        x += cx;
    }
    dc.SelectObject(pOldFont);
    PlaceTabWindows();
    Invalidate();
}

BOOL CVizoBaseTabWnd::EnsureVisible(int iTab)
{
    if (!IsValidTab(iTab) || !m_tabs[iTab].m_bVisible)
        return FALSE;
    if (!GetSafeHwnd())
        return TRUE;
    if (iTab < m_nFirstVisibleTab) {
        m_nFirstVisibleTab = iTab;
        RecalcLayout();
        return TRUE;
    }
    // Scroll forward until the whole tab is on the strip (or it is first).
    for (int guard = 0; guard < GetTabsNum(); guard++) {
        const CRect& r = m_tabs[iTab].m_rect;
        if (m_nFirstVisibleTab >= iTab || (!r.IsRectEmpty() && r.right < m_rectTabsArea.right) || m_rectTabsArea.IsRectEmpty())
            break;
        m_nFirstVisibleTab++;
        RecalcLayout();
    }
    return TRUE;
}

void CVizoBaseTabWnd::RedrawAfterLabelChange()
{
    RecalcLayout();
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CVizoBaseTabWnd::PlaceTabWindows()
{
    if (!GetSafeHwnd() || !IsValidTab(m_iActiveTab))
        return;
    CWnd* pWnd = m_tabs[m_iActiveTab].m_pWnd;
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    // Only our own children are placed; MDI documents are placed by the
    // MDI client area.
    if (m_bAutoSizeWindow && ::GetParent(pWnd->GetSafeHwnd()) == m_hWnd)
        pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(), m_rectWndArea.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_bHideInactiveWindow && !pWnd->IsWindowVisible())
        pWnd->ShowWindow(SW_SHOWNA);
}

void CVizoBaseTabWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CVizoBaseTabWnd::OnDestroy()
{
    if (m_bAnimationTimer)
        KillTimer(kAnimationTimerId);
    m_bAnimationTimer = FALSE;
    CWnd::OnDestroy();
}

// ---- animated icons ----

BOOL CVizoBaseTabWnd::DrawTabIcon(CDC* pDC, int iTab, const CRect& rect)
{
    if (!pDC || !IsTabIconAnimated(iTab) || !m_pAnimationImages || m_pAnimationImages->GetImageCount() <= 0)
        return FALSE;
    const int nFrame = m_tabs[iTab].m_nAnimationFrame % m_pAnimationImages->GetImageCount();
    m_pAnimationImages->Draw(pDC, nFrame, rect.TopLeft(), ILD_TRANSPARENT);
    return TRUE;
}

BOOL CVizoBaseTabWnd::StartTabIconAnimation(int iTab, UINT nInterval)
{
    if (!IsValidTab(iTab) || !m_pAnimationImages || m_pAnimationImages->GetImageCount() <= 0)
        return FALSE;
    if (nInterval != 0)
        m_nAnimationInterval = nInterval;
    m_tabs[iTab].m_bAnimated = TRUE;
    m_tabs[iTab].m_nAnimationFrame = 0;
    if (GetSafeHwnd()) {
        SetTimer(kAnimationTimerId, m_nAnimationInterval, nullptr);
        m_bAnimationTimer = TRUE;
    }
    return TRUE;
}

BOOL CVizoBaseTabWnd::StopTabIconAnimation(int iTab)
{
    if (!IsValidTab(iTab))
        return FALSE;
    const BOOL bWas = m_tabs[iTab].m_bAnimated;
    m_tabs[iTab].m_bAnimated = FALSE;
    m_tabs[iTab].m_nAnimationFrame = 0;
    StopAnimationTimerIfIdle();
    if (bWas && GetSafeHwnd())
        InvalidateRect(m_tabs[iTab].m_rect);
    return bWas;
}

void CVizoBaseTabWnd::StopAnimationTimerIfIdle()
{
    const bool bAny = std::any_of(m_tabs.begin(), m_tabs.end(), [](const TabInfo& t) { return t.m_bAnimated; });
    if (!bAny && m_bAnimationTimer && GetSafeHwnd())
        KillTimer(kAnimationTimerId);
    if (!bAny)
        m_bAnimationTimer = FALSE;
}

void CVizoBaseTabWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kAnimationTimerId) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    for (TabInfo& tab : m_tabs)
        if (tab.m_bAnimated) {
            tab.m_nAnimationFrame++;
            InvalidateRect(tab.m_rect);
        }
}

// ---- saved state ----

void CVizoBaseTabWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kTabStateVersion << GetTabsNum();
        for (const TabInfo& tab : m_tabs)
            ar << tab.m_strText << static_cast<int>(tab.m_bVisible) << static_cast<int>(tab.m_bDetachable)
               << static_cast<unsigned int>(tab.m_clrTab) << static_cast<unsigned int>(tab.m_clrText) << tab.m_iTabID;
        ar << m_iActiveTab << m_location;
        return;
    }
    // Everything is read and checked before anything changes.
    int nVersion = 0, nTabs = 0;
    ar >> nVersion >> nTabs;
    if (nVersion != kTabStateVersion || nTabs < 0 || nTabs > kTabStateMaxTabs)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<RestoredTab> tabs(static_cast<size_t>(nTabs));
    for (RestoredTab& tab : tabs) {
        int bVisible = 0, bDetachable = 0;
        unsigned int clrTab = 0, clrText = 0;
        ar >> tab.m_strText >> bVisible >> bDetachable >> clrTab >> clrText >> tab.m_iTabID;
        tab.m_bVisible = bVisible != 0;
        tab.m_bDetachable = bDetachable != 0;
        tab.m_clrTab = clrTab;
        tab.m_clrText = clrText;
    }
    int iActive = -1, location = LOCATION_TOP;
    ar >> iActive >> location;
    if (iActive < -1 || iActive >= nTabs || (location != LOCATION_TOP && location != LOCATION_BOTTOM))
        AfxThrowArchiveException(CArchiveException::badIndex);

    m_arRestoredTabs = tabs;
    m_location = location;
    // Tabs present now take their saved look when they are the same tabs.
    if (nTabs == GetTabsNum()) {
        for (int i = 0; i < nTabs; i++) {
            m_tabs[i].m_bVisible = tabs[i].m_bVisible;
            m_tabs[i].m_bDetachable = tabs[i].m_bDetachable;
            m_tabs[i].m_clrTab = tabs[i].m_clrTab;
            m_tabs[i].m_clrText = tabs[i].m_clrText;
        }
        if (iActive >= 0)
            SetActiveTab(iActive);
    }
    RecalcLayout();
}

// ---- docking ----

// Not done: wrapping ordinary windows into docking panes belongs to the
// docking panes; until they build it, every window stands for itself.
CWnd* CVizoBaseTabWnd::CreateWrapper(CWnd* pWnd, LPCTSTR /*lpszLabel*/, BOOL /*bDetachable*/)
{
    return pWnd;
}

// Not done: detaching a tab into a floating pane belongs to the tabbed panes.
BOOL CVizoBaseTabWnd::DetachTab(int /*nDockMethod*/, int /*iTab*/, BOOL /*bHide*/)
{
    return FALSE;
}

// Not done: re-attaching restored panes belongs to the dock manager's
// state loading.
BOOL CVizoBaseTabWnd::ApplyRestoredTabInfo(BOOL /*bFlag*/)
{
    return FALSE;
}
