// The Office XP look: construction, the palette, bars, toolbar buttons and
// menus. Panes, captions, frames, tabs and the tasks pane live in
// VizoVisualManagerXP_Panes.cpp.
#include "VizoVisualManagerXP.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoCalendarBar.h"
#include "VizoColorBar.h"
#include "VizoToolbarButton.h"

#include "VizoCaptionBar.h"
#include "VizoDockingControlBar.h"
#include "VizoCalculator.h"
#include "VizoCustomizeButton.h"
#include "VizoRibbonPanelMenuBar.h"

#include "Bitmap.h"
#include "ControlBar.h"
#include "DC.h"
#include "Dialog.h"

#include <algorithm>
#include <cstring>

// Draws bars, toolbar buttons and popup menus in flat colours blended from the system palette.
// OnUpdateSystemColors derives the colours and rebuilds the brushes and pens from them, and the
// drawing overrides read those shared members, so it must have run with global data present before
// anything is painted. Cases such as ordinary floating bars or missing arguments go to
// CVizoVisualManager. For a dropped-down button, the interior, the border and the menu frame are
// painted by separate methods whose geometry and colours have to agree, so that button and menu
// look like one shape.
IMPLEMENT_DYNCREATE(CVizoVisualManagerXP, CVizoVisualManager)

namespace {

// (a * wa + b * wb) / 255 per channel, truncated.
COLORREF Mix255(COLORREF a, int wa, COLORREF b, int wb)
{
    // Works on one channel at bit offset 0, 8 or 16 and puts the result back in place. The
    // callers' weights add up to 255, which keeps the result between the two inputs. With weights
    // 219 and 36, channels 255 and 240 give (55845 + 8640) / 255 = 252 after truncation.
    auto ch = [&](int sh) {
        const int v = (static_cast<int>((a >> sh) & 0xFF) * wa + static_cast<int>((b >> sh) & 0xFF) * wb) / 255;
        return static_cast<COLORREF>(std::clamp(v, 0, 255)) << sh;
    };
    return ch(0) | ch(8) | ch(16);
}

// The old handle is deleted first because an MFC GDI object must be empty before a new handle is
// attached to it. The CBrush object itself stays the same, so pointers to it remain valid across a
// palette change.
void ResetBrush(CBrush& br, COLORREF clr)
{
    br.DeleteObject();
    br.CreateSolidBrush(clr);
}

void ResetPen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

// Drop directions of a popup menu.
const int kDropDown = 1;
const int kDropUp = 2;
const int kDropRight = 3;
const int kDropLeft = 4;

// Accepts a null object, which plain IsKindOf cannot, so callers may pass unchecked pointers.
BOOL IsKind(const CObject* pObj, CRuntimeClass* pClass)
{
    return pObj != nullptr && pObj->IsKindOf(pClass);
}

// A toolbar menu button that is an item of a popup menu, not a bar button.
BOOL IsMenuItem(CVizoToolbarButton* pButton)
{
    return pButton && pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton)) && pButton->m_pWndParent &&
           pButton->m_pWndParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar));
}

// One dark channel is enough: (90, 150, 200) is below a limit of 101, while (182, 189, 210) is
// not.
BOOL IsAnyChannelBelow(COLORREF clr, int nLimit)
{
    return GetRValue(clr) < nLimit || GetGValue(clr) < nLimit || GetBValue(clr) < nLimit;
}

// The toolbars' default menu image width.
int DefaultMenuImageWidth()
{
    return CVizoGlobalUtils::ScaleByDPI(16);
}

} // namespace

// Builds the palette at the end, once the metrics are set. If global data does not exist yet,
// colours and brushes stay unbuilt and OnUpdateSystemColors has to be called again later.
CVizoVisualManagerXP::CVizoVisualManagerXP(BOOL bNoColorUpdate) : CVizoVisualManager(FALSE)
{
    m_bLook2000 = TRUE;
    m_nMenuShadowDepth = 4;
    m_bMenuFlatLook = TRUE;
    m_bFadeInactiveImage = TRUE;
    m_bEmbossDisabledImage = FALSE;
    m_bShadowHighlightedImage = TRUE;

    // The DPI scale comes from global data, so a manager constructed before that exists falls back
    // to unscaled metrics.
    const double dblScale = VIZOIsGlobalDataBuilt() ? VIZOGetDPIScale() : 1.0;
    m_nVertMargin = CVizoGlobalUtils::ScaleByDPI(4, dblScale);
    m_nHorzMargin = CVizoGlobalUtils::ScaleByDPI(4, dblScale);
    m_nGroupVertOffset = CVizoGlobalUtils::ScaleByDPI(4, dblScale);
    m_nGroupCaptionHeight = 0;
    m_nGroupCaptionHorzOffset = 0;
    m_nGroupCaptionVertOffset = 0;
    m_nTasksIconVertOffset = CVizoGlobalUtils::ScaleByDPI(12, dblScale);
    m_nTasksTextOffset = CVizoGlobalUtils::ScaleByDPI(5, dblScale);
    m_nTasksCaptionHorzOffset = CVizoGlobalUtils::ScaleByDPI(4, dblScale);
    m_bReserved2 = FALSE;
    m_bMenuAttachedToButton = TRUE;
    m_nPopupMenuBorderSize = 1;

    m_connectMenuToButton = TRUE;
    m_shadowUnderDroppedButton = TRUE;
    m_drawLastTabSeparator = TRUE;

    // The cached system colours are refreshed before the palette is derived from them; the other
    // way round the palette would be mixed from stale values. With bNoColorUpdate set, the cached
    // values are used as they are.
    if (!bNoColorUpdate && VIZOIsGlobalDataBuilt())
        VIZOGetGlobalData().UpdateSysColors();
    // The qualified call names this class's own version. During construction a derived class's
    // override could not run anyway, so such a class has to build its own palette in its own
    // constructor.
    CVizoVisualManagerXP::OnUpdateSystemColors();
}

CVizoVisualManagerXP::~CVizoVisualManagerXP()
{
    // DeleteObject on an empty GDI object does nothing, which matters for the gripper brushes:
    // they are created on first use and may never have existed.
    m_floatingBorderBrush.DeleteObject();
    m_highlightBorderPen.DeleteObject();
    m_separatorPen.DeleteObject();
    m_highlightCheckedBrush.DeleteObject();
    m_highlightPressedBrush.DeleteObject();
    m_highlightBrush.DeleteObject();
    m_tabAreaBrush.DeleteObject();
    m_menuConnectorBrush.DeleteObject();
    m_menuBackBrush.DeleteObject();
    m_menuRunStripBrush.DeleteObject();
    m_barBackBrush.DeleteObject();
    m_gripperColumnsBrush.DeleteObject();
    m_gripperRowsBrush.DeleteObject();
}

// Treats displays of 8 bits per pixel or fewer and high contrast alike, since blended colours suit
// neither. It answers FALSE while global data is absent.
BOOL CVizoVisualManagerXP::IsLowColorMode()
{
    if (!VIZOIsGlobalDataBuilt())
        return FALSE;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_nBitsPerPixel <= 8 || gd.IsHighContrastMode();
}

