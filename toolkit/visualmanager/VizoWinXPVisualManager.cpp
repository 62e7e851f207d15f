// The Windows visual-styles look: construction, the colour update, bars,
// menus, toolbar and caption buttons, floating frames and the status bar.
// Tabs, the tasks pane, controls, grid and popups live in
// VizoWinXPVisualManager_Controls.cpp.
#include "VizoWinXPVisualManager.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"

#include "VizoToolBar.h"
#include "VizoToolbarEditBoxButton.h"
#include "VizoWinThemeBodies.h"
#include "VizoWinThemeParts.h"

#include "DC.h"
#include "WinApp.h"

#include "VizoCalendarBar.h"
#include "VizoCaptionBar.h"
#include "VizoColorBar.h"
#include "VizoDockingControlBar.h"
#include "VizoFrameCaptionButton.h"
#include "VizoMiniFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoStatusBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarMenuButton.h"

#include "ControlBar.h"
#include "Dialog.h"

#include <cstring>

// Draws toolbars, menus, captions, frames and status bars with visual-styles theme parts, and
// hands over to a base class look when the theme handle it needs is missing. The constructor ends
// by running the colour update, which opens the theme handles and lays theme colours over the
// shared global colour record. Painting methods then test one handle, pick a part and state
// number, and draw through DrawThemePart or read through ReadThemeColor. The m_officeStyleMenus
// flag turns menu drawing back to the XP look even while a theme is active. Handles and global
// colours stay as the last OnUpdateSystemColors left them, so a theme change needs another call to
// it.
IMPLEMENT_DYNCREATE(CVizoWinXPVisualManager, CVizoVisualManagerXP)

BOOL CVizoWinXPVisualManager::s_themedPropertyPages = TRUE;

namespace winxpvm {


// State numbers passed to the theme for toolbar buttons. Caption buttons reuse the first four for
// window and explorer bar parts, so the values must stay as the theme defines them.
enum { TsNormal = 1, TsHot = 2, TsPressed = 3, TsDisabled = 4, TsChecked = 5, TsHotChecked = 6 };

// Kind test by class name, for neighbours this library does not include.
BOOL IsKindOfName(const CObject* pObj, const char* lpszName)
{
    // Walks from the object's own class up through its bases, so a derived class matches its
    // base's name too. A null object gives a null start and the answer FALSE. The names are plain
    // strings: renaming a class breaks the match without a compile error.
    for (const CRuntimeClass* p = pObj ? pObj->GetRuntimeClass() : nullptr; p; p = p->m_pBaseClass)
        if (std::strcmp(p->m_lpszClassName, lpszName) == 0)
            return TRUE;
    return FALSE;
}

// A toolbar menu button that is an item of a popup menu, not a bar button.
BOOL IsMenuItem(const CVizoToolbarButton* pButton)
{
    // The parent window decides: the same button class sitting on an ordinary toolbar gives FALSE,
    // and so does a button that has no parent yet.
    return pButton && pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)) && pButton->m_pWndParent &&
           pButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar));
}

BOOL IsMenuBarButton(const CVizoToolbarButton* pButton)
{
    // Tests only the parent, not the button's class, so any kind of button placed on a menu bar
    // counts.
    return pButton && pButton->m_pWndParent && IsKindOfName(pButton->m_pWndParent, "CVizoMenuBar");
}

BOOL IsVistaOrLater()
{
    // The built test comes first so that asking early, before the global data exists, gives FALSE
    // instead of reaching for the record. Callers then take their pre-Vista path.
    return VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().m_bIsWindowsVista;
}

BOOL IsHighContrast()
{
    return VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().IsHighContrastMode();
}

void FrameRect1(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // Passing one colour for both edge pairs turns Draw3dRect into a plain one-pixel outline.
    // Glass surfaces go through the draw manager because ordinary GDI drawing does not maintain
    // the alpha channel that glass is composed with.
    if (CVizoVisualManager::IsDrawOnGlass())
        CVizoDrawManager(*pDC).DrawRect(rect, static_cast<COLORREF>(-1), clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

} // namespace winxpvm

using namespace winxpvm;
using namespace VizoThemeParts;

CVizoWinXPVisualManager::CVizoWinXPVisualManager(BOOL bNoColorUpdate) : CVizoVisualManagerXP(TRUE)
{
    // The XP constructor changed these; the visual-styles look keeps the
    // base's tasks-pane spacing.
    const double dblScale = VIZOIsGlobalDataBuilt() ? VIZOGetDPIScale() : 1.0;
    // Pairs by position with the values below: the fourth entry, m_nGroupCaptionHeight, receives
    // 25 before scaling. The loop is bounded by the values array, so a number added there needs a
    // matching pointer here.
    int* const metrics[] = {&m_nVertMargin,          &m_nHorzMargin,             &m_nGroupVertOffset,
                            &m_nGroupCaptionHeight,  &m_nGroupCaptionHorzOffset, &m_nGroupCaptionVertOffset,
                            &m_nTasksIconVertOffset, &m_nTasksTextOffset,        &m_nTasksCaptionHorzOffset};
    const int values[] = {12, 12, 15, 25, 13, 7, 12, 5, 4};
    for (size_t i = 0; i < std::size(values); i++)
        *metrics[i] = CVizoGlobalUtils::ScaleByDPI(values[i], dblScale);
    m_bReserved2 = TRUE;
    // A provisional value: the colour update at the end of this constructor sets the flag again,
    // according to whether a window theme could be opened.
    m_bFadeInactiveImage = FALSE;
    m_officeStyleMenus = FALSE;
    // A caller that passes TRUE for bNoColorUpdate keeps the global colours as they stand at this
    // point. The update below still runs, and rereads them only if m_bGlobalColorsThemed is set.
    if (!bNoColorUpdate && VIZOIsGlobalDataBuilt())
        VIZOGetGlobalData().UpdateSysColors();
    // Virtual calls do not reach a further derived class during construction, and the qualified
    // name makes that plain. It runs last because it replaces the fade flag and builds on the
    // colours refreshed above.
    CVizoWinXPVisualManager::OnUpdateSystemColors();
}

CVizoWinXPVisualManager::~CVizoWinXPVisualManager()
{
    // Takes back the tint that OnUpdateSystemColors gave the ImageBlack2 set, which is reached
    // through static calls and so outlives this manager. The handle test covers a shutdown in
    // which the resources are already gone.
    if (AfxGetResourceHandle() != nullptr)
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, static_cast<COLORREF>(-1));
}

