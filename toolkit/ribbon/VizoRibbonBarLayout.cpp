// The ribbon bar's height for the frame's docking layout and the placing of
// everything it owns: caption band, caption buttons, application button,
// quick access toolbar, tabs with their context captions, the tab-row group
// and the active category.
#include "VizoRibbonBar.h"
#include "VizoRibbonEdit.h"

#include "RibbonBarHeights.h"
#include "RibbonTabLayout.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBackstageCloseButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonCaptionMDITabs.h" // k40d
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTab.h"
#include "VizoRibbonTabsGroup.h"
#include "VizoToolTipCtrl.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "DwmApi.h"

#include <algorithm>

namespace {

// TRUE when nothing drawn into the window can show now (its updates are
// locked).
BOOL RibbonLayoutShowsNothing(HWND hWnd)
{
    HDC hDC = ::GetDC(hWnd);
    // With no DC there is nothing to judge by, so the answer is FALSE and the caller goes on to
    // paint at once.
    if (hDC == nullptr)
        return FALSE;
    RECT rect{};
    const int nKind = ::GetClipBox(hDC, &rect);
    ::ReleaseDC(hWnd, hDC);
    // An empty clip box means the window's visible region has no area. An error return from
    // GetClipBox is a different value, so a failed call also counts as showing.
    return nKind == NULLREGION;
}

// Can return null while no visual manager is active. The methods below test the result and fall
// back to zero margins and offsets or to FALSE.
CVizoVisualManager* RibbonLayoutVM()
{
    return CVizoVisualManager::GetActive();
}

// A client-area DC of the bar with its font selected; restores it.
class CRibbonBarLayoutDC {
public:
    // A null window gives a DC for the whole screen, so text can still be measured. The DC is only
    // borrowed: it belongs to the system and has to go back through ReleaseDC with the same window
    // handle.
    CRibbonBarLayoutDC(CWnd* pWnd, HFONT hFont) : m_pWnd(pWnd)
    {
        m_hDC = ::GetDC(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr);
        m_dc.Attach(m_hDC);
        m_hOldFont = static_cast<HFONT>(::SelectObject(m_hDC, hFont));
    }
    ~CRibbonBarLayoutDC()
    {
        ::SelectObject(m_hDC, m_hOldFont);
        // The CDC must let go of the handle before ReleaseDC. Otherwise its own destructor, which
        // runs after this body, would try to delete a DC that has already been given back.
        m_dc.Detach();
        ::ReleaseDC(m_pWnd != nullptr ? m_pWnd->GetSafeHwnd() : nullptr, m_hDC);
    }
    CDC* operator->() { return &m_dc; }
    CDC* Get() { return &m_dc; }

private:
    CWnd* m_pWnd;
    HDC m_hDC = nullptr;
    HFONT m_hOldFont = nullptr;
    CDC m_dc;
};

// Ascent plus descent of the font now selected in the DC, without external leading. The caller has
// to select the right font first, which CRibbonBarLayoutDC does.
int RibbonTextHeight(CDC* pDC)
{
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    return tm.tmHeight;
}

} // namespace

// Auto-hide mode alone is not enough: while the popup bar is open, or in backstage mode, the bar
// counts as expanded and gets its full caption and tabs.
BOOL CVizoRibbonBar::IsAutoHideCollapsed() const
{
    return m_bAutoHideMode && m_pAutoHidePopupBar == nullptr && !m_bBackstageMode;
}

// Three separate states hide the tabs: bit 2 of the hide flags, backstage mode in a look with
// minimised text tabs, and a collapsed auto-hide bar. RecalcBarLayout then empties the application
// button, quick access toolbar, tab-row group and search box and skips LayoutTabs.
BOOL CVizoRibbonBar::AreTabsHidden() const
{
    CVizoVisualManager* pVM = RibbonLayoutVM();
    return (m_dwHideFlags & 2u) != 0 || (m_bBackstageMode && pVM != nullptr && pVM->IsRibbonMinimizedTextTabs()) ||
           IsAutoHideCollapsed();
}

// A bar without an active category still keeps the area while print preview is enabled. A
// minimised bar does not, whatever else is set.
BOOL CVizoRibbonBar::IsCategoryAreaShown() const
{
    return !IsMinimized() && !(m_pActiveCategory == nullptr && !m_bPrintPreviewEnabled);
}

CSize CVizoRibbonBar::GetCaptionIconSize() const
{
    return CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
}

BOOL CVizoRibbonBar::IsCaptionIconVisible() const
{
    CVizoVisualManager* pVM = RibbonLayoutVM();
    if (pVM == nullptr)
        return FALSE;
    return IsScenicLook() && pVM->IsRibbonMainTabLayout() && !(m_bBackstageMode && pVM->IsRibbonMinimizedTextTabs());
}

// Under composition a frame that is not maximised gets a small DPI-scaled border, 2 units for a
// caption-only bar and 4 otherwise. A maximised frame, a missing parent or a system without
// composition gets the sizing border metric. RecalcBarLayout uses half of this value to push the
// caption contents down.
int CVizoRibbonBar::GetFrameBorderHeight() const
{
    CVizoVisualManager* pVM = RibbonLayoutVM();
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    if (pVM != nullptr && pVM->IsDwmCompositionEnabled()) {
        if (pParent == nullptr)
            return ::GetSystemMetrics(SM_CYFRAME);
        if (!pParent->IsZoomed())
            return CVizoGlobalUtils::ScaleByDPI(IsCaptionBarOnly() ? 2 : 4);
    }
    return ::GetSystemMetrics(SM_CYFRAME);
}

void CVizoRibbonBar::MeasureHeights(CDC* pDC)
{
    // Measuring walks through all categories, so the result is kept until ForceRecalcLayout raises
    // the flag again. A change that affects category heights has no effect here until that
    // happens. With no categories the height is 0.
    if (m_bRecalcCategoryHeight) {
        int nMax = 0;
        for (CVizoRibbonCategory* pCategory : m_arCategories)
            nMax = std::max(nMax, pCategory->GetMaxHeight(pDC));
        m_nCategoryHeight = nMax;
        m_bRecalcCategoryHeight = FALSE;
    }
}

