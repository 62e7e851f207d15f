/*
 * Paints bars, menus, tabs, captions and grid colours for one visual theme, handing each case it
 * does not style to a base manager. OnUpdateSystemColors builds the shared colours, brushes and
 * pens first, and the drawing methods then read them along with m_bVistaColors, which picks the
 * Explorer-bar palette. Most drawing methods begin with a guard on null arguments, colour depth or
 * control style, and fall back to the base drawing when it fails. Tab strips, tab buttons and tab
 * frames share one frame-wide gradient, while menu items and the commands list share one set of
 * highlight colours.
 */
#include "VizoVisualManagerVS2008.h"

#include "VizoAutoHideButton.h"
#include "VizoBaseTabWnd.h"
#include "VizoCalendarBar.h"
#include "VizoColorBar.h"
#include "VizoCustomizeMenuButton.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGridColorData.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenuBar.h"
#include "VizoReBar.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"

#include "Bitmap.h"
#include "DC.h"
#include "Rgn.h"
#include "WinMetrics.h"
#include "WinUser.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CVizoVisualManagerVS2008, CVizoVisualManagerVS2005)

namespace {

// The first two are system colour indexes, the TMT values are property ids for the theme's colour
// query.
constexpr int kActiveCaption = 2;       // COLOR_ACTIVECAPTION
constexpr int kMenu = 4;                // COLOR_MENU
constexpr int kEdgeShadowColor = 3806;  // TMT_EDGESHADOWCOLOR
constexpr int kGradientColor2 = 3811;   // TMT_GRADIENTCOLOR2
constexpr int kTextColor = 3803;        // TMT_TEXTCOLOR
constexpr int kTabItemPart = 1;
constexpr int kThemedTabMinWidth = 25;

// Same bit values as the CBRS_ALIGN flags, so they can mask what GetSide returns.
constexpr DWORD kVs08AlignLeft = 0x1000;
constexpr DWORD kVs08AlignTop = 0x2000;
constexpr DWORD kVs08AlignRight = 0x4000;
constexpr DWORD kVs08AlignBottom = 0x8000;

// Marks "no colour set". A real RGB value has a zero top byte, so it can never equal this one.
constexpr COLORREF kVs08None = static_cast<COLORREF>(-1);
constexpr COLORREF kVs08White = RGB(255, 255, 255);
constexpr COLORREF kImageColumn = RGB(241, 241, 241);

COLORREF Vs08Scale(COLORREF c, int p)
{
    return CVizoDrawManager::ScaleColorPercent(c, p);
}

COLORREF Vs08Mix(COLORREF a, COLORREF b, double r, int wa, int wb)
{
    return CVizoDrawManager::MixColorsHSV(a, b, r, wa, wb);
}

// The old brush is deleted first because a CBrush that still holds a handle cannot take a new one.
// Colour updates can run many times over the same members, and deleting an empty brush does
// nothing.
void Vs08Brush(CBrush& br, COLORREF clr)
{
    br.DeleteObject();
    br.CreateSolidBrush(clr);
}

void Vs08Pen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

// FillSolidRect leaves its colour behind as the DC's background colour, so the previous one is put
// back for whatever the caller draws next.
void Vs08FillSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    const COLORREF clrOld = pDC->GetBkColor();
    pDC->FillSolidRect(rect, clr);
    pDC->SetBkColor(clrOld);
}

// Walks the runtime class chain from the object's own class up to the root, comparing names, so
// derived classes match too. This needs no declaration of the named class. A null object gives
// FALSE.
BOOL Vs08IsKindOfName(const CObject* pObj, const char* lpszName)
{
    for (const CRuntimeClass* p = pObj ? pObj->GetRuntimeClass() : nullptr; p; p = p->m_pBaseClass)
        if (std::strcmp(p->m_lpszClassName, lpszName) == 0)
            return TRUE;
    return FALSE;
}

