/*
 * Runs an explorer-style bar: navigation buttons in front, then an optional address control, over
 * a shared frame or in a plain toolbar look. The setters only record ids and sizes;
 * CalcMaxButtonHeight inserts the buttons that are missing, and LayoutButtons places them and
 * works out the rectangles the frame drawing uses. LoadNavigationImages must have run before
 * anything is drawn, so it is called on creation and again after theme and icon size changes.
 * AdjustBarLayout decides whether the bar lies on glass.
 */
#include "VizoExplorerToolBar.h"

#include "DwmApi.h"
#include "VizoDockManager.h"
#include "VizoDrawManager.h"
#include "VizoExplorerAddressButton.h"
#include "VizoExplorerNavigationButton.h"
#include "VizoExplorerNavigationHistoryButton.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolTipCtrl.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoExplorerToolBar, CVizoToolBar, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr UINT kSmallStripID = 17328;
// Means that no navigation text colour is set. A colour made by RGB() has a zero top byte, so it
// cannot equal this value.
constexpr COLORREF kNoColor = 0xFF000000;
// The placeholder the owner replaces by its history entries.
constexpr const wchar_t* kHistoryPlaceholder = L"<HISTORY ITEM>";

// The order is cold, hot, disabled, then the same three for large icons. The two loaders below
// reorder their own arguments to fit it.
CVizoToolBarInfo NavigationInfo(UINT f1, UINT f2, UINT f3, UINT f4, UINT f5, UINT f6)
{
    CVizoToolBarInfo info;
    info.m_uiColdResID = f1;
    info.m_uiHotResID = f2;
    info.m_uiDisabledResID = f3;
    info.m_uiLargeColdResID = f4;
    info.m_uiLargeHotResID = f5;
    info.m_uiLargeDisabledResID = f6;
    return info;
}
// Measures the whole strip in pixels, not one cell. A missing bitmap gives 0 by 0, which the
// callers test before they derive a cell size.
CSize StripSize(const CVizoToolBarImages& images)
{
    BITMAP bm{};
    if (images.GetImageWell() == nullptr || ::GetObjectW(images.GetImageWell(), sizeof(bm), &bm) == 0)
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}
} // namespace

// ---- creation and set-up ----

BOOL CVizoExplorerToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateExplorerBar(pParentWnd, dwStyle, nID);
}