BOOL CVizoWinXPVisualManager::DrawThemePart(HTHEME hTheme, CDC* pDC, int nPart, int nState, const CRect& rect,
                                            const CRect* pClip) const
{
    // A missing theme, drawing function or device context gives FALSE with nothing drawn. Callers
    // can therefore chain a fallback on the result without testing each of these themselves.
    if (hTheme == nullptr || m_pfDrawThemeBackground == nullptr || pDC == nullptr)
        return FALSE;
    const RECT r = rect;
    RECT rc{};
    if (pClip != nullptr)
        rc = *pClip;
    // A null clip pointer asks the theme for the whole part; otherwise drawing is limited to the
    // given rectangle. Anything but S_OK is reported as FALSE.
    return m_pfDrawThemeBackground(hTheme, pDC->GetSafeHdc(), nPart, nState, &r, pClip ? &rc : nullptr) == S_OK;
}

BOOL CVizoWinXPVisualManager::ReadThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF& clr) const
{
    if (hTheme == nullptr || m_pfGetThemeColor == nullptr)
        return FALSE;
    // The colour is read into a local first, so clr keeps its old value on any failure. Callers
    // rely on this by loading their fallback colour into clr before the call.
    COLORREF c = 0;
    if (m_pfGetThemeColor(hTheme, nPart, nState, nProp, &c) != S_OK)
        return FALSE;
    clr = c;
    return TRUE;
}

void CVizoWinXPVisualManager::FillRebarPane(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectClient)
{
    CVizoWinXPThemeManager::FillRebarPane(pDC, pBar, rectClient);
}

BOOL CVizoWinXPVisualManager::IsWinXPThemeAvailable()
{
    // The window theme handle stands for visual styles as a whole. It reflects the last
    // OpenThemeHandles call, not a fresh query of the system.
    return m_hThemeWindow != nullptr;
}

void CVizoWinXPVisualManager::OnUpdateSystemColors()
{
    // 1. The XP palette, from the global colours as they stand. When the
    // last update wrote the theme's colours there, the record is read from
    // the system again first: the palette never derives from them, and
    // repeated updates give the same colours.
    if (m_bGlobalColorsThemed && VIZOIsGlobalDataBuilt())
        VIZOGetGlobalData().UpdateSysColors();
    // Cleared before the early return further down, so an update that reads no theme colours
    // leaves the flag FALSE and the next update does not reread the system record.
    m_bGlobalColorsThemed = FALSE;
    // Has to run before the theme reads below, since it derives the XP palette from the global
    // record while that still holds system colours.
    CVizoVisualManagerXP::OnUpdateSystemColors();

    // 2. Inactive toolbar images fade only without visual styles.
    m_bFadeInactiveImage = TRUE;
    // Everything after this line works with the handles opened here: the fade flag, the colour
    // table and the explorer bar colours. Moving it down would make them test handles from the
    // previous theme.
    OpenThemeHandles();
    // Tints the ImageBlack2 set with the normal hot-link text colour from the global record. This
    // needs both loaded resources and a built record, so it is skipped when either is absent.
    if (AfxGetResourceHandle() != nullptr && VIZOIsGlobalDataBuilt())
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, VIZOGetGlobalData().m_clrHotLinkNormalText);
    if (m_hThemeWindow != nullptr)
        m_bFadeInactiveImage = FALSE;

    // 3.-4. The theme's colours over the global record; the XP palette is
    // not derived again from them.
    m_taskGroupFillColor = static_cast<COLORREF>(-1);
    // Both task group colours start as -1, the mark for no theme colour, so values from an earlier
    // theme do not survive when the reads below fail or are not reached.
    m_taskGroupTextColor = static_cast<COLORREF>(-1);
    if (m_pfGetThemeColor == nullptr || !VIZOIsGlobalDataBuilt())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Each row names a theme, a property and the global field it overwrites. A null handle is
    // allowed in a row, because ReadThemeColor refuses it and leaves the field at its system
    // value.
    const struct {
        HTHEME hTheme;
        int nProp;
        COLORREF* pclr;
    } reads[] = {
        {m_hThemeToolBar, kTextColor, &gd.m_clrBarText},
        {m_hThemeToolBar, kFillColor, &gd.m_clrBarFace},
        {m_hThemeToolBar, kLight3D, &gd.m_clrBarLight},
        {m_hThemeToolBar, kEdgeHighlight, &gd.m_clrBarHilite},
        {m_hThemeToolBar, kEdgeShadow, &gd.m_clrBarShadow},
        {m_hThemeToolBar, kEdgeDkShadow, &gd.m_clrBarDkShadow},
        {m_hThemeButton, kTextColor, &gd.m_clrBtnText},
        {m_hThemeButton, kFillColor, &gd.m_clrBtnFace},
        {m_hThemeButton, kEdgeLight, &gd.m_clrBtnLight},
        {m_hThemeButton, kEdgeHighlight, &gd.m_clrBtnHilite},
        {m_hThemeButton, kEdgeShadow, &gd.m_clrBtnShadow},
        {m_hThemeButton, kEdgeDkShadow, &gd.m_clrBtnDkShadow},
    };
    // All rows are read from part 1, state 0. A single success is enough to mark the record as
    // themed, which makes the next update reload the system colours before the XP palette is
    // derived again.
    for (const auto& r : reads)
        if (ReadThemeColor(r.hTheme, 1, 0, r.nProp, *r.pclr))
            m_bGlobalColorsThemed = TRUE;
    // These two go into members of this class rather than the global record, so their success does
    // not need to set m_bGlobalColorsThemed.
    ReadThemeColor(m_hThemeExplorerBar, kExplorerNormalGroupBack, 0, kFillColor, m_taskGroupFillColor);
    ReadThemeColor(m_hThemeExplorerBar, kExplorerNormalGroupBack, 0, kTextColor, m_taskGroupTextColor);
}