// Both halves count: the same button class also has to sit directly in a menu bar, so an item in a
// popup menu does not qualify.
BOOL IsMenuBarButton(CVizoToolbarButton* pButton)
{
    if (!pButton || !pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)))
        return FALSE;
    CWnd* pParent = pButton->GetParentWnd();
    return pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoMenuBar));
}

// A dialog's tab control that keeps the dialog's own look.
BOOL IsPlainDialogTabs(const CVizoBaseTabWnd* pTabWnd)
{
    return pTabWnd->m_bIsDlgControl && !pTabWnd->m_bUseSysColors;
}

int MenuImageWidth()
{
    return CVizoToolBar::GetMenuImageSize().cx;
}

} // namespace

CVizoVisualManagerVS2008::CVizoVisualManagerVS2008()
{
    m_connectMenuToButton = FALSE;
    m_shadowUnderDroppedButton = FALSE;
    m_bVistaColors = FALSE;
    // Fills the palette before the first paint. Virtual calls made during construction do not
    // reach a derived class, so a subclass with its own colours has to run its own set-up from its
    // own constructor.
    CVizoVisualManagerVS2008::OnUpdateSystemColors();
}

CVizoVisualManagerVS2008::~CVizoVisualManagerVS2008() = default;

// ---- colour set-up ----

void CVizoVisualManagerVS2008::OnUpdateSystemColors()
{
    // The base goes first because the lines below replace only part of its palette. Whatever they
    // leave alone keeps the base value.
    CVizoVisualManagerVS2005::OnUpdateSystemColors();
    // Read after the set-up above, which re-opens the style's handles.
    m_bVistaColors = VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().m_bIsWindowsVista && m_hThemeExplorerBar &&
                     IsColorMode();
    // Leaving here keeps the whole palette that the base has just built.
    if (!m_bVistaColors || !m_pfGetThemeColor)
        return;
    m_barBackColor = ::GetSysColor(kMenu);
    Vs08Brush(m_barBackBrush, m_barBackColor);
    // Each query stands alone: if one fails, that end of the gradient keeps the base colour. Both
    // ends must be settled before the next lines, which derive the toolbar, accent, grid and tab
    // area colours from them.
    COLORREF clr = 0;
    if (m_pfGetThemeColor(m_hThemeExplorerBar, 0, 0, kEdgeShadowColor, &clr) == S_OK)
        m_clrFaceStart = clr;
    if (m_pfGetThemeColor(m_hThemeExplorerBar, 0, 0, kGradientColor2, &clr) == S_OK)
        m_clrFaceFinish = clr;
    m_clrToolbarLight = Vs08Mix(m_clrFaceFinish, m_clrFaceStart, 1.0, 2, 1);
    m_clrToolbarDark = m_clrFaceStart;
    m_clrToolbarVertLight = m_clrFaceStart;
    m_clrToolbarVertDark = Vs08Scale(m_clrFaceFinish, 98);
    m_clrAccentLight = m_clrFaceFinish;
    m_clrAccentDark = m_clrToolbarLight;
    m_clrGridLine = Vs08Scale(m_clrFaceFinish, 85);
    Vs08Brush(m_tabAreaBrush, m_clrFaceStart);
    Vs08Brush(m_brPropList, m_clrFaceStart);
    m_clrBarGradientMid = Vs08Mix(m_clrFaceFinish, m_clrFaceStart, 0.92, 1, 1);
    // These pens copy the colour when they are created, so m_clrGridLine has to be final by now.
    // Changing it later without rebuilding them would leave the pens on the old colour.
    Vs08Pen(m_penGridLine, m_clrGridLine);
    Vs08Pen(m_penExpandBoxLight, Vs08Scale(m_clrGridLine, 210));
    Vs08Pen(m_penExpandBoxDark, Vs08Scale(m_clrGridLine, 75));
}

// ---- bars, buttons and menus ----