BOOL CVizoExplorerToolBar::CreateExplorerBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    // A dialog creates the bar's window itself; only frames take it here.
    CVizoFrameServices& frames = VizoFrameNeighbour::Get();
    // The address of a plain window or dialog is refused here before anything is stored in the
    // bar.
    if (!frames.IsFrameWnd(pParentWnd) && !frames.IsMDIFrameWnd(pParentWnd))
        return FALSE;
    // The low word of dwStyle holds bar styles and the high word window styles. The alignment bits
    // are taken out here and go through SetAlignment instead.
    m_dwBarStyle = ((dwStyle & 0xFFFFu) | 0x0008u) & ~CBRS_VIZO_ALIGN_ANY;
    SetAlignment(dwStyle & CBRS_VIZO_ALIGN_ANY);
    const CStringW cls = VIZOGetGlobalData().RegisterWindowClass(L"VIZOExplorerToolBar");
    // The gripper bit is cleared from the window style, so the bar does not get one even if the
    // caller asks for it.
    const DWORD dwWndStyle = ((dwStyle & 0xFFFF0000u) & ~CBRS_VIZO_GRIPPER) | WS_CLIPSIBLINGS | WS_CHILD;
    if (!CWnd::CreateEx(0, cls, L"", dwWndStyle, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    // A frame without a dock manager still gets its bar; it is just not registered for docking.
    if (auto* pDock = dynamic_cast<CVizoDockManager*>(frames.GetDockManager(pParentWnd)))
        pDock->AddControlBar(this, TRUE, FALSE, FALSE);
    // Read once, at creation. AdjustBarLayout uses it to leave the glass alone when the frame has
    // a ribbon.
    IVizoFrameImpl* pImpl = frames.GetFrameImpl(pParentWnd);
    m_bFrameHasRibbon = pImpl != nullptr && pImpl->GetRibbonBar() != nullptr;
    return TRUE;
}

void CVizoExplorerToolBar::SetNavigationButtons(UINT uiBackID, UINT uiForwardID, UINT uiHistoryID,
                                                UINT uiHistoryMenuID, int nGap, UINT uiUpID, BOOL bToolbarLook,
                                                UINT uiHomeID, UINT uiRefreshID, UINT uiStopID)
{
    // An id of 0 leaves that button out. The gap is kept unscaled here and scaled when its button
    // is inserted.
    m_uiBackID = uiBackID;
    m_uiForwardID = uiForwardID;
    m_uiHistoryID = uiHistoryID;
    m_uiHistoryMenuID = uiHistoryMenuID;
    m_nGap = nGap;
    m_uiUpID = uiUpID;
    m_bToolbarLook = bToolbarLook;
    m_uiHomeID = uiHomeID;
    m_uiRefreshID = uiRefreshID;
    m_uiStopID = uiStopID;
    m_nHistoryOrigin = HistoryFromButton;
    // The old set (the gap with it) goes; the next measuring inserts the new one.
    while (GetCount() > 0 && GetButton(0)->IsNavigationButton())
        RemoveButton(0);
}

void CVizoExplorerToolBar::SetAddressBar(UINT uiID, CWnd* pWndAddress, BOOL bStretch, int nWidth)
{
    const HWND hwnd = pWndAddress != nullptr ? pWndAddress->GetSafeHwnd() : nullptr;
    // The old button is looked up by the old id, so this must happen before the members below are
    // overwritten. The control is only hidden, as the bar does not own it.
    if (hwnd == nullptr && m_hwndAddress != nullptr) {
        const int iIndex = CommandToIndex(m_uiAddressID);
        if (iIndex >= 0)
            RemoveButton(iIndex);
        if (::IsWindow(m_hwndAddress))
            ::ShowWindow(m_hwndAddress, SW_HIDE);
    }
    // LayoutButtons takes a stretch id of 0 as "no stretching". The button for the control is
    // inserted at the next measuring.
    m_uiStretchID = hwnd != nullptr && bStretch ? uiID : 0;
    m_hwndAddress = hwnd;
    m_uiAddressID = hwnd != nullptr ? uiID : 0;
    m_nAddressWidth = std::max(0, nWidth);
}

// ---- images ----

BOOL CVizoExplorerToolBar::LoadNavigationBitmap(UINT a1, UINT a2, UINT a3, UINT a4, UINT a5, UINT a6)
{
    // The first argument is the hot image and the second the cold one. A missing a6 makes the
    // large cold image a4 serve as the large hot one as well.
    CVizoToolBarInfo info = NavigationInfo(a2, a1, a3, a4, a6 != 0 ? a6 : a4, a5);
    return LoadBitmapEx(info, TRUE);
}

BOOL CVizoExplorerToolBar::LoadNavigationToolBar(UINT uiResID, UINT a1, UINT a2, UINT a3, UINT a4, UINT a5, UINT a6)
{
    // Here a1 is cold, a2 disabled and a3 hot. Without a3 the cold image is used for hot too, and
    // a4 stands in for a missing a6 in the same way.
    CVizoToolBarInfo info = NavigationInfo(a1, a3 != 0 ? a3 : a1, a2, a4, a6 != 0 ? a6 : a4, a5);
    return LoadToolBar(uiResID, info, TRUE);
}

BOOL CVizoExplorerToolBar::IsLargeNavigationIcons() const
{
    // Both must hold: large icons are switched on and this bar supports them.
    return IsLargeIcons() && IsLargeIconsAware();
}

CSize CVizoExplorerToolBar::GetNavigationImageSize() const
{
    // Fixed sizes, not those of the theme's strips, so measuring does not depend on which images
    // were loaded.
    const int side = IsLargeNavigationIcons() ? 32 : 25;
    return CSize(CVizoGlobalUtils::ScaleByDPI(side), CVizoGlobalUtils::ScaleByDPI(side));
}

CSize CVizoExplorerToolBar::GetFrameImageSize() const
{
    // Wide enough for back, forward and the drop-down. The history button derives its width from
    // it and CalcLayout the least bar height.
    const CSize size = IsLargeNavigationIcons() ? CSize(87, 36) : CSize(76, 29);
    return CSize(CVizoGlobalUtils::ScaleByDPI(size.cx), CVizoGlobalUtils::ScaleByDPI(size.cy));
}

CSize CVizoExplorerToolBar::GetSmallImageSize() const
{
    const int side = IsLargeNavigationIcons() ? 24 : 16;
    return CSize(CVizoGlobalUtils::ScaleByDPI(side), CVizoGlobalUtils::ScaleByDPI(side));
}

void CVizoExplorerToolBar::LoadNavigationImages()
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const HINSTANCE hRes = VIZOGetToolkitResourceModule();
    const BOOL bLarge = IsLargeNavigationIcons();

    // 1. The explorer look's buttons and frame, as the theme has them.
    m_NavImages.Clear();
    // These cell sizes are only a start; the strip that is actually loaded replaces them below.
    m_NavImages.SetImageSize(bLarge ? SIZE{32, 32} : SIZE{25, 25});
    m_FrameImages.Clear();
    m_FrameImages.SetImageSize(bLarge ? SIZE{87, 36} : SIZE{76, 29});
    if (pVM != nullptr) {
        // A theme's strips may have other cells than ours: square buttons and
        // four frame states, as high as the strip.
        if (m_NavImages.Load(pVM->GetExplorerNavButtonsImageId(bLarge), hRes)) {
            // The strip's height gives the square cell: a strip 30 pixels high is cut into 30 by
            // 30 cells.
            const CSize strip = StripSize(m_NavImages);
            if (strip.cy > 0)
                m_NavImages.SetImageSize(SIZE{strip.cy, strip.cy}, TRUE);
            // Scaling comes after the cells are set, as the cell size above is taken from the
            // unscaled strip.
            CVizoGlobalUtils::ScaleImagesByDPI(m_NavImages);
        }
        if (m_FrameImages.Load(pVM->GetExplorerNavFrameImageId(bLarge), hRes)) {
            // Four states side by side: a strip of 304 by 29 gives cells of 76 by 29. Under 4
            // pixels of width the division would give empty cells.
            const CSize strip = StripSize(m_FrameImages);
            if (strip.cy > 0 && strip.cx >= 4)
                m_FrameImages.SetImageSize(SIZE{strip.cx / 4, strip.cy}, TRUE);
            CVizoGlobalUtils::ScaleImagesByDPI(m_FrameImages);
        }
        // The theme gets the images last, cut and scaled, and also when a strip could not be
        // loaded.
        pVM->OnPrepareExplorerNavImages(&m_NavImages, m_NavImages.GetImageSize());
        pVM->OnPrepareExplorerNavImages(&m_FrameImages, m_FrameImages.GetImageSize());
    }

    // 2. The colour the toolbar look's glyphs take.
    COLORREF clr = GetNavigationTextColor();
    if (clr == kNoColor)
        clr = VIZOGetGlobalData().m_clrBarText;
    // Decides below whether the normal strip is tinted and which grey the disabled one gets.
    const BOOL bDark = CVizoDrawManager::IsDarkColor(clr);

    // 3. The toolbar look's strip: tinted, white and grey copies.
    const SIZE sizeSmall = bLarge ? SIZE{24, 24} : SIZE{16, 16};
    // On failure the list stays empty, and DrawNavigationButton then skips the glyph because of
    // its count test. Large icons are the same 16 pixel strip enlarged by 24 / 16 = 1.5.
    auto loadSmall = [&](CVizoToolBarImages& images, COLORREF clrTo, BOOL bTint) {
        images.Clear();
        images.SetImageSize(SIZE{16, 16});
        if (!images.Load(kSmallStripID, hRes))
            return;
        if (sizeSmall.cx != 16)
            images.SmoothResize(static_cast<double>(sizeSmall.cx) / 16.0);
        CVizoGlobalUtils::ScaleImagesByDPI(images);
        if (bTint)
            images.ShiftImageColors(RGB(0, 0, 0), clrTo);
    };
    // Black needs no tint, and for a light colour the drawing code turns to the white copy, so
    // only other dark colours are tinted here.
    loadSmall(m_SmallImages, clr, bDark && clr != RGB(0, 0, 0));
    loadSmall(m_WhiteImages, RGB(255, 255, 255), TRUE);
    loadSmall(m_DisabledNavImages, bDark ? RGB(127, 127, 127) : RGB(170, 170, 170), TRUE);
}