CSize CVizoRibbonBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    // The frame lays its bars out after every change of its size: a new
    // size of a frame that is not minimised collapses or restores the bar.
    if (CWnd* pFrame = GetParent(); !m_bIsInDialog && pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr &&
                                    (pFrame->GetStyle() & WS_CHILD) == 0 && !pFrame->IsIconic()) {
        CRect rectFrame;
        pFrame->GetWindowRect(rectFrame);
        // Only the size is compared, so moving the frame does not trigger an adjustment.
        if (rectFrame.Size() != m_sizeFrameSeen) {
            // The new size is stored before AdjustToFrameSize is called. If that call leads to
            // another layout and back into this method, the sizes already match and the adjustment
            // is not started again.
            m_sizeFrameSeen = rectFrame.Size();
            AdjustToFrameSize(rectFrame.Width(), rectFrame.Height());
        }
    }
    // A fixed ribbon height wins over all measuring. This return comes before the heights are
    // computed, so the caption, tabs and category heights keep the values they had. The width
    // 32767 asks the frame for all the width there is.
    if (m_nRibbonHeight > 0)
        return CSize(32767, m_nRibbonHeight);
    CVizoVisualManager* pVM = RibbonLayoutVM();

    // This method only collects state, metrics and measured sizes; the arithmetic is left to
    // VizoRibbonBarHeights::Compute. A new condition that affects the height has to be passed in
    // through this structure.
    VizoRibbonBarHeights::Input in;
    in.replaceCaption = m_bReplaceFrameCaption;
    in.captionOnly = IsCaptionBarOnly();
    in.captionMDITabs = m_pCaptionMDITabs != nullptr;
    in.autoHideCollapsed = IsAutoHideCollapsed();
    in.collapsed = (m_dwHideFlags & 2u) != 0;
    in.minimized = IsMinimized();
    in.backstage = m_bBackstageMode;
    in.backstagePrintPreview = m_bBackstagePrintPreview;
    in.minimizedTextTabs = pVM != nullptr && pVM->IsRibbonMinimizedTextTabs();
    in.scenic = IsScenicLook();
    in.qatOnTop = m_bQuickAccessToolbarOnTop;
    in.inDialog = m_bIsInDialog;
    in.noActiveCategory = m_pActiveCategory == nullptr;
    in.printPreviewEnabled = m_bPrintPreviewEnabled;
    in.captionIconVisible = IsCaptionIconVisible();
    in.composition = pVM != nullptr && pVM->IsDwmCompositionEnabled();
    in.captionMetric = ::GetSystemMetrics(SM_CYCAPTION);
    in.closeButtonHeight = 0; // the platform reports no separate close button height
    in.smallIconHeight = ::GetSystemMetrics(SM_CYSMICON);
    in.frameBorderHeight = in.composition ? GetFrameBorderHeight() : 0;
    in.menuSize = ::GetSystemMetrics(SM_CYMENUSIZE);
    in.extraSpacingV = m_nExtraSpacingV;
    in.minimizedExtraHeight = pVM != nullptr ? pVM->GetRibbonMinimizedExtraHeight() : 0;

    // A caption-only bar has no text or category to measure unless it carries MDI tabs in the
    // caption. The measured inputs then keep the defaults of the Input structure and no DC is
    // opened.
    if (!in.captionOnly || in.captionMDITabs) {
        CRibbonBarLayoutDC dc(this, GetFont());
        in.fontHeight = RibbonTextHeight(dc.Get());
        if (m_pCaptionMDITabs != nullptr) // k40d
            in.mdiTabsHeight = m_pCaptionMDITabs->GetRegularSize(dc.Get()).cy;
        MeasureHeights(dc.Get());
        in.categoryHeight = m_nCategoryHeight;
        if (m_pQAToolbar != nullptr && !in.captionOnly)
            in.qatHeight = m_pQAToolbar->GetRegularSize(dc.Get()).cy;
        // In the scenic look the application button sits in the tab row and takes that row's
        // height, so it adds no height of its own. In the other looks it reaches down from the
        // caption and has to be counted.
        if (m_pMainButton != nullptr && !in.scenic)
            in.mainButtonHeight = CVizoGlobalUtils::ScaleByDPI(m_sizeMainButton.cy);
    }

    const VizoRibbonBarHeights::Result r = VizoRibbonBarHeights::Compute(in);
    m_nCaptionHeight = r.captionHeight;
    m_nTabsHeight = r.tabsHeight;
    m_nCategoryHeight = r.categoryHeight;
    m_nHeight = r.total;
    return CSize(32767, m_nHeight);
}

// Places the caption elements of one side. For the left side x is the next left edge and nLimit
// the right bound; for the right side x is the next right edge and nLimit the left bound. Height
// comes from sizeCell, width from the element itself. With x 900, limit 100, gap 2 and widths 30
// and 40, the rectangles are 870 to 900 and 828 to 868, and 826 is returned.
int CVizoRibbonBar::PlaceCaptionElements(int nLimit, int x, int nTop, CSize sizeCell, int nGap, BOOL bLeft)
{
    CRibbonBarLayoutDC dc(this, GetFont());
    // The list is walked backwards on both sides. On the right side the last element therefore
    // ends up nearest the caption buttons, and on the left side the last one comes first.
    for (auto it = m_arCaptionElements.rbegin(); it != m_arCaptionElements.rend(); ++it) {
        CVizoBaseRibbonElement* pElement = *it;
        const BOOL bIsLeft = std::find(m_lstLeftCaptionElements.begin(), m_lstLeftCaptionElements.end(), pElement) !=
                             m_lstLeftCaptionElements.end();
        // Elements of the other side are passed over before their rectangle is touched, so the
        // right-hand and left-hand calls of one layout do not undo each other.
        if (bIsLeft != bLeft)
            continue;
        // Emptied first, so a hidden element or one that does not fit ends with no area. An
        // element that does not fit leaves x where it was, and a narrower one later in the walk
        // can still take the room.
        pElement->m_rect.SetRectEmpty();
        if (!pElement->IsHidden()) {
            pElement->OnCalcTextSize(dc.Get());
            const int cx = pElement->GetRegularSize(dc.Get()).cx;
            const int bottom = nTop + sizeCell.cy;
            if (bLeft) {
                if (x + cx <= nLimit) {
                    pElement->m_rect.SetRect(x, nTop, x + cx, bottom);
                    m_nLeftCaptionElementsPlaced++;
                    x += cx + nGap;
                }
            } else if (x - cx >= nLimit) {
                pElement->m_rect.SetRect(x - cx, nTop, x, bottom);
                x -= cx + nGap;
            }
        }
        pElement->OnAfterChangeRect(dc.Get());
    }
    // The left side adds one more gap to separate the title from the elements. It is added even
    // when none was placed.
    return bLeft ? x + nGap : x;
}