void CVizoVisualManagerVS2008::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea,
                                                   CRect rectClip, BOOL bNonClient)
{
    if (!pDC || !pBar) {
        CVizoVisualManager2003::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    // On glass, GDI black is written with zero alpha, which the desktop composition shows as
    // see-through. Any other fill would hide the glass.
    if (pBar->IsOnGlass()) {
        Vs08FillSolid(pDC, rectArea, RGB(0, 0, 0));
        return;
    }
    // A rebar and a bar sitting directly in one get the same rebar pane fill, so the two blend.
    // This is tested before the menu cases.
    CWnd* pParent = pBar->GetParent();
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoReBar)) || (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoReBar)))) {
        CVizoWinXPThemeManager::FillRebarPane(pDC, pBar, rectArea);
        return;
    }
    // Colour, calendar and calculator popups are popup menu bars too, but they hold no column of
    // menu images, so they are kept out of the image column drawing below.
    const BOOL bPlainMenu = pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)) &&
                            !pBar->IsKindOf(RUNTIME_CLASS(CVizoColorBar)) && !Vs08IsKindOfName(pBar, "CVizoCalculator") &&
                            !pBar->IsKindOf(RUNTIME_CLASS(CVizoCalendarBar));
    if (!IsColorMode() || !bPlainMenu || GetXPScheme() != 1 || m_bVistaColors) {
        CVizoVisualManager2003::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    // The cast holds because bPlainMenu has already required this class.
    CVizoPopupMenuBar* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
    // An empty clip rectangle means the whole area is to be painted.
    pDC->FillRect(rectClip.IsRectEmpty() ? rectArea : rectClip, &m_barBackBrush);
    if (pMenuBar->m_bDisableSideBarInXPMode)
        return;
    CRect rectColumn = rectArea;
    // Image width, a margin on both sides and 2 pixels more. With 16-pixel images, a margin of 3
    // and a left edge of 0, the column fills 0 to 23 and the separator line stands at x = 24, just
    // outside the fill.
    rectColumn.right = rectColumn.left + pMenuBar->GetMenuImageSize().cx + 2 * GetMenuImageMargin() + 2;
    if (!pMenuBar->m_bReachesBottom)
        rectColumn.DeflateRect(0, 1);
    Vs08FillSolid(pDC, rectColumn, kImageColumn);
    CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
    pDC->MoveTo(rectColumn.right, rectColumn.top);
    pDC->LineTo(rectColumn.right, rectColumn.bottom);
    pDC->SelectObject(pOldPen);
}

COLORREF CVizoVisualManagerVS2008::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive,
                                                          CRect rect)
{
    // The flag dates from the last colour update, so the colour mode is asked again at paint time.
    if (!m_bVistaColors || !IsColorMode())
        return CVizoVisualManagerVS2005::OnFillDockingBarCaption(pDC, pBar, bActive, rect);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    rect.bottom++;
    if (pDC && !rect.IsRectEmpty()) {
        CVizoDrawManager dm(*pDC);
        dm.FillGradient(rect, bActive ? gd.m_clrActiveCaptionGradient : gd.m_clrInactiveCaptionGradient,
                        bActive ? gd.m_clrActiveCaption : gd.m_clrInactiveCaption, TRUE);
    }
    // The text colour is returned even when nothing was painted, so a null DC or an empty
    // rectangle still gets a usable answer.
    return bActive ? gd.m_clrCaptionText : gd.m_clrInactiveCaptionText;
}