// ---- the palette ----

void CVizoVisualManagerXP::OnUpdateSystemColors()
{
    // The base class updates first, so that the values set below are the ones that remain.
    CVizoVisualManager::OnUpdateSystemColors();
    if (!VIZOIsGlobalDataBuilt())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();

    COLORREF clrTabArea = gd.m_clrBtnFace;
    COLORREF clrFloatingBorder = gd.m_clrBtnShadow;
    // Here system colours are taken over unmixed. In high contrast the three highlight fills share
    // the selection colour; on a low-depth display the checked fill uses the window colour, so it
    // still differs from the plain highlight.
    if (IsLowColorMode()) {
        m_menuBackColor = gd.m_clrBarWindow;
        m_barBackColor = gd.m_clrBtnFace;
        clrTabArea = gd.m_clrBtnFace;
        m_inactiveTabTextColor = gd.m_clrBtnDkShadow;
        if (!gd.IsHighContrastMode()) {
            m_highlightColor = m_highlightPressedColor = gd.m_clrBtnFace;
            m_highlightCheckedColor = gd.m_clrBarWindow;
            m_menuRunStripColor = gd.m_clrBarLight;
        } else {
            m_highlightColor = m_highlightPressedColor = m_highlightCheckedColor = gd.m_clrHilite;
            m_menuRunStripColor = gd.m_clrBtnFace;
        }
        m_separatorColor = m_gripperColor = m_paneBorderColor = gd.m_clrBtnShadow;
        m_menuBorderColor = gd.m_clrBtnDkShadow;
        clrFloatingBorder = gd.m_clrBtnShadow;
        m_highlightBorderColor = gd.IsHighContrastMode() ? gd.m_clrBtnDkShadow : gd.m_clrHilite;
        m_scrollButtonFaceColor = gd.m_clrBarFace;
    } else {
        const COLORREF clrBase = GetBaseWindowColor();
        const COLORREF clrFace = gd.m_clrBarFace;
        const COLORREF clrHilite = gd.m_clrHilite;
        const COLORREF clrShadow = gd.m_clrBarShadow;

        // The menu background is about 86 percent window colour and 14 percent bar face. The
        // colours below build on it, so it has to be set before the highlight and checked colours.
        m_menuBackColor = Mix255(clrBase, 219, clrFace, 36);

        double h = 0, s = 0, l = 0;
        CVizoDrawManager::RGBtoHSL(clrFace, h, s, l);
        double l2 = 0, s2 = 0;
        // Both branches move lightness halfway to white, 0.90 becoming 0.95, and differ only in
        // saturation. A nearly grey face gains 0.1, a coloured one is doubled up to 1.0. A pure
        // grey stays at zero saturation, because its hue carries no meaning and would otherwise
        // tint the result.
        if (s < 0.1) {
            l2 = l + (1.0 - l) * 0.5;
            s2 = s == 0.0 ? 0.0 : std::min(s + 0.1, 1.0);
        } else {
            l2 = l * 0.5 + 0.5;
            s2 = std::min(s * 2.0, 1.0);
        }
        // The argument order here is hue, lightness, saturation, whereas RGBtoHSL fills in hue,
        // saturation, lightness. Swapping the last two would compile without complaint and give a
        // wrong colour.
        clrTabArea = CVizoDrawManager::HLStoRGB(h, std::min(l2, 1.0), s2);

        // Weights 215 and 40 keep the bar close to the face colour: face 240 and window 255 give
        // 61800 / 255 = 242. The run strip colour on the next line is derived from this one.
        m_barBackColor = Mix255(clrFace, 215, clrBase, 40);
        m_menuRunStripColor = CVizoDrawManager::ScaleColorPercent(m_barBackColor, 94);
        m_inactiveTabTextColor = CVizoDrawManager::ScaleColorPercent(clrFace, 55);

        // Roughly 70 percent menu background and 30 percent selection colour; both branches below
        // start from this blend.
        const COLORREF clrMix = Mix255(m_menuBackColor, 178, clrHilite, 77);
        double hh = 0, sh = 0, lh = 0;
        CVizoDrawManager::RGBtoHSL(clrHilite, hh, sh, lh);
        // A selection colour with lightness above 0.8 is scaled down for the border, as it would
        // hardly stand out from the light fill if used directly. A darker one serves as the border
        // unchanged.
        if (lh > 0.8) {
            m_highlightColor = CVizoDrawManager::ScaleColorPercent(clrMix, 91);
            m_highlightPressedColor = CVizoDrawManager::ScaleColorPercent(clrMix, 98);
            m_highlightBorderColor = CVizoDrawManager::ScaleColorPercent(clrHilite, 84);
        } else {
            m_highlightColor = CVizoDrawManager::ScaleColorPercent(clrMix, 102);
            // Scales the highlight set on the line above rather than the blend, so these two
            // assignments must stay in this order.
            m_highlightPressedColor = CVizoDrawManager::ScaleColorPercent(m_highlightColor, 87);
            m_highlightBorderColor = clrHilite;
        }

        // One part selection colour to five parts menu background. A selection channel of 0 and a
        // background channel of 252 give 1260 / 6 = 210.
        auto sixth = [&](int sh2) {
            const int v = (static_cast<int>((clrHilite >> sh2) & 0xFF) + static_cast<int>((m_menuBackColor >> sh2) & 0xFF) * 5) / 6;
            return static_cast<COLORREF>(std::clamp(v, 0, 255)) << sh2;
        };
        m_highlightCheckedColor = sixth(0) | sixth(8) | sixth(16);

        m_separatorColor = CVizoDrawManager::ScaleColorChannels(clrFace, 0.86, 0.86, 0.86);
        m_paneBorderColor = clrShadow;
        m_menuBorderColor = CVizoDrawManager::ScaleColorPercent(clrFace, 55);
        clrFloatingBorder = CVizoDrawManager::ScaleColorChannels(clrShadow, 0.85, 0.85, 0.85);
        m_gripperColor = CVizoDrawManager::ScaleColorPercent(clrShadow, 110);
        m_scrollButtonFaceColor = CVizoDrawManager::ScaleColorPercent(clrFace, 91);
    }

    // GDI brushes and pens keep the colour they were created with, so each is rebuilt after both
    // branches have settled the colours. Changing one of these members elsewhere does not alter
    // the matching brush. The connector brush takes the bar colour, which lets a dropped button
    // run into its menu unbroken.
    ResetBrush(m_barBackBrush, m_barBackColor);
    ResetBrush(m_menuConnectorBrush, m_barBackColor);
    ResetBrush(m_menuRunStripBrush, m_menuRunStripColor);
    ResetBrush(m_menuBackBrush, m_menuBackColor);
    ResetBrush(m_highlightBrush, m_highlightColor);
    ResetBrush(m_highlightPressedBrush, m_highlightPressedColor);
    ResetBrush(m_highlightCheckedBrush, m_highlightCheckedColor);
    ResetBrush(m_tabAreaBrush, clrTabArea);
    ResetBrush(m_floatingBorderBrush, clrFloatingBorder);
    ResetPen(m_separatorPen, m_separatorColor);
    ResetPen(m_highlightBorderPen, m_highlightBorderColor);

    // The value -1 means "not set". OnDrawButtonBorder and OnDrawSeparator then fall back to the
    // highlight border colour and the separator pen. Each palette update clears both members, so a
    // custom value has to be assigned again after it.
    m_pressedBorderColor = static_cast<COLORREF>(-1);
    m_menuSeparatorColor = static_cast<COLORREF>(-1);
    m_hotTextColor = gd.m_clrHotLinkNormalText;
    m_scrollButtonBorderColor = gd.m_clrBarShadow;
    ResetBrush(m_brDlgButtonsArea, gd.m_clrBarShadow);
}

