// The ribbon bar's painting, in one pass through the visual manager, and the
// reactions to theme, colour and composition changes.
#include "VizoRibbonBar.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBackstageCloseButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCaptionButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonContextCaption.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonTab.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "DwmApi.h"

// Takes rectFill by value, so moving its top leaves the caller's rectangle alone. With a
// transparent caption the fill starts at m_rectCaption.bottom, because DoPaint lays down the
// caption's own glass background and an ordinary fill there would cover it.
void CVizoRibbonBar::OnFillBackground(CDC* pDC, CRect rectFill)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr || pDC == nullptr)
        return;
    if (m_bIsTransparentCaption)
        rectFill.top = m_rectCaption.bottom;
    pVM->OnFillBarBackground(pDC, this, rectFill, rectFill, FALSE);
}

// A non-zero nFrameState means the icon lands on glass and goes through the visual manager.
// Without a manager even that case falls back to plain DrawIconEx.
void CVizoRibbonBar::DrawIcon(CDC* pDC, HICON hIcon, const CRect& rect, int nFrameState)
{
    if (pDC == nullptr || hIcon == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (nFrameState != 0 && pVM != nullptr)
        pVM->OnDrawIconOnGlass(nullptr, pDC, hIcon, rect);
    else
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, hIcon, rect.Width(), rect.Height(), 0, nullptr,
                     DI_NORMAL);
}

// rectIcon is purely an output: empty when the layout reserved no icon slot, otherwise
// m_rectSysIcon, even if no icon handle was found and nothing was drawn.
void CVizoRibbonBar::DrawCaptionIcon(CRect& rectIcon, CDC* pDC, BOOL /*bActive*/, BOOL bOnGlass)
{
    if (m_rectSysIcon.IsRectEmpty() || pDC == nullptr) {
        rectIcon.SetRectEmpty();
        return;
    }
    CWnd* pFrame = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    // The frame's own small icon is asked for first; the window class icon is the fallback.
    HICON hIcon = pFrame != nullptr ? reinterpret_cast<HICON>(pFrame->SendMessage(WM_GETICON, ICON_SMALL, 0)) : nullptr;
    if (hIcon == nullptr && pFrame != nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pFrame->GetSafeHwnd(), GCLP_HICONSM));
    if (hIcon != nullptr) {
        // The handle belongs to the frame or its class and must not be destroyed here. Only the
        // copy is, and if copying fails the original is drawn instead.
        HICON hCopy = ::CopyIcon(hIcon);
        DrawIcon(pDC, hCopy != nullptr ? hCopy : hIcon, m_rectSysIcon, bOnGlass ? 1 : 0);
        if (hCopy != nullptr)
            ::DestroyIcon(hCopy);
    }
    rectIcon = m_rectSysIcon;
}