void CVizoVisualManagerVS2008::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (!pDC || !IsMenuBarButton(pButton)) {
        CVizoVisualManager2003::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // OnDrawButtonBorder takes off the same 2 rows. Keep both in step, or the fill and its border
    // no longer meet at the bottom.
    rect.bottom -= 2;
    if (!static_cast<CVizoToolbarMenuButton*>(pButton)->IsDroppedDown()) {
        CVizoVisualManager2003::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    // An open menu-bar button fades from a scaled highlight colour to white in Vista colours.
    // Otherwise it takes the menu's background brush, so it looks joined to the menu below it.
    if (m_bVistaColors) {
        CVizoDrawManager dm(*pDC);
        dm.FillGradient(rect, Vs08Scale(m_highlightColor, 85), kVs08White, TRUE);
    } else {
        FillAreaWithBrush(pDC, rect, &m_menuBackBrush, pButton);
    }
}

void CVizoVisualManagerVS2008::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (!pDC || !IsMenuBarButton(pButton)) {
        CVizoVisualManager2003::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    rect.bottom -= 2;
    if (static_cast<CVizoToolbarMenuButton*>(pButton)->IsDroppedDown()) {
        // An open button gets a plain frame of one colour on all four sides, while a closed one
        // goes to the base with the shortened rectangle.
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
        return;
    }
    CVizoVisualManager2003::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CVizoVisualManagerVS2008::GetMenuHighlightColors(BOOL bLightScheme, COLORREF& clrStart, COLORREF& clrEnd,
                                                      COLORREF& clrBorder)
{
    // Vista colours are tested first and override bLightScheme. Callers may therefore pass the
    // flag with or without the Vista case folded in and get the same colours.
    if (m_bVistaColors) {
        clrStart = m_highlightColor;
        clrEnd = kVs08White;
        clrBorder = m_highlightPressedColor;
    } else if (bLightScheme) {
        clrStart = RGB(193, 210, 238);
        clrEnd = RGB(239, 243, 250);
        clrBorder = RGB(152, 181, 226);
    } else {
        clrStart = m_clrHotStart;
        clrEnd = m_clrHotFinish;
        clrBorder = m_clrHotStart;
    }
}

void CVizoVisualManagerVS2008::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    // Skips the nearer base classes and uses the XP drawing directly when colours are limited.
    if (!pDC || !IsColorMode()) {
        CVizoVisualManagerXP::OnHighlightMenuItem(pDC, pButton, rect);
        return;
    }
    COLORREF clrStart = 0, clrEnd = 0, clrBorder = 0;
    GetMenuHighlightColors(GetXPScheme() == 1, clrStart, clrEnd, clrBorder);
    // Ordinary items, and calls without a button, are narrowed by 2 pixels on each side, so a
    // 100-pixel row gets a 96-pixel highlight. The customize button keeps its full width.
    if (!pButton || !pButton->IsKindOf(RUNTIME_CLASS(CVizoCustomizeMenuButton)))
        rect.DeflateRect(2, 0);
    if (rect.IsRectEmpty())
        return;
    // The saved state confines the rounded clip to the gradient. The frame is drawn after the
    // restore so the clip cannot cut its corners, and the text colour is set after it because the
    // restore would undo it.
    const int nSaved = pDC->SaveDC();
    ClipToRoundRect(pDC, rect);
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, clrStart, clrEnd, TRUE);
    pDC->RestoreDC(nSaved);

    DrawRoundFrame(pDC, rect, clrBorder);
    // The fill is light: the item's text takes the highlight's own colour.
    pDC->SetTextColor(GetHighlightedMenuItemTextColor(pButton));
}

void CVizoVisualManagerVS2008::ClipToRoundRect(CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    // A region is in device units.
    CRect rectDevice = rect;
    pDC->LPtoDP(&rectDevice);
    CRgn rgn;
    // RGN_AND narrows the caller's clip instead of replacing it. The DC keeps its own copy of the
    // region, so the local one may go. If the region cannot be created, the clip stays as it was
    // and the fill has square corners.
    if (rgn.CreateRoundRectRgn(rectDevice.left, rectDevice.top, rectDevice.right, rectDevice.bottom, 3, 3))
        pDC->SelectClipRgn(&rgn, RGN_AND);
}