// ---- added operations ----

void CVizoVisualManagerXP::OnFillFramedBarArea(CDC* pDC, CWnd* /*pOwner*/, CRect rect)
{
    if (!pDC)
        return;
    pDC->FillRect(rect, &m_barBackBrush);
    pDC->Draw3dRect(rect, m_menuBorderColor, m_menuBorderColor);
}

// Creates the one-bit pattern brushes on first use and keeps them, as they hold no colours and
// need no rebuild when the palette changes. GDI paints the 0 bits in the DC's text colour and the
// 1 bits in its background colour, so a caller must set both before filling. Each brush is checked
// on its own, so one that failed is tried again at the next call.
void CVizoVisualManagerXP::CreateGripperBrushes()
{
    if (m_gripperRowsBrush.GetSafeHandle() && m_gripperColumnsBrush.GetSafeHandle())
        return;
    // One-bit rows are word aligned: two bytes per row of eight pixels.
    const WORD rows[8] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    // 0xAA is 10101010 in binary, so every other pixel across is set and, with all rows equal, the
    // pattern forms vertical lines.
    const WORD columns[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    CBitmap bmpRows;
    CBitmap bmpColumns;
    if (!m_gripperRowsBrush.GetSafeHandle() && bmpRows.CreateBitmap(8, 8, 1, 1, rows))
        m_gripperRowsBrush.CreatePatternBrush(&bmpRows);
    if (!m_gripperColumnsBrush.GetSafeHandle() && bmpColumns.CreateBitmap(8, 8, 1, 1, columns))
        m_gripperColumnsBrush.CreatePatternBrush(&bmpColumns);
}

// Grows a dropped button's rectangle across the gap to its popup. OnFillButtonInterior and
// OnDrawButtonBorder both call it, so that fill and frame cover the same area. The rectangle stays
// untouched when there is no popup window.
void CVizoVisualManagerXP::ExtendHighlightToPopupMenu(CVizoToolbarMenuButton* pButton, CRect& rect)
{
    CVizoPopupMenu* pPopup = pButton ? pButton->GetPopupMenu() : nullptr;
    if (!pPopup || !pPopup->GetSafeHwnd())
        return;
    CRect rectMenu;
    pPopup->GetWindowRect(rectMenu);
    CWnd* pBar = pButton->m_pWndParent;
    if (IsKind(pButton, RUNTIME_CLASS(CCustomizeButton)) && pBar && pBar->GetSafeHwnd() &&
        pBar->IsKindOf(RUNTIME_CLASS(CVizoBaseControlBar))) {
        // The customise button sits at the bar's end: stretch it toward the
        // popup along the bar first; one that misses the popup stays.
        CRect rectScreen = rect;
        // Only this screen copy is stretched, and it serves just for the overlap test; the
        // caller's rectangle changes in the switch further down.
        pBar->ClientToScreen(rectScreen);
        const BOOL bHorzBar = (static_cast<CVizoBaseControlBar*>(pBar)->GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
        if (bHorzBar) {
            // Stretching the copy to the popup's full height leaves only the horizontal positions
            // to decide whether the two overlap.
            rectScreen.top = std::min(rectScreen.top, rectMenu.top);
            rectScreen.bottom = std::max(rectScreen.bottom, rectMenu.bottom);
        } else {
            rectScreen.left = std::min(rectScreen.left, rectMenu.left);
            rectScreen.right = std::max(rectScreen.right, rectMenu.right);
            // Rectangles that merely touch do not intersect. With the copy ending at 100 and the
            // popup starting at 100, the extra pixel makes them count as joined.
            rectScreen.bottom++;
        }
        CRect rectCommon;
        if (!rectCommon.IntersectRect(rectScreen, rectMenu))
            return;
    }
    // The side facing the popup moves by 4 pixels, or by 1 when the popup is smaller than the
    // button along their shared edge. A button 120 wide above a popup 100 wide therefore grows by
    // 1, since a longer extension would stick out beside the popup. An unknown direction changes
    // nothing.
    switch (pPopup->m_nDropDirection) {
    case kDropRight: rect.right += rectMenu.Height() < rect.Height() ? 1 : 4; break;
    case kDropLeft: rect.left -= rectMenu.Height() < rect.Height() ? 1 : 4; break;
    case kDropDown: rect.bottom += rectMenu.Width() < rect.Width() ? 1 : 4; break;
    case kDropUp: rect.top -= rectMenu.Width() < rect.Width() ? 1 : 4; break;
    default: break;
    }
}

// Supplies the window colour that menu and bar backgrounds are blended with. It reads global data
// without a check, so that must exist.
COLORREF CVizoVisualManagerXP::GetBaseWindowColor()
{
    return VIZOGetGlobalData().m_clrBarWindow;
}

// Common fill for button and highlight areas that also works on glass. A null or empty brush
// paints nothing, which is what happens if the palette was never built.
void CVizoVisualManagerXP::FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton)
{
    (void)pButton;
    if (!pDC || !pBrush || !pBrush->GetSafeHandle())
        return;
    // Plain GDI fills leave the alpha channel at zero, which glass shows as transparent, so the
    // draw manager paints there instead. Only the brush's colour is carried over, so a pattern
    // brush would lose its pattern on this path.
    if (IsDrawOnGlass()) {
        LOGBRUSH lb = {};
        pBrush->GetLogBrush(&lb);
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, lb.lbColor, static_cast<COLORREF>(-1));
        return;
    }
    pDC->FillRect(rect, pBrush);
}

void CVizoVisualManagerXP::FillRebarPane(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectClient)
{
    // A bar whose owner has a popup menu style gets the plain face colour instead of the theme's
    // rebar background.
    if (pDC && pBar && GetOwnerPopupMenuStyle(pBar) != 0) {
        pDC->FillRect(rectClient, &VIZOGetGlobalData().m_brBarFace);
        return;
    }
    CVizoWinXPThemeManager::FillRebarPane(pDC, pBar, rectClient);
}

// ---- overrides ----