// While the auto-hide popup bar is open the layout is made for the popup's client area, not for
// this window's own.
void CVizoRibbonBar::GetShownClientRect(CRect& rect) const
{
    if (m_pAutoHidePopupBar != nullptr && m_pAutoHidePopupBar->GetSafeHwnd() != nullptr)
        m_pAutoHidePopupBar->GetClientRect(rect);
    else
        GetClientRect(rect);
}

// Lays the bar out from the outside in. m_rectCaptionText starts as the whole caption band and is
// cut down by the caption buttons, application button, quick access toolbar, left elements and
// context captions in turn; what is left holds the title. Since each step reads what the earlier
// ones left, the order of the blocks matters. The quick access toolbar, tab-row group and
// backstage close button must exist by now.
void CVizoRibbonBar::RecalcBarLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // PlaceCaptionElements only adds to this count, so without the reset it would grow with each
    // layout.
    m_nLeftCaptionElementsPlaced = 0;
    CVizoVisualManager* pVM = RibbonLayoutVM();
    const BOOL bTextTabs = pVM != nullptr && pVM->IsRibbonMinimizedTextTabs();
    const BOOL bComposition = pVM != nullptr && pVM->IsDwmCompositionEnabled();
    const int nExtraH = m_nExtraSpacingH;
    const int nExtraV = m_nExtraSpacingV;

    // Called for its side effects: it refreshes the caption, tabs and category heights used below.
    // The returned size is not needed here.
    CalcFixedLayout(FALSE, TRUE);
    const int nCaptionBand = IsAutoHideCollapsed() ? ::GetSystemMetrics(SM_CYMENUSIZE) + nExtraV : m_nCaptionHeight;
    const int m = pVM != nullptr ? pVM->GetRibbonContextCaptionMargin().cx : 0;
    CRect rectClient;
    GetShownClientRect(rectClient);

    CRibbonBarLayoutDC dc(this, GetFont());

    // In a dialog bar the active category fills the whole client area. There is no caption, tab
    // row or toolbar to place, so the layout ends here.
    if (m_bIsInDialogBar) {
        if (m_pActiveCategory != nullptr) {
            m_pActiveCategory->SetRect(rectClient);
            m_pActiveCategory->RecalcLayout(dc.Get());
        }
        return;
    }

    CloseKeyTips(FALSE);
    // Cleared on each pass and set again near the end, once the glass frame has actually been
    // extended. The code in between must not rely on it.
    m_bIsTransparentCaption = FALSE;
    // The print preview category is created on first need, and only for a bar that already has
    // other categories.
    if (m_bPrintPreviewEnabled && m_pPrintPreviewCategory == nullptr && !m_arCategories.empty())
        AddPrintPreviewCategory();
    const int nTabsPart = m_bBackstagePrintPreview ? 0 : m_nTabsHeight;
    m_nTabTruncatePercent = 0;
    m_rectSysIcon.SetRectEmpty();
    m_rectBackstageTabArea.SetRectEmpty();
    m_pBackstageCloseButton->m_rect.SetRectEmpty();

    const BOOL bTabsHidden = AreTabsHidden();
    int nCategoryPart = 0;
    if (m_bBackstageMode)
        nCategoryPart = m_bBackstagePrintPreview ? 0 : (pVM != nullptr ? pVM->GetRibbonMinimizedExtraHeight() : 0);
    else if (IsCategoryAreaShown())
        nCategoryPart = m_nCategoryHeight;

    CWnd* pFrame = GetParent();
    const BOOL bFrameMax = pFrame != nullptr && pFrame->IsZoomed();
    // The empty part of the tab row acts as caption only when the look allows it, the tabs are
    // visible, and the frame is not maximised. The flag later makes the glass margin deeper, and
    // it is taken back if extending the glass fails.
    m_bTabsRowIsCaption = pVM != nullptr && pVM->IsBarEmptyAreaCaption() && !bTabsHidden && !m_bIsInDialog &&
                          !IsCaptionBarOnly() && !bFrameMax;

    m_nTabTextHeight = VizoRibbonBarHeights::TabTextHeight(RibbonTextHeight(dc.Get()));
    m_bTabTextHeightMeasured = TRUE;
    int nTitleWidth = 0;
    if (!m_bIsInDialog && pFrame != nullptr) {
        CString strTitle;
        pFrame->GetWindowText(strTitle);
        // Measured in the font the look draws the title in, not the tabs'.
        CFont* pFont = pVM != nullptr ? pVM->GetFrameCaptionFont() : nullptr;
        CFont* pOldFont = pFont != nullptr && pFont->GetSafeHandle() != nullptr ? dc->SelectObject(pFont) : nullptr;
        nTitleWidth = dc->GetTextExtent(strTitle).cx;
        if (pOldFont != nullptr)
            dc->SelectObject(pOldFont);
    }
    // LayoutTabs takes an empty rectangle as the sign that a context has had no tab yet. Without
    // this reset a caption would keep its left edge from the previous layout. A right tab position
    // of -1 means there is no tab edge to use.
    for (CVizoRibbonContextCaption* pCaption : m_arContextCaptions) {
        pCaption->m_rect.SetRectEmpty();
        pCaption->m_nLeftTabX = 0;
        pCaption->m_nRightTabX = -1;
    }
    m_rectSysButtons.SetRectEmpty();

    // The caption band.
    if (m_bReplaceFrameCaption) {
        m_rectCaption = rectClient;
        m_rectCaption.bottom = m_rectCaption.top + nCaptionBand;
        int nRightLimit = m_rectCaption.right;
        if (IsCaptionIconVisible() || bTabsHidden) {
            const CSize sizeIcon = GetCaptionIconSize();
            const CSize offset = pVM != nullptr ? pVM->GetRibbonCaptionOffset(this) : CSize(0, 0);
            const int x = offset.cx + nExtraH / 2 + m_rectCaption.left + 2;
            // Centres the icon in the caption height: a height of 30 and an icon of 16 give 7. The
            // lower bound of 0 keeps an icon taller than the band from starting above it.
            const int y = std::max(0, (m_nCaptionHeight - sizeIcon.cy) / 2) + m_rectCaption.top + offset.cy;
            m_rectSysIcon.SetRect(x, y, x + sizeIcon.cx, y + sizeIcon.cy);
        }
        m_rectCaptionText = m_rectCaption;
        if (bComposition)
            m_rectCaptionText.top += GetFrameBorderHeight() / 2;

        const DWORD dwFrameStyle = pFrame != nullptr ? pFrame->GetStyle() : 0;
        const int cxButton = ::GetSystemMetrics(SM_CXSIZE);
        if (bComposition && !m_bIsInDialog) {
            // The window manager draws the frame's own caption buttons: the
            // bar keeps their place free and shows none of its own.
            for (CVizoRibbonCaptionButton* pButton : m_pCaptionButtons)
                pButton->m_rect.SetRectEmpty();
            // One button width for closing, plus one each for minimise and maximise if the frame
            // has those styles. With a width of 36 and both styles, 108 pixels stay free. A
            // collapsed auto-hide bar keeps room for the close button alone.
            int nReserved = cxButton;
            if (!IsAutoHideCollapsed()) {
                if ((dwFrameStyle & WS_MINIMIZEBOX) != 0)
                    nReserved += cxButton;
                if ((dwFrameStyle & WS_MAXIMIZEBOX) != 0)
                    nReserved += cxButton;
            }
            const int nGapGlass = CVizoGlobalUtils::ScaleByDPI(10);
            const int xSys = PlaceCaptionElements(m_rectSysIcon.IsRectEmpty() ? m_rectCaption.left : m_rectSysIcon.right + 1,
                                                  nRightLimit - nReserved - nGapGlass, m_rectCaptionText.top + 1,
                                                  CSize(cxButton, m_rectCaptionText.Height() - 2), nGapGlass, FALSE);
            // Covers the system's buttons as well as the caption elements placed beside them.
            // RepositionToolTips ends the caption's tooltip area just before this rectangle.
            m_rectSysButtons = m_rectCaption;
            m_rectSysButtons.left = xSys;
            m_rectCaptionText.right = xSys - 2;
        } else {
            // Our own caption buttons, from close to minimise.
            const int cyButton = std::min(::GetSystemMetrics(SM_CYSIZE), std::max(0, m_nCaptionHeight - 2));
            const CSize shadow = pVM != nullptr ? pVM->GetFrameShadowOffset() : CSize(0, 0);
            // Buttons are centred in the caption, but sit at its top edge when the frame is
            // maximised or the look has a vertical shadow offset. A caption height of 30 and a
            // button height of 22 give an offset of 4.
            const int nOffset = (bFrameMax || shadow.cy != 0) ? 0 : std::max(0, (m_nCaptionHeight - cyButton) / 2);
            int x = nRightLimit - cxButton;
            // Index 2 is close, 1 maximise or restore, 0 minimise. They are placed from the right
            // edge leftwards, and x moves only for a button that is shown, so a missing one leaves
            // no hole.
            for (int i = 2; i >= 0; i--) {
                CVizoRibbonCaptionButton* pButton = m_pCaptionButtons[i];
                pButton->m_rect.SetRectEmpty();
                BOOL bShow = TRUE;
                if (i == 1) {
                    bShow = (dwFrameStyle & WS_MAXIMIZEBOX) != 0 && !IsAutoHideCollapsed();
                    // The command follows the frame's state. The tooltip text further down is
                    // looked up by this same ID, so it changes from maximise to restore along with
                    // it.
                    pButton->m_nID = bFrameMax ? SC_RESTORE : SC_MAXIMIZE;
                } else if (i == 0) {
                    bShow = (dwFrameStyle & WS_MINIMIZEBOX) != 0 && !IsAutoHideCollapsed();
                } else {
                    BOOL bDisabled = FALSE;
                    if (pFrame != nullptr) {
                        CMenu* pSysMenu = pFrame->GetSystemMenu(FALSE);
                        if (pSysMenu == nullptr)
                            bDisabled = TRUE;
                        else {
                            const UINT state = pSysMenu->GetMenuState(SC_CLOSE, MF_BYCOMMAND);
                            // GetMenuState returns 0xFFFFFFFF for an item that does not exist. A
                            // frame whose system menu has lost its close command therefore gets a
                            // disabled button, just as one with the command greyed does.
                            bDisabled = state == 0xFFFFFFFFu || (state & (MF_GRAYED | MF_DISABLED)) != 0;
                        }
                    }
                    pButton->m_bIsDisabled = bDisabled;
                }
                if (!bShow)
                    continue;
                pButton->m_rect.SetRect(x, m_rectCaption.top + nOffset, x + cxButton,
                                        m_rectCaption.top + nOffset + cyButton);
                nRightLimit -= cxButton;
                x -= cxButton;
            }
            const int nGap = CVizoGlobalUtils::ScaleByDPI(2);
            const int xLeft = PlaceCaptionElements(m_rectSysIcon.IsRectEmpty() ? m_rectCaption.left : m_rectSysIcon.right + 1,
                                                   nRightLimit - nGap, m_rectCaptionText.top + 1,
                                                   CSize(cxButton, m_rectCaptionText.Height() - 2), nGap, FALSE);
            m_rectCaptionText.right = xLeft - 2;
        }
    } else {
        m_rectCaption.SetRectEmpty();
        m_rectCaptionText.SetRectEmpty();
        for (CVizoRibbonCaptionButton* pButton : m_pCaptionButtons)
            pButton->m_rect.SetRectEmpty();
        for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
            pElement->m_rect.SetRectEmpty();
    }

    // The application button.
    CSize sizeMain(0, 0);
    if (m_pMainButton != nullptr) {
        CSize sizeStored = m_sizeMainButton;
        // The scenic look widens the button by the caption margin on both sides. The margin is
        // added before DPI scaling, so it is scaled together with the stored width.
        if (IsScenicLook() && pVM != nullptr)
            sizeStored.cx += 2 * pVM->GetRibbonContextCaptionMargin().cy;
        sizeMain = CSize(CVizoGlobalUtils::ScaleByDPI(sizeStored.cx), CVizoGlobalUtils::ScaleByDPI(sizeStored.cy));
    }
    if (IsQATInCaption() && !bTabsHidden && !m_bBackstagePrintPreview) {
        m_rectCaptionText.left = m_rectCaption.left + (IsCaptionBarOnly() ? 4 : nExtraH / 2 + 8);
        if (IsCaptionIconVisible())
            m_rectCaptionText.left += GetCaptionIconSize().cx;
    }
    const int nTabsTop = m_rectCaption.IsRectEmpty() ? rectClient.top : m_rectCaption.bottom;
    if (m_pMainButton != nullptr) {
        m_pMainButton->OnCalcTextSize(dc.Get());
        const CSize sizeText = dc->GetTextExtent(m_pMainButton->GetText());
        // The stored size is a minimum; longer text makes the button grow. With a scaled width of
        // 50, text 40 wide and a margin of 8, the width becomes 56. A button without text keeps
        // the stored size.
        sizeMain.cx = std::max<int>(sizeMain.cx, m_pMainButton->GetText().IsEmpty() ? 0 : sizeText.cx + 2 * m);
        sizeMain.cy = std::max<int>(sizeMain.cy, m_pMainButton->GetText().IsEmpty() ? 0 : sizeText.cy);
        if (bTabsHidden) {
            m_pMainButton->m_rect.SetRectEmpty();
        } else if (IsScenicLook()) {
            // The scenic button is the first thing in the tab row. Its width goes to LayoutTabs as
            // nMainWidth, so the tabs start to the right of it.
            sizeMain.cx += nExtraH;
            m_pMainButton->m_rect.SetRect(rectClient.left, nTabsTop, rectClient.left + sizeMain.cx, nTabsTop + nTabsPart);
        } else {
            // Outside the scenic look the button starts near the top of the client area and
            // overlaps the caption band. The free caption room therefore begins 2 pixels to its
            // right, which replaces the left edge chosen above.
            const int top = rectClient.top + nExtraV + 2 + (bComposition ? GetFrameBorderHeight() / 2 : 0);
            m_pMainButton->m_rect.SetRect(rectClient.left, top, rectClient.left + sizeMain.cx, top + sizeMain.cy);
            if (!m_rectCaptionText.IsRectEmpty())
                m_rectCaptionText.left = m_pMainButton->m_rect.right + 2;
        }
        m_pMainButton->OnAfterChangeRect(dc.Get());
    }
    const int nMainWidth = m_pMainButton != nullptr && !m_pMainButton->m_rect.IsRectEmpty()
                               ? m_pMainButton->m_rect.Width()
                               : 0;
    m_nTabsBottom = m_rectCaption.bottom;

    // The quick access toolbar.
    int nQATBelow = 0;
    if (bTabsHidden) {
        m_pQAToolbar->m_rect.SetRectEmpty();
        m_pTabRowGroup->m_rect.SetRectEmpty();
        if (m_pSearchBox != nullptr)
            m_pSearchBox->m_rect.SetRectEmpty();
    } else if (IsQATInCaption() && !m_bBackstagePrintPreview) {
        const CSize sizeQAT = m_pQAToolbar->GetRegularSize(dc.Get());
        const int top = m_rectCaptionText.top + std::max(0, (m_rectCaptionText.Height() - sizeQAT.cy) / 2) +
                        (bComposition ? 2 : 0);
        // Leaves at least 50 pixels for the title if it can. With a left edge of 100, a toolbar
        // width of 200 and a right limit of 260, the toolbar ends at 210. Where even that is not
        // possible, the maximum on the next line gives it zero width instead of an inverted
        // rectangle.
        const int right = std::min<int>(m_rectCaptionText.left + sizeQAT.cx, m_rectCaptionText.right - 50);
        m_pQAToolbar->m_rect.SetRect(m_rectCaptionText.left, top, std::max<int>(m_rectCaptionText.left, right),
                                     top + sizeQAT.cy);
        m_pQAToolbar->OnAfterChangeRect(dc.Get());
        // The width in use is asked for only after the toolbar has been told its rectangle.
        // Unneeded room is then given back, so the title starts right behind the commands.
        const int nUsed = m_pQAToolbar->GetCommandsWidth() + 2;
        if (nUsed < m_pQAToolbar->m_rect.Width())
            m_pQAToolbar->m_rect.right = m_pQAToolbar->m_rect.left + nUsed;
        m_rectCaptionText.left =
            m_pQAToolbar->m_rect.right + (IsScenicLook() ? 6 : (pVM != nullptr ? pVM->GetRibbonQATRightMargin() : 0));
    } else if (m_bBackstageMode) {
        m_pQAToolbar->m_rect.SetRectEmpty();
    } else {
        const int cy = m_pQAToolbar->GetRegularSize(dc.Get()).cy;
        // Below the ribbon the toolbar takes the full width along the bottom of the client area.
        // Its height is kept in nQATBelow, so that the tabs and the category end above it.
        m_pQAToolbar->m_rect.SetRect(rectClient.left, rectClient.bottom - cy, rectClient.right, rectClient.bottom);
        nQATBelow = cy;
    }
    // Tells the toolbar its final rectangle, whichever branch set it. This includes the emptied
    // one and the one shortened to its commands.
    m_pQAToolbar->OnAfterChangeRect(dc.Get());

    // Left-aligned caption elements.
    if (m_bReplaceFrameCaption && !m_lstLeftCaptionElements.empty()) {
        const int nGap = CVizoGlobalUtils::ScaleByDPI(2);
        // Runs after the toolbar has taken its place, so the elements begin to its right. The
        // returned position becomes the new left edge of the title.
        m_rectCaptionText.left =
            PlaceCaptionElements(m_rectCaptionText.right, m_rectCaptionText.left, m_rectCaptionText.top + 1,
                                 CSize(0, m_rectCaptionText.Height() - 2), nGap, TRUE);
    }
    LayoutCaptionMDITabs(dc.Get()); // k40d

    // Worked out from the bottom up: a client bottom of 160, a toolbar of 26 below and a category
    // of 90 leave the tabs ending at 44. Any difference from the computed heights therefore falls
    // to the tab row, not to the category.
    int nTabsBottom = rectClient.bottom - nQATBelow - (m_pActiveCategory != nullptr ? nCategoryPart : 0);
    if (bTabsHidden) {
        if (m_bBackstageMode && bTextTabs) {
            m_nTabsBottom = rectClient.bottom - nQATBelow - nCategoryPart +
                            (m_bBackstagePrintPreview ? 0 : (pVM != nullptr ? pVM->GetRibbonMinimizedExtraHeight() : 0));
            m_rectBackstageTabArea = m_rectCaption;
            m_rectBackstageTabArea.right = m_rectCaption.left + m_nBackstagePrintWidth;
            m_rectBackstageTabArea.bottom = m_rectCaption.bottom + nTabsPart + 2;
        }
    } else {
        m_nTabsBottom = nTabsBottom + (m_bBackstagePrintPreview ? 0 : (pVM != nullptr && m_bBackstageMode
                                                                            ? pVM->GetRibbonMinimizedExtraHeight()
                                                                            : 0));
        // Has to run before the title is placed, because it fills in the context caption
        // rectangles that the loop below reads. It also uses the right edge of m_rectCaptionText,
        // which must still be uncut at this point.
        LayoutTabs(rectClient, nTabsTop, nTabsBottom, nTabsPart, nMainWidth);
        if (m_bReplaceFrameCaption) {
            // The frame title goes right of the first context caption when
            // it does not fit left of it.
            BOOL bTitleMoved = FALSE;
            BOOL bFirst = TRUE;
            for (CVizoRibbonContextCaption* pCaption : m_arContextCaptions) {
                if (pCaption->m_rect.IsRectEmpty())
                    continue;
                if (bFirst) {
                    bFirst = FALSE;
                    if (IsQATInCaption() && pCaption->m_rect.left - m <= m_pQAToolbar->m_rect.right &&
                        !m_pQAToolbar->m_rect.IsRectEmpty()) {
                        // The context caption would cover the end of the toolbar, so the toolbar
                        // is cut back to one margin before it and emptied if nothing is left. The
                        // title then has no room on the left and moves to the right.
                        m_pQAToolbar->m_rect.right = pCaption->m_rect.left - m;
                        if (m_pQAToolbar->m_rect.right <= m_pQAToolbar->m_rect.left)
                            m_pQAToolbar->m_rect.SetRectEmpty();
                        m_pQAToolbar->OnAfterChangeRect(dc.Get());
                        m_rectCaptionText.left = pCaption->m_rect.right + m;
                        bTitleMoved = TRUE;
                    } else {
                        const int r = std::min<int>(m_rectCaptionText.right, pCaption->m_nLeftTabX);
                        const int nRoomRight = m_rectCaption.right - pCaption->m_rect.right - m;
                        // The title moves only if it does not fit on the left and the right side
                        // offers more room. A title of 300 with 200 on the left moves when the
                        // right has 350. With 150 on the right it stays and gets the 200.
                        if (r - m_rectCaptionText.left < nTitleWidth && r - m_rectCaptionText.left < nRoomRight) {
                            bTitleMoved = TRUE;
                            m_rectCaptionText.left = pCaption->m_rect.right + m;
                        } else {
                            m_rectCaptionText.right = r;
                        }
                    }
                } else if (bTitleMoved) {
                    // Once the title has moved, each further visible context caption pushes its
                    // start past that caption too. The title thus ends up right of the last one.
                    m_rectCaptionText.left = pCaption->m_rect.right + m;
                }
            }
        }
    }
    // LayoutTabs has already told the group its place. When the tabs are hidden that call was
    // skipped, and this one passes on the emptied rectangle.
    m_pTabRowGroup->OnAfterChangeRect(dc.Get());

    // The active category.
    if (m_pActiveCategory != nullptr) {
        CRect rectCategory(rectClient.left, nTabsBottom, rectClient.right,
                           nQATBelow > 0 ? m_pQAToolbar->m_rect.top : rectClient.bottom);
        if (bTabsHidden || m_bBackstageMode)
            rectCategory.SetRectEmpty();
        m_pActiveCategory->SetRect(rectCategory);
        // The contents are laid out only if the category has height, or in backstage print
        // preview, where the height is 0 by choice. In backstage mode without text tabs the
        // category is hidden instead.
        if (nCategoryPart > 0 || (m_bBackstagePrintPreview && m_bBackstageMode)) {
            if (m_bBackstageMode && !bTextTabs)
                m_pActiveCategory->OnShow(FALSE);
            else
                m_pActiveCategory->RecalcLayout(dc.Get());
        }
    }

    // Glass: where the window manager composes the frame, its glass reaches
    // down over the caption band; without composition (this system) the
    // extension is reset and the bar draws the caption itself.
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.m_pfnDwmExtendFrameIntoClientArea != nullptr && m_bReplaceFrameCaption && pFrame != nullptr &&
        (GetStyle() & WS_VISIBLE) != 0) {
        MARGINS margins{0, 0, 0, 0};
        if (bComposition) {
            pFrame->ModifyStyleEx(0, WS_EX_WINDOWEDGE);
            margins.cyTopHeight = m_rectCaption.bottom;
            // When the tab row serves as caption, the glass must reach over it as well. One extra
            // pixel is added except in backstage print preview with visible tabs, where the tabs
            // part is 0.
            if (m_bTabsRowIsCaption)
                margins.cyTopHeight += m_bBackstagePrintPreview && !bTabsHidden ? nTabsPart : nTabsPart + 1;
            if (gd.DwmExtendFrameIntoClientArea(pFrame->GetSafeHwnd(), &margins)) {
                m_bIsTransparentCaption = TRUE;
                // A glass caption has no auto-hide strip; this relays out once more.
                if (m_bAutoHideMode)
                    SetAutoHideMode(FALSE);
            } else {
                // Without glass the tab row cannot act as part of the system's caption, so the
                // flag set earlier is withdrawn.
                m_bTabsRowIsCaption = FALSE;
            }
        } else {
            gd.DwmExtendFrameIntoClientArea(pFrame->GetSafeHwnd(), &margins);
        }
    }

    if (m_bForceRedraw) {
        // The flag asks for a single full repaint including the child windows. Other layouts
        // invalidate only the caption, the tab strip, the toolbar and the category.
        m_bForceRedraw = FALSE;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    } else {
        InvalidateRect(m_rectCaption);
        CRect rectTabs(rectClient.left, nTabsTop, rectClient.right,
                       nTabsTop + nTabsPart + 2 * (pVM != nullptr ? pVM->GetRibbonContextCaptionMargin().cy : 0));
        InvalidateRect(rectTabs);
        InvalidateRect(m_pQAToolbar->m_rect);
        if (m_pActiveCategory != nullptr)
            InvalidateRect(m_pActiveCategory->GetRect());
        // Not while nothing drawn can show (the window's updates are locked,
        // as while the look switches): the unlock repaints it whole.
        if (!RibbonLayoutShowsNothing(GetSafeHwnd()))
            UpdateWindow();
    }

    // Caption button tooltips from the frame's system menu.
    if (m_bReplaceFrameCaption && pFrame != nullptr && !m_bIsTransparentCaption) {
        if (CMenu* pSysMenu = pFrame->GetSystemMenu(FALSE)) {
            for (CVizoRibbonCaptionButton* pButton : m_pCaptionButtons) {
                CString strText;
                // A command missing from the menu yields length 0 and the button keeps its earlier
                // text. Otherwise the shortcut after the tab and the mnemonic mark are dropped:
                // "&Close\tAlt+F4" becomes "Close".
                if (pSysMenu->GetMenuString(pButton->m_nID, strText, MF_BYCOMMAND) > 0) {
                    const int nTab = strText.Find(L'\t');
                    if (nTab >= 0)
                        strText = strText.Left(nTab);
                    strText.Remove(L'&');
                    pButton->SetToolTipText(strText);
                }
            }
        }
    }
    // Comes after the glass step because the caption's tooltip area depends on whether the caption
    // became transparent.
    RepositionToolTips();
    if (!IsStatusBarKind())
        m_pTabElements->UpdateTabs(m_arCategories);
}