void CVizoVisualManagerVS2008::DrawRoundFrame(CDC* pDC, CRect rect, COLORREF clr)
{
    if (!pDC)
        return;
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The null brush keeps RoundRect from painting over the gradient already inside. Both old
    // objects go back before the local pen is destroyed, since a pen still selected in a DC cannot
    // be deleted.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->RoundRect(rect, CPoint(5, 5));
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CVizoVisualManagerVS2008::OnFillMenuItemRun(CDC* pDC, CRect rect)
{
    if (!pDC || !IsColorMode() || GetXPScheme() != 1) {
        CVizoVisualManager2003::OnFillMenuItemRun(pDC, rect);
        return;
    }
    // The band covers only the image column, starting one pixel further left. With left = 10,
    // 16-pixel images and a margin of 3, it runs from 9 to 34. Its grey is darker than the
    // ordinary column's, which sets these items apart.
    const int left = rect.left;
    rect.left = left - 1;
    rect.right = left + MenuImageWidth() + 2 * GetMenuImageMargin() + 2;
    Vs08FillSolid(pDC, rect, RGB(225, 225, 225));
}

// ---- tabs ----

void CVizoVisualManagerVS2008::FillFrameAlignedGradient(CDC* pDC, CRect rect, CWnd* pDrawWnd, CWnd* pFrame)
{
    // The frame's client area is converted to pDrawWnd's coordinates, so pDC must use that
    // window's client coordinates too. With the frame 200 pixels left of the window and a
    // 1920-pixel virtual screen, the fill runs from -200 to 1730, and x = 0 lies 200 pixels into
    // it. The width follows the desktop, not the frame, so resizing the frame does not shift the
    // colours.
    CRect rectFill = rect;
    if (pFrame && pFrame->GetSafeHwnd() && pDrawWnd && pDrawWnd->GetSafeHwnd()) {
        CRect rectFrame;
        pFrame->GetClientRect(rectFrame);
        pFrame->ClientToScreen(rectFrame);
        pDrawWnd->ScreenToClient(rectFrame);
        const int nDesktop = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
        rectFill = CRect(rectFrame.left, rectFrame.top, rectFrame.left + nDesktop + 10, rect.bottom);
    }
    const int nSaved = pDC->SaveDC();
    // The fill is far larger than the strip, so only the clip keeps it from painting over the
    // neighbouring area.
    pDC->IntersectClipRect(rect);
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rectFill, m_clrToolbarLight, m_clrToolbarDark, FALSE);
    pDC->RestoreDC(nSaved);
}

void CVizoVisualManagerVS2008::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    // Only slanted compact tabs get the frame-wide gradient here. Tabs in a dialog that do not use
    // system colours stay with the base.
    if (!pDC || !pTabWnd || !IsColorMode() || !pTabWnd->IsSlantedCompactStyle() || IsPlainDialogTabs(pTabWnd)) {
        CVizoVisualManagerVS2005::OnEraseTabsArea(pDC, rect, pTabWnd);
        return;
    }
    FillFrameAlignedGradient(pDC, rect, pTabWnd, VIZOGetTopLevelFrame(pTabWnd));
}