void CVizoVisualManagerXP::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient)
{
    if (!pDC || !pBar) {
        CVizoVisualManager::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    if (pBar->IsOnGlass()) {
        // On glass, black painted by GDI comes out transparent and lets the frame show through.
        pDC->FillSolidRect(rectArea, RGB(0, 0, 0));
        return;
    }
    CWnd* pParent = pBar->GetParent();
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoDialogBar)) || (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoDialogBar)))) {
        FillRebarPane(pDC, pBar, rectArea);
        return;
    }
    // Toolbars and colour bars used as dialog controls take the base background. Popup menu bars
    // are excluded from that rule, so a menu looks the same inside a dialog as elsewhere.
    const BOOL bToolBarLike = pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar)) || pBar->IsKindOf(RUNTIME_CLASS(CVizoColorBar));
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoMenuBar)) ||
        (pBar->IsKindOf(RUNTIME_CLASS(CVizoOutlookBarPane)) && static_cast<CVizoOutlookBarPane*>(pBar)->m_bSpecialState) ||
        IsKind(pBar, RUNTIME_CLASS(CVizoCalculator)) || (bToolBarLike && pBar->IsDialogControl() &&
                                                             !pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)))) {
        CVizoVisualManager::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoColorBar))) {
        // A colour bar follows its host: the dialog's brush inside a dialog, the bar colour on a
        // toolbar, and the menu colour otherwise.
        if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
            pDC->FillRect(rectArea, &GetDialogBackgroundBrush(pParent));
        else
            pDC->FillRect(rectArea, static_cast<CVizoColorBar*>(pBar)->m_bIsOnToolBar ? &m_barBackBrush : &m_menuBackBrush);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoCalendarBar))) {
        pDC->FillRect(rectArea, &m_menuBackBrush);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        CVizoPopupMenuBar* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
        // An empty clip rectangle means the whole area is painted. The image strip goes on top
        // afterwards, so the two fills cannot be swapped.
        pDC->FillRect(rectClip.IsRectEmpty() ? rectArea : rectClip, &m_menuBackBrush);
        if (!pMenuBar->m_bDisableSideBarInXPMode) {
            CRect rectStrip = rectArea;
            // The strip holds one image with a margin on either side plus 2 pixels: an image of 16
            // and a margin of 3 give 16 + 6 + 2 = 24. OnFillMenuItemRun uses the same sum, and the
            // two have to stay in step.
            rectStrip.right = rectStrip.left + pMenuBar->GetMenuImageSize().cx + 2 * GetMenuImageMargin() + 2;
            if (!pMenuBar->m_bReachesBottom)
                rectStrip.DeflateRect(0, 1);
            pDC->FillRect(rectStrip, &m_barBackBrush);
        }
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoToolBar))) {
        pDC->FillRect(rectArea, &m_barBackBrush);
        return;
    }
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoAutoHideDockBar))) {
        pDC->FillRect(rectArea, &m_tabAreaBrush);
        return;
    }
    CVizoVisualManager::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
}

// Paints one-pixel edges and moves the caller's rectangle inward for each, so on return it holds
// what is left inside. With all four edges, (0, 0, 100, 30) becomes (1, 1, 99, 29). Floating bars
// go to the base class unless they are dialog controls.
void CVizoVisualManagerXP::OnDrawBarBorder(CDC* pDC, CVizoBaseControlBar* pBar, CRect& rect)
{
    if (!pDC || !pBar || (pBar->IsFloating() && !pBar->IsDialogControl())) {
        CVizoVisualManager::OnDrawBarBorder(pDC, pBar, rect);
        return;
    }
    const DWORD dwStyle = pBar->GetBarStyle();
    if (!(dwStyle & CBRS_VIZO_BORDER_ANY))
        return;
    const COLORREF clr = pBar->IsOnGlass() ? RGB(0, 0, 0) : VIZOGetGlobalData().m_clrBarFace;
    // FillSolidRect changes the DC's background colour, so it is saved here and put back at the
    // end.
    const COLORREF clrOldBk = pDC->GetBkColor();
    if (dwStyle & CBRS_VIZO_BORDER_LEFT) {
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), clr);
        rect.left++;
    }
    if (dwStyle & CBRS_VIZO_BORDER_TOP) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, clr);
        rect.top++;
    }
    if (dwStyle & CBRS_VIZO_BORDER_RIGHT) {
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clr);
        rect.right--;
    }
    if (dwStyle & CBRS_VIZO_BORDER_BOTTOM) {
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clr);
        rect.bottom--;
    }
    pDC->SetBkColor(clrOldBk);
}

