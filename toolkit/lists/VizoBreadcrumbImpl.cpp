// Messages of the breadcrumb engine (wParam / lParam):
//   BCCM_SETITEM item / info -> 1 when text, tooltip, image, dynamic or param named
//   BCCM_GETITEM item / info -> 1;  BCCM_INSERTITEM - / info -> item or 0
//   BCCM_DELETEITEM - / item;  BCCM_GETCHILDCOUNT - / item;  BCCM_GETCHILD index / parent
//   BCCM_SELECTITEM - / item -> previous selection; colours, image list,
//   tooltips, right reserve, progress: set returns the old value.
// A handle that names no live item answers 0 with ERROR_INVALID_PARAMETER.
#include "VizoBreadcrumbImpl.h"

#include "VizoBreadcrumb.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoToolBar.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "ControlDefs.h"
#include "DC.h"
#include "WindowSystem.h"

#include <algorithm>

namespace {

// The timer belongs to the bar's own window: the constructor starts it, the destructor stops it,
// and WM_TIMER compares this id before calling OnTimerTick.
constexpr UINT_PTR kCrumbHoverTimer = 1;
// One period is both the interval at which the cursor is polled for hot tracking and roughly the
// longest wait before a pending menu opens.
constexpr UINT kCrumbHoverMs = 50;
constexpr int kCrumbStatePressed = 1;
constexpr int kCrumbStateNormal = 32;
constexpr int kCrumbStateHot = 64;
// State of the half of an element whose other half is hot: with the cursor on an arrow, the arrow
// is drawn with 64 and its text with 2048.
constexpr int kCrumbStateOtherHot = 2048;
// All bits set marks a colour nobody has chosen. GetColorForState then falls back to the text
// colour the visual manager returned.
constexpr COLORREF kCrumbNoColor = static_cast<COLORREF>(-1);
// The overflow menu walks at most this many ancestors.
constexpr int kCrumbOverflowMenuSteps = 19;

int CrumbScaled(int n) { return CVizoGlobalUtils::ScaleByDPI(n); }

// The toolkit's own popup menu, when the context-menu manager shows ours.
void CloseToolkitPopupMenu()
{
    // The same test decides in TrackMenu whether the toolkit's popup or the system's menu is used,
    // so in the system case there is no popup of ours to close here.
    if (g_pContextMenuManager == nullptr || CVizoToolBar::IsCustomizeMode())
        return;
    if (CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu())
        pPopup->SendMessage(WM_CLOSE);
}

} // namespace

// The window must exist already, because the constructor starts a timer on it. Without an owner or
// a window the result is null, which ProcessMessage accepts.
CVizoBreadcrumbImpl* CVizoBreadcrumbImpl::Create(CVizoBreadcrumb* pOwner)
{
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return nullptr;
    return new CVizoBreadcrumbImpl(pOwner);
}

// The tree receives this object as its listener, so its changes come back through OnItemFreed,
// OnGetChildren, OnSelectionChanged, OnItemsPurged and OnLayoutDirty.
CVizoBreadcrumbImpl::CVizoBreadcrumbImpl(CVizoBreadcrumb* pOwner) : m_pOwner(pOwner), m_tree(this)
{
    ::SetTimer(Hwnd(), kCrumbHoverTimer, kCrumbHoverMs, nullptr);
}

CVizoBreadcrumbImpl::~CVizoBreadcrumbImpl()
{
    if (Hwnd() != nullptr && ::IsWindow(Hwnd()))
        ::KillTimer(Hwnd(), kCrumbHoverTimer);
    RemoveTools();
    // The font is the caller's (a dialog's or the global one): never deleted here.
}

// Entry point for the window's messages and the end of the engine's life: after WM_NCDESTROY the
// pointer passed in is dangling and the caller must drop it. A null engine leaves every message
// unhandled with result 0, and pbHandled may be null.
LRESULT CVizoBreadcrumbImpl::ProcessMessage(CVizoBreadcrumbImpl* pImpl, UINT message, WPARAM wParam, LPARAM lParam,
                                            BOOL* pbHandled)
{
    BOOL bHandled = FALSE;
    LRESULT lResult = 0;
    if (pImpl != nullptr)
        lResult = pImpl->OnMessage(message, wParam, lParam, &bHandled);
    if (pbHandled)
        *pbHandled = bHandled;
    // This is the last message a window receives, so the engine is deleted only after OnMessage
    // has returned. The result is already in a local by then.
    if (message == WM_NCDESTROY)
        delete pImpl;
    return lResult;
}

HWND CVizoBreadcrumbImpl::Hwnd() const { return m_pOwner->GetSafeHwnd(); }

// No background erase is requested, since Paint covers the whole client area from its off-screen
// bitmap.
void CVizoBreadcrumbImpl::Invalidate() const
{
    if (Hwnd() != nullptr)
        ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

// Callers pass the header that starts a larger structure, so lParam gives the parent the whole
// structure. The parent's answer is returned as it is. With no parent the answer is 0, which the
// callers read as no veto and no special handling.
LRESULT CVizoBreadcrumbImpl::Notify(UINT code, NMHDR* pHdr) const
{
    const HWND hParent = ::GetParent(Hwnd());
    if (hParent == nullptr)
        return 0;
    pHdr->hwndFrom = Hwnd();
    pHdr->idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(Hwnd()));
    pHdr->code = code;
    return ::SendMessageW(hParent, WM_NOTIFY, pHdr->idFrom, reinterpret_cast<LPARAM>(pHdr));
}

// Hit-tests in client coordinates but reports screen coordinates. When the point is on no live
// item, hItem and lParam stay zero from the initialisation.
LRESULT CVizoBreadcrumbImpl::NotifyClick(UINT code, CPoint ptClient)
{
    NMBREADCRUMBCLICK nm{};
    int nIndex = -1;
    nm.nHit = HitTest(ptClient, &nIndex);
    // The layout stores handles, not records, so the item is looked up again: an element can
    // outlast its item until the next rebuild.
    if (nIndex >= 0)
        if (ITEM* p = Live(m_layout.m_elements[static_cast<size_t>(nIndex)].hItem)) {
            nm.hItem = CVizoBreadcrumbTree::ToHandle(p);
            nm.lParam = p->lParam;
        }
    CPoint ptScreen = ptClient;
    ::ClientToScreen(Hwnd(), &ptScreen);
    nm.x = ptScreen.x;
    nm.y = ptScreen.y;
    return Notify(code, &nm.hdr);
}

// ---- tree listener ----