void CVizoVisualManagerVS2008::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    // A tab with its own background colour goes to the base here. That also guarantees that every
    // tab further down has no colour set, which the temporary colour below depends on.
    if (!pDC || !pTabWnd || !IsColorMode() || IsPlainDialogTabs(pTabWnd) || pTabWnd->IsFlatStyle() ||
        pTabWnd->IsStyle8Or10() || pTabWnd->GetTabBkColor(iTab) != kVs08None) {
        CVizoVisualManagerVS2005::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        return;
    }
    const BOOL bHighlighted = iTab == pTabWnd->GetHighlightedTab();
    if (pTabWnd->IsSlantedCompactStyle() && (bActive || bHighlighted || m_bVistaColors)) {
        // Active wins over highlighted. The last colour is reached only with Vista colours, since
        // the condition above admits a plain tab only then.
        const COLORREF clrTab = bActive ? m_highlightColor
                                : bHighlighted ? m_clrPressedStart
                                               : GetThemeSysColor(m_hThemeButton, kActiveCaption);
        // The base paints a tab in its background colour, so the theme's colour is lent to the tab
        // for one call and then cleared. Clearing equals restoring, because the guard above let
        // through only tabs without a colour.
        pTabWnd->SetTabBkColor(iTab, clrTab);
        CVizoVisualManagerVS2005::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        pTabWnd->SetTabBkColor(iTab, kVs08None);
        return;
    }
    const BOOL bShapedStyle =
        pTabWnd->IsSlantedStyle() || pTabWnd->IsSlantedCompactStyle() || pTabWnd->IsRoundedStyle();
    if (!m_hThemeTab || !m_pfDrawThemeBackground || bShapedStyle) {
        // Without a theme, or for slanted and rounded shapes, the base draws the tab but loses its
        // lowest 2 rows to the clip.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom - 2);
        CVizoVisualManagerVS2005::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
        pDC->RestoreDC(nSaved);
        return;
    }

    // Theme states for a tab item: 3 is selected, 2 is hot and 1 is normal. Selected wins when the
    // active tab is also highlighted.
    const int nState = bActive ? 3 : bHighlighted ? 2 : 1;
    const BOOL bBottom = pTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_BOTTOM;
    rect.right += 2;
    if (!bActive)
        rect.bottom--;
    if (bActive && bBottom)
        rect.InflateRect(0, 1);
    // The width already includes the 2 pixels added above, so a 24-pixel tab is drawn by the theme
    // and a 23-pixel one is not. Its label is drawn either way.
    if (rect.Width() > kThemedTabMinWidth) {
        // An active bottom tab given as rows 10 to 30 has grown to 9 to 31 by now, and the theme
        // draws down to 32. The flip below covers only 9 to 31, so the extra row stays out of it.
        CRect rectTheme = rect;
        if (bActive && bBottom)
            rectTheme.bottom++;
        m_pfDrawThemeBackground(m_hThemeTab, pDC->GetSafeHdc(), kTabItemPart, nState, &rectTheme, nullptr);
        // The theme's tab is shaped for a strip at the top, so the finished pixels are flipped for
        // one at the bottom. The label must come after this, or it would be flipped as well.
        if (bBottom) {
            CVizoDrawManager dm(*pDC);
            dm.MirrorRect(rect, FALSE);
        }
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The tab's own text colour comes first. Otherwise an inactive tab uses the dark shadow
    // colour, and an active one asks the theme, with the window text colour as the fallback.
    COLORREF clrText = pTabWnd->GetTabTextColor(iTab);
    if (clrText == kVs08None) {
        if (!bActive)
            clrText = gd.m_clrBtnDkShadow;
        else if (!m_pfGetThemeColor ||
                 m_pfGetThemeColor(m_hThemeTab, kTabItemPart, nState, kTextColor, &clrText) != S_OK)
            clrText = gd.m_clrWindowText;
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    // Takes back the widening made for the theme drawing, so the label is laid out in the tab's
    // real width.
    rect.right -= 2;
    // The colour goes along too: a label asked with none picks its own.
    OnDrawTabContent(pDC, rect, iTab, bActive, pTabWnd, clrText);
    pDC->SetTextColor(clrOld);
}

void CVizoVisualManagerVS2008::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton,
                                                CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pButton || !pTabWnd || !IsColorMode() || !pTabWnd->IsSlantedCompactStyle() ||
        IsPlainDialogTabs(pTabWnd)) {
        CVizoVisualManager2003::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
        return;
    }
    // The button's parent serves only to find the frame. The coordinates still come from pTabWnd,
    // so the gradient behind the button lines up with the strip around it.
    CWnd* pOwner = pButton->GetParentWnd() ? pButton->GetParentWnd() : pTabWnd;
    FillFrameAlignedGradient(pDC, rect, pTabWnd, VIZOGetTopLevelFrame(pOwner));
}

void CVizoVisualManagerVS2008::OnEraseTabsFrame(CDC* pDC, CVizoBaseTabWnd* pTabWnd, BOOL bVertical, CRect rect,
                                                CBrush* pBrush, CPen* pPen)
{
    // Flat tabs and limited colours go to the root manager, not to the nearest base. Unlike the
    // strip, the frame gets the gradient for any other tab style.
    if (!pDC || !pTabWnd || !IsColorMode() || pTabWnd->IsFlatStyle()) {
        CVizoVisualManager::OnEraseTabsFrame(pDC, pTabWnd, bVertical, rect, pBrush, pPen);
        return;
    }
    FillFrameAlignedGradient(pDC, rect, pTabWnd, VIZOGetTopLevelFrame(pTabWnd));
}