int CVizoExplorerToolBar::GetNavImageIndex(UINT uiID) const
{
    // Buttons that were not asked for have the id 0, and so does the gap. Without this test the
    // gap would match the first unset id and be drawn as a button.
    if (uiID == 0)
        return -1;
    if (uiID == m_uiBackID)
        return NavBack;
    if (uiID == m_uiForwardID)
        return NavForward;
    if (uiID == m_uiHomeID)
        return NavHome;
    if (uiID == m_uiUpID)
        return NavUp;
    if (uiID == m_uiRefreshID)
        return NavRefresh;
    if (uiID == m_uiStopID)
        return NavStop;
    return -1;
}

// ---- measuring and layout ----

int CVizoExplorerToolBar::CalcMaxButtonHeight()
{
    // Inserts what the setters asked for before the toolbar measures. The back button stands for
    // the whole set: while it is on the bar nothing is inserted again, and without a back id there
    // are no navigation buttons at all.
    BOOL bInserted = FALSE;
    if (m_uiBackID != 0 && CommandToIndex(m_uiBackID) < 0) {
        int iAt = 0;
        // The position moves on only after a successful insertion, so a failed one leaves no hole
        // in the order.
        auto insert = [&](const CVizoToolbarButton& button) {
            if (InsertButtonCopy(button, iAt) >= 0)
                ++iAt;
        };
        insert(CVizoExplorerNavigationButton(m_uiBackID));
        if (m_uiForwardID != 0) {
            insert(CVizoExplorerNavigationButton(m_uiForwardID));
            // The drop-down only ever follows a forward button.
            if (m_uiHistoryID != 0)
                insert(CVizoExplorerNavigationHistoryButton(m_uiHistoryID));
        }
        if (m_uiUpID != 0)
            insert(CVizoExplorerNavigationButton(m_uiUpID));
        if (m_uiRefreshID != 0)
            insert(CVizoExplorerNavigationButton(m_uiRefreshID));
        // Home may already be on the bar as an ordinary button; it is not added twice.
        if (m_uiHomeID != 0 && CommandToIndex(m_uiHomeID) < 0)
            insert(CVizoExplorerNavigationButton(m_uiHomeID));
        // The gap closes the set. It counts as a navigation button, so SetNavigationButtons
        // removes it with the others.
        insert(CVizoExplorerNavigationButton(0, CVizoGlobalUtils::ScaleByDPI(m_nGap)));
        bInserted = TRUE;
    }
    if (m_uiAddressID != 0 && CommandToIndex(m_uiAddressID) < 0) {
        if (::IsWindow(m_hwndAddress))
            ::ShowWindow(m_hwndAddress, SW_SHOWNOACTIVATE);
        int iAt = 0;
        // Skips the leading navigation buttons: after back, forward, history, up and the gap the
        // address button goes to index 5.
        while (iAt < GetCount() && GetButton(iAt)->IsNavigationButton())
            ++iAt;
        InsertButtonCopy(CVizoExplorerAddressButton(m_uiAddressID, m_hwndAddress, m_nAddressWidth), iAt);
        bInserted = TRUE;
    }
    if (bInserted) {
        // New buttons get their enabled state now instead of showing a wrong one until the next
        // idle update.
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(VIZOGetParentFrame(this)))
            UpdateCommandUI(pFrame, TRUE);
    }
    // Called last so that the buttons just inserted are measured too.
    return CVizoToolBar::CalcMaxButtonHeight();
}