void CVizoWinXPVisualManager::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip,
                                                  BOOL bNonClient)
{
    // The tests below dereference the bar, so null arguments are passed to the base before any of
    // them.
    if (pDC == nullptr || pBar == nullptr) {
        CVizoVisualManagerXP::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    // 1.
    if (pBar->IsOnGlass()) {
        // Black written by GDI carries zero alpha, which the desktop compositor shows as clear
        // glass. Another colour here would not give the plain glass surface.
        pDC->FillSolidRect(rectArea, RGB(0, 0, 0));
        return;
    }
    // 2.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoStatusBar)) && m_hThemeStatusBar != nullptr) {
        // A failed draw does not end the method: the bar goes on to the later steps, so it still
        // gets a background.
        if (DrawThemePart(m_hThemeStatusBar, pDC, 0, 0, rectArea))
            return;
    }
    // 3.
    const BOOL bEligible = m_hThemeRebar != nullptr && (pBar->IsDocked() || pBar->IsDialogControl()) &&
                           !IsKindOfName(pBar, "CVizoCalculator") && !pBar->IsKindOf(RUNTIME_CLASS(CVizoColorBar));
    // Rebar drawing is for bars that are docked or sit in a dialog. Floating bars, calculators and
    // colour bars skip this block and reach the base fill at the end.
    if (bEligible) {
        if (pBar->IsKindOf(RUNTIME_CLASS(CVizoCaptionBar))) {
            CVizoCaptionBar* pCaptionBar = static_cast<CVizoCaptionBar*>(pBar);
            // The value -1 means the caption bar has no colour of its own, and only then does it
            // get the tooltip look. GetCaptionBarTextColor applies the same test, so text and
            // background must change together.
            if (pCaptionBar->m_clrBarBackground == static_cast<COLORREF>(-1)) {
                CRect rectRebar = rectArea;
                // The rebar layer is drawn two pixels larger on every side, which pushes its outer
                // edge beyond the area; the tooltip layer then goes on top at the exact size.
                rectRebar.InflateRect(2, 2);
                // Both layers must succeed. If the second one fails, the base fill below paints
                // over the first, so the bar does not stay half drawn.
                if (DrawThemePart(m_hThemeRebar, pDC, 0, 0, rectRebar) &&
                    DrawThemePart(m_hThemeToolTip, pDC, kToolTipStandard, 0, rectArea))
                    return;
                CVizoVisualManagerXP::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
                return;
            }
        }
        if (IsKindOfName(pBar, "CVizoDropDownToolBar")) {
            if (DrawThemePart(m_hThemeRebar, pDC, 0, 0, rectArea))
                return;
        } else if (s_themedPropertyPages && m_hThemeWindow != nullptr &&
                   pBar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBarPane)) &&
                   static_cast<CVizoOutlookBarPane*>(pBar)->m_bSpecialState) {
            // The parent dialog's brush is used so that an outlook pane in its special state
            // blends with the property page around it. It needs both the static switch and an open
            // window theme.
            pDC->FillRect(rectArea, &GetDialogBackgroundBrush(pBar->GetParent()));
            return;
        } else if (pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
            // With Office-style menus on, control leaves the whole chain here and ends at the base
            // fill below, so the XP look draws the menu background.
            if (!m_officeStyleMenus) {
                CVizoPopupMenuBar* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
                if (pMenuBar->m_bIsWindowBackground)
                    pDC->FillRect(rectArea, &m_menuBackBrush);
                else
                    OnFillPopupMenuBackground(pDC, rectArea);
                // The gutter goes on after the menu background, which would otherwise cover it.
                if (m_hThemeMenu != nullptr && pMenuBar->HasGutter()) {
                    CRect rectGutter = rectArea;
                    rectGutter.right = rectGutter.left + pMenuBar->GetGutterWidth();
                    // A menu that does not reach the bottom gets a gutter two pixels wider and one
                    // pixel shorter at top and bottom. With a gutter width of 24 the strip is 26
                    // wide.
                    if (!pMenuBar->m_bReachesBottom) {
                        rectGutter.right += 2;
                        rectGutter.DeflateRect(0, 1);
                    }
                    DrawThemePart(m_hThemeMenu, pDC, kMenuPopupGutter, 0, rectGutter);
                }
                return;
            }
        } else {
            // The general case, for eligible bars that matched none of the kinds above. The popup
            // menu test has to come before it, or menus would get the rebar texture.
            FillRebarPane(pDC, pBar, rectArea);
            return;
        }
    }
    // 4.
    CVizoVisualManagerXP::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
}

void CVizoWinXPVisualManager::OnDrawBarBorder(CDC* pDC, CVizoBaseControlBar* pBar, CRect& rect)
{
    // Calls CVizoVisualManager directly, so any border drawing of the XP look in between is
    // bypassed even when no theme is open.
    CVizoVisualManager::OnDrawBarBorder(pDC, pBar, rect);
}