// Paints back to front: background, caption, quick access toolbar, active category, tab row, main
// button. m_bIsDrawOnGlass is global state, so each section that raises it must lower it again
// before ordinary drawing follows. The font and background mode set here have to be restored on
// both ways out.
void CVizoRibbonBar::DoPaint(CDC* pDC)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pVM == nullptr)
        return;
    CVizoGlobalData& data = VIZOGetGlobalData();
    CRect rectClient;
    GetShownClientRect(rectClient);
    OnFillBackground(pDC, rectClient);
    HFONT hOldFont = static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), GetFont()));
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);

    CRect rectTabs = rectClient;
    // The tab row sits directly under the caption, or at the client top without one. A caption
    // ending at 30 and a tab height of 24 give a row from 30 to 54. Later steps skip the row when
    // this rectangle is empty.
    rectTabs.top = m_rectCaption.IsRectEmpty() ? rectClient.top : m_rectCaption.bottom;
    rectTabs.bottom = rectTabs.top + m_nTabsHeight;
    if (m_nTabsHeight == 0)
        rectTabs.SetRectEmpty();
    const BOOL bTextTabs = pVM->IsRibbonMinimizedTextTabs();

    if (!m_rectCaption.IsRectEmpty()) {
        if (!IsAutoHideCollapsed()) {
            if (m_bIsTransparentCaption) {
                // Solid black is what the window manager shows as glass in an extended frame. When
                // the tab row counts as caption, the extra pixel covers the separator: with a
                // caption from 0 to 30 and a 24 pixel row, the fill ends at 55 and so includes y =
                // 54, where the separator is drawn.
                CRect rectGlass = m_rectCaption;
                if (m_bTabsRowIsCaption)
                    rectGlass.bottom += m_nTabsHeight + 1;
                pDC->FillSolidRect(rectGlass, RGB(0, 0, 0));
                data.m_bIsDrawOnGlass = TRUE;
            }
            if (!data.m_bIsBlackHighContrast && !data.m_bIsWhiteHighContrast && pVM->IsRibbonBackgroundImageSupported()) {
                // The image prepared by the visual manager is preferred; backstage mode, or an
                // empty prepared list, switches to m_pBackgroundImage. High contrast themes get no
                // image at all.
                CVizoToolBarImages* pImage = m_pBackgroundImagePrepared;
                if (m_bBackstageMode || pImage->GetCount() == 0)
                    pImage = m_pBackgroundImage;
                if (pImage->GetCount() > 0) {
                    // A copy, because the manager may adjust the rectangle while rectClient must
                    // stay as it is.
                    CRect rectImage = rectClient;
                    pVM->AdjustRibbonBackgroundImageRect(this, rectImage);
                    pImage->DrawEx(pDC, rectImage, 0, CVizoToolBarImages::ImageAlignHorzRight,
                                   CVizoToolBarImages::ImageAlignVertTop, CRect(0, 0, 0, 0), 255);
                }
            }
            if (!m_bBackstagePrintPreview) {
                CRect rectText = m_rectCaptionText;
                // The caption text starts just past the part of the backstage area still on
                // screen. A width of 200 with an offset of 50 gives 150 plus the scaled gap; an
                // offset beyond the width is held at 0.
                if (m_bBackstageMode && bTextTabs)
                    rectText.left = std::max(0, m_rectBackstageTabArea.Width() - m_nBackstageTabOffset) +
                                    CVizoGlobalUtils::ScaleByDPI(2);
                pVM->OnDrawRibbonCaption(pDC, this, m_rectCaption, rectText);
            }
            if (!rectTabs.IsRectEmpty())
                pVM->OnDrawRibbonBarTopArea(pDC, this, m_rectCaption, rectTabs, m_rectCaption, IsQATInCaption());
        } else if (m_pAutoHideButton != nullptr) {
            // While auto-hide is collapsed, this button replaces the caption background and text.
            // The caption buttons below are still drawn.
            m_pAutoHideButton->OnDraw(pDC);
        }
        for (CVizoRibbonCaptionButton* pButton : m_pCaptionButtons)
            if (!pButton->GetRect().IsRectEmpty())
                pButton->OnDraw(pDC);
        if (!m_bBackstagePrintPreview) {
            // The colour is handed to the caption elements and MDI tabs through the DC, then put
            // back before the context captions draw.
            const COLORREF clrOld =
                pDC->SetTextColor(pVM->GetRibbonCaptionTextColor(this, m_bActiveCaption ? 1 : 0));
            for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
                if (!pElement->GetRect().IsRectEmpty())
                    pElement->OnDraw(pDC);
            DrawCaptionMDITabs(pDC); // k40d
            pDC->SetTextColor(clrOld);
            for (CVizoRibbonContextCaption* pCaption : m_arContextCaptions)
                if (!pCaption->GetRect().IsRectEmpty())
                    pCaption->OnDraw(pDC);
        }
        // Lowered here because the backstage branch below can return without touching the flag
        // again.
        data.m_bIsDrawOnGlass = FALSE;
    }

    // In this mode the backstage area takes the place of everything further down, so the function
    // leaves early.
    if (m_bBackstageMode && (bTextTabs || m_bBackstagePrintPreview)) {
        if (!m_rectBackstageTabArea.IsRectEmpty()) {
            CRect rectArea = m_rectBackstageTabArea;
            // Shifts the area left by the same offset used for the caption text, so both agree on
            // where its visible edge lies.
            rectArea.OffsetRect(-m_nBackstageTabOffset, 0);
            pVM->OnFillRibbonMainTabArea(pDC, this, rectArea, TRUE, FALSE);
            m_pBackstageCloseButton->OnDraw(pDC);
            // The area has just painted over any caption button it overlaps, so only the covered
            // part is drawn again. A button from 180 to 210 under an area ending at 200 is redrawn
            // from 180 to 200.
            for (CVizoRibbonCaptionButton* pButton : m_pCaptionButtons) {
                CRect rectInter;
                if (!rectInter.IntersectRect(pButton->GetRect(), rectArea))
                    continue;
                pDC->IntersectClipRect(rectInter);
                pButton->OnDraw(pDC);
                // Without this reset the next button's clip would be intersected with this one's,
                // and separate buttons would end up with an empty region.
                pDC->SelectClipRgn(nullptr);
            }
        }
        pDC->SetBkMode(nOldBkMode);
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
        return;
    }

    if (m_bIsTransparentCaption && m_bQuickAccessToolbarOnTop)
        data.m_bIsDrawOnGlass = TRUE;
    if (!m_bBackstagePrintPreview && !IsAutoHideCollapsed() && !IsCaptionBarOnly()) {
        const COLORREF clrOld = pDC->SetTextColor(pVM->GetRibbonBarTextColor(FALSE));
        // The band is drawn even when the toolbar's rectangle is empty; only the toolbar itself is
        // skipped then.
        pVM->OnDrawRibbonBarBackgroundBand(pDC, this, m_pQAToolbar->GetRect(), IsQATInCaption(), TRUE);
        if (!m_pQAToolbar->GetRect().IsRectEmpty())
            m_pQAToolbar->OnDraw(pDC);
        pDC->SetTextColor(clrOld);
    }
    data.m_bIsDrawOnGlass = FALSE;

    if (!IsAutoHideCollapsed()) {
        if (m_pActiveCategory != nullptr && m_dwHideFlags == 0 && !(m_pActiveCategory == nullptr && !m_bPrintPreviewEnabled))
            m_pActiveCategory->OnDraw(pDC);
    }

    if (!IsAutoHideCollapsed() && !IsCaptionBarOnly() && !rectTabs.IsRectEmpty()) {
        if (m_bIsTransparentCaption)
            data.m_bIsDrawOnGlass = m_bTabsRowIsCaption;
        // Besides drawing the line, this call returns the text colour for the tab row group and
        // search box. It runs before the tabs so that they paint over it where they overlap.
        const COLORREF clrTabs =
            pVM->OnDrawRibbonHorzSeparator(pDC, nullptr, rectTabs.left, rectTabs.bottom, rectTabs.right);
        for (CVizoRibbonCategory* pCategory : m_arCategories)
            if (IsCategoryShown(pCategory) && !pCategory->GetTab().GetRect().IsRectEmpty())
                pCategory->GetTab().OnDraw(pDC);
        if (m_bBackstageMode && IsScenicLook()) {
            CRect rectFrame = rectTabs;
            if (!m_bBackstagePrintPreview)
                rectFrame.OffsetRect(0, pVM->GetRibbonMinimizedExtraHeight());
            pVM->OnDrawRibbonBarFrame(pDC, rectFrame);
        }
        const COLORREF clrOld = pDC->SetTextColor(clrTabs);
        if (!m_pTabRowGroup->GetRect().IsRectEmpty())
            m_pTabRowGroup->OnDraw(pDC);
        if (m_pSearchBox != nullptr && !m_pSearchBox->GetRect().IsRectEmpty())
            m_pSearchBox->OnDraw(pDC);
        pDC->SetTextColor(clrOld);
        data.m_bIsDrawOnGlass = FALSE;
    }
    if (!IsAutoHideCollapsed() && m_pMainButton != nullptr && !m_pMainButton->GetRect().IsRectEmpty()) {
        // The manager draws its part with the glass flag down; the flag is raised only for the
        // element's own drawing.
        pVM->OnDrawRibbonMainButton(pDC, m_pMainButton);
        data.m_bIsDrawOnGlass = m_bIsTransparentCaption;
        m_pMainButton->OnDraw(pDC);
        data.m_bIsDrawOnGlass = FALSE;
    }
    pDC->SetBkMode(nOldBkMode);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