// Grows m_rectButtons over the visible navigation buttons; the gap is left out so that the frame
// drawn on glass ends at the last real button. The button must already have its final rectangle.
void CVizoExplorerToolBar::AdjustNavigationRects(CVizoToolbarButton* pButton)
{
    if (pButton != nullptr && pButton->IsNavigationButton() && pButton->m_nID != 0 && !pButton->IsHidden())
        m_rectButtons.UnionRect(m_rectButtons, pButton->GetRect());
}

void CVizoExplorerToolBar::LayoutButtons()
{
    // Cleared before the early exit below, so that the background drawing finds no frame from an
    // earlier layout.
    m_rectNavigation.SetRectEmpty();
    m_rectButtons.SetRectEmpty();
    m_rectHistory.SetRectEmpty();
    if (GetSafeHwnd() == nullptr || GetCount() == 0)
        return;
    CRect rectClient;
    GetClientRect(&rectClient);

    if (m_uiStretchID == 0) {
        // 1. The toolbar's own layout, every button centred on the bar's height.
        CVizoToolBar::LayoutButtons();
        for (int i = 0; i < GetCount(); ++i) {
            CVizoToolbarButton* pButton = GetButton(i);
            // The customise button and whatever follows it keep the place the toolbar gave them.
            if (static_cast<const void*>(pButton) == static_cast<const void*>(GetCustomizeButton()))
                break;
            if (pButton->IsHidden())
                continue;
            CRect rect = pButton->GetRect();
            // In a client area 40 high a button of 24 gets the top 8 and the bottom 32. A button
            // as high as the bar or higher is left alone.
            if (rect.Height() > 0 && rect.Height() < rectClient.Height()) {
                const int h = rect.Height();
                rect.top = rectClient.top + (rectClient.Height() - h) / 2;
                rect.bottom = rect.top + h;
                pButton->SetRect(rect);
            }
            AdjustNavigationRects(pButton);
        }
    } else {
        // 2. One row; the stretch button takes whatever width is left.
        CClientDC dc(this);
        // The buttons measure text with this context, so the bar's font must be selected first; it
        // is put back before the context goes.
        const HGDIOBJ hOldFont = SelectDefaultFont(&dc);
        const CSize sizeDefault(GetColumnWidth(), GetRowHeight());
        std::vector<CSize> sizes(static_cast<size_t>(GetCount()));
        int nTotal = 0;
        for (int i = 0; i < GetCount(); ++i) {
            CVizoToolbarButton* pButton = GetButton(i);
            if (pButton->IsVisible() && !IsCommandHidden(pButton->m_nID))
                sizes[static_cast<size_t>(i)] = pButton->CalcSize(&dc, sizeDefault, TRUE);
            nTotal += sizes[static_cast<size_t>(i)].cx;
        }
        if (hOldFont != nullptr)
            ::SelectObject(dc.GetSafeHdc(), hOldFont);
        // In a client area 800 wide with buttons of 500 in all, 300 is left for the stretch
        // button. When the buttons need more than there is, nothing is added and the row runs past
        // the edge.
        const int nFree = std::max(0, rectClient.Width() - nTotal);
        int x = rectClient.left;
        for (int i = 0; i < GetCount(); ++i) {
            CVizoToolbarButton* pButton = GetButton(i);
            const BOOL bVisible = pButton->IsVisible() && !IsCommandHidden(pButton->m_nID);
            if (!bVisible) {
                // An empty rectangle takes the button out of hit testing and lets nothing remain
                // of its old place.
                pButton->SetRect(CRect());
                continue;
            }
            CSize size = sizes[static_cast<size_t>(i)];
            if (pButton->m_nID == m_uiStretchID && m_uiStretchID != 0)
                size.cx += nFree;
            // A button with its text below takes the common button height, whatever it measured
            // itself.
            if (pButton->m_bTextBelow)
                size.cy = GetButtonSize().cy;
            // A button higher than the client area starts at its top instead of above it.
            const int y = std::max<int>(rectClient.top, rectClient.top + (rectClient.Height() - size.cy) / 2);
            // This row hides no button for lack of space, so one hidden by an earlier layout is
            // shown again before it gets its rectangle.
            if (pButton->IsHidden()) {
                pButton->SetHidden(FALSE);
                pButton->OnShow(TRUE);
            }
            pButton->SetRect(CRect(x, y, x + size.cx, y + size.cy));
            x += size.cx;
            AdjustNavigationRects(pButton);
        }
    }

    // 3. The frame's rectangles.
    if (m_uiBackID != 0) {
        // The frame spans back to forward, 2 pixels beyond the latter, or back alone. Both are
        // looked up by id, since their indices depend on which buttons were inserted.
        const int iBack = CommandToIndex(m_uiBackID);
        if (iBack >= 0) {
            m_rectNavigation = GetButton(iBack)->GetRect();
            const int iForward = m_uiForwardID != 0 ? CommandToIndex(m_uiForwardID) : -1;
            if (iForward >= 0)
                m_rectNavigation.right = GetButton(iForward)->GetRect().right + 2;
        }
        const int iHistory = m_uiHistoryID != 0 ? CommandToIndex(m_uiHistoryID) : -1;
        if (iHistory >= 0)
            m_rectHistory = GetButton(iHistory)->GetRect();
        // The tooltips are tied to button rectangles, which have just moved.
        UpdateTooltips(TRUE);
    }

    // 4.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

CSize CVizoExplorerToolBar::CalcLayout(DWORD dwMode, int nLength)
{
    CSize size = CVizoToolBar::CalcLayout(dwMode, nLength);
    // The explorer look needs room for its frame: unscaled, at least 29 + 2 = 31 pixels, or 38
    // with large icons.
    if (m_uiBackID != 0 && !m_bToolbarLook)
        size.cy = std::max<LONG>(size.cy, GetFrameImageSize().cy + 2);
    return size;
}

void CVizoExplorerToolBar::AdjustBarLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // A bar outside a frame, such as one on a dialog, has nobody to work out its size, so it does
    // that itself first.
    if (VIZOGetParentFrame(this) == nullptr)
        CalcFixedSize(!IsDocked(), TRUE);
    CVizoToolBar::AdjustBarLayout();

    // Glass over the bar's height, where the system and the theme have it.
    const BOOL bWasOnGlass = m_bOnGlass;
    BOOL bOnGlass = FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Glass needs desktop composition, the owner's consent, a bar that is shown and a frame
    // without a ribbon.
    if (gd.IsDwmCompositionEnabled() && m_bGlassEnabled && !m_bHidden && !m_bFrameHasRibbon && GetParent() != nullptr) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
        // A theme that does without glass gives a height of 0. The call below is still made then,
        // and takes back glass extended earlier.
        const int nTop = pVM != nullptr && pVM->IsDwmCompositionEnabled()
                             ? rectWindow.Height()
                             : 0;
        MARGINS margins{0, 0, nTop, 0};
        // The bar counts as on glass only if the system accepted the margins and the height is not
        // 0.
        if (gd.DwmExtendFrameIntoClientArea(GetParent()->GetSafeHwnd(), &margins))
            bOnGlass = nTop > 0;
    }
    SetOnGlassState(bOnGlass);
    // Sent only when the state changed, while SetOnGlassState above runs each time and so also
    // reaches buttons inserted since the last layout.
    if (bWasOnGlass != m_bOnGlass)
        if (VIZOMSG_DOVO_ONSETCONTROLAERO != 0)
            SendMessage(VIZOMSG_DOVO_ONSETCONTROLAERO, static_cast<WPARAM>(m_bOnGlass));
}