void CVizoWinXPVisualManager::OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect)
{
    // A themed menu without the Office style takes the plain base border and returns. The code
    // below therefore serves either no theme or Office-style menus.
    if (m_hThemeWindow != nullptr && !m_officeStyleMenus) {
        CVizoVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    // The XP frame, connected to its button only where this look wants it.
    const BOOL bSaved = m_connectMenuToButton;
    BOOL bConnect = TRUE;
    // Without a theme the frame is always connected. With one, the menu must have been opened from
    // a menu bar button and customizing must be off; a menu with no parent button stays
    // unconnected.
    if (m_hThemeWindow != nullptr) {
        CVizoToolbarMenuButton* pOwner = pMenu != nullptr ? pMenu->m_pParentButton : nullptr;
        bConnect = pOwner != nullptr && IsMenuBarButton(pOwner) && !CVizoToolbarState::IsCustomizing();
    }
    // The member is changed for this one base call and put back right after, so the setting of
    // other menus is unaffected. An early return added between the two assignments would leave the
    // wrong value behind.
    m_connectMenuToButton = bConnect;
    CVizoVisualManagerXP::OnDrawMenuBorder(pDC, pMenu, rect);
    m_connectMenuToButton = bSaved;
}

void CVizoWinXPVisualManager::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar)
{
    if (pDC == nullptr || m_hThemeRebar == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr) {
        CVizoVisualManagerXP::OnDrawBarGripper(pDC, rect, bHorizontal, pBar);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDocking = pBar->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar));
    // Docking bars use the opposite sense of the flag from toolbars. After the flip, FALSE means a
    // strip along the top with horizontal caption text, and TRUE a strip down the left side with
    // vertical text.
    if (bDocking)
        bHorizontal = !bHorizontal;
    const COLORREF clrOldText = pDC->SetTextColor(gd.m_clrBtnShadow);
    const COLORREF clrOldBk = pDC->SetBkColor(gd.m_clrBtnFace);
    CRect rectGripper = rect;
    // Cuts a strip six pixels thick, two pixels in from the edge. For a rectangle 100 by 20 at the
    // origin, the deflate and the offset give left 2, top 2, bottom 18, and right becomes 8.
    if (bHorizontal) {
        rectGripper.DeflateRect(0, 2);
        rectGripper.OffsetRect(2, 0);
        rectGripper.right = rectGripper.left + 6;
    } else {
        rectGripper.DeflateRect(2, 0);
        rectGripper.OffsetRect(0, 2);
        rectGripper.bottom = rectGripper.top + 6;
    }
    DrawThemePart(m_hThemeRebar, pDC, bHorizontal ? kRebarGripper : kRebarGripperVert, 0, rectGripper);

    if (bDocking) {
        CString strText;
        pBar->GetWindowText(strText);
        // The spaces pad the caption at both ends; they are part of the string when it is measured
        // and drawn.
        strText = L" " + strText + L" ";
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(gd.m_clrBtnText);
        const BOOL bTextHorz = !bHorizontal;
        // The fonts belong to the global data, so the old font has to be selected back before
        // leaving, or the device context would go on holding a shared font.
        CFont* pOldFont = pDC->SelectObject(bTextHorz ? &gd.m_fontRegular : &gd.m_fontVert);
        const CSize sizeText = pDC->GetTextExtent(strText);
        // Centres the text across the strip. A strip 20 high with text 13 high starts (20 - 13 -
        // 1) / 2 = 3 pixels below the top. The vertical branch measures from the right edge
        // instead: a 20-wide strip puts the text 4 pixels in from the right.
        if (bTextHorz)
            pDC->ExtTextOut(rect.left, rect.top + (rect.Height() - sizeText.cy - 1) / 2, 0, nullptr, strText, nullptr);
        else
            pDC->ExtTextOut(rect.right - (rect.Width() - sizeText.cy + 1) / 2, rect.top, 0, nullptr, strText, nullptr);
        pDC->SelectObject(pOldFont);
        pDC->SetBkMode(nOldMode);
    }
    // Restores the colours replaced before the gripper was drawn; the caption branch changes the
    // text colour a second time, so the value saved at the start is the one to put back.
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
}

void CVizoWinXPVisualManager::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    // A floating bar takes the XP separator, except when it is a dialog control or a popup menu.
    // Popup menus are let through because they have their own themed separator below.
    if (pDC == nullptr || pBar == nullptr || m_hThemeToolBar == nullptr ||
        (pBar->IsFloating() && !pBar->IsDialogControl() && !pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)))) {
        CVizoVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
        return;
    }
    // 1. A popup menu's separator.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        if (m_officeStyleMenus || m_hThemeMenu == nullptr) {
            CVizoVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
            return;
        }
        CVizoPopupMenuBar* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
        CRect rectBand = rect;
        if (!IsKindOfName(pBar, "CVizoRibbonPanelMenuBar")) {
            CRect rectClient = rect;
            if (pBar->GetSafeHwnd() != nullptr)
                pBar->GetClientRect(rectClient);
            // The line starts after the gutter, in client coordinates, not at the item's own left
            // edge. It is extended to the client's right edge only when the menu has no maximum
            // width; otherwise the item's right edge stands. Ribbon panel menus keep the rectangle
            // they were given.
            rectBand.left = rectClient.left + (pMenuBar->HasGutter() ? pMenuBar->GetGutterWidth() : 0);
            if (pMenuBar->m_nMaxWidth <= 0)
                rectBand.right = rectClient.right;
        }
        // Gives the theme part a fixed band of six pixels around the middle of the item. For an
        // item from 10 to 20 the centre is 15 and the band runs from 12 to 18.
        rectBand.top = rect.CenterPoint().y - 3;
        rectBand.bottom = rectBand.top + 6;
        DrawThemePart(m_hThemeMenu, pDC, kMenuPopupSeparator, 0, rectBand);
        return;
    }
    // 2.-3.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoStatusBar)) && IsKindOfName(pBar, "CVizoRibbonStatusBar") &&
        pBar->GetSafeHwnd() != nullptr) {
        CRect rectClient;
        pBar->GetClientRect(rectClient);
        // Separators on a ribbon status bar are stretched to the full client height, whatever
        // height the caller passed.
        rect.top = rectClient.top;
        rect.bottom = rectClient.bottom;
    } else if (bHorizontal && rect.Width() < 2) {
        // Widens a one-pixel separator to two, so the theme part has room for both of its shades.
        rect.right++;
    }
    DrawThemePart(m_hThemeToolBar, pDC, bHorizontal ? kToolbarSeparator : kToolbarSeparatorVert, 0, rect);
}