void CVizoRibbonBar::OnPaint()
{
    PAINTSTRUCT ps{};
    HDC hDC = ::BeginPaint(GetSafeHwnd(), &ps);
    CDC dc;
    // The DC belongs to BeginPaint, so it is detached before EndPaint; otherwise the CDC
    // destructor would delete it.
    dc.Attach(hDC);
    {
        // The buffer goes to the window when it is destroyed, before the
        // paint DC is given back.
        CVizoMemDC memDC(dc, this);
        CDC* pDC = &memDC.GetDC();
        // Drawing starts out limited to the invalid rectangle, although DoPaint walks through the
        // whole bar.
        pDC->IntersectClipRect(CRect(ps.rcPaint));
        DoPaint(pDC);
        pDC->SelectClipRgn(nullptr);
    }
    dc.Detach();
    ::EndPaint(GetSafeHwnd(), &ps);
}

// Paints the ribbon background behind a child control, given its DC in wParam and its window in
// lParam. Returns 1 when painted and 0 when there is nothing suitable to draw. The panel is chosen
// by the child's centre in bar coordinates.
LRESULT CVizoRibbonBar::OnEraseChildControlBackground(WPARAM wParam, LPARAM lParam)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    auto hDC = reinterpret_cast<HDC>(wParam);
    CWnd* pChild = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    if (m_pActiveCategory == nullptr || pVM == nullptr || hDC == nullptr || pChild == nullptr)
        return 0;
    CRect rectChild;
    pChild->GetClientRect(rectChild);
    pChild->MapWindowPoints(this, rectChild);
    CVizoRibbonPanel* pPanel = m_pActiveCategory->GetPanelFromPoint(rectChild.CenterPoint());
    if (pPanel == nullptr)
        return 0;
    CDC dc;
    dc.Attach(hDC);
    // Converts bar coordinates to the child's, so the background lines up with what surrounds it.
    // A panel at 100 behind a child at 120 begins at -20. The by-value parameter keeps the stored
    // rectangles unchanged.
    auto toChild = [&](CRect rect) {
        MapWindowPoints(pChild, rect);
        return rect;
    };
    pVM->OnDrawRibbonCategory(&dc, m_pActiveCategory, toChild(m_pActiveCategory->GetRect()));
    pVM->OnDrawRibbonPanel(&dc, pPanel, toChild(pPanel->GetRect()), toChild(pPanel->GetCaptionRect()));
    dc.Detach();
    return 1;
}