// Draws the frame, then paints over parts of it where the menu joins a parent menu or the button
// it dropped from. The rings must come first, because the bands are meant to cover them.
void CVizoVisualManagerXP::OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect)
{
    if (!pDC || !pMenu) {
        CVizoVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    pDC->Draw3dRect(rect, m_menuBorderColor, m_menuBorderColor);
    CRect rectInner = rect;
    rectInner.DeflateRect(1, 1);
    pDC->Draw3dRect(rectInner, m_menuBackColor, m_menuBackColor);
    // Carries the image strip's colour over the left side of the inner ring; otherwise a line in
    // the menu colour would separate the strip from the border.
    pDC->FillRect(CRect(rect.left + 1, rect.top + 1, rect.left + 2, rect.bottom - 2), &m_barBackBrush);

    CVizoToolbarMenuButton* pOwner = pMenu->m_pParentButton;
    CVizoPopupMenu* pParentMenu = pMenu->m_pParentPopup;
    const BOOL bRTL = pMenu->GetSafeHwnd() && (pMenu->GetExStyle() & WS_EX_LAYOUTRTL);

    // A connected submenu joins its parent with a band in the strip colour.
    if (pParentMenu && pOwner && !bRTL && pParentMenu->m_bConnectedSubmenus && pOwner->m_bConnected &&
        pMenu->GetSafeHwnd() && pParentMenu->GetSafeHwnd() && pOwner->m_pWndParent && pOwner->m_pWndParent->GetSafeHwnd()) {
        CRect rectMenu, rectParent;
        pMenu->GetWindowRect(rectMenu);
        pParentMenu->GetWindowRect(rectParent);
        CRect rectItem = pOwner->m_rect;
        pOwner->m_pWndParent->ClientToScreen(rectItem);
        // Moves the item from screen coordinates to ones relative to the menu window's corner, the
        // same system the frame rectangle is taken to use.
        rectItem.OffsetRect(-rectMenu.left, -rectMenu.top);
        CRect rectBand;
        // If the submenu ends no more than a pixel past its parent's left edge, it opened to the
        // left and joins on its right side; otherwise it joins on its left. The band is 2 pixels
        // wide and straddles the edge.
        if (rectMenu.right <= rectParent.left + 1)
            rectBand = CRect(rect.right - 1, 0, rect.right + 1, 0);
        else
            rectBand = CRect(rect.left - 1, 0, rect.left + 1, 0);
        // When the item starts at or below the menu's top, the band runs from that top to the
        // item's bottom. When the item starts higher, the band sits at the menu's bottom instead
        // and is as tall as the item.
        if (rectItem.top >= rect.top) {
            rectBand.top = rect.top;
            rectBand.bottom = rectItem.bottom;
        } else {
            rectBand.top = rect.bottom - rectItem.Height();
            rectBand.bottom = rect.bottom;
        }
        pDC->FillRect(rectBand, &m_barBackBrush);
    }

    // A menu dropped from a toolbar button leaves its frame open toward it.
    if (!m_connectMenuToButton || CVizoToolbarState::IsCustomizing() || VIZOGetGlobalData().IsHighContrastMode() ||
        pParentMenu || !pOwner || !pOwner->IsMenuAttached() || !pOwner->m_pWndParent ||
        !pOwner->m_pWndParent->GetSafeHwnd() || !pMenu->GetSafeHwnd())
        return;
    CRect rectMenu;
    pMenu->GetWindowRect(rectMenu);
    CRect rectButton = pOwner->m_rect;
    pOwner->m_pWndParent->ClientToScreen(rectButton);
    rectButton.OffsetRect(-rectMenu.left, -rectMenu.top);
    CRect rectBand;
    switch (pMenu->m_nDropDirection) {
    case kDropDown:
        // A menu clearly narrower than its button keeps its frame closed, because the opening
        // would be wider than the menu. A button of 80 and a menu of 70 compare as 72 < 78 and
        // return here.
        if (rect.Width() + 2 < rectButton.Width() - 2)
            return;
        // The opening is one pixel thick and lies just outside the rectangle. It stops a pixel
        // short of both button edges, so the button's side lines still meet the menu frame.
        rectBand = CRect(rectButton.left + 1, rect.top - 1, rectButton.right - 1, rect.top);
        break;
    case kDropUp:
        if (rect.Width() + 2 < rectButton.Width() - 2)
            return;
        rectBand = CRect(rectButton.left + 1, rect.bottom, rectButton.right - 1, rect.bottom + 1);
        break;
    case kDropRight:
        if (rect.Height() + 2 < rectButton.Height() - 2)
            return;
        rectBand = CRect(rect.left - 1, rectButton.top + 1, rect.left, rectButton.bottom - 1);
        break;
    case kDropLeft:
        if (rect.Height() + 2 < rectButton.Height() - 2)
            return;
        rectBand = CRect(rect.right, rectButton.top + 1, rect.right + 1, rectButton.bottom - 1);
        break;
    default:
        return;
    }
    CRect rectFrame = rect;
    // Both rectangles grow by a pixel because the band lies outside the menu rectangle;
    // intersecting with the original one would always leave it empty.
    rectFrame.InflateRect(1, 1);
    rectButton.InflateRect(1, 1);
    rectBand.IntersectRect(rectBand, rectFrame);
    rectBand.IntersectRect(rectBand, rectButton);
    if (!rectBand.IsRectEmpty())
        pDC->FillRect(rectBand, &m_menuConnectorBrush);
}

// Draws the shadow directly when there is no button to spare, and through a memory bitmap
// otherwise so that the button does not flicker. Only the direct path hands the two save bitmaps
// on. If the memory DC or its bitmap cannot be created, no shadow is drawn.
void CVizoVisualManagerXP::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth, int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL)
{
    if (!pDC)
        return;
    if (rectExclude.IsRectEmpty()) {
        CVizoDrawManager dm(*pDC);
        dm.DrawShadow(rectClient, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom, pBmpSaveRight,
                      m_clrShadowWnd, !bRTL);
        return;
    }
    // The shadow is drawn off screen; then the owner button is copied back
    // from the screen over it, so the shadow never covers the button.
    CRect rectAll = rectClient;
    // The shadow falls to the left in right-to-left layouts and to the right otherwise, so the
    // buffer is widened on that side. It always grows downward.
    if (bRTL)
        rectAll.left -= nDepth;
    else
        rectAll.right += nDepth;
    rectAll.bottom += nDepth;
    CDC dcMem;
    CBitmap bmp;
    if (!dcMem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, rectAll.Width(), rectAll.Height()))
        return;
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
    // The current background is copied in first, since the shadow darkens what is already there.
    dcMem.BitBlt(0, 0, rectAll.Width(), rectAll.Height(), pDC, rectAll.left, rectAll.top, SRCCOPY);
    // Shifts the origin so that the caller's coordinates work in the bitmap: with rectAll.left at
    // 200, x = 200 lands on pixel 0.
    dcMem.SetViewportOrg(-rectAll.left, -rectAll.top);
    {
        CVizoDrawManager dm(dcMem);
        dm.DrawShadow(rectClient, nDepth, iMinBrightness, iMaxBrightness, nullptr, nullptr, m_clrShadowWnd, !bRTL);
    }
    // The same rectExclude numbers address both the screen and the buffer, so this path relies on
    // pDC working in screen coordinates.
    if (HDC hdcScreen = ::GetDC(nullptr)) {
        ::BitBlt(dcMem.GetSafeHdc(), rectExclude.left, rectExclude.top, rectExclude.Width(), rectExclude.Height(),
                 hdcScreen, rectExclude.left, rectExclude.top, SRCCOPY);
        ::ReleaseDC(nullptr, hdcScreen);
    }
    // The origin returns to zero before the final copy, which reads from (0, 0) and would
    // otherwise start outside the bitmap.
    dcMem.SetViewportOrg(0, 0);
    pDC->BitBlt(rectAll.left, rectAll.top, rectAll.Width(), rectAll.Height(), &dcMem, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while selected into a DC, and bmp is destroyed before dcMem, so
    // the old one is selected back first.
    dcMem.SelectObject(pOldBmp);
}

// Paints a three-pixel gripper centred in the rectangle, and for docking bars the window text as
// well. Ordinary floating bars go to the base class.
void CVizoVisualManagerXP::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar)
{
    if (!pDC)
        return;
    if (pBar && pBar->IsFloating() && !pBar->IsDialogControl()) {
        CVizoVisualManager::OnDrawBarGripper(pDC, rect, bHorizontal, pBar);
        return;
    }
    CreateGripperBrushes();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bDocking = pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar));
    if (bDocking) {
        rect.DeflateRect(4, 4);
        // A docking bar's gripper runs along its caption, at right angles to that of a toolbar, so
        // the flag is flipped here. Later code sees the flipped value, which is why the caption
        // text negates it again.
        bHorizontal = !bHorizontal;
    }
    CRect rectGripper = rect;
    if (bHorizontal) {
        const int x = rect.CenterPoint().x;
        // Covers three pixels around the centre: a width of 9 has its centre at 4 and gives 3 up
        // to, but not including, 6.
        rectGripper.left = x - 1;
        rectGripper.right = x + 2;
        rectGripper.DeflateRect(0, 5);
    } else {
        const int y = rect.CenterPoint().y;
        rectGripper.top = y - 1;
        rectGripper.bottom = y + 2;
        rectGripper.DeflateRect(5, 0);
    }
    const BOOL bFace = bDocking || (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoMenuBar)));
    // The pattern brush takes its colours from the DC: text colour for the lines and background
    // colour for the gaps. The gap colour has to match what lies behind the gripper, which is the
    // plain face for docking and menu bars and the blended bar colour for others.
    const COLORREF clrOldText = pDC->SetTextColor(m_gripperColor);
    const COLORREF clrOldBk = pDC->SetBkColor(bFace ? gd.m_clrBarFace : m_barBackColor);
    pDC->FillRect(rectGripper, bHorizontal ? &m_gripperRowsBrush : &m_gripperColumnsBrush);

    if (bDocking && pBar->GetSafeHwnd()) {
        CString strText;
        pBar->GetWindowText(strText);
        strText = L" " + strText + L" ";
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(gd.m_clrBarText);
        // The caption runs across the bar's orientation, before the flip.
        const BOOL bTextHorz = !bHorizontal;
        CFont* pOldFont = pDC->SelectObject(bTextHorz ? &gd.m_fontRegular : &gd.m_fontVert);
        const CSize sizeText = pDC->GetTextExtent(strText);
        if (bTextHorz) {
            // Centres the line of text: a height of 20 and a text height of 13 put it (20 - 13 -
            // 1) / 2 = 3 pixels down.
            const int y = rect.top + (rect.Height() - sizeText.cy - 1) / 2;
            pDC->ExtTextOut(rect.left, y, 0, nullptr, strText, nullptr);
        } else {
            // The extent is measured as if the text were not rotated, so cy is the thickness of
            // the vertical line. Its position is counted from the right edge: a width of 20 and a
            // cy of 13 give right - 4.
            const int x = rect.right - (rect.Width() - sizeText.cy + 1) / 2;
            pDC->ExtTextOut(x, rect.top, 0, nullptr, strText, nullptr);
        }
        pDC->SelectObject(pOldFont);
        pDC->SetBkMode(nOldMode);
    }
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
}