void CVizoExplorerToolBar::SetOnGlassState(BOOL bOnGlass)
{
    m_bOnGlass = bOnGlass;
    for (int i = 0; i < GetCount(); ++i)
        GetButton(i)->SetOnGlass(bOnGlass);
}

void CVizoExplorerToolBar::RefreshGlass()
{
    // Without glass enabled there is nothing to refresh, and the layout is left alone.
    if (!m_bGlassEnabled || GetSafeHwnd() == nullptr)
        return;
    AdjustBarLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoExplorerToolBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    CVizoToolBar::ShowControlBar(bShow, bDelay, bActivate);
    // The control may have another parent than the bar and would then not follow it.
    if (::IsWindow(m_hwndAddress))
        ::ShowWindow(m_hwndAddress, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CVizoExplorerToolBar::OnChangeVisualManager()
{
    CVizoToolBar::OnChangeVisualManager();
    LoadNavigationImages();
}

void CVizoExplorerToolBar::OnLargeIconsChanged(BOOL /*bLargeIcons*/)
{
    // The navigation strips depend on the icon size, so they are loaded again and not just
    // resized.
    LoadNavigationImages();
}

// ---- drawing ----

void CVizoExplorerToolBar::DrawNavigationButton(CDC* pDC, CVizoToolbarButton* pButton, BOOL bIsForward, CRect rect,
                                                BOOL bHighlighted)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    // The gap and ids the bar does not know have no glyph.
    const int nButton = GetNavImageIndex(pButton->m_nID);
    if (nButton < 0)
        return;
    const BOOL bDisabled = (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
    // A pressed button counts as pressed only while highlighted; once the pointer has left it, it
    // draws as normal.
    const BOOL bPressed = !bDisabled && bHighlighted && (pButton->m_nStyle & TBBS_VIZO_PRESSED) != 0;
    const BOOL bHot = !bDisabled && bHighlighted;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // The visual manager's button states: normal 0, pressed 1, hot 2.
    const int nVMState = bPressed ? 1 : bHot ? 2 : 0;

    if (m_bToolbarLook) {
        pButton->FillInterior(pDC, rect, bHighlighted);
        COLORREF clrText = pVM != nullptr ? pVM->GetToolbarButtonTextColor(pButton, nVMState) : RGB(0, 0, 0);
        // The bar's own text colour replaces the theme's, but only in the normal state; pressed
        // and hot keep the theme's choice.
        if (nVMState == 0 && GetNavigationTextColor() != kNoColor)
            clrText = GetNavigationTextColor();
        // The disabled strip goes first. Light text selects the white copy, except on glass, where
        // the normal strip is kept.
        CVizoToolBarImages* pImages = &m_SmallImages;
        if (bDisabled)
            pImages = &m_DisabledNavImages;
        else if (CVizoDrawManager::IsLightColor(clrText) && !m_bOnGlass)
            pImages = &m_WhiteImages;
        // An empty list, left by a failed load, draws no glyph, but the border below is still
        // drawn.
        if (pImages->GetCount() > nButton)
            pImages->DrawEx(pDC, rect, nButton, CVizoToolBarImages::ImageAlignHorzCenter,
                            CVizoToolBarImages::ImageAlignVertCenter);
        if (pVM != nullptr)
            pVM->OnDrawButtonBorder(pDC, pButton, rect, nVMState);
        return;
    }

    // The strip holds four cells for each button: disabled, normal, hot, pressed. The hot cell of
    // the button with index 2 is 2 + 4 * 2 = 10.
    const int nState = bDisabled ? 0 : bPressed ? 3 : bHot ? 2 : 1;
    const int nImage = nState + 4 * nButton;
    if (nButton == NavBack || nButton == NavUp || nButton == NavRefresh || nButton == NavStop)
        rect.OffsetRect(2, 0);
    const int horz = bIsForward ? CVizoToolBarImages::ImageAlignHorzRight : CVizoToolBarImages::ImageAlignHorzCenter;
    // Back and forward lie on the frame that DrawNavigationFrame painted into the background; a
    // filled interior or a border would cover it.
    const BOOL bRound = nButton == NavBack || nButton == NavForward;
    if (!bRound)
        pButton->FillInterior(pDC, rect, bHighlighted);
    if (m_NavImages.GetCount() > nImage)
        m_NavImages.DrawEx(pDC, rect, nImage, horz, CVizoToolBarImages::ImageAlignVertCenter);
    if (!bRound && pVM != nullptr)
        pVM->OnDrawButtonBorder(pDC, pButton, rect, nVMState);
}

int CVizoExplorerToolBar::GetFrameState() const
{
    // Picks the cell of the frame strip: 0 without a usable history button, 1 normal, 2 hot, 3
    // open. Open is tested before hot, since the pointer may rest on the button while its menu is
    // up.
    const int iHistory = m_uiHistoryID != 0 ? CommandToIndex(m_uiHistoryID) : -1;
    if (iHistory < 0 || (GetButton(iHistory)->m_nStyle & TBBS_VIZO_DISABLED) != 0)
        return 0;
    if (m_bHistoryMenuOpen)
        return 3;
    if (GetHotIndex() == iHistory)
        return 2;
    return 1;
}

void CVizoExplorerToolBar::DrawNavigationFrame(CDC* pDC)
{
    // In high contrast no frame is drawn; the history button then draws its own arrow.
    if (pDC == nullptr || m_rectNavigation.IsRectEmpty() || VIZOGetGlobalData().IsHighContrastMode())
        return;
    const CSize sizeFrame = m_FrameImages.GetImageSize();
    CRect rect = m_rectNavigation;
    // The frame also carries the drop-down's arrow, so it reaches to the end of that button.
    if (!m_rectHistory.IsRectEmpty())
        rect.right = m_rectHistory.right;
    const int cy = sizeFrame.cy > 0 ? sizeFrame.cy : rect.Height();
    // Centred on the buttons and as high as the image: with buttons from 3 to 28 and a frame of
    // 29, the middle is 15 and the frame runs from 1 to 30.
    rect.top = m_rectNavigation.CenterPoint().y - cy / 2;
    rect.bottom = rect.top + cy;
    const int nState = GetFrameState();
    if (m_FrameImages.GetCount() <= nState)
        return;
    if (sizeFrame.cx == sizeFrame.cy) {
        // A theme's round frame of one glyph goes behind back and forward
        // each: stretched across both it would only be an ellipse.
        for (UINT uiID : {m_uiBackID, m_uiForwardID}) {
            const int i = uiID != 0 ? CommandToIndex(uiID) : -1;
            if (i < 0)
                continue;
            CRect rectButton = GetButton(i)->GetRect();
            // The same shift that DrawNavigationButton gives the back glyph; without it the glyph
            // would sit off the centre of its frame.
            if (uiID == m_uiBackID)
                rectButton.OffsetRect(2, 0);
            const int horz = uiID == m_uiForwardID ? CVizoToolBarImages::ImageAlignHorzRight
                                                   : CVizoToolBarImages::ImageAlignHorzCenter;
            m_FrameImages.DrawEx(pDC, rectButton, nState, horz, CVizoToolBarImages::ImageAlignVertCenter);
        }
        return;
    }
    // Only the width is stretched, to cover back, forward and the drop-down; the height stays that
    // of the image.
    m_FrameImages.DrawEx(pDC, rect, nState, CVizoToolBarImages::ImageAlignHorzStretch,
                         CVizoToolBarImages::ImageAlignVertCenter);
}

void CVizoExplorerToolBar::OnFillBackground(CDC* pDC, CDC* pDCParent)
{
    CVizoToolBar::OnFillBackground(pDC, pDCParent);
    // Empty until a layout has found the back button, so nothing is framed before that.
    if (m_rectNavigation.IsRectEmpty())
        return;
    if (!m_bToolbarLook) {
        // The frame belongs to the background, painted before the buttons, so that the glyphs come
        // out on top of it.
        DrawNavigationFrame(pDC);
    } else if (m_bOnGlass) {
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            pVM->DrawStockFrameImage(pDC, m_rectButtons);
    }
}

// ---- history menu ----

BOOL CVizoExplorerToolBar::ShowHistoryMenu(CWnd* pWnd, int x, int y)
{
    // Returns FALSE only if no menu could be offered; a menu closed without a choice still returns
    // TRUE.
    if (m_uiHistoryMenuID == 0)
        return FALSE;
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return FALSE;
    ::AppendMenuW(hMenu, MF_STRING, m_uiHistoryMenuID, kHistoryPlaceholder);
    // Both branches return the chosen command instead of sending it, so it can be passed on after
    // the menu is destroyed. 0 means nothing was chosen.
    UINT uiCmd = 0;
    if (g_pContextMenuManager != nullptr)
        uiCmd = g_pContextMenuManager->TrackPopupMenu(hMenu, x, y, pWnd, FALSE);
    else
        uiCmd = static_cast<UINT>(::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0,
                                                   pWnd != nullptr ? pWnd->GetSafeHwnd() : GetSafeHwnd(), nullptr));
    ::DestroyMenu(hMenu);
    if (uiCmd != 0) {
        CWnd* pOwner = GetOwner();
        if (pOwner == nullptr)
            pOwner = GetParent();
        // Posted, so the command runs only after the caller has cleared the open flag and the
        // tooltips work again.
        if (pOwner != nullptr)
            pOwner->PostMessage(WM_COMMAND, uiCmd, 0);
    }
    return TRUE;
}

BOOL CVizoExplorerToolBar::OnHistoryContextMenu(CPoint ptScreen)
{
    // The right click stands in for the drop-down button. That button exists only with both a
    // history and a forward id, and then the click is left to the toolbar.
    if (m_uiHistoryMenuID == 0 || (m_uiHistoryID != 0 && m_uiForwardID != 0))
        return FALSE;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    const int iHit = HitTest(pt);
    CVizoToolbarButton* pButton = GetButton(iHit);
    if (pButton == nullptr || !pButton->IsNavigationButton() || (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0)
        return FALSE;
    // Only back and forward open the history; up, refresh, home and the gap do not.
    if (pButton->m_nID != m_uiBackID && (m_uiForwardID == 0 || pButton->m_nID != m_uiForwardID))
        return FALSE;
    // Tells the owner which list to fill in. Without a forward button there is just one history,
    // reported as if it came from the drop-down.
    m_nHistoryOrigin = m_uiForwardID == 0               ? HistoryFromButton
                       : pButton->m_nID == m_uiForwardID ? HistoryFromForward
                                                         : HistoryFromBack;
    // Must be paired with the call after the menu, or the bar would go on swallowing presses.
    SetHistoryMenuOpen(TRUE);
    ShowHistoryMenu(this, ptScreen.x, ptScreen.y);
    SetHistoryMenuOpen(FALSE);
    return TRUE;
}

void CVizoExplorerToolBar::SetHistoryMenuOpen(BOOL bOpen)
{
    m_bHistoryMenuOpen = bOpen;
    // Tooltips rest while the menu is up and come back only if the bar shows them at all.
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->Activate(!bOpen && m_bShowTooltips);
}

LRESULT CVizoExplorerToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lr = CVizoToolBar::WindowProc(message, wParam, lParam);
        // The images are loaded only once the toolbar's own creation has succeeded; -1 means the
        // window is about to go.
        if (lr != -1)
            LoadNavigationImages();
        return lr;
    }
    case WM_CONTEXTMENU: {
        // Screen coordinates are signed: on a monitor left of the main one x is negative, and
        // LOWORD alone would make it a large positive number.
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (OnHistoryContextMenu(pt))
            return 0;
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A press that arrives while the history menu is open is swallowed, so it cannot open a
        // second one.
        if (m_bHistoryMenuOpen)
            return 0;
        // Empty bar area acts as the caption on glass.
        CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
        CWnd* pParent = GetParent();
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // Only a press that hits no button counts, and not on a dialog.
        if ((m_bOnGlass || (pVM != nullptr && pVM->IsBarEmptyAreaCaption())) && pParent != nullptr &&
            HitTest(pt) < 0 && dynamic_cast<CDialog*>(pParent) == nullptr) {
            CPoint ptScreen = pt;
            ClientToScreen(&ptScreen);
            // The frame then moves or maximises as if its own title bar had been used. Non-client
            // messages take screen coordinates, hence the conversion above.
            pParent->SendMessage(message == WM_LBUTTONDOWN ? WM_NCLBUTTONDOWN : WM_NCLBUTTONDBLCLK, HTCAPTION,
                                 MAKELPARAM(ptScreen.x, ptScreen.y));
            return 0;
        }
        break;
    }
    case WM_SHOWWINDOW:
        // Keeps AdjustBarLayout from extending glass for a hidden bar. Zero margins take back the
        // glass that is there, which would otherwise remain as an empty strip in the frame.
        m_bHidden = !wParam;
        if (!wParam && m_bOnGlass && GetParent() != nullptr) {
            MARGINS margins{0, 0, 0, 0};
            VIZOGetGlobalData().DwmExtendFrameIntoClientArea(GetParent()->GetSafeHwnd(), &margins);
        }
        break;
    case WM_WINDOWPOSCHANGED: {
        const auto* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
        const LRESULT lr = CVizoToolBar::WindowProc(message, wParam, lParam);
        // When the bar's place in the window order changes it could cover the address control, so
        // the control is put on top again without moving or activating it.
        if (pPos != nullptr && (pPos->flags & SWP_NOZORDER) == 0 && ::IsWindow(m_hwndAddress))
            ::SetWindowPos(m_hwndAddress, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        return lr;
    }
    case WM_SETTINGCHANGE: {
        const LRESULT lr = CVizoToolBar::WindowProc(message, wParam, lParam);
        // Run after the toolbar has taken in the new settings, since the layout depends on them.
        AdjustBarLayout();
        return lr;
    }
    default:
        // The id of a registered message is known only at run time, so it cannot be a case label.
        // The test for 0 keeps WM_NULL from matching an id that was not registered.
        if (message != 0 && message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
            const LRESULT lr = CVizoToolBar::WindowProc(message, wParam, lParam);
            LoadNavigationImages();
            return lr;
        }
        break;
    }
    return CVizoToolBar::WindowProc(message, wParam, lParam);
}