// Passes the change on to the categories and elements before asking for a new layout, so that
// layout sees their updated state.
void CVizoRibbonBar::OnChangeVisualManager()
{
    ShowAutoHidePopup(FALSE);
    if (GetSafeHwnd() != nullptr && IsWindowVisible())
        DWMCompositionChanged();
    if (m_pMainCategory != nullptr)
        m_pMainCategory->OnChangeVisualManager();
    if (m_pBackstageCategory != nullptr)
        m_pBackstageCategory->OnChangeVisualManager();
    for (CVizoRibbonCategory* pCategory : m_arCategories)
        pCategory->OnChangeVisualManager();
    m_pQAToolbar->OnChangeVisualManager();
    m_pTabRowGroup->OnChangeVisualManager();
    for (CVizoBaseRibbonElement* pElement : m_arCaptionElements)
        pElement->OnChangeVisualManager();
    if (m_pSearchBox != nullptr)
        m_pSearchBox->OnChangeVisualManager();
    // Cleared first so no image of the previous manager survives. If the new one prepares nothing,
    // DoPaint falls back to m_pBackgroundImage.
    m_pBackgroundImagePrepared->Clear();
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnPrepareRibbonBackgroundImage(this, *m_pBackgroundImagePrepared);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // With composition on and caption content present, the layout request is posted and handled
    // after this call returns; in the other cases the layout is redone at once.
    if ((!m_arCaptionElements.empty() || m_pCaptionMDITabs != nullptr) && pVM != nullptr &&
        pVM->IsDwmCompositionEnabled() && GetSafeHwnd() != nullptr)
        PostMessage(VIZOMSG_DOVO_POSTRECALCLAYOUT, 1);
    else
        ForceRecalcLayout(TRUE);
}