void CVizoVisualManagerXP::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    if (!pDC)
        return;
    if (pBar && pBar->IsFloating() && !pBar->IsDialogControl()) {
        CVizoVisualManager::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
        return;
    }
    CPoint pt1, pt2;
    COLORREF clrLine = m_separatorColor;
    // Declared at this level so that it outlives its selection into the DC; the old pen is
    // selected back before penMenu is destroyed.
    CPen penMenu;
    CPen* pPen = &m_separatorPen;
    // The flag is the bar's orientation: a horizontal bar (a toolbar) parts
    // its groups with a vertical line, a menu its items with a horizontal one.
    if (bHorizontal) {
        const int x = rect.CenterPoint().x;
        pt1 = CPoint(x, rect.top);
        pt2 = CPoint(x, rect.bottom - 1);
    } else {
        const int y = rect.CenterPoint().y;
        pt1 = CPoint(rect.left, y);
        pt2 = CPoint(rect.right, y);
        if (pBar && pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)) && !IsKind(pBar, RUNTIME_CLASS(CVizoRibbonPanelMenuBar))) {
            CVizoPopupMenuBar* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
            const int nImage = pMenuBar->GetMenuImageSize().cx;
            const int nMargin = GetMenuImageMargin();
            CWnd* pParent = pBar->GetParent();
            // Keeps the line clear of the image area. For a menu without its own image strip it
            // starts after two image columns and three margins: 9 + 32 + 2 = 43 pixels in, with
            // images of 16 and margins of 3. Otherwise it starts at 16 + 3 + 1 = 20, or at 0 when
            // the side strip is disabled.
            if (pParent && pParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenu)) &&
                !static_cast<CVizoPopupMenu*>(pParent)->m_bOwnImageStrip)
                pt1.x = rect.left + 3 * nMargin + 2 * nImage + 2;
            else
                pt1.x = pMenuBar->m_bDisableSideBarInXPMode ? 0 : rect.left + nImage + nMargin + 1;
            if (pBar->GetSafeHwnd()) {
                CRect rectClient;
                pBar->GetClientRect(rectClient);
                // A line ending within 50 pixels of the client edge is made to end 5 pixels before
                // it. In a client width of 200, an end at 170 moves to 195, while one at 120
                // stays.
                if (rectClient.right - pt2.x < 50)
                    pt2.x = rectClient.right - 5;
            }
            if (m_menuSeparatorColor != static_cast<COLORREF>(-1)) {
                clrLine = m_menuSeparatorColor;
                penMenu.CreatePen(PS_SOLID, 1, clrLine);
                pPen = &penMenu;
            }
        }
    }
    if (IsDrawOnGlass()) {
        CVizoDrawManager(*pDC).DrawLine(pt1.x, pt1.y, pt2.x, pt2.y, clrLine);
        return;
    }
    CPen* pOldPen = pDC->SelectObject(pPen);
    pDC->MoveTo(pt1);
    pDC->LineTo(pt2);
    pDC->SelectObject(pOldPen);
}

COLORREF CVizoVisualManagerXP::GetSeparatorColor()
{
    return m_separatorColor;
}

COLORREF CVizoVisualManagerXP::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC) {
        pDC->FillRect(rect, &m_barBackBrush);
        CRect rectLine = rect;
        // A rectangle two pixels high leaves room for only its top and bottom edges, so shadow
        // over highlight gives an etched line under the label. The text colour is returned even
        // when there is no DC.
        rectLine.top = rectLine.bottom - 2;
        pDC->Draw3dRect(rectLine, gd.m_clrBarShadow, gd.m_clrBarHilite);
    }
    return gd.m_clrBarText;
}

// Returns FALSE when it painted nothing: for other commands or without a DC. High contrast is left
// to the base class, whose result is passed on.
BOOL CVizoVisualManagerXP::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle)
{
    int nImage = 0;
    switch (uiSystemCommand) {
    case SC_MINIMIZE: nImage = CVizoMenuImages::IdMinimize; break;
    case SC_CLOSE: nImage = CVizoMenuImages::IdClose; break;
    case SC_RESTORE: nImage = CVizoMenuImages::IdRestore; break;
    default: return FALSE;
    }
    if (!pDC)
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.IsHighContrastMode())
        return CVizoVisualManager::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle);
    const BOOL bDisabled = (nStyle & TBBS_VIZO_DISABLED) != 0;
    // The glyph variant is chosen by the colour it will sit on, and chosen again below once a
    // highlight is filled in. Disabled is tested first, so a disabled button gets no highlight.
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::GetStateByColor(gd.m_clrBarFace);
    if (bDisabled)
        state = CVizoMenuImages::ImageGray;
    else if (nStyle & TBBS_VIZO_HIGHLIGHTED) {
        const BOOL bPressed = (nStyle & TBBS_VIZO_PRESSED) != 0;
        FillAreaWithBrush(pDC, rect, bPressed ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
        state = CVizoMenuImages::GetStateByColor(bPressed ? m_highlightPressedColor : m_highlightColor);
    }
    CVizoMenuImages::DrawCentered(pDC, nImage, rect, state);
    return TRUE;
}