void CVizoWinXPVisualManager::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive,
                                                  BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    if (pDC == nullptr || pButton == nullptr || m_hThemeToolBar == nullptr) {
        CVizoVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    }
    const BOOL bPushed = pButton->m_bPushed;
    // Focus or an open drop-down counts as hot. A pushed button that is not hot is drawn as
    // normal, so the button appears to come up when the pointer leaves it during a press.
    const BOOL bHot = pButton->m_bFocused || pButton->m_bDroppedDown;
    int nState = TsNormal;
    if (bDisabled)
        nState = TsDisabled;
    else if (bPushed && bHot)
        nState = TsPressed;
    else if (bPushed)
        nState = TsNormal;
    else if (bHot)
        nState = TsHot;

    const BOOL bFrameButton = pButton->IsKindOf(RUNTIME_CLASS(CVizoFrameCaptionButton));
    CRect rect = pButton->GetRect();
    // Frame caption buttons are trimmed at the bottom and right before any part is chosen, so the
    // close button, the generic face and the icon all share the smaller rectangle.
    if (bFrameButton) {
        rect.bottom -= 3;
        rect.right -= 2;
    }
    const BOOL bVista = IsVistaOrLater();
    // An image of -1 means the caller leaves the choice to the button. The pin and close parts
    // carry their own glyph, so these branches return before the icon code.
    if (nImageID == -1) {
        const UINT nHit = pButton->GetHit();
        if (nHit == CVizoCaptionButton::HitPin && !bVista && m_hThemeExplorerBar != nullptr) {
            // The pin's second set of states lies three above the first: hot is 2 when bMaximised
            // is set and 5 when it is not.
            DrawThemePart(m_hThemeExplorerBar, pDC, kExplorerHeaderPin, bMaximised ? nState : nState + 3, rect);
            return;
        }
        // Both hit codes are drawn as a close button. Vista and frame buttons use the small window
        // close part, others the explorer bar's header close. If the needed handle is missing,
        // control falls through to the toolbar button with an icon.
        if (nHit == 19 || nHit == 20) {
            if (bVista || bFrameButton) {
                if (m_hThemeWindow != nullptr) {
                    CRect rectClose = rect;
                    if (!bFrameButton)
                        rectClose.DeflateRect(1, 2);
                    DrawThemePart(m_hThemeWindow, pDC, kWindowSmallClose, nState, rectClose);
                    return;
                }
            } else if (m_hThemeExplorerBar != nullptr) {
                DrawThemePart(m_hThemeExplorerBar, pDC, kExplorerHeaderClose, nState, rect);
                return;
            }
        }
    }
    if (!bVista && !bFrameButton)
        rect.DeflateRect(1, 2);
    DrawThemePart(m_hThemeToolBar, pDC, kToolbarButton, nState, rect);
    // Looked up only now, because an image set earlier would hide the test for -1 above. If the
    // button has no icon either, the face stays empty.
    if (nImageID == -1)
        nImageID = pButton->GetIconID(bHorizontal, bMaximised);
    if (nImageID != -1) {
        const CSize sizeImage = CVizoMenuImages::GetImageSize();
        // Centres the image in the rectangle as trimmed above. A rectangle 21 wide with an image 9
        // wide starts it 6 pixels from the left.
        const CPoint ptImage(rect.left + (rect.Width() - sizeImage.cx) / 2,
                             rect.top + (rect.Height() - sizeImage.cy) / 2);
        OnDrawCaptionButtonIcon(pDC, pButton, nImageID, bActive, bDisabled, ptImage);
    }
}

void CVizoWinXPVisualManager::OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID,
                                                      BOOL bOnHighlight, BOOL bDisabled, CPoint ptImage)
{
    // An enabled button that is hot gets the black image, to read well on the themed hot face. All
    // other cases, a disabled button included, take their image from the base.
    if (pDC != nullptr && m_hThemeButton != nullptr && pButton != nullptr && !bDisabled &&
        (pButton->m_bFocused || pButton->m_bDroppedDown)) {
        CVizoMenuImages::Draw(pDC, nImageID, ptImage, CVizoMenuImages::ImageBlack);
        return;
    }
    CVizoVisualManagerXP::OnDrawCaptionButtonIcon(pDC, pButton, nImageID, bOnHighlight, bDisabled, ptImage);
}

BOOL CVizoWinXPVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle)
{
    if (m_hThemeWindow == nullptr)
        return CVizoVisualManagerXP::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle);
    int nPart = 0;
    switch (uiSystemCommand) {
    case SC_MINIMIZE: nPart = kWindowMdiMin; break;
    case SC_CLOSE: nPart = kWindowMdiClose; break;
    case SC_RESTORE: nPart = kWindowMdiRestore; break;
    // FALSE tells the caller that nothing was drawn for this command. The three commands above are
    // the ones with a matching MDI button part.
    default: return FALSE;
    }
    int nState = 1;
    if (nStyle & TBBS_VIZO_DISABLED)
        nState = 4;
    else if (nStyle & TBBS_VIZO_PRESSED)
        nState = (nStyle & TBBS_VIZO_HIGHLIGHTED) ? 3 : 1;
    else if (nStyle & TBBS_VIZO_HIGHLIGHTED)
        nState = 2;
    DrawThemePart(m_hThemeWindow, pDC, nPart, nState, rect);
    return TRUE;
}

void CVizoWinXPVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID,
                                                        UINT nStyle)
{
    if (m_hThemeStatusBar == nullptr) {
        CVizoVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pStatusBar, rect, nID, nStyle);
        return;
    }
    // Panes marked as having no borders get nothing at all, and the base is not called for them
    // either.
    if (!(nStyle & SBPS_VIZO_NOBORDERS))
        DrawThemePart(m_hThemeStatusBar, pDC, kStatusPane, 0, rect);
}

void CVizoWinXPVisualManager::OnDrawStatusBarProgress(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, long nRange,
                                                      long nPos, COLORREF clrBar, COLORREF clrGradientEnd,
                                                      COLORREF clrText, BOOL bShowPercent)
{
    // The helper reports whether it drew the bar. On FALSE the generic base draws it, not the XP
    // look, so one of the two always takes the job.
    if (!DrawStatusBarProgress(pDC, pStatusBar, rect, nRange, nPos, clrBar, clrGradientEnd, clrText, bShowPercent))
        CVizoVisualManager::OnDrawStatusBarProgress(pDC, pStatusBar, rect, nRange, nPos, clrBar, clrGradientEnd,
                                                    clrText, bShowPercent);
}

void CVizoWinXPVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect)
{
    if (DrawThemePart(m_hThemeStatusBar, pDC, kStatusGripper, 0, rect))
        return;
    // The scroll bar theme numbers its size box by alignment: 1 for right and 2 for left, which is
    // the corner used in a right-to-left layout.
    const int nAlign = VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().m_bIsRTL ? 2 : 1;
    // The scroll bar part and the base grip are tried only when there is no status bar theme, so
    // its look is not mixed with theirs.
    if (m_hThemeStatusBar == nullptr && DrawThemePart(m_hThemeScrollBar, pDC, kScrollSizeBox, nAlign, rect))
        return;
    if (m_hThemeStatusBar == nullptr)
        CVizoVisualManager::OnDrawStatusBarSizeBox(pDC, pStatusBar, rect);
}

void CVizoWinXPVisualManager::OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect,
                                                     CRect rectInner)
{
    VizoWinThemeBodies::DrawProgressBarFrame(*this, pDC, pProgressCtrl, rect, rectInner);
}

void CVizoWinXPVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                    BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || m_hThemeComboBox == nullptr || IsHighContrast()) {
        CVizoVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    // Disabled outranks dropped, and dropped outranks highlighted. The same four numbers fit the
    // combo drop button and the push button, so both branches below share the value.
    const int nState = bDisabled ? 4 : bDropped ? 3 : bHighlighted ? 2 : 1;
    // The combo part brings its own arrow but needs the width. At 13 pixels or less a push button
    // is drawn instead, with a separate arrow image centred on it.
    if (rect.Width() > 13) {
        DrawThemePart(m_hThemeComboBox, pDC, kComboDropButton, nState, rect);
        return;
    }
    if (m_hThemeButton == nullptr) {
        CVizoVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    DrawThemePart(m_hThemeButton, pDC, kPushButton, nState, rect);
    // An enabled arrow takes its image set from the button face colour, so that it contrasts with
    // the face.
    const CVizoMenuImages::IMAGE_STATE state =
        bDisabled ? CVizoMenuImages::ImageLtGray : CVizoMenuImages::GetStateByColor(VIZOGetGlobalData().m_clrBtnFace);
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowDown, rect, state);
}

void CVizoWinXPVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || m_hThemeWindow == nullptr || IsHighContrast()) {
        CVizoVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    // Moves the frame one pixel inward, so the outermost pixel line of the combo box is left
    // untouched.
    rect.DeflateRect(1, 1);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    FrameRect1(pDC, rect, (bHighlighted || bDropped) ? gd.m_clrHilite : gd.m_clrBarShadow);
}

void CVizoWinXPVisualManager::OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton,
                                                  BOOL bHighlighted)
{
    if (pDC == nullptr || m_hThemeComboBox == nullptr) {
        CVizoVisualManagerXP::OnDrawEditBoxBorder(pDC, rect, pButton, bHighlighted);
        return;
    }
    // In the flat look an edit box has a frame only while highlighted, and the base is not asked
    // to draw one at other times.
    if (CVizoToolbarEditBoxButton::m_bFlatLook) {
        if (bHighlighted)
            FrameRect1(pDC, rect, VIZOGetGlobalData().m_clrBtnHilite);
        return;
    }
    COLORREF clr = 0;
    // Without a border colour from the theme, the XP border is drawn instead of a frame in the
    // preset black.
    if (!ReadThemeColor(m_hThemeComboBox, kComboBorderPart, 0, kBorderColor, clr)) {
        CVizoVisualManagerXP::OnDrawEditBoxBorder(pDC, rect, pButton, bHighlighted);
        return;
    }
    FrameRect1(pDC, rect, clr);
}

void CVizoWinXPVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive)
{
    CVizoVisualManagerXP::OnDrawTearOffCaption(pDC, rect, bActive);
}

void CVizoWinXPVisualManager::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide)
{
    if (pDC == nullptr)
        return;
    // The order matters: the background fill would erase the gripper, and the frame goes on last
    // so that its edge stays whole. The frame uses the menu's background colour.
    FillAreaWithBrush(pDC, rect, &m_barBackBrush, nullptr);
    OnDrawResizeGripper(pDC, rect, nSide, VIZOGetGlobalData().m_clrBarDkShadow);
    pDC->Draw3dRect(rect, m_menuBackColor, m_menuBackColor);
}

void CVizoWinXPVisualManager::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (pDC == nullptr || pButton == nullptr || m_hThemeToolBar == nullptr) {
        CVizoVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    const BOOL bMenuItem = IsMenuItem(pButton);
    // Office-style menus and menu bar buttons keep the XP fill even when a toolbar theme is open.
    // OnDrawButtonBorder makes a similar choice, so change the two together.
    if (m_officeStyleMenus && (bMenuItem || IsMenuBarButton(pButton))) {
        CVizoVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // In other states a menu item is left alone, so the menu background already painted shows
    // through.
    if (bMenuItem && state != 1 && state != 2)
        return;
    if (IsKindOfName(pButton, "CVizoOutlookButton"))
        rect.DeflateRect(0, 2);
    const UINT nStyle = pButton->m_nStyle;
    // The first match wins, and hot is what remains. A checked button in state 2 gets
    // TsHotChecked, and one with the pressed style but in state 0 and unchecked gets TsNormal.
    int nState = TsHot;
    if (nStyle & TBBS_VIZO_DISABLED)
        nState = TsDisabled;
    else if ((nStyle & TBBS_VIZO_PRESSED) && state == 2)
        nState = TsPressed;
    else if (nStyle & TBBS_VIZO_CHECKED)
        nState = state == 2 ? TsHotChecked : TsChecked;
    else if (state != 2)
        nState = TsNormal;
    else if (pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)) && pButton->IsDroppedDown()) {
        // A menu button whose menu is open stays pressed, one pixel shorter at the bottom. The
        // test for state 2 comes earlier, so this applies to the highlighted state alone.
        nState = TsPressed;
        rect.bottom--;
    }
    DrawThemePart(m_hThemeToolBar, pDC, kToolbarButton, nState, rect);
}

void CVizoWinXPVisualManager::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (m_hThemeToolBar == nullptr) {
        CVizoVisualManagerXP::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    // The themed button face includes its own edge, so a border is added only where
    // OnFillButtonInterior also went to the XP look.
    if (m_officeStyleMenus && pButton != nullptr && pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)) &&
        (IsMenuItem(pButton) || IsMenuBarButton(pButton)))
        CVizoVisualManagerXP::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CVizoWinXPVisualManager::OnDrawMenuButtonSeparator(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state,
                                                        BOOL bHorizontal)
{
    if (m_hThemeToolBar == nullptr) {
        CVizoVisualManagerXP::OnDrawMenuButtonSeparator(pDC, pButton, rect, state, bHorizontal);
        return;
    }
    // Enlarges the rectangle by two pixels on each side, as the separator part is drawn narrower
    // than the area it is given.
    rect.InflateRect(2, 2);
    DrawThemePart(m_hThemeToolBar, pDC, bHorizontal ? kToolbarSeparator : kToolbarSeparatorVert, 0, rect);
}