void CVizoVisualManagerVS2008::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                                COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                                COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    // The base fills every output first, and only clrBlack is then replaced.
    CVizoVisualManagerVS2005::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                                clrLight, pbrFace, pbrBlack);
    if (pTabWnd && IsColorMode() && !pTabWnd->IsFlatStyle())
        clrBlack = VIZOGetGlobalData().m_clrBarShadow;
}

BOOL CVizoVisualManagerVS2008::OnFillTabClientArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    if (!pDC || !pTabWnd || !IsColorMode() || !pTabWnd->IsSlantedCompactStyle())
        return CVizoVisualManager2003::OnFillTabClientArea(pDC, rect, pTabWnd);
    // Uses the active tab's own colour or, without one, the highlight colour that OnDrawTab gives
    // an active tab, so the tab and its client area run together.
    COLORREF clr = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    if (clr == kVs08None)
        clr = m_highlightColor;
    Vs08FillSolid(pDC, rect, clr);
    return TRUE;
}

// ---- customisation list, auto-hide buttons, docking, popups, grid ----

COLORREF CVizoVisualManagerVS2008::OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    if (!pDC || !IsColorMode())
        return CVizoVisualManager2003::OnFillCommandsListItem(pDC, rect, bSelected);
    // The row is painted from the left edge of the list, whatever indent the caller passed.
    rect.left = 0;
    const BOOL bLight = GetXPScheme() == 1 || m_bVistaColors;
    if (bSelected) {
        COLORREF clrStart = 0, clrEnd = 0, clrBorder = 0;
        GetMenuHighlightColors(bLight, clrStart, clrEnd, clrBorder);
        CVizoDrawManager dm(*pDC);
        dm.FillGradient(rect, clrStart, clrEnd, TRUE);
        pDC->Draw3dRect(rect, clrBorder, clrBorder);
        // A default button made only to ask for the highlighted text colour, as the list row has
        // no menu button of its own.
        CVizoToolbarMenuButton button;
        return GetHighlightedMenuItemTextColor(&button);
    }
    pDC->FillRect(rect, &m_barBackBrush);
    CRect rectColumn = rect;
    // One margin here, not the two used in the menus: 16-pixel images and a margin of 3 give a
    // 21-pixel column.
    rectColumn.right = rectColumn.left + MenuImageWidth() + GetMenuImageMargin() + 2;
    if (bLight) {
        Vs08FillSolid(pDC, rectColumn, kImageColumn);
        CPen* pOldPen = pDC->SelectObject(&m_separatorPen);
        pDC->MoveTo(rectColumn.right, rectColumn.top);
        pDC->LineTo(rectColumn.right, rectColumn.bottom);
        pDC->SelectObject(pOldPen);
    } else {
        CVizoDrawManager dm(*pDC);
        dm.FillGradient(rectColumn, m_clrFaceStart, m_clrFaceFinish, FALSE);
    }
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerVS2008::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize,
                                                         CVizoAutoHideButton* pButton)
{
    if (!pDC || !IsColorMode() || !m_hThemeTab || !m_pfDrawThemeBackground) {
        CVizoVisualManagerVS2005::OnDrawAutoHideButtonBorder(pDC, rect, rectBorderSize, pButton);
        return;
    }
    if (rect.IsRectEmpty())
        return;
    const int nState = pButton && pButton->IsHot() ? 2 : 1;
    // The mask drops all other bits, and the tests below want exactly one side. Without a button
    // the result is 0 and nothing is drawn.
    const DWORD dwSide = pButton ? pButton->GetSide() & (kVs08AlignLeft | kVs08AlignTop | kVs08AlignRight | kVs08AlignBottom) : 0;
    if (dwSide == kVs08AlignLeft || dwSide == kVs08AlignRight) {
        // The style's tab stands upright only: drawn lying down, then turned.
        CDC dcMem;
        // Width and height are swapped: a button 20 wide and 80 high is drawn on an 80 by 20
        // bitmap. The bitmap is made from pDC because a new memory DC would give a monochrome one.
        CBitmap bmp;
        if (!dcMem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, rect.Height(), rect.Width()))
            return;
        CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
        const CRect rectLying(0, 0, rect.Height(), rect.Width());
        m_pfDrawThemeBackground(m_hThemeTab, dcMem.GetSafeHdc(), kTabItemPart, nState, &rectLying, nullptr);
        CVizoDrawManager dm(*pDC);
        dm.DrawRotated(rect.left, rect.top, rect.right, rect.bottom, dcMem, dwSide == kVs08AlignLeft);
        // The bitmap must leave the memory DC before it is destroyed, and it goes first, being
        // declared after dcMem.
        dcMem.SelectObject(pOldBmp);
    } else if (dwSide == kVs08AlignTop || dwSide == kVs08AlignBottom) {
        m_pfDrawThemeBackground(m_hThemeTab, pDC->GetSafeHdc(), kTabItemPart, nState, &rect, nullptr);
        // The theme's tab already suits the bottom side as drawn, so only the top side is flipped.
        if (dwSide == kVs08AlignTop) {
            CVizoDrawManager dm(*pDC);
            dm.MirrorRect(rect, FALSE);
        }
    }
}