void CVizoVisualManagerXP::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const int d = CVizoGlobalUtils::ScaleByDPI(1);
    pDC->FillRect(rect, &m_menuBackBrush);
    CRect rectFill = rect;
    rectFill.DeflateRect(d, d);
    FillAreaWithBrush(pDC, rectFill, bActive ? &m_highlightBrush : &m_barBackBrush, nullptr);

    CreateGripperBrushes();
    // The gripper is at least 20 pixels wide: an image width of 9 gives 20, and one of 12 gives
    // 24.
    const int nWidth = std::max(20, 2 * CVizoMenuImages::GetImageSize().cx);
    CRect rectGripper = rectFill;
    rectGripper.left = rectFill.CenterPoint().x - nWidth / 2;
    rectGripper.right = rectGripper.left + nWidth;
    rectGripper.DeflateRect(0, d + (bActive ? 1 : 0));
    rectGripper.bottom--;
    // The row brush picks up these two colours, so the background must equal the fill painted just
    // above, or the gaps between the lines would show.
    const COLORREF clrOldText = pDC->SetTextColor(bActive ? gd.m_clrBarDkShadow : gd.m_clrBarShadow);
    const COLORREF clrOldBk = pDC->SetBkColor(bActive ? m_highlightColor : m_barBackColor);
    pDC->FillRect(rectGripper, &m_gripperRowsBrush);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
    if (bActive)
        pDC->Draw3dRect(rect, gd.m_clrBarDkShadow, gd.m_clrBarDkShadow);
}

void CVizoVisualManagerXP::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide)
{
    if (!pDC)
        return;
    FillAreaWithBrush(pDC, rect, &m_barBackBrush, nullptr);
    OnDrawResizeGripper(pDC, rect, nSide, m_separatorColor);
    // The outline goes on last, so neither the fill nor the gripper can cover it.
    pDC->Draw3dRect(rect, m_menuBackColor, m_menuBackColor);
}

void CVizoVisualManagerXP::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    rect.bottom--;
    pDC->FillRect(rect, &gd.m_brBarFace);
    CVizoMenuImages::DrawCentered(pDC, bScrollDown ? CVizoMenuImages::IdArrowDown : CVizoMenuImages::IdArrowUp, rect,
                                  CVizoMenuImages::GetStateByColor(gd.m_clrBarFace));
    if (bHighlighted) {
        CRect rectFrame = rect;
        rectFrame.DeflateRect(1, 1);
        CPen pen(PS_SOLID, 1, gd.m_clrBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        // A hollow brush keeps RoundRect from filling its inside and erasing the arrow already
        // drawn.
        CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
        pDC->RoundRect(rectFrame, CPoint(2, 2));
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
}

// Chooses a brush through a series of overrides in which the last match wins: highlight or
// pressed, then dropped down, then checked, then disabled for menu buttons. Reordering them
// changes what a button in several states looks like. States other than 1 and 2 get no fill, so
// the bar background shows.
void CVizoVisualManagerXP::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (!pDC || !pButton) {
        CVizoVisualManager::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    if (state != 1 && state != 2)
        return;
    if (CVizoToolbarState::s_bCustomizeMode && !CVizoToolbarState::s_bAltCustomizeMode && !pButton->m_bLocked)
        return;
    CVizoToolbarMenuButton* pMenuButton = pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton))
                                              ? static_cast<CVizoToolbarMenuButton*>(pButton)
                                              : nullptr;
    // Menu items are filled regardless, while bar buttons also need m_bFillCheckedButtons.
    const BOOL bMenuItem = IsMenuItem(pButton);
    if (!bMenuItem && !m_bFillCheckedButtons)
        return;
    const UINT nStyle = pButton->m_nStyle;
    CBrush* pBrush = (nStyle & TBBS_VIZO_PRESSED) && !bMenuItem ? &m_highlightPressedBrush : &m_highlightBrush;
    // A dropped button takes the bar colour and stretches to its popup, so it appears as part of
    // the menu instead of as a highlighted button.
    if (pMenuButton && !bMenuItem && pMenuButton->IsDroppedDown()) {
        ExtendHighlightToPopupMenu(pMenuButton, rect);
        pBrush = &m_barBackBrush;
    }
    if (nStyle & TBBS_VIZO_CHECKED)
        pBrush = state == 2 ? &m_highlightPressedBrush : &m_highlightCheckedBrush;
    if (pMenuButton && (nStyle & TBBS_VIZO_DISABLED))
        pBrush = &m_menuBackBrush;
    // An unchecked button leaves a pixel all round for the frame that OnDrawButtonBorder draws; a
    // checked one is filled to the edge.
    if (!(nStyle & TBBS_VIZO_CHECKED))
        rect.DeflateRect(1, 1);
    FillAreaWithBrush(pDC, rect, pBrush, pButton);
}

void CVizoVisualManagerXP::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    if (!pDC || !pButton || IsLowColorMode()) {
        CVizoVisualManager::OnDrawButtonBorder(pDC, pButton, rect, state);
        return;
    }
    if (state != 1 && state != 2)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clr = m_highlightBorderColor;
    CVizoToolbarMenuButton* pMenuButton = pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton))
                                              ? static_cast<CVizoToolbarMenuButton*>(pButton)
                                              : nullptr;
    const BOOL bMenuItem = IsMenuItem(pButton);
    CVizoPopupMenu* pPopup = pMenuButton ? pMenuButton->GetPopupMenu() : nullptr;
    // The popup has to be shown or opening, not merely marked as dropped, so that the frame does
    // not stretch toward a menu that is not there.
    const BOOL bDropped = pMenuButton && !bMenuItem && pMenuButton->IsDroppedDown() && pPopup &&
                          (pPopup->m_bShown || pPopup->m_bOpening);
    const UINT nStyle = pButton->m_nStyle;
    if (bDropped) {
        clr = m_menuBorderColor;
        // The same extension as in OnFillButtonInterior, which keeps the frame around the fill.
        // The menu border colour continues the popup's outline around the button.
        ExtendHighlightToPopupMenu(pMenuButton, rect);
        const BOOL bPopupRTL = pPopup->GetSafeHwnd() && (pPopup->GetExStyle() & WS_EX_LAYOUTRTL);
        // The button's shadow has the same depth as the menu's and is dropped under the conditions
        // listed here. It is drawn before the frame so that the frame stays on top.
        if (m_shadowUnderDroppedButton && !bPopupRTL && CVizoToolbarState::s_bMenuShadows &&
            !CVizoToolbarState::IsCustomizing() && gd.m_nBitsPerPixel > 8 && !gd.IsHighContrastMode() &&
            !pPopup->m_bNoShadow) {
            CVizoDrawManager dm(*pDC);
            dm.DrawShadow(rect, m_nMenuShadowDepth, 100, 75, nullptr, nullptr, m_clrShadowWnd);
        }
    }
    // Applies only when a pressed border colour has been set. Menu items, dropped and checked
    // buttons, and rectangles of 5 pixels or less in either direction keep the colour chosen
    // above.
    if (state == 1 && !bMenuItem && !bDropped && !(nStyle & TBBS_VIZO_CHECKED) && rect.Width() > 5 &&
        rect.Height() > 5 && m_pressedBorderColor != static_cast<COLORREF>(-1))
        clr = m_pressedBorderColor;
    if (bMenuItem && (nStyle & TBBS_VIZO_CHECKED))
        rect.bottom++;
    if (bMenuItem && (nStyle & TBBS_VIZO_MARKED) && m_pressedBorderColor != static_cast<COLORREF>(-1))
        clr = m_pressedBorderColor;
    if (IsDrawOnGlass())
        CVizoDrawManager(*pDC).DrawRect(rect, static_cast<COLORREF>(-1), clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManagerXP::OnDrawMenuButtonSeparator(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state, BOOL bHorizontal)
{
    if (!pDC)
        return;
    const CPoint pt1(rect.left, rect.top);
    // The flag is the bar's orientation: a horizontal bar gets a vertical line down the left edge,
    // a vertical bar a horizontal line along the top.
    const CPoint pt2 = bHorizontal ? CPoint(rect.left, rect.bottom) : CPoint(rect.right, rect.top);
    if (IsDrawOnGlass()) {
        CVizoDrawManager(*pDC).DrawLine(pt1.x, pt1.y, pt2.x, pt2.y, m_highlightBorderColor);
        return;
    }
    CPen* pOldPen = pDC->SelectObject(&m_highlightBorderPen);
    pDC->MoveTo(pt1);
    pDC->LineTo(pt2);
    pDC->SelectObject(pOldPen);
}

void CVizoVisualManagerXP::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    if (!pDC)
        return;
    rect.DeflateRect(1, 0);
    const BOOL bDisabled = pButton && (pButton->m_nStyle & TBBS_VIZO_DISABLED);
    FillAreaWithBrush(pDC, rect, bDisabled ? &m_menuBackBrush : &m_highlightBrush, pButton);
    pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
    // The text colour is left set on the DC and is not restored, unlike in most of the drawing
    // methods here.
    pDC->SetTextColor(GetHighlightedMenuItemTextColor(pButton));
}