void CVizoWinXPVisualManager::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    if (m_hThemeWindow == nullptr || m_officeStyleMenus) {
        CVizoVisualManagerXP::OnHighlightMenuItem(pDC, pButton, rect);
        return;
    }
    // Three levels: the XP look without a window theme or with Office-style menus, the generic
    // base when there is a window theme but no menu theme, and the themed item otherwise.
    if (m_hThemeMenu == nullptr) {
        CVizoVisualManager::OnHighlightMenuItem(pDC, pButton, rect);
        return;
    }
    const BOOL bDisabled = pButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_DISABLED);
    const int nState = bDisabled ? 4 : 2;
    DrawThemePart(m_hThemeMenu, pDC, kMenuPopupItem, nState, rect);
    // The text colour stays set in the device context on purpose, so that a label drawn next
    // matches the highlight. If the theme has no such colour, the context is left as it was.
    COLORREF clrText = 0;
    if (pDC != nullptr && ReadThemeColor(m_hThemeMenu, kMenuPopupItem, nState, kTextColor, clrText))
        pDC->SetTextColor(clrText);
}

COLORREF CVizoWinXPVisualManager::GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton)
{
    // Uses the same states as OnHighlightMenuItem, 4 for disabled and 2 for hot, so text and
    // highlight belong together. A theme without the colour gives black, the preset value.
    if (m_hThemeMenu != nullptr && !m_officeStyleMenus) {
        const BOOL bDisabled = pButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_DISABLED);
        COLORREF clr = 0;
        ReadThemeColor(m_hThemeMenu, kMenuPopupItem, bDisabled ? 4 : 2, kTextColor, clr);
        return clr;
    }
    if (m_hThemeWindow == nullptr || m_officeStyleMenus)
        return CVizoVisualManagerXP::GetHighlightedMenuItemTextColor(pButton);
    return CVizoVisualManager::GetHighlightedMenuItemTextColor(pButton);
}

BOOL CVizoWinXPVisualManager::IsHighlightWholeMenuItem()
{
    // Covers the image area as well as the text. With a menu theme this fits
    // OnFillMenuImageInterior, which then paints nothing behind an image unless the item is
    // checked.
    return m_officeStyleMenus || m_hThemeMenu != nullptr;
}

COLORREF CVizoWinXPVisualManager::GetMenuBackgroundColor()
{
    // Asks the system directly instead of using the global record, so theme colours written there
    // have no effect on it. OnFillPopupMenuBackground uses the same system colour.
    return ::GetSysColor(COLOR_MENU);
}

void CVizoWinXPVisualManager::OnFillMenuItemRun(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || m_hThemeWindow == nullptr || m_officeStyleMenus) {
        CVizoVisualManagerXP::OnFillMenuItemRun(pDC, rect);
        return;
    }
    // The strip covers the image column: a margin on each side, the image, and one extra pixel at
    // both ends. With a margin of 2 and images 16 wide it runs from left - 1 to left + 21.
    CRect rectStrip = rect;
    rectStrip.left = rect.left - 1;
    rectStrip.right = rect.left + 2 * GetMenuImageMargin() + CVizoToolBar::GetMenuImageSize().cx + 1;
    CVizoDrawManager(*pDC).HighlightRect(rectStrip, 94);
}

void CVizoWinXPVisualManager::OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (m_hThemeMenu == nullptr || m_officeStyleMenus) {
        OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // The row highlight already lies behind the image, so only checked items need something here:
    // the background for their check mark.
    if (pButton != nullptr && (pButton->m_nStyle & TBBS_VIZO_CHECKED))
        DrawThemePart(m_hThemeMenu, pDC, kMenuPopupCheckBack, 2, rect);
}

COLORREF CVizoWinXPVisualManager::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    if (m_hThemeToolBar == nullptr || pButton == nullptr || IsKindOfName(pButton, "CVizoOutlookButton"))
        return CVizoVisualManagerXP::GetToolbarButtonTextColor(pButton, state);
    // A navigation button without a target is coloured like a link rather than like a toolbar
    // button. Those with a target go on to the generic base colour.
    if (pButton->IsNavigationButton() && pButton->GetNavigationTarget() == nullptr) {
        CVizoGlobalData& gd = VIZOGetGlobalData();
        COLORREF clr = 0;
        if (pButton->m_nStyle & TBBS_VIZO_DISABLED) {
            ReadThemeColor(m_hThemeToolBar, kToolbarButton, TsDisabled, kTextColor, clr);
            return clr;
        }
        // State 1 uses the link colour made darker by a tenth and state 2 the link colour itself,
        // so the two can be told apart by text alone.
        if (state == 1)
            return CVizoDrawManager::ColorMakeDarker(gd.m_clrHotLinkNormalText, .1);
        if (state == 2)
            return gd.m_clrHotLinkNormalText;
        if (!ReadThemeColor(m_hThemeToolBar, kToolbarButton, TsNormal, kTextColor, clr))
            clr = 0;
        return clr;
    }
    return CVizoVisualManager::GetToolbarButtonTextColor(pButton, state);
}

int CVizoWinXPVisualManager::GetDockingBarCaptionExtraHeight()
{
    // The answer is also 3 while the global data is not yet built, because IsVistaOrLater then
    // gives FALSE.
    return IsVistaOrLater() ? 0 : 3;
}

COLORREF CVizoWinXPVisualManager::GetCaptionBarTextColor(CVizoCaptionBar* pBar)
{
    // Matches the condition for the tooltip background in OnFillBarBackground: a bar with its own
    // colour must not get tooltip text. High contrast and message bar mode use the base colour.
    if (!IsHighContrast() && pBar != nullptr && !pBar->m_bIsMessageBarMode && m_hThemeToolTip != nullptr &&
        m_pfGetThemeColor != nullptr && pBar->m_clrBarBackground == static_cast<COLORREF>(-1)) {
        // Preloaded as the fallback, since ReadThemeColor leaves it unchanged when the tooltip
        // theme defines no text colour.
        COLORREF clr = VIZOGetGlobalData().m_clrBarText;
        ReadThemeColor(m_hThemeToolTip, kToolTipStandard, 0, kTextColor, clr);
        return clr;
    }
    return CVizoVisualManager::GetCaptionBarTextColor(pBar);
}