// Applies only when the bar replaces the frame's caption. The same style bits are added to the bar
// when composition is on and removed when it is off, so repeated calls do no harm.
void CVizoRibbonBar::DWMCompositionChanged()
{
    if (!m_bReplaceFrameCaption || GetSafeHwnd() == nullptr)
        return;
    CWnd* pFrame = GetParent();
    if (pFrame == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM != nullptr && pVM->IsDwmCompositionEnabled())
        ModifyStyle(0, 0x010B0000u, SWP_FRAMECHANGED);
    else
        ModifyStyle(0x010B0000u, 0, SWP_FRAMECHANGED);
    // Position and size stay the same; SWP_FRAMECHANGED is there to make Windows recalculate the
    // frame's non-client area.
    pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bForceRedraw = TRUE;
    RecalcBarLayout();
}

// ---------------------------------------------------------------- glass caption

CRect CVizoRibbonBar::GetGlassSizingStrip() const
{
    CRect rect = m_rectCaption;
    // Stops short of the system buttons so that the strip does not cover them.
    if (!m_rectSysButtons.IsRectEmpty())
        rect.right = m_rectSysButtons.left;
    // Half the border height: a border of 8 gives a strip 4 pixels high.
    rect.bottom = rect.top + GetFrameBorderHeight() / 2;
    // Callers compare the strip with screen positions, from the message or from GetCursorPos.
    ClientToScreen(rect);
    return rect;
}

// TRUE means the message is finished and lResult holds the answer. FALSE leaves it to ordinary
// handling, even where some work was done here, as for WM_SHOWWINDOW.
BOOL CVizoRibbonBar::OnGlassCaptionMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // Without glass these keep their ordinary handling.
    if (!m_bIsTransparentCaption || GetSafeHwnd() == nullptr)
        return FALSE;
    CWnd* pFrame = GetParent();
    if (pFrame == nullptr)
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    switch (message) {
    case WM_NCHITTEST: {
        // The window manager's own caption buttons take their clicks.
        const LRESULT nHit = gd.DwmDefWindowProc(pFrame->GetSafeHwnd(), message, wParam, lParam);
        if (nHit == HTMINBUTTON || nHit == HTMAXBUTTON || nHit == HTCLOSE) {
            // HTTRANSPARENT makes Windows continue the hit test with the window underneath, so the
            // frame gets the click.
            lResult = HTTRANSPARENT;
            return TRUE;
        }
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // A maximised frame has no top edge to drag, so the strip counts only in the other states.
        // The cursor case below uses the same test, keeping the cursor and the hit result in step.
        if (!pFrame->IsZoomed() && GetGlassSizingStrip().PtInRect(pt)) {
            lResult = HTTOP;
            return TRUE;
        }
        return FALSE;
    }
    case WM_SETCURSOR: {
        // WM_SETCURSOR carries no position, so the pointer is read directly.
        CPoint pt;
        ::GetCursorPos(&pt);
        if (!pFrame->IsZoomed() && GetGlassSizingStrip().PtInRect(pt)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
            lResult = TRUE;
            return TRUE;
        }
        return FALSE;
    }
    case WM_SYSCOMMAND: {
        WPARAM nCommand = wParam;
        // The low four bits of a system command are used by Windows and must be masked off: 0xF032
        // still compares equal to SC_MAXIMIZE, 0xF030. Maximising an already maximised frame
        // becomes a restore, and the command goes to the frame, not the bar.
        if ((nCommand & 0xFFF0u) == SC_MAXIMIZE && pFrame->IsZoomed())
            nCommand = SC_RESTORE;
        lResult = pFrame->SendMessage(WM_SYSCOMMAND, nCommand, lParam);
        return TRUE;
    }
    case WM_SHOWWINDOW:
        // A zero wParam means the bar is being hidden. Highlight and press state are dropped, and
        // zero margins take the glass back out of the client area.
        if (wParam == 0) {
            m_pHighlighted = m_pPressed = nullptr;
            MARGINS margins{0, 0, 0, 0};
            gd.DwmExtendFrameIntoClientArea(pFrame->GetSafeHwnd(), &margins);
        }
        return FALSE;
    default:
        return FALSE;
    }
}