int CVizoVisualManagerVS2008::GetSmartDockingTheme()
{
    // Theme 2 needs full colour, both layered-window functions and Vista. If any of these is
    // missing, the answer is 1.
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!IsColorMode() || !gd.m_pfnUpdateLayeredWindow || !gd.m_pfnSetLayeredWindowAttributes ||
        !gd.m_bIsWindowsVista)
        return 1;
    return 2;
}

COLORREF CVizoVisualManagerVS2008::OnFillPopupWindowCaption(CDC* pDC, CRect rect, CVizoPopupWindow* pPopupWnd)
{
    if (!IsColorMode())
        return CVizoVisualManager2003::OnFillPopupWindowCaption(pDC, rect, pPopupWnd);
    // A null DC or an empty rectangle skips the painting but still gets the text colour.
    if (pDC && !rect.IsRectEmpty()) {
        CVizoDrawManager dm(*pDC);
        dm.FillGradient(rect, m_clrPressedStart, m_clrPressedFinish, TRUE);
    }
    return VIZOGetGlobalData().m_clrBarText;
}

BOOL CVizoVisualManagerVS2008::GetGridColorTheme(CVizoGridCtrl* pCtrl, VIZO_GRID_COLOR_DATA& theme)
{
    // Starts from the XP manager's theme, passing over the nearer bases, and then replaces some
    // entries. In colour mode the result is TRUE whatever this call returned.
    const BOOL bResult = CVizoVisualManagerXP::GetGridColorTheme(pCtrl, theme);
    if (!IsColorMode())
        return bResult;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    theme.m_OddColors.m_clrBackground = gd.m_clrBarWindow;
    theme.m_OddColors.m_clrText = gd.m_clrWindowText;
    theme.m_GroupColors.m_clrGradient = GetGridGroupRowBackColor(pCtrl);
    // Border and background share one colour, so a group row shows no outline.
    theme.m_GroupColors.m_clrBorder = theme.m_GroupColors.m_clrGradient;
    const COLORREF clrSel = m_highlightColor;
    // One channel below 101 is enough to count as dark. A highlight of (49, 106, 197) gets white
    // text because of its red, while (193, 210, 238) gets black.
    const BOOL bDark = GetRValue(clrSel) < 101 || GetGValue(clrSel) < 101 || GetBValue(clrSel) < 101;
    theme.m_SelColors.m_clrText = bDark ? kVs08White : RGB(0, 0, 0);
    return TRUE;
}