void CVizoWinXPVisualManager::OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder,
                                                     BOOL bFlat)
{
    if (pDC == nullptr || IsHighContrast() || m_hThemeRebar == nullptr) {
        CVizoVisualManager::OnDrawCaptionBarBorder(pDC, pBar, rect, clrBorder, bFlat);
        return;
    }
    // This fills the whole rectangle, so it has to come before the raised edge below. A border
    // colour of -1 means none was chosen, and the rebar texture is used.
    if (clrBorder == static_cast<COLORREF>(-1))
        DrawThemePart(m_hThemeRebar, pDC, 0, 0, rect);
    else
        pDC->FillSolidRect(rect, clrBorder);
    if (!bFlat) {
        CVizoGlobalData& gd = VIZOGetGlobalData();
        pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
    }
}

void CVizoWinXPVisualManager::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed,
                                                  COLORREF& clrText)
{
    if (m_hThemeButton == nullptr) {
        CVizoVisualManager::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
        return;
    }
    // Grows left, top and right by one pixel but leaves the bottom, so the outer edge of the push
    // button falls outside the cell on those three sides. The caller's clrText is not changed on
    // this path.
    rect.InflateRect(1, 1, 1, 0);
    DrawThemePart(m_hThemeButton, pDC, kPushButton, bPressed ? 3 : bHighlighted ? 2 : 1, rect);
}

void CVizoWinXPVisualManager::OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    // With a button theme nothing is drawn, because the push button part from OnFillOutlookButton
    // already has a border.
    if (m_hThemeButton == nullptr)
        CVizoVisualManager::OnDrawOutlookButtonBorder(pDC, rect, bHighlighted, bPressed);
}

void CVizoWinXPVisualManager::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
    // The gradient needs Vista or later and enough colours. Setting clrText goes with it, since
    // the inactive caption text colour is the one made for this background.
    if (pDC == nullptr || !IsVistaOrLater() || IsLowColorMode()) {
        CVizoVisualManager::OnFillOutlookBarCaption(pDC, rect, clrText);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoDrawManager(*pDC).FillGradient(rect, gd.m_clrInactiveCaptionGradient, gd.m_clrInactiveCaption, FALSE);
    clrText = gd.m_clrInactiveCaptionText;
}

BOOL CVizoWinXPVisualManager::HasOutlookWndBorders(CWnd* /*pWnd*/)
{
    return FALSE;
}

COLORREF CVizoWinXPVisualManager::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed,
                                                          BOOL bLast)
{
    if (!IsVistaOrLater() || IsLowColorMode() || m_hThemeToolBar == nullptr)
        return CVizoVisualManagerXP::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed, bLast);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // An idle button is not painted at all and only its text colour is returned. The last one uses
    // the inactive caption text, which fits the gradient drawn by OnFillOutlookBarCaption.
    if (bHighlighted || bPressed) {
        DrawThemePart(m_hThemeToolBar, pDC, kToolbarButton, bPressed ? TsPressed : TsHot, rect);
        return gd.m_clrBarText;
    }
    return bLast ? gd.m_clrInactiveCaptionText : gd.m_clrBarText;
}

COLORREF CVizoWinXPVisualManager::OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    if (m_hThemeWindow == nullptr || m_officeStyleMenus)
        return CVizoVisualManagerXP::OnFillCommandsListItem(pDC, rect, bSelected);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A null device context is accepted: the fills are skipped and the text colour is still
    // returned, so the method also serves as a colour query.
    if (pDC != nullptr)
        pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_MENU)));
    if (!bSelected)
        return ::GetSysColor(COLOR_MENUTEXT);
    if (pDC != nullptr) {
        // Painted over the menu background from above, with the outline last so that the fill does
        // not cover it.
        pDC->FillRect(rect, &gd.m_brHilite);
        pDC->Draw3dRect(rect, ::GetSysColor(COLOR_MENUTEXT), ::GetSysColor(COLOR_MENUTEXT));
    }
    return gd.m_clrTextHilite;
}

COLORREF CVizoWinXPVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd,
                                                         BOOL bActive)
{
    if (m_hThemeWindow == nullptr)
        return CVizoVisualManager::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
    // Nothing is filled here, because OnDrawMiniFrameBorder paints the small caption part over the
    // rectangle it is given. The return value is the text colour for the caption.
    return VIZOGetGlobalData().m_clrCaptionText;
}

void CVizoWinXPVisualManager::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect,
                                                    int nBorderWidth, int nBorderHeight)
{
    if (pDC == nullptr || m_hThemeWindow == nullptr) {
        CVizoVisualManager::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
        return;
    }
    // Covers the whole rectangle, so the edges below must follow it. A frame with a system caption
    // needs no more than this and returns early.
    DrawThemePart(m_hThemeWindow, pDC, kWindowSmallCaption, 0, rect);
    if (pFrameWnd != nullptr && pFrameWnd->HasSystemCaption())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Two nested one-pixel edges form the raised border; the rectangle shrinks by one between them
    // so that the inner one does not overwrite the outer.
    pDC->Draw3dRect(rect, gd.m_clrBarFace, gd.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

void CVizoWinXPVisualManager::OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect)
{
    if (pDC == nullptr || m_hThemeWindow == nullptr) {
        CVizoVisualManager::OnDrawFloatingToolbarBorder(pDC, pToolBar, rect);
        return;
    }
    // Uses the same part and the same pair of edges as the mini frame border, so floating toolbars
    // and other floating frames match. Keep the two in step.
    DrawThemePart(m_hThemeWindow, pDC, kWindowSmallCaption, 0, rect);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    pDC->Draw3dRect(rect, gd.m_clrBarFace, gd.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, gd.m_clrBarHilite, gd.m_clrBarShadow);
}

int CVizoWinXPVisualManager::GetSubMenuOffset()
{
    // Goes with IsMenuAttachedToButton: Office-style menus join their button and need no offset,
    // while detached ones are set off by one.
    return m_officeStyleMenus ? 0 : 1;
}

BOOL CVizoWinXPVisualManager::IsMenuAttachedToButton()
{
    return m_officeStyleMenus;
}

void CVizoWinXPVisualManager::OnFillPopupMenuBackground(CDC* pDC, CRect rect)
{
    // The system owns this brush and it must not be deleted; FromHandle only wraps it for the
    // call. OnFillBarBackground also comes here for menus that do not use the window background.
    if (pDC != nullptr)
        pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_MENU)));
}