// Places the tab-row group first, since its width limits the tabs, then the tabs, and gives the
// search box what remains. Along the way it builds the context captions from their tabs. The
// caller must have emptied those captions and set up the caption rectangles.
void CVizoRibbonBar::LayoutTabs(const CRect& rectClient, int nTabsTop, int nTabsBottom, int nTabsPart,
                                int nMainButtonWidth)
{
    CVizoVisualManager* pVM = RibbonLayoutVM();
    const int m = pVM != nullptr ? pVM->GetRibbonContextCaptionMargin().cx : 0;
    CRibbonBarLayoutDC dc(this, GetFont());

    // The tab-row group at the right.
    const CSize sizeGroup = m_pTabRowGroup->GetRegularSize(dc.Get());
    const int nOffset = (m_bBackstageMode && m_pActiveCategory == nullptr)
                            ? 0
                            : std::max(0, (nTabsBottom - sizeGroup.cy - nTabsTop) / 2);
    m_pTabRowGroup->m_rect.SetRect(rectClient.right - sizeGroup.cx, nTabsTop + nOffset, rectClient.right,
                                   nTabsTop + nOffset + std::min<int>(nTabsPart, sizeGroup.cy));

    std::vector<CVizoRibbonCategory*> arCategories;
    GetCategoriesInDisplayOrder(arCategories);
    int nShown = 0;
    for (CVizoRibbonCategory* pCategory : arCategories)
        if (IsCategoryShown(pCategory))
            nShown++;
    // Follows the right end of the last placed tab. With no category shown it stays just behind
    // the application button, and the search box can start there.
    int x = rectClient.left + nMainButtonWidth + 1;
    if (nShown > 0) {
        const int x0 = x;
        // A client width of 1000, a group of 60 and a button of 50 leave 887 pixels for all tabs
        // together.
        const int nAvailable = rectClient.Width() - sizeGroup.cx - nMainButtonWidth - 3;
        const int nShare = nAvailable / nShown;
        m_rectTabRow.SetRect(x0, nTabsTop, x0 + nAvailable, nTabsBottom);

        std::vector<VizoRibbonTabLayout::Tab> tabs(arCategories.size());
        for (size_t i = 0; i < arCategories.size(); i++) {
            CVizoRibbonCategory* pCategory = arCategories[i];
            VizoRibbonTabLayout::Tab& tab = tabs[i];
            tab.shown = IsCategoryShown(pCategory) != FALSE;
            if (!tab.shown)
                continue;
            // DrawText with DT_CALCRECT on a single line sets the right edge to fit the text, so
            // the share given here does not limit the measured width. A mnemonic ampersand is not
            // counted, unlike with GetTextExtent.
            CRect rectText(0, 0, nShare, nTabsPart);
            dc->DrawText(pCategory->GetDisplayName(), rectText, DT_CALCRECT | DT_SINGLELINE);
            tab.textWidth = rectText.Width();
            const UINT uiContext = pCategory->GetContextID();
            if (uiContext != 0 && m_bReplaceFrameCaption) {
                // Counts hidden categories too. Only a context with a single category asks for a
                // minimum width, so that the context's name fits above its one tab with a margin
                // on both sides.
                const BOOL bAlone = std::count_if(m_arCategories.begin(), m_arCategories.end(),
                                                  [uiContext](const CVizoRibbonCategory* p) {
                                                      return p->GetContextID() == uiContext;
                                                  }) == 1;
                CString strContext;
                if (bAlone && GetContextName(uiContext, strContext))
                    tab.minWidth = dc->GetTextExtent(strContext).cx + 2 * m;
            }
        }
        // Works on plain numbers and writes each tab's edges, full width and truncation back into
        // the vector. The indexes of tabs and arCategories must stay in step, because the loop
        // below pairs them.
        const VizoRibbonTabLayout::Row row = VizoRibbonTabLayout::Place(tabs, x0, nAvailable, m, m_nExtraSpacingH);
        m_nTabTruncatePercent = row.truncatePercent;
        for (size_t i = 0; i < arCategories.size(); i++) {
            CVizoRibbonCategory* pCategory = arCategories[i];
            CVizoRibbonTab& tab = pCategory->GetTab();
            const VizoRibbonTabLayout::Tab& t = tabs[i];
            tab.m_nFullWidth = t.fullWidth;
            tab.m_bIsTruncated = t.truncated;
            if (!t.shown) {
                tab.m_rect.SetRectEmpty();
                continue;
            }
            tab.m_rect.SetRect(t.left, nTabsTop, t.right, nTabsBottom);
            x = t.right;
            const UINT uiContext = pCategory->GetContextID();
            if (uiContext != 0 && m_bReplaceFrameCaption) {
                if (CVizoRibbonContextCaption* pCaption = FindContextCaption(uiContext)) {
                    // The first shown tab of a context opens the caption at its left edge, and
                    // later ones only move the right edge. The caption spans just its own tabs as
                    // long as the categories of one context are neighbours in display order.
                    if (pCaption->m_rect.IsRectEmpty()) {
                        pCaption->m_rect = m_rectCaption;
                        pCaption->m_rect.left = tab.m_rect.left;
                        pCaption->m_nLeftTabX = tab.m_rect.left;
                    }
                    // Kept from running into the caption buttons, even if the tab row below them
                    // reaches further right.
                    pCaption->m_rect.right = std::min<int>(m_rectCaptionText.right, tab.m_rect.right);
                    pCaption->m_nRightTabX = t.truncated ? -1 : tab.m_rect.right;
                }
            }
        }
        x += m;
    }
    // The search box takes the room left before the tab-row group.
    if (auto* pBox = DYNAMIC_DOWNCAST(CVizoRibbonEdit, m_pSearchBox)) {
        const int nRoom = m_pTabRowGroup->m_rect.left - x;
        // The box is shown only when more than 50 DPI-scaled pixels are left. The maximum width is
        // set before the size is asked for, so the box can fit itself to the room.
        if (CVizoGlobalUtils::ScaleByDPI(50) < nRoom) {
            pBox->SetMaxWidth(nRoom);
            pBox->OnCalcTextSize(dc.Get());
            const CSize size = pBox->GetSize(dc.Get());
            pBox->m_rect.SetRect(x, nTabsTop + 3, x + size.cx, nTabsTop + 3 + std::max<int>(nTabsPart - 3, size.cy));
        } else
            pBox->m_rect.SetRectEmpty();
        pBox->OnAfterChangeRect(dc.Get());
    }
    m_pTabRowGroup->OnAfterChangeRect(dc.Get());
}