COLORREF CVizoVisualManagerXP::GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton)
{
    if (pButton && (pButton->m_nStyle & TBBS_VIZO_DISABLED))
        return VIZOGetGlobalData().m_clrGrayedText;
    // The text is matched to the highlight fill and not to the menu background, so it stays
    // readable whichever selection colour the palette was built from.
    return CVizoDrawManager::GetContrastTextColor(m_highlightColor);
}

BOOL CVizoVisualManagerXP::IsHighlightWholeMenuItem()
{
    return TRUE;
}

COLORREF CVizoVisualManagerXP::GetMenuBackgroundColor()
{
    return m_menuBackColor;
}

void CVizoVisualManagerXP::OnFillMenuItemRun(CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    CRect rectStrip = rect;
    rectStrip.left = rect.left - 1;
    // Only a rectangle is known here, so the default image width is used. The strip lines up with
    // the one from OnFillBarBackground as long as the menu's images have that width.
    rectStrip.right = rect.left + DefaultMenuImageWidth() + 2 * GetMenuImageMargin() + 2;
    pDC->FillRect(rectStrip, &m_menuRunStripBrush);
}

// High contrast is settled first, then Outlook buttons, then highlighted buttons that are checked
// or pressed; the rest use the base class's colour.
COLORREF CVizoVisualManagerXP::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (!pButton)
        return CVizoVisualManager::GetToolbarButtonTextColor(pButton, state);
    const BOOL bOutlook = IsKind(pButton, RUNTIME_CLASS(CVizoOutlookButton));
    if (gd.IsHighContrastMode()) {
        // The selection text colour is used only where a highlight is really expected: outside
        // customising, and not for dropped buttons or those that host a window.
        if (!CVizoToolbarState::IsCustomizing() && !bOutlook && (state == 1 || state == 2) &&
            !pButton->IsDroppedDown() && !pButton->GetHwnd())
            return gd.m_clrTextHilite;
        return CVizoVisualManager::GetToolbarButtonTextColor(pButton, state);
    }
    if (bOutlook) {
        // While customising, grey marks commands that cannot be customised, whatever their enabled
        // state.
        const BOOL bDisabled = CVizoToolbarState::IsCustomizing() ? !pButton->IsCustomizableCommand()
                                                                  : (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
        return bDisabled ? gd.m_clrGrayedText : gd.m_clrBarText;
    }
    if (state == 2 && (pButton->m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED)))
        return gd.m_clrTextHilite;
    return CVizoVisualManager::GetToolbarButtonTextColor(pButton, state);
}

BOOL CVizoVisualManagerXP::IsLightButtonText(CVizoToolbarButton* pButton, int state)
{
    if (pButton && (pButton->m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_INDETERMINATE)))
        return FALSE;
    return state != 1 && state != 2;
}

COLORREF CVizoVisualManagerXP::GetDisabledImageBaseColor()
{
    return m_highlightColor;
}

COLORREF CVizoVisualManagerXP::GetHighlightGradientColor(BOOL bPressed)
{
    return bPressed ? m_highlightPressedColor : m_highlightColor;
}

// Paints one row and returns the text colour that suits it, which works without a DC as well.
COLORREF CVizoVisualManagerXP::OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (bSelected) {
        if (pDC) {
            CRect rectFill = rect;
            if (m_bFillCheckedButtons)
                rectFill.left = 0;
            FillAreaWithBrush(pDC, rectFill, &m_highlightBrush, nullptr);
            pDC->Draw3dRect(rectFill, m_highlightBorderColor, m_highlightBorderColor);
        }
        // White text is used as soon as one highlight channel is 100 or less, and black otherwise.
        return IsAnyChannelBelow(m_highlightColor, 101) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    if (pDC) {
        pDC->FillRect(rect, &m_menuBackBrush);
        CRect rectStrip = rect;
        // This strip counts a single margin, unlike the one in a menu: 16 + 3 + 2 = 21 pixels.
        rectStrip.right = rect.left + DefaultMenuImageWidth() + GetMenuImageMargin() + 2;
        pDC->FillRect(rectStrip, &m_barBackBrush);
    }
    return gd.m_clrBarText;
}

void CVizoVisualManagerXP::OnDrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL bWhiteGlyph)
{
    if (!pDC)
        return;
    const int nImage = CVizoMenuImages::GetImageSize().cx;
    CRect rectArrow = rect;
    // The arrow takes a cell one image wide at the right end, with a divider just left of it. With
    // the right edge at 200 and an image of 9, the cell starts at 191 and the divider is at x =
    // 190.
    rectArrow.left = rect.right - nImage;
    CVizoMenuImages::DrawCentered(pDC, CVizoMenuImages::IdArrowRightLarge, rectArrow,
                                  CVizoMenuImages::GetStateByColor(m_highlightColor));
    // The divider is black only if all three highlight channels are at least 128; one darker
    // channel turns it white.
    const BOOL bLight = GetRValue(m_highlightColor) >= 128 && GetGValue(m_highlightColor) >= 128 &&
                        GetBValue(m_highlightColor) >= 128;
    const int x = rect.right - nImage - 1;
    pDC->FillSolidRect(x, rect.top + 2, 1, std::max(0, rect.Height() - 4), bLight ? RGB(0, 0, 0) : RGB(255, 255, 255));
}

// The strip width, the separator start and the run strip all use this margin, so a change here
// moves them together.
int CVizoVisualManagerXP::GetMenuImageMargin()
{
    return CVizoGlobalUtils::ScaleByDPI(3);
}

int CVizoVisualManagerXP::GetSubMenuOffset()
{
    return 0;
}

BOOL CVizoVisualManagerXP::IsLook2000Allowed()
{
    return FALSE;
}