void CVizoBreadcrumbImpl::OnItemFreed(LPARAM lParam)
{
    // Gives the parent the item's param in itemData through WM_DELETEITEM, so that it can release
    // whatever it attached. This needs a window that still has its parent, which is why WM_DESTROY
    // empties the tree.
    const HWND hParent = ::GetParent(Hwnd());
    if (hParent == nullptr)
        return;
    DELETEITEMSTRUCT dis{};
    dis.CtlType = 0;
    dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(Hwnd()));
    dis.itemID = 0xFFFFFFFFu;
    dis.hwndItem = Hwnd();
    dis.itemData = static_cast<ULONG_PTR>(lParam);
    ::SendMessageW(hParent, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

BOOL CVizoBreadcrumbImpl::OnGetChildren(HBREADCRUMBITEM hItem)
{
    NMBREADCRUMBITEM nm{};
    nm.hItem = hItem;
    // The parent's handler may insert or delete items during this call. Code that can trigger it
    // must keep handles and look them up again afterwards, as RecalcLayout and ShowItemMenu do.
    return Notify(BCCN_GETCHILDREN, &nm.hdr) != 0;
}

void CVizoBreadcrumbImpl::OnSelectionChanged()
{
    NMHDR hdr{};
    Notify(BCCN_SELCHANGED, &hdr);
}

void CVizoBreadcrumbImpl::OnItemsPurged()
{
    // The layout, the pressed item and the menu may name freed records. A
    // layout being built is mended when it is done.
    if (m_bInLayout) {
        // RecalcLayout reads this flag after Build. Clearing the layout here would empty the
        // element list while Build is still filling it.
        m_bPurgedInLayout = true;
        return;
    }
    // The tool ids are addresses of layout elements. The tools go before the elements do, so that
    // a later layout reusing the same addresses cannot collide with old tools.
    RemoveTools();
    m_layout.Clear();
    m_bLayoutDirty = true;
    // A hot index of 0 or more names an element, -1 the overflow button and -2 nothing. Only an
    // element index becomes meaningless when the layout is cleared, so -1 is kept.
    if (m_nHotIndex >= 0)
        m_nHotIndex = -2, m_nHotPart = 1;
    if (m_hPressed != nullptr && Live(m_hPressed) == nullptr)
        m_hPressed = nullptr;
    Invalidate();
}

void CVizoBreadcrumbImpl::OnLayoutDirty()
{
    // Only a flag is set. The rebuild waits for the next EnsureLayout, so ten insertions in a row
    // cost one layout.
    m_bLayoutDirty = true;
    Invalidate();
}

// ---- geometry ----

HFONT CVizoBreadcrumbImpl::GetBarFont() const
{
    // The font set by WM_SETFONT wins, then the parent dialog's, then the stock GUI font.
    // Measuring and painting both ask here, so widths match the drawn text.
    if (m_hFont != nullptr)
        return m_hFont;
    if (HFONT h = m_pOwner->GetParentDialogFont())
        return h;
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// Limits the reserve so that the image and some room for items remain. If the scaled 50 is 50, a
// 300 pixel client with a 16 pixel image leaves 300 - 50 - 18 = 232: a reserve of 400 becomes 232
// and one of 100 stays 100. A client that is too narrow gives 0, not a negative value.
int CVizoBreadcrumbImpl::GetEffectiveRightReserve() const
{
    CRect rc;
    ::GetClientRect(Hwnd(), &rc);
    int n = rc.Width() - CrumbScaled(50);
    int cx = 0, cy = 0;
    if (m_hImageList != nullptr && ::ImageList_GetIconSize(m_hImageList, &cx, &cy))
        n -= cx + 2;
    return std::min(std::max(n, 0), m_nRightReserve);
}

// The image rectangle comes from the last layout, so a caller that needs the current answer calls
// EnsureLayout first.
CRect CVizoBreadcrumbImpl::GetEditRect() const
{
    CRect rc;
    ::GetClientRect(Hwnd(), &rc);
    if (!m_layout.m_rectImage.IsRectEmpty())
        rc.left = m_layout.m_rectImage.right + 2;
    return rc;
}

// Gathers what the layout cannot know by itself (client area, visible children, the editable
// style) and leaves the decision to it. Callers preset the index to -1 and take a negative value
// to mean no element.
int CVizoBreadcrumbImpl::HitTest(CPoint pt, int* pnIndex) const
{
    CRect rc;
    ::GetClientRect(Hwnd(), &rc);
    bool bChild = false;
    for (HWND h = ::GetWindow(Hwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::IsWindowVisible(h))
            bChild = true;
    const bool bEditable = (::GetWindowLongW(Hwnd(), GWL_STYLE) & BCCS_EDITABLE) != 0;
    return m_layout.HitTest(pt, rc, bChild, bEditable, GetEditRect(), pnIndex);
}

// Notifications sent while a layout is being built can lead back here. The second test stops them
// from starting a nested rebuild over the half-built one.
void CVizoBreadcrumbImpl::EnsureLayout()
{
    if (m_bLayoutDirty && !m_bInLayout)
        RecalcLayout();
}

// Builds the layout from the selected item upwards: Build pulls one measured item at a time from
// the lambda below. The parent's code can run twice on the way, when a reset selection is reported
// and when a dynamic item is filled, so no record pointer is trusted across those calls.
void CVizoBreadcrumbImpl::RecalcLayout()
{
    // 1. No mouse mode survives a new layout.
    ::DefWindowProcW(Hwnd(), WM_CANCELMODE, 0, 0);
    CloseToolkitPopupMenu();
    RemoveTools();
    // Cleared before the work starts, not after it: a change reported during the build sets the
    // flag again, and the next paint then lays out once more.
    m_bLayoutDirty = false;
    m_bInLayout = true;
    m_nHotIndex = -2;
    m_nHotPart = 1;
    m_nOverflowState = kCrumbStateNormal;
    m_bRootShown = false;
    m_layout.Clear();

    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(Hwnd(), GWL_STYLE));
    CVizoBreadcrumbLayout::INPUT in;
    ::GetClientRect(Hwnd(), &in.rectClient);
    in.bNoInset = (dwStyle & BCCS_NOINSET) != 0;
    int cx = 0, cy = 0;
    if (m_hImageList != nullptr && ::ImageList_GetIconSize(m_hImageList, &cx, &cy))
        in.sizeImage = CSize(cx, cy);
    in.nRightReserve = GetEffectiveRightReserve();
    in.cxOverflow = CrumbScaled(15);
    in.cxMinText = CrumbScaled(12);
    in.cxImageGap = CrumbScaled(2);

    // 4. The selection (reported when it had to be reset) and whether the root shows its text.
    const bool bReset = m_tree.PeekSelected() == nullptr || m_tree.Find(CVizoBreadcrumbTree::ToHandle(m_tree.PeekSelected())) == nullptr;
    // The check above has to come before this call, because GetSelected may itself replace a
    // missing selection and so hide the fact that there was none.
    ITEM* pSelected = m_tree.GetSelected();
    if (bReset)
        OnSelectionChanged();
    // Read again, because the handler that was just told of the reset may have selected or deleted
    // items.
    pSelected = m_tree.GetSelected();
    ITEM* pRoot = m_tree.GetRoot();
    // The root shows text only if it has some and is either the selection or asked for by style.
    // With a deeper item selected and no BCCS_SHOWROOT, the root keeps only its arrow.
    m_bRootShown = (pSelected == pRoot || (dwStyle & BCCS_SHOWROOT)) && !pRoot->strText.IsEmpty();

    // 5. Measured lazily with the bar's font.
    const HDC hdc = ::GetDC(Hwnd());
    const HGDIOBJ hOld = ::SelectObject(hdc, GetBarFont());
    // The walk carries a handle from step to step. Counting children may call the parent, and a
    // pointer kept across that call could name a freed record.
    HBREADCRUMBITEM hNext = CVizoBreadcrumbTree::ToHandle(pSelected);
    size_t nSteps = 0;
    // Bounds the climb even if the parent chain does not end. With 5 records the limit is 6, so
    // steps 0 to 6 pass and the eighth call stops the walk.
    const size_t nLimit = m_tree.GetRecordCount() + 1;
    auto next = [&](CVizoBreadcrumbLayout::MEASURED& m) {
        ITEM* p = m_tree.Find(hNext);
        if (p == nullptr || nSteps++ > nLimit)
            return false;
        m.hItem = hNext;
        m.bRoot = p == m_tree.GetRoot();
        // A hidden root gets no text width here, but it goes on to have its arrow measured like
        // the rest.
        if (!m.bRoot || m_bRootShown) {
            SIZE size{};
            ::GetTextExtentPoint32W(hdc, p->strText, p->strText.GetLength(), &size);
            // The padding is part of the element's width: where the scaled 10 is 10, a text 40
            // pixels wide takes 50.
            m.cxText = size.cx + CrumbScaled(10);
        }
        const int nChildren = m_tree.GetChildCount(p);
        // A dynamic item's owner may have removed it while filling it.
        if ((p = m_tree.Find(m.hItem)) == nullptr)
            return false;
        m.cxArrow = nChildren > 0 ? CrumbScaled(13) : 0;
        hNext = CVizoBreadcrumbTree::ToHandle(p->pParent);
        return true;
    };
    // Reset just before Build, so that the flag covers only removals made while elements are being
    // placed. Earlier removals found the layout still empty.
    m_bPurgedInLayout = false;
    m_layout.Build(in, next);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(Hwnd(), hdc);
    // A dynamic item's owner removed items while they were measured: what
    // was placed may name them, so drop those and lay out again next paint.
    if (m_bPurgedInLayout) {
        std::erase_if(m_layout.m_elements,
                      [this](const CVizoBreadcrumbLayout::ELEMENT& e) { return m_tree.Find(e.hItem) == nullptr; });
        if (m_hPressed != nullptr && Live(m_hPressed) == nullptr)
            m_hPressed = nullptr;
        m_bLayoutDirty = true;
        Invalidate();
    }
    // 7.
    AddTools();
    // Stays set until the tools are added. A purge before this point only raises its flag and
    // leaves the elements alone.
    m_bInLayout = false;
}

// Withdraws exactly the tools AddTools recorded. The list is emptied even if the tooltip window is
// gone, since its tools went with it.
void CVizoBreadcrumbImpl::RemoveTools()
{
    if (m_hwndToolTip != nullptr && ::IsWindow(m_hwndToolTip) && Hwnd() != nullptr)
        for (UINT_PTR id : m_toolIds) {
            TOOLINFOW ti{};
            ti.cbSize = sizeof(ti);
            ti.hwnd = Hwnd();
            ti.uId = id;
            ::SendMessageW(m_hwndToolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        }
    m_toolIds.clear();
}

void CVizoBreadcrumbImpl::AddTools()
{
    if (m_hwndToolTip == nullptr || !::IsWindow(m_hwndToolTip))
        return;
    for (CVizoBreadcrumbLayout::ELEMENT& e : m_layout.m_elements) {
        ITEM* p = Live(e.hItem);
        // An element without tooltip text, or one that shows only its arrow, gets no tool.
        if (p == nullptr || p->strTooltip.IsEmpty() || e.rectText.IsRectEmpty())
            continue;
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        // The tooltip window watches the bar's mouse messages by itself, so nothing has to be
        // relayed to it, and it passes mouse messages over the tip on to the bar.
        ti.uFlags = TTF_SUBCLASS | TTF_TRANSPARENT;
        ti.hwnd = Hwnd();
        // The address serves only as a unique number and is never followed back. It stays unique
        // while the element list is unchanged, so the tools have to be removed before the list is
        // rebuilt.
        ti.uId = reinterpret_cast<UINT_PTR>(&e);
        ti.lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(p->strTooltip));
        ti.rect = e.rectText;
        ::SendMessageW(m_hwndToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        m_toolIds.push_back(ti.uId);
    }
}

// ---- painting ----

COLORREF CVizoBreadcrumbImpl::GetColorForState(int nState) const
{
    // Pressed, hot and half-hot parts share one text colour; the state value given to the visual
    // manager is what tells them apart.
    if (nState == kCrumbStatePressed || nState == kCrumbStateHot || nState == kCrumbStateOtherHot)
        return m_clrHotText;
    // The theme colour is the value returned by the background fill, so Paint has to fill the
    // background before it draws any item.
    return m_clrText != kCrumbNoColor ? m_clrText : m_clrThemeText;
}

// Draws everything into a bitmap and copies it to the target in one step, for WM_PAINT and
// WM_PRINTCLIENT alike. The layout is brought up to date first, which may call the parent, so
// nothing from the tree is read before that.
void CVizoBreadcrumbImpl::Paint(HDC hdcTarget)
{
    EnsureLayout();
    CRect rectClient;
    ::GetClientRect(Hwnd(), &rectClient);
    if (rectClient.IsRectEmpty() || hdcTarget == nullptr)
        return;
    // 1. One off-screen surface per paint.
    const HDC hdcMem = ::CreateCompatibleDC(hdcTarget);
    const HBITMAP hbm = ::CreateCompatibleBitmap(hdcTarget, rectClient.Width(), rectClient.Height());
    const HGDIOBJ hOldBitmap = ::SelectObject(hdcMem, hbm);
    CDC dc;
    dc.Attach(hdcMem);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();

    // 2.
    m_clrThemeText = pVM->OnFillBreadcrumbBackground(&dc, m_pOwner, rectClient);
    const int nPercent = std::min(m_nProgress, 100);
    if (nPercent > 0) {
        CRect rectProgress = rectClient;
        // The fill grows from the left: 45 percent of a 300 pixel client is 135 pixels. Values
        // above 100 count as 100, while zero and negative values draw nothing.
        rectProgress.right = rectProgress.left + rectClient.Width() * nPercent / 100;
        pVM->OnDrawBreadcrumbProgress(&dc, m_pOwner, rectClient, rectProgress, nPercent);
    }
    // 3. The pressed item is drawn normal while the cursor is off it.
    bool bPressedAway = false;
    if (!m_bMenuOpen && m_hPressed != nullptr) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(Hwnd(), &pt);
        int nIndex = -1;
        HitTest(pt, &nIndex);
        // While a menu is open this test is skipped, so the item whose menu is showing keeps its
        // pressed look although the cursor is in the menu.
        bPressedAway = nIndex < 0 || m_layout.m_elements[static_cast<size_t>(nIndex)].hItem != m_hPressed;
    }
    // 4.
    ITEM* pSelected = m_tree.GetSelected();
    if (!m_layout.m_rectImage.IsRectEmpty() && m_hImageList != nullptr && pSelected != nullptr)
        ::ImageList_Draw(m_hImageList, pSelected->iImage, hdcMem, m_layout.m_rectImage.left, m_layout.m_rectImage.top,
                         ILD_TRANSPARENT);
    // 5.
    if (!m_layout.m_rectOverflow.IsRectEmpty()) {
        // The stored state is only ever pressed or normal. Hot is worked out here from the hot
        // part, so hovering needs no state of its own.
        int nState = m_nOverflowState == kCrumbStatePressed ? kCrumbStatePressed : kCrumbStateNormal;
        if (nState != kCrumbStatePressed && m_nHotPart == BCHT_OVERFLOW)
            nState = kCrumbStateHot;
        if (bPressedAway && nState == kCrumbStatePressed)
            nState = kCrumbStateNormal;
        pVM->OnFillBreadcrumbOverflowButton(&dc, m_pOwner, m_layout.m_rectOverflow, nState, m_clrHotBack);
        pVM->OnDrawBreadcrumbOverflowGlyph(&dc, m_pOwner, m_layout.m_rectOverflow, nState, GetColorForState(nState));
    }
    // 6.
    const HGDIOBJ hOldFont = ::SelectObject(hdcMem, GetBarFont());
    ::SetBkMode(hdcMem, TRANSPARENT);
    const bool bEnabled = ::IsWindowEnabled(Hwnd()) != FALSE;
    // 7.
    for (size_t i = 0; i < m_layout.m_elements.size(); ++i) {
        const CVizoBreadcrumbLayout::ELEMENT& e = m_layout.m_elements[i];
        ITEM* p = Live(e.hItem);
        if (p == nullptr)
            continue;
        const bool bPressed = e.hItem == m_hPressed;
        // Pressed applies to both halves of an element, while hot belongs to one half and gives
        // the other the half-hot state. A pressed element ignores hovering.
        int nText = bPressed ? kCrumbStatePressed : kCrumbStateNormal, nArrow = nText;
        if (static_cast<int>(i) == m_nHotIndex && !bPressed) {
            if (m_nHotPart == BCHT_ITEMTEXT)
                nText = kCrumbStateHot, nArrow = kCrumbStateOtherHot;
            else if (m_nHotPart == BCHT_ITEMARROW)
                nArrow = kCrumbStateHot, nText = kCrumbStateOtherHot;
        }
        if (bPressedAway) {
            nText = nText == kCrumbStatePressed ? kCrumbStateNormal : nText;
            nArrow = nArrow == kCrumbStatePressed ? kCrumbStateNormal : nArrow;
        }
        // With no text to draw, the arrow stands for the whole element and takes the full hot
        // state instead of the half-hot one.
        if (e.rectText.IsRectEmpty() && nText == kCrumbStateHot)
            nArrow = kCrumbStateHot;
        // Temporary copies: the manager never writes into the tree.
        CString strText = p->strText, strTip = p->strTooltip;
        // The record points into the two local strings, so it is valid only during this pass of
        // the loop. The sizes count the terminating zero, and the buffers are released after the
        // last drawing call.
        CVizoBreadcrumbItem info;
        info.mask = BCCIF_ALL;
        info.hParent = CVizoBreadcrumbTree::ToHandle(p->pParent);
        info.pszText = strText.GetBuffer();
        info.cchTextMax = strText.GetLength() + 1;
        info.pszTooltip = strTip.GetBuffer();
        info.cchTooltipMax = strTip.GetLength() + 1;
        info.iImage = p->iImage;
        info.bDynamic = p->bDynamic;
        info.lParam = p->lParam;
        if (!e.rectText.IsRectEmpty()) {
            pVM->OnFillBreadcrumbItem(&dc, m_pOwner, &info, e.rectText, nText, m_clrHotBack);
            pVM->OnDrawBreadcrumbItemText(&dc, m_pOwner, &info, e.rectText, nText, GetColorForState(nText));
        }
        if (!e.rectArrow.IsRectEmpty()) {
            // Next to a text, the arrow starts one pixel further left, so a left edge of 80
            // becomes 79. It is drawn after the text and so paints over that column.
            CRect rectArrow = e.rectArrow;
            if (!e.rectText.IsRectEmpty() && rectArrow.left > 1)
                rectArrow.left--;
            const COLORREF clrArrow = bEnabled ? GetColorForState(nArrow) : VIZOGetGlobalData().m_clrGrayedText;
            pVM->OnFillBreadcrumbItemArrow(&dc, m_pOwner, &info, rectArrow, nArrow, m_clrHotBack);
            pVM->OnDrawBreadcrumbArrow(&dc, m_pOwner, &info, rectArrow, nArrow, clrArrow);
        }
        strText.ReleaseBuffer();
        strTip.ReleaseBuffer();
    }
    // 8.
    ::SelectObject(hdcMem, hOldFont);
    // Detached before the DC is deleted below; otherwise the CDC destructor would delete the same
    // DC a second time.
    dc.Detach();
    ::BitBlt(hdcTarget, rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(), hdcMem, 0, 0, SRCCOPY);
    ::SelectObject(hdcMem, hOldBitmap);
    ::DeleteObject(hbm);
    ::DeleteDC(hdcMem);
}

// Draws the border only. Both rectangles are moved so that the window's corner is 0,0, as a window
// DC expects: a window at 100,200 whose client area starts at 102,202 on screen gets a client
// corner of 2,2.
void CVizoBreadcrumbImpl::PaintNonClient(HDC hdc)
{
    CRect rectWindow;
    ::GetWindowRect(Hwnd(), &rectWindow);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    if (rectWindow.IsRectEmpty() || hdc == nullptr)
        return;
    CRect rectClient;
    ::GetClientRect(Hwnd(), &rectClient);
    ::MapWindowPoints(Hwnd(), nullptr, reinterpret_cast<POINT*>(&rectClient), 2);
    CRect rectScreen;
    ::GetWindowRect(Hwnd(), &rectScreen);
    rectClient.OffsetRect(-rectScreen.left, -rectScreen.top);
    // The DC may belong to a WM_PRINT caller, so the clipping added for the client area is undone
    // before returning.
    const int nSaved = ::SaveDC(hdc);
    ::ExcludeClipRect(hdc, rectClient.left, rectClient.top, rectClient.right, rectClient.bottom);
    CDC dc;
    dc.Attach(hdc);
    if (m_pOwner->m_bVisualManagerStyle)
        CVizoVisualManager::GetActive()->OnDrawControlBorder(&dc, rectWindow, m_pOwner, m_pOwner->m_bOnGlass);
    else
        CVizoVisualManager::GetActive()->OnDrawDropDownControlBorder(&dc, rectWindow, m_pOwner, m_pOwner->m_bOnGlass);
    dc.Detach();
    ::RestoreDC(hdc, nSaved);
}

// ---- hot element, mouse, keyboard ----

void CVizoBreadcrumbImpl::CancelMenu()
{
    ::DefWindowProcW(Hwnd(), WM_CANCELMODE, 0, 0);
    CloseToolkitPopupMenu();
    // The system's menu loop runs while its window holds the capture: taking
    // it away ends the loop at its next message.
    if (m_bMenuOpen) {
        // Capture held by the bar itself comes from a pressed item, not from the menu, and is left
        // alone here.
        const HWND hCapture = ::GetCapture();
        if (hCapture != nullptr && hCapture != Hwnd())
            ::ReleaseCapture();
        ::PostMessageW(Hwnd(), WM_NULL, 0, 0);
    }
}

// Makes an element (0 and up), the overflow button (-1) or nothing (-2) hot and repaints only what
// changed where it can. If a menu is open, moving to another element also moves the menu there.
void CVizoBreadcrumbImpl::SetHot(int nIndex, int nPart)
{
    const int nCount = static_cast<int>(m_layout.m_elements.size());
    // 1.
    if (m_bMenuOpen && nIndex != m_nHotIndex) {
        // Leaving the items with a menu open, for example with -2, changes nothing: both the menu
        // and its highlight stay.
        if (nIndex < -1 || nIndex >= nCount)
            return;
        CancelMenu();
        // The new menu cannot open here, because the old one's tracking call is still on the
        // stack. OnTimerTick opens it on a later tick.
        m_bMenuPending = true;
    }
    // 2.
    CRect rectOld = m_rectHot;
    ::InvalidateRect(Hwnd(), rectOld.IsRectEmpty() ? nullptr : &rectOld, FALSE);
    m_nHotIndex = nIndex;
    m_nHotPart = nPart;
    // An item part without a valid element is turned into nowhere. The left arrow key relies on
    // this when it passes -2 with the text part.
    if ((nIndex < 0 || nIndex >= nCount) && (nPart == BCHT_ITEMTEXT || nPart == BCHT_ITEMARROW))
        m_nHotPart = BCHT_NOWHERE;
    // 3.
    m_rectHot.SetRectEmpty();
    if ((m_nHotPart == BCHT_ITEMTEXT || m_nHotPart == BCHT_ITEMARROW) && nIndex >= 0 && nIndex < nCount) {
        const CVizoBreadcrumbLayout::ELEMENT& e = m_layout.m_elements[static_cast<size_t>(nIndex)];
        // Remembered so that the next change can invalidate just this area. Text and arrow are
        // taken together because hovering one half also changes the look of the other.
        m_rectHot.UnionRect(e.rectText, e.rectArrow);
    } else if (m_nHotPart == BCHT_IMAGE || m_nHotPart == BCHT_OVERFLOW)
        m_rectHot.UnionRect(m_layout.m_rectImage, m_layout.m_rectOverflow);
    // Nothing is hot any more, so a tip still showing is taken down and the whole bar is
    // repainted.
    if (m_rectHot.IsRectEmpty()) {
        if (m_hwndToolTip != nullptr && ::IsWindow(m_hwndToolTip))
            ::SendMessageW(m_hwndToolTip, TTM_POP, 0, 0);
        ::InvalidateRect(Hwnd(), nullptr, FALSE);
    } else {
        m_rectHot.InflateRect(1, 1);
        ::InvalidateRect(Hwnd(), &m_rectHot, FALSE);
    }
}

void CVizoBreadcrumbImpl::UpdateHotFromCursor()
{
    CPoint ptScreen;
    ::GetCursorPos(&ptScreen);
    // 1.
    if (m_bMenuOpen && ::WindowFromPoint(ptScreen) != Hwnd())
        return;
    // 2.
    CPoint pt = ptScreen;
    ::ScreenToClient(Hwnd(), &pt);
    int nIndex = -1;
    const int nHit = HitTest(pt, &nIndex);
    // Translates the hit into the index convention of SetHot, since the hit test itself leaves a
    // negative index for everything that is not an element.
    if (nHit == BCHT_OVERFLOW)
        nIndex = -1;
    else if (nIndex < 0)
        nIndex = -2;
    // 3.
    if (m_hPressed != nullptr && !m_bMenuOpen && nIndex >= 0 &&
        m_layout.m_elements[static_cast<size_t>(nIndex)].hItem != m_hPressed) {
        // While one item is held down, another one under the cursor must not light up. The repaint
        // also shows the held item as normal, since the cursor has left it.
        SetHot(-2, BCHT_NOWHERE);
        Invalidate();
        return;
    }
    // 4. The keyboard's choice survives idle mouse moves.
    if (::GetFocus() == Hwnd() && (nHit == BCHT_NOWHERE || nHit == BCHT_IMAGE || nHit == BCHT_EDIT))
        return;
    SetHot(nIndex, nHit);
    if (m_hPressed != nullptr)
        Invalidate();
}

// OnMessage handles no mouse moves, so all hot tracking is driven from here. A pending menu takes
// precedence over tracking on its tick.
void CVizoBreadcrumbImpl::OnTimerTick()
{
    if (m_bMenuPending) {
        // Cleared before the menu is shown: the show call runs a message loop in which further
        // ticks arrive, and they would open the menu again.
        m_bMenuPending = false;
        if ((m_nHotPart == BCHT_ITEMTEXT || m_nHotPart == BCHT_ITEMARROW) && m_nHotIndex >= 0 &&
            m_nHotIndex < static_cast<int>(m_layout.m_elements.size())) {
            // The menu follows whatever is hot now, not what was hot when it was requested, and
            // opens only if that item still lives.
            if (ITEM* p = Live(m_layout.m_elements[static_cast<size_t>(m_nHotIndex)].hItem))
                ShowItemMenu(p);
        } else if (m_nHotPart == BCHT_IMAGE || m_nHotPart == BCHT_OVERFLOW)
            ShowOverflowMenu();
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    // A resting cursor does not touch the highlight, so a choice made with the arrow keys is not
    // overwritten 50 milliseconds later.
    if (pt == m_ptLastCursor)
        return;
    m_ptLastCursor = pt;
    UpdateHotFromCursor();
}

void CVizoBreadcrumbImpl::OnLButtonDown(CPoint pt)
{
    // Remembered for the release: a press made while a menu is open is meant to close it, and
    // OnLButtonUp must not open it again.
    m_bPressedWhileMenu = m_bMenuOpen != FALSE;
    NotifyClick(NM_LDOWN, pt);
    // The parent has just handled the press and may have changed the tree, so the hit test that
    // counts is made on a fresh layout.
    EnsureLayout();
    int nIndex = -1;
    const int nHit = HitTest(pt, &nIndex);
    ITEM* p = nIndex >= 0 ? Live(m_layout.m_elements[static_cast<size_t>(nIndex)].hItem) : nullptr;
    if (nHit == BCHT_OVERFLOW) {
        if (!m_bPressedWhileMenu) {
            m_nOverflowState = kCrumbStatePressed;
            Invalidate();
        }
        return;
    }
    // The capture brings the release here even if the mouse has left the bar by then. OnLButtonUp
    // selects only if the release is on the same item.
    if (nHit == BCHT_ITEMTEXT && p != nullptr) {
        ::SetCapture(Hwnd());
        m_hPressed = CVizoBreadcrumbTree::ToHandle(p);
        Invalidate();
        return;
    }
    // An arrow shows as pressed at once, but its menu opens on release. No capture is taken for
    // it.
    if (nHit == BCHT_ITEMARROW && p != nullptr && !m_bMenuOpen) {
        m_hPressed = CVizoBreadcrumbTree::ToHandle(p);
        Invalidate();
        return;
    }
    UpdateHotFromCursor();
    ::DefWindowProcW(Hwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
}

// Completes what OnLButtonDown began: selects the item, opens a menu or starts editing. The parent
// is asked first with NM_CLICK, and a nonzero answer cancels all of it.
void CVizoBreadcrumbImpl::OnLButtonUp(CPoint pt)
{
    const HBREADCRUMBITEM hPressed = m_hPressed;
    if (hPressed != nullptr) {
        if (::GetCapture() == Hwnd())
            ::ReleaseCapture();
        Invalidate();
    }
    int nIndex = -1;
    const int nHit = HitTest(pt, &nIndex);
    if (!m_bMenuOpen) {
        if (NotifyClick(NM_CLICK, pt) != 0) {
            m_hPressed = nullptr;
            m_nOverflowState = kCrumbStateNormal;
            return;
        }
        // The index was found before the parent handled NM_CLICK, and the layout may have shrunk
        // since. It is therefore checked against the current size, and the item is looked up
        // again.
        ITEM* p = nIndex >= 0 && nIndex < static_cast<int>(m_layout.m_elements.size())
                      ? Live(m_layout.m_elements[static_cast<size_t>(nIndex)].hItem)
                      : nullptr;
        // Pressing on one item and releasing on another selects neither.
        if (nHit == BCHT_ITEMTEXT && p != nullptr && CVizoBreadcrumbTree::ToHandle(p) == hPressed) {
            m_hPressed = nullptr;
            m_tree.Select(p);
        } else if (nHit == BCHT_OVERFLOW && !m_bPressedWhileMenu)
            ShowOverflowMenu();
        else if (nHit == BCHT_ITEMARROW && p != nullptr && !m_bPressedWhileMenu)
            ShowItemMenu(p);
        m_nOverflowState = kCrumbStateNormal;
        m_hPressed = nullptr;
    }
    // The empty area starts editing only if no menu is open; otherwise the click just gives the
    // bar the focus.
    if (nHit == BCHT_EDIT) {
        if (!m_bMenuOpen)
            RequestEdit();
        else
            ::SetFocus(Hwnd());
    }
    if (Hwnd() != nullptr && ::IsWindow(Hwnd()))
        UpdateHotFromCursor();
}

// Creates no editor itself. It clears the highlight and asks for editing through BCCN_BEGINEDIT,
// whose answer is not used.
void CVizoBreadcrumbImpl::RequestEdit()
{
    SetHot(-2, BCHT_NOWHERE);
    Invalidate();
    NMHDR hdr{};
    Notify(BCCN_BEGINEDIT, &hdr);
}

// Prefers the overflow button, then the first element with text, then the first that has only an
// arrow. An empty layout leaves the hot element as it is.
void CVizoBreadcrumbImpl::MoveHotToFirst()
{
    if (!m_layout.m_rectOverflow.IsRectEmpty()) {
        SetHot(-1, BCHT_OVERFLOW);
        return;
    }
    for (size_t i = 0; i < m_layout.m_elements.size(); ++i)
        if (!m_layout.m_elements[i].rectText.IsRectEmpty()) {
            SetHot(static_cast<int>(i), BCHT_ITEMTEXT);
            return;
        }
    for (size_t i = 0; i < m_layout.m_elements.size(); ++i)
        if (!m_layout.m_elements[i].rectArrow.IsRectEmpty()) {
            SetHot(static_cast<int>(i), BCHT_ITEMARROW);
            return;
        }
}

// The parent sees the key first and swallows it with a nonzero answer. TRUE means the key is used
// up, while FALSE makes WM_KEYDOWN report the message as unhandled.
BOOL CVizoBreadcrumbImpl::OnKeyDown(UINT nVk, LPARAM lParam)
{
    NMKEY nk{};
    nk.nVKey = nVk;
    nk.uFlags = static_cast<UINT>(lParam);
    if (Notify(NM_KEYDOWN, &nk.hdr) != 0)
        return TRUE;
    if (nVk == VK_RETURN) {
        NMHDR hdr{};
        Notify(NM_RETURN, &hdr);
    }
    // Comes after both notifications because their handlers may change the tree; the element
    // indexes below must belong to the current layout.
    EnsureLayout();
    const int nCount = static_cast<int>(m_layout.m_elements.size());
    const bool bHotItem = m_nHotIndex >= 0 && m_nHotIndex < nCount;
    ITEM* pHot = bHotItem ? Live(m_layout.m_elements[static_cast<size_t>(m_nHotIndex)].hItem) : nullptr;
    const bool bEditable = (::GetWindowLongW(Hwnd(), GWL_STYLE) & BCCS_EDITABLE) != 0;
    switch (nVk) {
    case VK_RETURN:
        // With no hot item null is passed, which selects the root as described at BCCM_SELECTITEM.
        m_tree.Select((m_nHotPart == BCHT_ITEMTEXT || m_nHotPart == BCHT_ITEMARROW) ? pHot : nullptr);
        return TRUE;
    case VK_SPACE:
    case VK_F2:
        if (!bEditable || m_bMenuOpen)
            return FALSE;
        RequestEdit();
        return TRUE;
    case VK_LEFT:
        // From element 3 the highlight moves to 2, and from 0 to the overflow button if there is
        // one. In the remaining cases it jumps to the selected item, or to nothing if that item is
        // not in the layout.
        if (m_nHotIndex > 0)
            SetHot(m_nHotIndex - 1, BCHT_ITEMTEXT);
        else if (m_nHotIndex == 0 && !m_layout.m_rectOverflow.IsRectEmpty())
            SetHot(-1, BCHT_OVERFLOW);
        else
            SetHot(m_layout.IndexOf(CVizoBreadcrumbTree::ToHandle(m_tree.PeekSelected())) >= 0
                       ? m_layout.IndexOf(CVizoBreadcrumbTree::ToHandle(m_tree.PeekSelected()))
                       : -2,
                   BCHT_ITEMTEXT);
        return TRUE;
    case VK_RIGHT:
        // The overflow button is -1, so the step from it lands on element 0. With three elements,
        // index 2 would give 3, which is out of range, and the highlight wraps to the first place.
        if (m_nHotIndex >= -1 && m_nHotIndex + 1 < nCount)
            SetHot(m_nHotIndex + 1, BCHT_ITEMTEXT);
        else
            MoveHotToFirst();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        if (m_nHotPart == BCHT_OVERFLOW)
            ShowOverflowMenu();
        else if ((m_nHotPart == BCHT_ITEMTEXT || m_nHotPart == BCHT_ITEMARROW) && pHot != nullptr)
            ShowItemMenu(pHot);
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- menus ----

BOOL CVizoBreadcrumbImpl::HasTextRect(const ITEM* pItem) const
{
    // Also false for an item that has no element at all, so ShowOverflowMenu can use it to find
    // every ancestor whose name the bar does not show.
    const int n = m_layout.IndexOf(CVizoBreadcrumbTree::ToHandle(pItem));
    return n >= 0 && !m_layout.m_elements[static_cast<size_t>(n)].rectText.IsRectEmpty();
}

// Lists the children of one item, with the root's own name on top where the bar hides it. The
// command id is the entry's position in m_menuItems plus one: a root entry and three children get
// ids 1 to 4, which leaves 0 for no choice.
void CVizoBreadcrumbImpl::ShowItemMenu(ITEM* pItem)
{
    const HBREADCRUMBITEM hItem = CVizoBreadcrumbTree::ToHandle(pItem);
    const HMENU hMenu = ::CreatePopupMenu();
    // The list holds handles and not pointers, so an item deleted while the menu is open is
    // noticed when its command arrives.
    m_menuItems.clear();
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(Hwnd(), GWL_STYLE));
    // 1.
    ITEM* pRoot = m_tree.GetRoot();
    // This is the only way to pick a root whose text is not shown, since it then has no text to
    // click.
    if (pItem == pRoot && !m_bRootShown && ((dwStyle & BCCS_SHOWROOT) || !pRoot->strText.IsEmpty())) {
        m_menuItems.push_back(CVizoBreadcrumbTree::ToHandle(pRoot));
        ::AppendMenuW(hMenu, MF_STRING, m_menuItems.size(), pRoot->strText);
    }
    // 2.
    std::vector<ITEM*> children;
    m_tree.GetChildren(pItem, children);
    // Its owner may have removed it while filling it.
    if ((pItem = Live(hItem)) == nullptr) {
        ::DestroyMenu(hMenu);
        m_menuItems.clear();
        return;
    }
    if (!children.empty() && !m_menuItems.empty())
        ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    for (ITEM* pChild : children) {
        m_menuItems.push_back(CVizoBreadcrumbTree::ToHandle(pChild));
        ::AppendMenuW(hMenu, MF_STRING, m_menuItems.size(), pChild->strText);
        // Marks the child that leads to the current selection. A menu has only one default item,
        // so a later match would replace an earlier one.
        if (m_tree.IsOnSelectedPath(pChild))
            ::SetMenuDefaultItem(hMenu, static_cast<UINT>(m_menuItems.size()), FALSE);
    }
    // 3.
    m_bMenuOpen = TRUE;
    // Keeps the element drawn as pressed for as long as its menu is open. The call to TrackMenu
    // returns only after the menu has closed.
    m_hPressed = hItem;
    Invalidate();
    // 4.
    CRect rectWindow;
    ::GetWindowRect(Hwnd(), &rectWindow);
    const bool bRtl = (::GetWindowLongW(Hwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    int x = bRtl ? rectWindow.right : rectWindow.left;
    const int n = m_layout.IndexOf(hItem);
    if (n >= 0) {
        const CRect& rectArrow = m_layout.m_elements[static_cast<size_t>(n)].rectArrow;
        // The menu starts a little to the left of the arrow: with the window at 100, the arrow at
        // 60 and a scaled 18 of 18, x is 142. In a mirrored window client coordinates run from the
        // right edge, so the sum is taken from there.
        x = bRtl ? rectWindow.right - rectArrow.right + CrumbScaled(18) : rectWindow.left + rectArrow.left - CrumbScaled(18);
    }
    TrackMenu(hMenu, x, rectWindow.bottom + 1);
    // 6.
    m_bMenuOpen = FALSE;
    m_hPressed = nullptr;
    if (::IsWindow(Hwnd()))
        Invalidate();
}

// Offers first the ancestors the bar has no room to name, nearest first, and then the root's
// children. Ids and handles follow the same scheme as in ShowItemMenu, so one WM_COMMAND handler
// serves both.
void CVizoBreadcrumbImpl::ShowOverflowMenu()
{
    const HMENU hMenu = ::CreatePopupMenu();
    m_menuItems.clear();
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(Hwnd(), GWL_STYLE));
    ITEM* pRoot = m_tree.GetRoot();
    int nSteps = 0;
    for (ITEM* p = m_tree.GetSelected(); p != nullptr && nSteps < kCrumbOverflowMenuSteps; p = p->pParent, ++nSteps) {
        const bool bRoot = p == pRoot;
        // A hidden root is listed only if it has a name or the style asks for it; otherwise its
        // entry would be blank.
        if (!HasTextRect(p) && (!bRoot || (dwStyle & BCCS_SHOWROOT) || !p->strText.IsEmpty())) {
            m_menuItems.push_back(CVizoBreadcrumbTree::ToHandle(p));
            ::AppendMenuW(hMenu, MF_STRING, m_menuItems.size(), p->strText);
        }
        if (bRoot)
            break;
    }
    std::vector<ITEM*> children;
    m_tree.GetChildren(m_tree.GetRoot(), children);
    if (!children.empty() && !m_menuItems.empty())
        ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    for (ITEM* pChild : children) {
        m_menuItems.push_back(CVizoBreadcrumbTree::ToHandle(pChild));
        ::AppendMenuW(hMenu, MF_STRING, m_menuItems.size(), pChild->strText);
        if (m_tree.IsOnSelectedPath(pChild))
            ::SetMenuDefaultItem(hMenu, static_cast<UINT>(m_menuItems.size()), FALSE);
    }
    m_bMenuOpen = TRUE;
    m_nOverflowState = kCrumbStatePressed;
    Invalidate();
    CRect rectWindow;
    ::GetWindowRect(Hwnd(), &rectWindow);
    const bool bRtl = (::GetWindowLongW(Hwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    const int x = bRtl ? rectWindow.right - m_layout.m_rectOverflow.left : rectWindow.left + m_layout.m_rectOverflow.left;
    TrackMenu(hMenu, x, rectWindow.bottom + 1);
    m_bMenuOpen = FALSE;
    m_nOverflowState = kCrumbStateNormal;
    if (::IsWindow(Hwnd()))
        Invalidate();
}

// Takes ownership of the menu and destroys it on every path. It returns once the menu is closed,
// and the bar's state flags are the caller's to set and reset.
void CVizoBreadcrumbImpl::TrackMenu(HMENU hMenu, int x, int y)
{
    // 5. The parent may veto the menu.
    NMBREADCRUMBMENU nm{};
    nm.hMenu = hMenu;
    nm.x = x;
    nm.y = y;
    // Kept in a local, because the parent's handlers and the menu loop may destroy the window;
    // each later step tests this handle first.
    const HWND hwnd = Hwnd();
    // The handler may also edit the menu, so the entries are counted after it has answered. An
    // empty menu is not shown and sends no closing notification.
    if (Notify(BCCN_MENUOPENING, &nm.hdr) == 0 && ::GetMenuItemCount(hMenu) > 0 && ::IsWindow(hwnd)) {
        if (g_pContextMenuManager != nullptr && !CVizoToolBar::IsCustomizeMode()) {
            // The toolkit's popup takes its items' images from the bar meanwhile.
            const BOOL bWasOwnerImages = g_pContextMenuManager->m_bMenuOwnerImages;
            g_pContextMenuManager->m_bMenuOwnerImages = TRUE;
            const UINT nCmd = g_pContextMenuManager->TrackPopupMenu(hMenu, x, y, m_pOwner);
            // The manager is tested again because it may have gone away while the menu was open.
            // The earlier value is put back, not simply FALSE.
            if (g_pContextMenuManager != nullptr)
                g_pContextMenuManager->m_bMenuOwnerImages = bWasOwnerImages;
            // This call returns the chosen id instead of delivering it, so the command is sent by
            // hand. The system's menu in the other branch delivers WM_COMMAND by itself.
            if (nCmd != 0 && ::IsWindow(hwnd))
                ::SendMessageW(hwnd, WM_COMMAND, nCmd, 0);
        } else {
            TPMPARAMS tpm{};
            tpm.cbSize = sizeof(tpm);
            CRect rectWindow;
            ::GetWindowRect(hwnd, &rectWindow);
            // The excluded band is as wide as the screen and as high as the bar plus one pixel on
            // each side, so a menu with no room below opens above the bar instead of covering it.
            tpm.rcExclude = CRect(0, rectWindow.top - 1, ::GetSystemMetrics(SM_CXSCREEN), rectWindow.bottom + 1);
            ::TrackPopupMenuEx(hMenu, TPM_LEFTBUTTON, x, y, hwnd, &tpm);
        }
        if (::IsWindow(hwnd)) {
            // Sent only for a menu that was really shown, and before the menu is destroyed, so the
            // handle in the record is still valid for the parent.
            NMBREADCRUMBMENU closed = nm;
            Notify(BCCN_MENUCLOSED, &closed.hdr);
        }
    }
    ::DestroyMenu(hMenu);
}

// ---- dispatch ----

LRESULT CVizoBreadcrumbImpl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL* pbHandled)
{
    *pbHandled = TRUE;
    const auto invalid = [] {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return static_cast<LRESULT>(0);
    };
    // Stores the new colour and returns the old one. A repaint is enough, since colours do not
    // affect the layout.
    const auto setColor = [this](COLORREF& clr, LPARAM lParam) {
        const COLORREF old = clr;
        clr = static_cast<COLORREF>(lParam);
        Invalidate();
        return static_cast<LRESULT>(old);
    };
    // Every case counts as handled unless it clears the flag. The cases that do so have either
    // done their part and pass the message on, or found nothing to do.
    switch (message) {
    case BCCM_SETITEM: {
        ITEM* p = Live(reinterpret_cast<HBREADCRUMBITEM>(wParam));
        const auto* pInfo = reinterpret_cast<const CVizoBreadcrumbItem*>(lParam);
        if (p == nullptr || pInfo == nullptr)
            return invalid();
        const BOOL bResult = m_tree.Set(p, *pInfo);
        Invalidate();
        return bResult;
    }
    case BCCM_GETITEM: {
        ITEM* p = Live(reinterpret_cast<HBREADCRUMBITEM>(wParam));
        auto* pInfo = reinterpret_cast<CVizoBreadcrumbItem*>(lParam);
        if (p == nullptr || pInfo == nullptr)
            return invalid();
        CVizoBreadcrumbTree::Get(p, *pInfo);
        return 1;
    }
    case BCCM_INSERTITEM: {
        const auto* pInfo = reinterpret_cast<const CVizoBreadcrumbItem*>(lParam);
        if (pInfo == nullptr)
            return invalid();
        return reinterpret_cast<LRESULT>(CVizoBreadcrumbTree::ToHandle(m_tree.Insert(*pInfo)));
    }
    case BCCM_DELETEITEM: {
        ITEM* p = Live(reinterpret_cast<HBREADCRUMBITEM>(lParam));
        if (p == nullptr)
            return invalid();
        return m_tree.Delete(p);
    }
    case BCCM_GETCHILDCOUNT: {
        ITEM* p = Live(reinterpret_cast<HBREADCRUMBITEM>(lParam));
        if (p == nullptr)
            return invalid();
        return m_tree.GetChildCount(p);
    }
    case BCCM_GETCHILD: {
        ITEM* p = Live(reinterpret_cast<HBREADCRUMBITEM>(lParam));
        if (p == nullptr)
            return invalid();
        ITEM* pChild = m_tree.GetChild(p, static_cast<int>(wParam));
        // The second test catches indexes that the cast to int cuts short: on a 64-bit build
        // 0x100000000 would become 0 and return the first child.
        if (pChild == nullptr || wParam > 0x7FFFFFFF) {
            ::SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        return reinterpret_cast<LRESULT>(CVizoBreadcrumbTree::ToHandle(pChild));
    }
    case BCCM_GETROOT: return reinterpret_cast<LRESULT>(CVizoBreadcrumbTree::ToHandle(m_tree.GetRoot()));
    case BCCM_DELETEALL:
        m_tree.DeleteAll();
        return 1;
    case BCCM_SELECTITEM:
        // A handle that names no live item selects the root.
        return reinterpret_cast<LRESULT>(
            CVizoBreadcrumbTree::ToHandle(m_tree.Select(Live(reinterpret_cast<HBREADCRUMBITEM>(lParam)))));
    case BCCM_GETSELECTED: return reinterpret_cast<LRESULT>(CVizoBreadcrumbTree::ToHandle(m_tree.GetSelected()));
    case BCCM_SETTEXTCOLOR: return setColor(m_clrText, lParam);
    case BCCM_GETTEXTCOLOR: return static_cast<LRESULT>(m_clrText);
    case BCCM_SETBKCOLOR: return setColor(m_clrBack, lParam);
    case BCCM_GETBKCOLOR: return static_cast<LRESULT>(m_clrBack);
    case BCCM_SETHOTBKCOLOR: return setColor(m_clrHotBack, lParam);
    case BCCM_GETHOTBKCOLOR: return static_cast<LRESULT>(m_clrHotBack);
    case BCCM_SETHOTTEXTCOLOR: return setColor(m_clrHotText, lParam);
    case BCCM_GETHOTTEXTCOLOR: return static_cast<LRESULT>(m_clrHotText);
    case BCCM_SETIMAGELIST: {
        const HIMAGELIST hOld = m_hImageList;
        m_hImageList = reinterpret_cast<HIMAGELIST>(lParam);
        OnLayoutDirty();
        // The replaced list is handed back and not destroyed, so its owner remains responsible for
        // it.
        return reinterpret_cast<LRESULT>(hOld);
    }
    case BCCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(m_hImageList);
    case BCCM_SETTOOLTIPS: {
        const HWND hOld = m_hwndToolTip;
        // Setting works as a toggle: the first call attaches a window, the next one detaches it
        // whatever it passes, and only a third attaches again.
        if (hOld == nullptr) {
            m_hwndToolTip = reinterpret_cast<HWND>(wParam);
        } else {
            // A second window is not attached: the first is hidden and let go.
            if (::IsWindow(hOld))
                ::SendMessageW(hOld, TTM_POP, 0, 0);
            RemoveTools();
            m_hwndToolTip = nullptr;
        }
        OnLayoutDirty();
        return reinterpret_cast<LRESULT>(hOld);
    }
    case BCCM_GETTOOLTIPS: return reinterpret_cast<LRESULT>(m_hwndToolTip);
    case BCCM_SETRIGHTRESERVE: {
        const int nOld = m_nRightReserve;
        m_nRightReserve = std::max(0, static_cast<int>(wParam));
        OnLayoutDirty();
        return nOld;
    }
    // With wParam 0 the answer is the reserve as it was set; any other value asks for the one that
    // fits the current width.
    case BCCM_GETRIGHTRESERVE: return wParam == 0 ? m_nRightReserve : GetEffectiveRightReserve();
    case BCCM_HITTEST: {
        auto* pClick = reinterpret_cast<NMBREADCRUMBCLICK*>(lParam);
        if (pClick == nullptr)
            return invalid();
        EnsureLayout();
        int nIndex = -1;
        pClick->hdr.hwndFrom = Hwnd();
        pClick->hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(Hwnd()));
        pClick->hdr.code = NM_CLICK;
        pClick->nHit = HitTest(CPoint(pClick->x, pClick->y), &nIndex);
        // Cleared first, so that values the caller left in the record cannot pass for a hit when
        // no item is under the point.
        pClick->hItem = nullptr;
        pClick->lParam = 0;
        if (nIndex >= 0)
            if (ITEM* p = Live(m_layout.m_elements[static_cast<size_t>(nIndex)].hItem)) {
                pClick->hItem = CVizoBreadcrumbTree::ToHandle(p);
                pClick->lParam = p->lParam;
            }
        return 1;
    }
    case BCCM_GETEDITRECT: {
        auto* pRect = reinterpret_cast<RECT*>(lParam);
        if (pRect == nullptr)
            return invalid();
        EnsureLayout();
        *pRect = GetEditRect();
        return 1;
    }
    case BCCM_DRAWMENUIMAGE: {
        const auto* pRec = reinterpret_cast<const BREADCRUMBMENUIMAGE*>(lParam);
        // The index counts from 0 in the current menu list, one less than the command id of the
        // same entry. Without an image list or a matching entry the message is left unhandled.
        if (pRec == nullptr || m_hImageList == nullptr || pRec->nIndex < 0 ||
            pRec->nIndex >= static_cast<int>(m_menuItems.size())) {
            *pbHandled = FALSE;
            return 0;
        }
        ITEM* p = Live(m_menuItems[static_cast<size_t>(pRec->nIndex)]);
        if (p == nullptr) {
            *pbHandled = FALSE;
            return 0;
        }
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(m_hImageList, &cx, &cy);
        const CRect r = pRec->rect;
        // Centres the image: a 16 pixel icon in a 24 pixel square is moved by 4. An icon larger
        // than the rectangle starts at its corner.
        return ::ImageList_Draw(m_hImageList, p->iImage, pRec->hdc, r.left + std::max(0, (r.Width() - cx) / 2),
                                r.top + std::max(0, (r.Height() - cy) / 2), ILD_TRANSPARENT);
    }
    case BCCM_SETPROGRESS:
        m_nProgress = static_cast<int>(wParam);
        Invalidate();
        return 0;
    case BCCM_GETPROGRESS: return m_nProgress;

    case WM_SIZE:
        OnLayoutDirty();
        *pbHandled = FALSE;
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC hdc = ::BeginPaint(Hwnd(), &ps);
        Paint(hdc);
        ::EndPaint(Hwnd(), &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        if (lParam & PRF_CLIENT)
            Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    // Nothing is erased, because Paint replaces every client pixel and an erase before it would
    // only flicker.
    case WM_ERASEBKGND: return 0;
    case WM_NCPAINT: {
        const HDC hdc = ::GetWindowDC(Hwnd());
        PaintNonClient(hdc);
        ::ReleaseDC(Hwnd(), hdc);
        return 0;
    }
    case WM_PRINT:
        if (lParam & PRF_NONCLIENT)
            PaintNonClient(reinterpret_cast<HDC>(wParam));
        *pbHandled = FALSE;
        return 0;
    case WM_SETFONT: {
        const HFONT hFont = reinterpret_cast<HFONT>(wParam);
        if (hFont != m_hFont) {
            // The font stays the caller's: a dialog's or the global one must outlive us.
            m_hFont = hFont;
            OnLayoutDirty();
            NMHDR hdr{};
            Notify(NM_FONTCHANGED, &hdr);
        }
        if (LOWORD(lParam))
            ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return 0;
    }
    // Returns only a font set by WM_SETFONT. The result is null while the bar uses the dialog's or
    // the stock font.
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_hFont);
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE) && lParam != 0) {
            const auto* pss = reinterpret_cast<const STYLESTRUCT*>(lParam);
            // The exclusive or leaves just the bits that changed. Showing the root changes widths
            // and needs a new layout, while disabling only changes colours.
            const DWORD dwChanged = pss->styleOld ^ pss->styleNew;
            if (dwChanged & BCCS_SHOWROOT)
                OnLayoutDirty();
            if (dwChanged & WS_DISABLED)
                Invalidate();
        }
        return 0;
    case WM_COMMAND:
        // A high word of 0 marks a menu command, which keeps child controls' notifications out. Id
        // 3 picks m_menuItems[2]; an id beyond the list is left unhandled.
        if (HIWORD(wParam) == 0 && LOWORD(wParam) >= 1 && LOWORD(wParam) <= m_menuItems.size()) {
            const HBREADCRUMBITEM h = m_menuItems[LOWORD(wParam) - 1u];
            // Emptied before selecting, so one menu yields at most one selection. The handle was
            // copied out above.
            m_menuItems.clear();
            // A chosen item deleted meanwhile selects nothing.
            if (ITEM* p = Live(h))
                m_tree.Select(p);
            return 0;
        }
        *pbHandled = FALSE;
        return 0;
    case WM_SETFOCUS: {
        NMHDR hdr{};
        Notify(NM_SETFOCUS, &hdr);
        EnsureLayout();
        // A highlight that still names a live item survives gaining the focus; otherwise the
        // keyboard gets a starting point.
        const bool bValid = m_nHotIndex >= 0 && m_nHotIndex < static_cast<int>(m_layout.m_elements.size()) &&
                            (m_nHotPart == BCHT_ITEMTEXT || m_nHotPart == BCHT_ITEMARROW) &&
                            Live(m_layout.m_elements[static_cast<size_t>(m_nHotIndex)].hItem) != nullptr;
        if (!bValid)
            MoveHotToFirst();
        return 0;
    }
    case WM_KILLFOCUS: {
        NMHDR hdr{};
        Notify(NM_KILLFOCUS, &hdr);
        SetHot(-2, BCHT_NOWHERE);
        Invalidate();
        return 0;
    }
    case WM_GETDLGCODE:
        // Tab is not claimed, so the dialog can still move the focus on. Return is claimed only
        // with BCCS_WANTRETURN; without it the dialog's default button keeps it.
        if (wParam == VK_TAB)
            return DLGC_WANTARROWS;
        if (::GetWindowLongW(Hwnd(), GWL_STYLE) & BCCS_WANTRETURN)
            return DLGC_WANTALLKEYS;
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // The window text of this control is the selected path: setting it selects an item, and
    // reading it builds the path from the selection.
    case WM_SETTEXT:
        return m_pOwner->SelectPath(lParam != 0 ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString(), L'\\');
    case WM_GETTEXTLENGTH: return m_pOwner->GetItemPath(CVizoBreadcrumbTree::ToHandle(m_tree.GetSelected()), L'\\').GetLength();
    case WM_GETTEXT: {
        auto* pszBuffer = reinterpret_cast<LPWSTR>(lParam);
        // Capped before the cast, so that a huge buffer size cannot turn into a negative count.
        const int cchMax = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF));
        if (cchMax <= 0 || pszBuffer == nullptr) {
            *pbHandled = FALSE;
            return 0;
        }
        const CString strPath = m_pOwner->GetItemPath(CVizoBreadcrumbTree::ToHandle(m_tree.GetSelected()), L'\\');
        // One place is kept for the terminating zero: a 9 character path read into a buffer of 5
        // gives 4 characters and the zero, and the result is 4.
        const int n = std::min(strPath.GetLength(), cchMax - 1);
        for (int i = 0; i < n; ++i)
            pszBuffer[i] = strPath[i];
        pszBuffer[n] = 0;
        return n;
    }
    case WM_KEYDOWN:
        if (OnKeyDown(static_cast<UINT>(wParam), lParam))
            return 0;
        *pbHandled = FALSE;
        return 0;
    // Cast through short to keep the sign: with the mouse captured, a point left of the bar
    // arrives as 0xFFFF and must become -1, not 65535.
    case WM_LBUTTONDOWN: OnLButtonDown(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))); return 0;
    case WM_LBUTTONUP: OnLButtonUp(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))); return 0;
    case WM_RBUTTONDOWN:
        NotifyClick(NM_RDOWN, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_RBUTTONUP:
        NotifyClick(NM_RCLICK, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_TIMER:
        // A disabled bar tracks nothing. The message is passed on in either case, so timers with
        // other ids still reach their handler.
        if (wParam == kCrumbHoverTimer && ::IsWindowEnabled(Hwnd()))
            OnTimerTick();
        *pbHandled = FALSE;
        return 0;
    case WM_DESTROY:
        // Done while the window still exists, so that the parent gets WM_DELETEITEM for the items.
        // By WM_NCDESTROY, where the engine is deleted, this would be too late to rely on.
        m_tree.DeleteAll();
        *pbHandled = FALSE;
        return 0;
    case WM_NCDESTROY:
        *pbHandled = FALSE;
        return 0;
    default: *pbHandled = FALSE; return 0;
    }
}

// Checks the tree first, since the later tests look items up in it. The first broken rule ends the
// check and is described in pWhy, which may be null.
BOOL CVizoBreadcrumbImpl::CheckInvariants(CString* pWhy) const
{
    if (!m_tree.CheckInvariants(pWhy))
        return FALSE;
    const auto fail = [pWhy](LPCWSTR why) {
        if (pWhy)
            *pWhy = why;
        return FALSE;
    };
    // A layout waiting for its rebuild may be stale; a current one names live items only.
    for (const CVizoBreadcrumbLayout::ELEMENT& e : m_layout.m_elements)
        if (m_tree.Find(e.hItem) == nullptr)
            return fail(L"the layout names an item that is gone");
    if (m_hPressed != nullptr && m_tree.Find(m_hPressed) == nullptr)
        return fail(L"the pressed item is gone");
    // The allowed range is from -2 to the last element, so with three elements -2 to 2 pass and 3
    // fails.
    if (m_nHotIndex < -2 || m_nHotIndex >= static_cast<int>(m_layout.m_elements.size()))
        return fail(L"the hot element lies outside the layout");
    return TRUE;
}