// Drops the cached measurements and lays the bar out again, for changes such as a new font, look
// or set of categories. With bNotify the frame is laid out too, which is needed when the bar's
// height may have changed.
void CVizoRibbonBar::ForceRecalcLayout(BOOL bNotify)
{
    m_bRecalcCategoryHeight = m_bRecalcCategoryWidth = TRUE;
    m_bTabTextHeightMeasured = FALSE;
    m_nTabTextHeight = 0;
    for (CVizoRibbonCategory* pCategory : m_arCategories)
        pCategory->CleanUpSizes();
    if (m_pMainCategory != nullptr)
        m_pMainCategory->CleanUpSizes();
    if (m_pBackstageCategory != nullptr)
        m_pBackstageCategory->CleanUpSizes();
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
        pElement->ResetTextSize();
    m_bForceRedraw = TRUE;
    // The active category may have become hidden. It is replaced before the window check, so the
    // choice is also corrected for a bar that has no window yet.
    if (m_pActiveCategory != nullptr && !IsCategoryShown(m_pActiveCategory)) {
        m_pActiveCategory->SetActive(FALSE);
        m_pActiveCategory = nullptr;
        ActivateFirstShownCategory();
    }
    if (GetSafeHwnd() == nullptr)
        return;
    RecalcBarLayout();
    // While the auto-hide popup bar is open, the frame is left alone even if the caller asked for
    // it.
    if (bNotify && m_pAutoHidePopupBar == nullptr) {
        if (CFrameWnd* pFrame = GetParentFrame()) {
            pFrame->RecalcLayout();
            pFrame->RedrawWindow(nullptr, nullptr,
                                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }
}

void CVizoRibbonBar::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    CWnd* pFrame = GetParent();
    const BOOL bMax = pFrame != nullptr && pFrame->IsZoomed();
    // Maximising changes the button positions and the restore command, so the whole bar is
    // repainted, not just the invalidated parts.
    if (bMax != m_bFrameMaximized) {
        m_bFrameMaximized = bMax;
        m_bForceRedraw = TRUE;
    }
    RecalcBarLayout();
    // RecalcBarLayout returns early for a dialog bar, before it reaches its own tooltip step. This
    // call keeps the tooltip areas matched to the new size in that case too.
    RepositionToolTips();
}

void CVizoRibbonBar::OnLayoutRTLChanged(BOOL bIsRTL)
{
    CVizoControlBar::OnLayoutRTLChanged(bIsRTL);
    if (m_pMainButton != nullptr)
        m_pMainButton->OnRTLChanged(bIsRTL);
    m_pQAToolbar->OnRTLChanged(bIsRTL);
    m_pTabRowGroup->OnRTLChanged(bIsRTL);
    for (CVizoRibbonCategory* pCategory : m_arCategories)
        pCategory->OnRTLChanged(bIsRTL);
    // Nothing is laid out here. The flag makes the next layout repaint everything, since mirroring
    // affects all elements at once.
    m_bForceRedraw = TRUE;
}

void CVizoRibbonBar::RepositionToolTips()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    m_pToolTip->SetToolRect(this, 1, rectClient);
    CRect rectCaption;
    // Tool 1 covers the whole client area and tool 2 the caption. The second gets an area only
    // with a transparent caption; otherwise it is given an empty rectangle and does not respond.
    if (m_bIsTransparentCaption && !m_rectCaption.IsRectEmpty()) {
        rectCaption = m_rectCaption;
        if (!m_rectSysButtons.IsRectEmpty())
            rectCaption.right = m_rectSysButtons.left - 1;
        rectCaption.bottom++;
    }
    m_pToolTip->SetToolRect(this, 2, rectCaption);
}
