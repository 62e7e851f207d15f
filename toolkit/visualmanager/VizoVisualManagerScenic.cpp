// The Scenic look: construction, the active test, separators, bars, menus,
// toolbar buttons and controls.
#include "VizoVisualManagerScenic.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"

#include "VizoBaseTabWnd.h"
#include "VizoCalendarBar.h"
#include "VizoCaptionBar.h"
#include "VizoRibbonStatusBar.h"
#include "VizoColorBar.h"
#include "VizoListBox.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarMenuButton.h"

#include "DC.h"
#include "Dialog.h"

#include <cstring>

#include <algorithm>

// Paints bars, menus, tabs, buttons and simple controls from loaded images, brushes and colours.
// The drawing methods first test whether that look can be used and otherwise pass the same
// arguments to a base manager, so a missing style or a low-colour display still gets painted. Two
// tests steer this: IsColourDisplay looks at the screen alone, and IsScenicActive also needs
// m_styleLoaded. Bar filling, menu fills and separators share the same member brushes and pens, so
// a menu's background, gutter and lines match. Renderers pick one picture from a strip by an index
// worked out from the control's state.
IMPLEMENT_DYNCREATE(CVizoVisualManagerScenic, CVizoWinXPVisualManager)

namespace {

// Both flags are single bits in the upper part of m_nStyle, so they are tested with & and can be
// set together: a checked, disabled item carries 0x50000.
constexpr int kStateChecked = 0x10000;
constexpr int kStateDisabled = 0x40000;

// Climbs the runtime class chain and compares names, so a class can be recognised without
// RUNTIME_CLASS and its declaration. Derived classes match as well, the comparison is case
// sensitive, and a null object skips the loop and gives FALSE.
BOOL ScenicIsKindOfName(const CObject* pObj, const char* lpszName)
{
    for (const CRuntimeClass* p = pObj ? pObj->GetRuntimeClass() : nullptr; p; p = p->m_pBaseClass)
        if (std::strcmp(p->m_lpszClassName, lpszName) == 0)
            return TRUE;
    return FALSE;
}

// Reads the colour back from the pen itself, so callers that draw by colour and callers that
// select the pen agree. A pen with no handle, or one GDI cannot describe, yields the default.
COLORREF PenColor(CPen& pen, COLORREF clrDefault)
{
    LOGPEN lp{};
    if (pen.GetSafeHandle() == nullptr || !pen.GetLogPen(&lp))
        return clrDefault;
    return lp.lopnColor;
}

}  // namespace

CVizoVisualManagerScenic::CVizoVisualManagerScenic()
    : CVizoWinXPVisualManager(TRUE)
{
}

CVizoVisualManagerScenic::~CVizoVisualManagerScenic()
{
    // Inside a destructor these calls resolve to this class even if they are virtual, so a derived
    // manager must release its own resources in its own destructor.
    CleanStyle();
    CleanUpStyleModule();
}

// Global data is tested first because VIZOGetGlobalData is read straight after; until it is built
// the answer is FALSE and callers take their base path. More than 8 bits is required, so 16, 24 or
// 32 bits pass and a 256-colour screen does not. High contrast also says no, which leaves the
// user's system colours in charge.
BOOL CVizoVisualManagerScenic::IsColourDisplay()
{
    if (!VIZOIsGlobalDataBuilt())
        return FALSE;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_nBitsPerPixel > 8 && !gd.IsHighContrastMode();
}

// A TRUE result implies that global data is built, which is why code behind this test calls
// VIZOGetGlobalData without checking again.
BOOL CVizoVisualManagerScenic::IsScenicActive() const
{
    return m_styleLoaded && IsColourDisplay();
}

void CVizoVisualManagerScenic::DrawCached(CDC* pDC, CVizoControlRenderer& renderer, CVizoBitmapCache& cache,
                                          const CRect& rect, int nIndex)
{
    if (pDC == nullptr || rect.IsRectEmpty() || !renderer.IsValid())
        return;
    // The key pairs the image's own width with the target's height. Two buttons of different
    // widths but equal height therefore share one entry, and the width is left for DrawY to deal
    // with.
    const CSize key(renderer.GetParams().m_rectImage.Width(), rect.Height());
    int n = cache.FindIndex(key);
    // A miss renders the entry now and uses it at once; later draws at the same height find it.
    if (n < 0)
        n = cache.Cache(key, renderer);
    CVizoBitmapCache::CBitmapCacheItem* pItem = cache.GetItem(n);
    // When there is no entry, or it holds fewer images than the index needs, the renderer draws
    // directly, so the control is still painted, only without the cache.
    if (pItem == nullptr || nIndex >= pItem->GetImages().GetCount()) {
        renderer.Draw(pDC, rect, static_cast<UINT>(std::max(0, nIndex)), 255);
        return;
    }
    const CRect& inter = renderer.GetParams().m_rectInter;
    // The two numbers are the left and right margins of the image. With an image 20 wide whose
    // inner rectangle runs from 4 to 16, they are 4 and 20 - 16 = 4.
    pItem->DrawY(pDC, rect, nIndex, inter.left, key.cx - inter.right, 255);
}

// ---- separators ----

void CVizoVisualManagerScenic::DrawSeparatorLines(CDC* pDC, CRect rect, CPen& pen1, CPen& pen2, BOOL bHorizontal)
{
    if (pDC == nullptr)
        return;
    const CVizoGlobalData* pgd = VIZOIsGlobalDataBuilt() ? &VIZOGetGlobalData() : nullptr;
    // The colours serve the glass path, which draws by colour instead of by pen. If a pen was
    // never created they come from the bar shadow and highlight, or from black and white before
    // global data exists.
    const COLORREF clr1 = PenColor(pen1, pgd ? pgd->m_clrBarShadow : 0);
    const COLORREF clr2 = PenColor(pen2, pgd ? pgd->m_clrBarHilite : RGB(255, 255, 255));
    // GDI pen lines do not set the alpha channel that a glass surface is composed with, so there
    // the lines go through the draw manager.
    const BOOL onGlass = CVizoVisualManager::IsDrawOnGlass();
    const auto line = [&](int x1, int y1, int x2, int y2, CPen& pen, COLORREF clr) {
        if (onGlass) {
            CVizoDrawManager(*pDC).DrawLine(x1, y1, x2, y2, clr);
            return;
        }
        // Selection is undone after each line, so the DC never keeps a pointer to a member pen
        // that may later be deleted.
        CPen* pOld = pen.GetSafeHandle() != nullptr ? pDC->SelectObject(&pen) : nullptr;
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
    };
    if (bHorizontal) {
        // The two one-pixel lines lie side by side at the middle. For top 10 and height 20 they
        // fall on rows 19 and 20; for a rectangle just 2 high they fill it exactly, which callers
        // passing two-pixel bands depend on.
        const int y = rect.top + rect.Height() / 2 - 1;
        line(rect.left, y, rect.right, y, pen1, clr1);
        line(rect.left, y + 1, rect.right, y + 1, pen2, clr2);
    } else {
        const int x = rect.left + rect.Width() / 2 - 1;
        line(x, rect.top, x, rect.bottom, pen1, clr1);
        line(x + 1, rect.top, x + 1, rect.bottom, pen2, clr2);
    }
}

// Here bHorizontal is the direction of the line itself. OnDrawSeparator receives a flag of the
// same name that describes the bar, and turns it round before it gets to the lines.
void CVizoVisualManagerScenic::DrawSeparator(CDC* pDC, CRect rect, BOOL bHorizontal)
{
    DrawSeparatorLines(pDC, rect, m_separatorPen, m_separatorLightPen, bHorizontal);
}

// ---- bars ----

void CVizoVisualManagerScenic::FillRebarPane(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectClient)
{
    // The global data test has to stand before the Windows 8 flag is read. Other styles, and style
    // 2 with that flag set, get the base fill.
    if (pDC != nullptr && GetStyle() == 2 && VIZOIsGlobalDataBuilt() && !VIZOGetGlobalData().m_bIsWindows8) {
        pDC->FillSolidRect(rectClient, RGB(246, 246, 246));
        return;
    }
    CVizoWinXPVisualManager::FillRebarPane(pDC, pBar, rectClient);
}

// Works as a chain of cases in which the first match paints and returns, so their order decides
// the look; a bar that matches none reaches the base call at the end. The entry test is
// IsColourDisplay and not IsScenicActive, because popup menus and style 2 ribbons have fills of
// their own even when no style is loaded.
void CVizoVisualManagerScenic::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea,
                                                   CRect rectClip, BOOL bNonClient)
{
    if (pDC == nullptr || pBar == nullptr || !IsColourDisplay()) {
        CVizoWinXPVisualManager::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
        return;
    }
    // A ribbon status bar takes the STATUS theme's background when it is open.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonStatusBar)) && m_hThemeStatusBar != nullptr &&
        (m_styleLoaded ? !pBar->IsOnGlass() : TRUE)) {
        // Only a successful theme draw ends the method. If it fails, the status bar goes on
        // through the cases below and is still filled.
        if (DrawThemePart(m_hThemeStatusBar, pDC, 0, 0, rectArea))
            return;
    }
    const BOOL popup = pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar));
    // These kinds can also be popup menu bars. They then get the menu background but no gutter
    // strip, since their content is not a list of menu items.
    const BOOL ownKind = pBar->IsKindOf(RUNTIME_CLASS(CVizoColorBar)) || ScenicIsKindOfName(pBar, "CVizoCalculator") ||
                         pBar->IsKindOf(RUNTIME_CLASS(CVizoCalendarBar));
    if (m_styleLoaded) {
        // Black fill from GDI has zero alpha, which the desktop compositor shows as clear glass.
        // This must come before the ribbon case, or a ribbon on glass would be covered by an
        // opaque gradient.
        if (pBar->IsOnGlass()) {
            pDC->FillSolidRect(rectArea, RGB(0, 0, 0));
            return;
        }
        if (pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonBar))) {
            CVizoDrawManager(*pDC).FillGradient(rectArea, m_barGradientDark, m_barGradientLight, TRUE);
            return;
        }
        if (auto* pCaption = DYNAMIC_DOWNCAST(CVizoCaptionBar, pBar)) {
            // A colour set on the bar wins over message bar mode, and message bar mode wins over
            // the default gradient. The frame is derived from the same colour at 80 percent, so it
            // follows any colour the application picks.
            const COLORREF own = pCaption->m_clrBarBackground;
            if (own != kNoColor) {
                CVizoDrawManager(*pDC).FillGradient(rectArea, own, CVizoDrawManager::ScaleColorPercent(own, 150), TRUE);
                const COLORREF frame = CVizoDrawManager::ScaleColorPercent(own, 80);
                pDC->Draw3dRect(rectArea, frame, frame);
            } else if (pCaption->m_bIsMessageBarMode) {
                // A solid fill can be limited to the clip rectangle, and an empty clip means the
                // whole area. The gradients always use rectArea, because shading only the clipped
                // part would start the colours at the wrong place.
                pDC->FillRect(rectClip.IsRectEmpty() ? rectArea : rectClip, &VIZOGetGlobalData().m_brBarFace);
            } else {
                CVizoDrawManager(*pDC).FillGradient(rectArea, m_barGradientDark, RGB(255, 255, 255), TRUE);
            }
            return;
        }
        if (ScenicIsKindOfName(pBar, "CVizoCalculator")) {
            pDC->FillRect(rectArea, &m_barBackBrush);
            return;
        }
        if (popup) {
            // The cast relies on popup having been set by IsKindOf above.
            auto* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
            OnFillPopupMenuBackground(pDC, rectClip.IsRectEmpty() ? rectArea : rectClip);
            if (!ownKind && pMenuBar->HasGutter()) {
                CRect strip = rectArea;
                // With the area starting at 0 and a gutter of 24, the strip spans 0 to 26. If
                // m_bReachesBottom is set it keeps its full height and the separator takes its
                // last two columns, 24 to 26. Otherwise it loses one pixel at top and bottom, and
                // the separator stands just outside it, at 26 to 28.
                strip.right = strip.left + pMenuBar->GetGutterWidth() + 2;
                if (!pMenuBar->m_bReachesBottom)
                    strip.DeflateRect(0, 1);
                pDC->FillRect(strip, &m_barBackBrush);
                CRect sep = strip;
                if (pMenuBar->m_bReachesBottom)
                    sep.left = strip.right - 2;
                else
                    sep.left = strip.right;
                // Two pixels is the width at which the line pair of DrawSeparatorLines exactly
                // fills its rectangle.
                sep.right = sep.left + 2;
                DrawSeparator(pDC, sep, FALSE);
            }
            return;
        }
    } else if (popup) {
        auto* pMenuBar = static_cast<CVizoPopupMenuBar*>(pBar);
        pDC->FillRect(rectClip.IsRectEmpty() ? rectArea : rectClip, &m_menuBackBrush);
        // Without a loaded style the gutter is marked by a single line. A floating menu bar gets
        // none unless it is a dialog control.
        if (!ownKind && pMenuBar->HasGutter() && !(pMenuBar->IsFloating() && !pMenuBar->IsDialogControl())) {
            const int x = rectArea.left + pMenuBar->GetGutterWidth();
            // The line stops one pixel short at both ends unless the bar reaches the bottom, the
            // same inset the strip has in the loaded style.
            const int inset = pMenuBar->m_bReachesBottom ? 0 : 1;
            CPen* pOld = pDC->SelectObject(&m_separatorPen);
            pDC->MoveTo(x, rectArea.top + inset);
            pDC->LineTo(x, rectArea.bottom - inset);
            pDC->SelectObject(pOld);
        }
        return;
    } else if (GetStyle() == 2 && pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonBar)) && !pBar->IsOnGlass()) {
        // A plain fill: the pixel-by-pixel DrawRect cost a whole ribbon's
        // area on every paint.
        pDC->FillSolidRect(rectArea, RGB(255, 255, 255));
        return;
    }
    CVizoWinXPVisualManager::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
}

// OnFillBarBackground calls this for popup bars of a loaded style, so an override in a derived
// manager changes both paths.
void CVizoVisualManagerScenic::OnFillPopupMenuBackground(CDC* pDC, CRect rect)
{
    if (pDC != nullptr && IsScenicActive()) {
        pDC->FillRect(rect, &m_menuBackBrush);
        return;
    }
    CVizoWinXPVisualManager::OnFillPopupMenuBackground(pDC, rect);
}

// ---- menus ----

void CVizoVisualManagerScenic::OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect)
{
    if (pDC == nullptr || pMenu == nullptr || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    // 1. Ribbon popups: the application menu, the quick access menu, the
    // floating mini toolbar and a panel shown by itself have frames of their
    // own, unless the bar keeps the plain frame; a frameless bar has none.
    if (auto* pBar = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenuBar, pMenu->GetMenuBar())) {
        CVizoControlRenderer* pFrame = nullptr;
        // The tests run from most to least specific. One whose image is not valid does not match,
        // so a quick access menu without its border image is still asked whether it is frameless,
        // and so on down the list.
        if (pBar->IsMainPanelShown())
            pFrame = m_mainPanelBack.IsValid() ? &m_mainPanelBack : &m_popupBorder;
        else if (pBar->IsDefaultFrame())
            pFrame = nullptr;
        else if (pBar->IsQuickAccessMenu() && m_qatBorder.IsValid())
            pFrame = &m_qatBorder;
        else if (pBar->IsFrameless())
            return;
        else if (pBar->IsMiniToolbar() && m_floatyBorder.IsValid())
            pFrame = &m_floatyBorder;
        else if (pBar->GetPanel() != nullptr && m_panelBorder.IsValid())
            pFrame = &m_panelBorder;
        // No frame here is not the end: a bar that keeps the default frame, or whose image is
        // missing, is handled by the steps below like an ordinary menu.
        if (pFrame != nullptr) {
            pFrame->DrawFrame(pDC, rect, 0, 255);
            return;
        }
    }
    // 2. A menu dropped from a toolbar or menu bar, and its submenus, keep
    // the frame that opens toward the button; others take the image frame.
    CObject* pLastBar = nullptr;
    // Climbs from submenu to parent and remembers the window of the last button found, which is
    // the bar where the chain began. A submenu of a menu bar's menu ends at the menu bar and gets
    // the base frame. A context menu has no parent button, so the pointer stays null; its submenu
    // ends at a popup menu bar. Both of these take the image frame.
    for (CVizoPopupMenu* p = pMenu; p != nullptr; p = p->GetParentPopupMenu()) {
        CVizoToolbarMenuButton* pButton = p->GetParentButton();
        if (pButton == nullptr)
            break;
        pLastBar = pButton->GetParentWnd();
    }
    if (pLastBar != nullptr && !pLastBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar))) {
        CVizoWinXPVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
        return;
    }
    if (m_popupBorder.IsValid())
        m_popupBorder.DrawFrame(pDC, rect, 0, 255);
    else
        CVizoWinXPVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
}

void CVizoVisualManagerScenic::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    if (pDC == nullptr || pBar == nullptr || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
        return;
    }
    // 1. Ribbon separators from the image.
    const BOOL ribbon = pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonBar)) ||
                        (bHorizontal && pBar->IsKindOf(RUNTIME_CLASS(CVizoRibbonPanelMenuBar)));
    if (ribbon && m_panelSeparator.GetCount() > 0) {
        // The image is not squeezed. A rectangle narrower than it grows to the left while the
        // right edge stays: with an image 2 wide and a right edge of 50, the left edge becomes 48.
        const int w = m_panelSeparator.GetImageSize().cx;
        if (rect.Width() < w)
            rect.left = rect.right - w;
        m_panelSeparator.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzCenter,
                                CVizoToolBarImages::ImageAlignVertCenter);
        return;
    }
    // 2. Menu separators run across the item.
    if (pBar->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)) && !bHorizontal) {
        // The direction is given outright, since a menu stacks its items vertically and its
        // separators lie flat between them.
        DrawSeparator(pDC, rect, TRUE);
        return;
    }
    // 3. Others lose a fifth of their length at each end.
    if (bHorizontal)
        rect.DeflateRect(0, rect.Height() / 5);
    else
        rect.DeflateRect(rect.Width() / 5, 0);
    DrawSeparatorLines(pDC, rect, m_separatorDarkPen, m_separatorLightPen, !bHorizontal);
}

// The return value is the text colour for the label; the text itself is not drawn here.
COLORREF CVizoVisualManagerScenic::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    if (pDC == nullptr || !IsScenicActive())
        return CVizoWinXPVisualManager::OnDrawMenuLabel(pDC, rect);
    pDC->FillRect(rect, &m_barBackBrush);
    CRect band = rect;
    // The last two rows become the underline: with a bottom of 40 the lines land on rows 38 and
    // 39, inside the label, so the next item does not paint over them.
    band.top = band.bottom - 2;
    DrawSeparatorLines(pDC, band, m_separatorDarkPen, m_separatorLightPen, TRUE);
    return VIZOGetGlobalData().m_clrBarText;
}

void CVizoVisualManagerScenic::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped,
                                                     BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !pButton->m_bOnRibbon || !IsScenicActive() ||
        !m_comboButton.IsValid()) {
        CVizoWinXPVisualManager::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
        return;
    }
    // Disabled beats dropped, and dropped beats highlighted. A button that is open under the
    // pointer therefore shows image 2, not 1.
    const UINT index = bDisabled ? 3 : (bDropped ? 2 : (bHighlighted ? 1 : 0));
    // The face is drawn one pixel beyond the rectangle at the top, right and bottom. The arrow
    // comes afterwards so that it lies on top, and its rectangle ends 2 higher, which lifts the
    // centred arrow by one pixel.
    m_comboButton.Draw(pDC, CRect(rect.left, rect.top - 1, rect.right + 1, rect.bottom + 1), index, 255);
    CVizoMenuImages::DrawCentered(pDC, 0, CRect(rect.left, rect.top, rect.right, rect.bottom - 2),
                                  bDisabled ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageBlack);
}

void CVizoVisualManagerScenic::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide)
{
    // Side 1 takes icon 0, side 3 takes icon 1 and any other side takes icon 2. The icon is picked
    // before the guard because the guard also checks that it holds an image.
    CVizoToolBarImages& icon = m_popupResizeIcons[nSide == 1 ? 0 : (nSide == 3 ? 1 : 2)];
    if (pDC == nullptr || !IsScenicActive() || !m_popupResizeBack.IsValid() || icon.GetCount() == 0) {
        CVizoWinXPVisualManager::OnDrawMenuResizeBar(pDC, rect, nSide);
        return;
    }
    m_popupResizeBack.DrawFrame(pDC, rect, 0, 255);
    m_popupResizeBack.FillInterior(pDC, rect, 0, 255);
    // Sides 1 and 3 put the grip in the right-hand corner, at the bottom for 1 and at the top for
    // 3; any other side has it centred both ways.
    const int horz = nSide == 1 || nSide == 3 ? CVizoToolBarImages::ImageAlignHorzRight
                                              : CVizoToolBarImages::ImageAlignHorzCenter;
    const int vert = nSide == 1 ? CVizoToolBarImages::ImageAlignVertBottom
                                : (nSide == 3 ? CVizoToolBarImages::ImageAlignVertTop
                                              : CVizoToolBarImages::ImageAlignVertCenter);
    icon.DrawEx(pDC, rect, 0, horz, vert);
}

// Only menu buttons that sit in a popup menu bar are filled here; the same class placed on a
// toolbar goes to the base. The downcast accepts null, so a null button simply fails the test.
void CVizoVisualManagerScenic::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    auto* pMenuButton = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pButton);
    CWnd* pParent = pButton != nullptr ? pButton->GetParentWnd() : nullptr;
    const BOOL inMenu = pMenuButton != nullptr && pParent != nullptr &&
                        pParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar));
    if (pDC == nullptr || !inMenu || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    const int nStyle = static_cast<int>(pButton->m_nStyle);
    // The checked look is tested first, so a checked item keeps its check background even in
    // states 1 and 2. An item that is neither checked nor in those states draws nothing, and the
    // menu background stays visible.
    if (nStyle & kStateChecked) {
        rect.bottom++;
        m_menuItemBack.Draw(pDC, rect, (nStyle & kStateDisabled) ? 1 : 0, 255);
    } else if (state == 1 || state == 2) {
        // The disabled look is a separate renderer here, chosen by array index, whereas the check
        // background holds both looks in one strip.
        m_menuHighlight[(nStyle & kStateDisabled) ? 1 : 0].Draw(pDC, rect, 0, 255);
    }
}

// Applies the same menu test as OnFillButtonInterior and then draws nothing, since a border would
// lie over the images painted there. Change the two tests together.
void CVizoVisualManagerScenic::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    CWnd* pParent = pButton != nullptr ? pButton->GetParentWnd() : nullptr;
    if (IsScenicActive() && DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, pButton) != nullptr && pParent != nullptr &&
        pParent->IsKindOf(RUNTIME_CLASS(CVizoPopupMenuBar)))
        return;
    CVizoWinXPVisualManager::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CVizoVisualManagerScenic::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    if (pDC != nullptr && pButton != nullptr && IsScenicActive()) {
        const BOOL disabled = (pButton->m_nStyle & kStateDisabled) != 0;
        // The colour is left set on the DC, so text drawn after this call picks it up.
        pDC->SetTextColor(disabled ? m_menuTextDisabledColor : VIZOGetGlobalData().m_clrMenuText);
        m_menuHighlight[disabled ? 1 : 0].Draw(pDC, rect, 0, 255);
        return;
    }
    // Naming the class picks the CVizoVisualManagerXP version and skips the override of the direct
    // base. IsColourDisplay comes first because it guarantees the global data read next.
    if (IsColourDisplay() && VIZOGetGlobalData().m_bIsWindows10 && GetStyle() == 2) {
        CVizoVisualManagerXP::OnHighlightMenuItem(pDC, pButton, rect);
        return;
    }
    CVizoWinXPVisualManager::OnHighlightMenuItem(pDC, pButton, rect);
}

COLORREF CVizoVisualManagerScenic::GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton)
{
    if (pButton == nullptr || !IsScenicActive())
        return CVizoWinXPVisualManager::GetHighlightedMenuItemTextColor(pButton);
    return (pButton->m_nStyle & kStateDisabled) ? m_menuTextDisabledColor : m_menuTextHighlightedColor;
}

// A loaded style is not required: office style menus or an open menu theme are each enough.
BOOL CVizoVisualManagerScenic::IsHighlightWholeMenuItem()
{
    return IsScenicActive() || m_officeStyleMenus || m_hThemeMenu != nullptr;
}

// bHighlighted matters only to the base here. With the style active, the highlighted colour comes
// from GetHighlightedMenuItemTextColor.
COLORREF CVizoVisualManagerScenic::GetMenuItemTextColor(CVizoToolbarMenuButton* pButton, BOOL bHighlighted,
                                                        BOOL bDisabled)
{
    if (!IsScenicActive())
        return CVizoWinXPVisualManager::GetMenuItemTextColor(pButton, bHighlighted, bDisabled);
    return bDisabled ? m_menuTextDisabledColor : m_menuTextColor;
}

void CVizoVisualManagerScenic::OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    // Style 2 takes this route even when inactive. OnFillButtonInterior then falls back to the
    // base's button fill, not to the base's menu image fill.
    if (IsScenicActive() || GetStyle() == 2) {
        OnFillButtonInterior(pDC, pButton, rect, state);
        return;
    }
    CVizoWinXPVisualManager::OnFillMenuImageInterior(pDC, pButton, rect, state);
}

void CVizoVisualManagerScenic::OnDrawMenuCheck(CDC* pDC, CVizoToolbarButton* pButton, CRect rect,
                                               BOOL bHighlighted, BOOL bRadio)
{
    CVizoToolBarImages& marker = bRadio ? m_menuRadioMarker : m_menuCheckMarker;
    if (pDC == nullptr || pButton == nullptr || !IsScenicActive() || marker.GetCount() == 0) {
        CVizoVisualManager::OnDrawMenuCheck(pDC, pButton, rect, bHighlighted, bRadio);
        return;
    }
    const SIZE size = marker.GetImageSize();
    // The source rectangle selects one cell of a vertical pair. With 16 by 16 markers, an enabled
    // item uses rows 0 to 16 and a disabled one rows 16 to 32.
    CRect src(0, 0, size.cx, size.cy);
    if (pButton->m_nStyle & kStateDisabled)
        src.OffsetRect(0, size.cy);
    // A right-to-left DC flips what is drawn, so the image is flipped beforehand to come out the
    // right way round. Mirror changes the shared member, and the second call restores it; a return
    // added between the two would leave it reversed for later draws.
    const BOOL rtl = pDC->GetLayout() & LAYOUT_RTL;
    if (rtl)
        marker.Mirror();
    marker.DrawEx(pDC, rect, 0, CVizoToolBarImages::ImageAlignHorzCenter, CVizoToolBarImages::ImageAlignVertCenter,
                  src);
    if (rtl)
        marker.Mirror();
}

// ---- caption bar, Outlook bar, tabs ----

COLORREF CVizoVisualManagerScenic::GetCaptionBarTextColor(CVizoCaptionBar* pBar)
{
    if (!IsScenicActive())
        return CVizoWinXPVisualManager::GetCaptionBarTextColor(pBar);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerScenic::OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed,
                                                          BOOL bHighlighted,
                                                                  BOOL bDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    // There is no test for the active style: the look depends only on the bar being a message bar
    // with a colour of its own, so it also works when no style is loaded.
    if (pBar == nullptr || !pBar->m_bIsMessageBarMode || pBar->m_clrBarBackground == kNoColor)
        return CVizoWinXPVisualManager::OnFillCaptionBarButton(pDC, pBar, rect, bPressed, bHighlighted,
                bDisabled, bHasDropDownArrow, bIsSysButton);
    // A message bar of its own colour: its buttons are shades of it.
    const COLORREF own = pBar->m_clrBarBackground;
    // Pressed is tested before highlighted, so a button held under the pointer uses 100 and 95
    // percent, a hovered one 150 and 200, and a resting one 120 and 180.
    const COLORREF top = CVizoDrawManager::ScaleColorPercent(own, bPressed ? 100 : (bHighlighted ? 150 : 120));
    const COLORREF bottom = CVizoDrawManager::ScaleColorPercent(own, bPressed ? 95 : (bHighlighted ? 200 : 180));
    const COLORREF border = CVizoDrawManager::ScaleColorPercent(own, 80);
    // The close button is recognised by its rectangle alone, so callers must pass the bar's own
    // m_rectClose unchanged. At rest nothing is painted for it and only a colour is returned.
    const BOOL close = rect == pBar->m_rectClose;
    if (close && !bHighlighted)
        return border;
    if (pDC != nullptr) {
        CRgn clip;
        clip.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, 3, 3);
        // The round region is intersected with the current clipping, so the gradient cannot spill
        // outside either. RestoreDC drops the region again before the outline is drawn, which
        // keeps the border from being cut by it.
        const int saved = pDC->SaveDC();
        ::ExtSelectClipRgn(pDC->GetSafeHdc(), static_cast<HRGN>(clip.GetSafeHandle()), RGN_AND);
        CVizoDrawManager(*pDC).FillGradient(rect, bottom, top, TRUE);
        pDC->RestoreDC(saved);
        CPen pen(PS_SOLID, 1, border);
        CPen* pOldPen = pDC->SelectObject(&pen);
        // RoundRect fills with the current brush, so a null brush is needed to keep the gradient
        // just painted.
        CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
        pDC->RoundRect(rect, CPoint(5, 5));
        pDC->SelectObject(pOldBrush);
        // The pen is a local object and has to leave the DC before it is destroyed at the end of
        // the block.
        pDC->SelectObject(pOldPen);
    }
    if (bDisabled)
        return pBar->m_clrBarText;
    // A hovered close button returns 0, which is black; a pressed one, like an ordinary enabled
    // button, returns kNoColor.
    return close && !bPressed ? 0 : kNoColor;
}

// With the style active nothing is drawn, so the background laid down by OnFillBarBackground shows
// through unchanged.
void CVizoVisualManagerScenic::OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect)
{
    if (!IsScenicActive())
        CVizoWinXPVisualManager::OnDrawCaptionBarInfoArea(pDC, pBar, rect);
}

void CVizoVisualManagerScenic::OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect,
                                                            BOOL bPressed, BOOL bHighlighted,
                                                                    BOOL bDisabled, BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    if (!IsScenicActive())
        CVizoWinXPVisualManager::OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bPressed, bHighlighted,
                bDisabled, bHasDropDownArrow, bIsSysButton);
}

void CVizoVisualManagerScenic::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
    if (pDC == nullptr || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnFillOutlookBarCaption(pDC, rect, clrText);
        return;
    }
    CVizoDrawManager(*pDC).FillGradient(rect, m_barGradientDark, RGB(255, 255, 255), TRUE);
    // The reference is an output for the caller's text. It is written here only after the
    // gradient; on the fallback path the base decides it.
    clrText = VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerScenic::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed,
                                                           BOOL bLast)
{
    // The base does all the drawing, and only its returned text colour is replaced. That
    // replacement needs just a colour display, so it happens without a loaded style too.
    const COLORREF clr = CVizoWinXPVisualManager::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed, bLast);
    return IsColourDisplay() ? VIZOGetGlobalData().m_clrBarText : clr;
}

void CVizoVisualManagerScenic::OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive,
                                         CVizoBaseTabWnd* pTabWnd)
{
    // A null tab window yields kNoColor, and the condition below tests for that before it calls
    // methods on the pointer. Keep that order.
    const COLORREF own = pTabWnd != nullptr ? pTabWnd->GetTabBkColor(iTab) : kNoColor;
    CWnd* pParent = pTabWnd != nullptr ? pTabWnd->GetParent() : nullptr;
    const BOOL inDialog = pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CDialog));
    if (pDC == nullptr || own == kNoColor || !IsColourDisplay() || pTabWnd->IsFlatTab() || inDialog ||
        pTabWnd->IsStyle8Or10()) {
        CVizoWinXPVisualManager::OnFillTab(pDC, rect, pBrush, iTab, bActive, pTabWnd);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // An active tab in the bar's window colour is filled plainly, without shading. The const_cast
    // is there because FillRect takes a non-const brush pointer; it does not change the brush.
    if (own == gd.m_clrBarWindow && bActive) {
        pDC->FillRect(rect, const_cast<CBrush*>(&gd.m_brWindow));
        return;
    }
    // Coloured tabs shade toward the content.
    const COLORREF light = CVizoDrawManager::ScaleColorPercent(own, 120);
    // Tabs at the other edge get the two colours swapped, so the shade runs the opposite way
    // relative to the screen and the same way relative to the content.
    if (pTabWnd->GetLocation() == CVizoBaseTabWnd::LOCATION_TOP)
        CVizoDrawManager(*pDC).FillGradient(rect, own, light, TRUE);
    else
        CVizoDrawManager(*pDC).FillGradient(rect, light, own, TRUE);
}

// The base sets all the outputs first, and then only the face colour and face brush are replaced,
// always as a pair so that they agree. Tabs whose parent is a dialog keep the base's values. The
// returned brush is a member, so callers must not delete it.
void CVizoVisualManagerScenic::GetTabFrameColors(const CVizoBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                                 COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                 COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                 CBrush*& pbrBlack)
{
    CVizoWinXPVisualManager::GetTabFrameColors(pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow,
                                               clrLight, pbrFace, pbrBlack);
    CWnd* pParent = pTabWnd != nullptr ? const_cast<CVizoBaseTabWnd*>(pTabWnd)->GetParent() : nullptr;
    const BOOL inDialog = pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CDialog));
    if (pTabWnd != nullptr && IsScenicActive() && !inDialog &&
        m_barFaceBrush.GetSafeHandle() != nullptr) {
        clrFace = VIZOGetGlobalData().m_clrBarFace;
        pbrFace = &m_barFaceBrush;
    }
}

// ---- lists and controls ----

COLORREF CVizoVisualManagerScenic::OnHighlightListBoxItem(CDC* pDC, CVizoListBox* pListBox, int nItem, CRect rect,
                                                          BOOL bFocused, BOOL bSelected)
{
    CVizoControlRenderer& small = m_normalButtons[0];
    // Rows lower than the button image go to the base instead of having the image squashed into
    // them. The height is compared before the deflation below, so a row exactly as high as the
    // image still qualifies and is drawn 2 pixels lower in height.
    if (pDC == nullptr || !IsScenicActive() || !small.IsValid() ||
        rect.Height() < small.GetParams().m_rectImage.Height())
        return CVizoWinXPVisualManager::OnHighlightListBoxItem(pDC, pListBox, nItem, rect, bFocused, bSelected);
    rect.DeflateRect(0, 1);
    // Image 0 is for an unselected item, 1 for a selected one with focus and 2 for a selected one
    // without.
    small.Draw(pDC, rect, !bSelected ? 0 : (bFocused ? 1 : 2), 255);
    return VIZOGetGlobalData().m_clrBarText;
}

COLORREF CVizoVisualManagerScenic::GetPropListGroupTextColor(CVizoPropertyListCtrl* pPropList)
{
    if (m_hThemeToolBar != nullptr && VIZOIsGlobalDataBuilt() && VIZOGetGlobalData().m_nBitsPerPixel > 8)
        return CVizoWinXPVisualManager::GetPropListGroupTextColor(pPropList);
    return VIZOIsGlobalDataBuilt() ? VIZOGetGlobalData().m_clrBarText : kNoColor;
}

CSize CVizoVisualManagerScenic::GetCheckBoxSize()
{
    if (!IsScenicActive() || !m_checkBoxRenderer.IsValid())
        return CVizoWinXPVisualManager::GetCheckBoxSize();
    const CSize size = m_checkBoxRenderer.GetParams().m_rectImage.Size();
    // Leaves one pixel on each side of the image: a 13 by 13 picture asks for 15 by 15.
    return CSize(size.cx + 2, size.cy + 2);
}

BOOL CVizoVisualManagerScenic::DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                            BOOL bPressed)
{
    if (pDC == nullptr || !IsScenicActive() || !m_checkBoxRenderer.IsValid())
        return CVizoWinXPVisualManager::DrawCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed);
    // The clamp keeps the index below within the three check states for any value a caller passes.
    nState = std::clamp(nState, 0, 2);
    // Pressed counts only while highlighted, so dragging the pointer off a held box returns it to
    // the normal look. Disabled overrides both.
    const int look = !bEnabled ? 3 : (bHighlighted && bPressed ? 2 : (bHighlighted ? 1 : 0));
    const BOOL ownMark = m_bOwnCheckMark && nState == 1;
    // Each state owns four consecutive looks. Checked and hovered gives 1 * 4 + 1 = 5, and state 2
    // disabled gives 2 * 4 + 3 = 11. When the tick is drawn by code, state 1 uses the empty box
    // instead, so checked and hovered gives 1.
    const UINT index = static_cast<UINT>((ownMark ? 0 : nState) * 4 + look);
    // Same paired flip as for menu markers: the renderer is shared, so both Mirror calls must run.
    const BOOL rtl = pDC->GetLayout() & LAYOUT_RTL;
    if (rtl)
        m_checkBoxRenderer.Mirror();
    const int align = m_bOwnCheckMark ? CVizoToolBarImages::ImageAlignHorzStretch : CVizoToolBarImages::ImageAlignHorzCenter;
    m_checkBoxRenderer.FillInteriorAligned(pDC, rect, align, align, index, 255);
    if (rtl)
        m_checkBoxRenderer.Mirror();
    if (ownMark) {
        CRect mark = rect;
        // A third is taken from each side, which leaves the middle third for the tick: a 15 by 15
        // box gives a 5 by 5 mark.
        mark.DeflateRect(rect.Width() / 3, rect.Height() / 3);
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        // Adding 0.5 before the cast rounds a positive scale to the nearest whole number, so 1.5
        // becomes 2 and 1.25 becomes 1.
        CVizoDrawManager(*pDC).DrawCheckMark(mark, bEnabled ? gd.m_clrWindowText : gd.m_clrGrayedText,
                                             static_cast<int>(m_dblCheckMarkScale + 0.5));
    }
    return TRUE;
}

BOOL CVizoVisualManagerScenic::DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked,
                                               BOOL bEnabled, BOOL bPressed)
{
    if (pDC == nullptr || !IsScenicActive() || !m_radioButtonRenderer.IsValid())
        return CVizoWinXPVisualManager::DrawRadioButton(pDC, rect, bHighlighted, bChecked, bEnabled, bPressed);
    const int look = !bEnabled ? 3 : (bHighlighted && bPressed ? 2 : (bHighlighted ? 1 : 0));
    // Two groups of four looks, unchecked then checked: a checked, disabled button is 4 + 3 = 7.
    const UINT index = static_cast<UINT>((bChecked ? 1 : 0) * 4 + look);
    const BOOL rtl = pDC->GetLayout() & LAYOUT_RTL;
    if (rtl)
        m_radioButtonRenderer.Mirror();
    m_radioButtonRenderer.FillInteriorAligned(pDC, rect, CVizoToolBarImages::ImageAlignHorzCenter,
                                              CVizoToolBarImages::ImageAlignVertCenter, index, 255);
    if (rtl)
        m_radioButtonRenderer.Mirror();
    return TRUE;
}

// An open button theme is enough to use DrawCheckBox, which passes the work to the base when the
// style is inactive. The two methods order their arguments differently, state and highlight being
// swapped, as are pressed and enabled; int and BOOL convert silently, so the compiler will not
// catch a mix-up.
void CVizoVisualManagerScenic::OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted,
                                              BOOL bPressed, BOOL bEnabled)
{
    if (IsScenicActive() || m_hThemeButton != nullptr)
        DrawCheckBox(pDC, rect, bHighlighted, nCheckState, bEnabled, bPressed);
    else
        CVizoVisualManager::OnDrawCheckBox(pDC, rect, nCheckState, bHighlighted, bPressed, bEnabled);
}

// Follows the same route as check boxes, and checked and highlighted also change places between
// the two calls. Both are BOOL, so a mistake would compile.
void CVizoVisualManagerScenic::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted,
                                                 BOOL bPressed, BOOL bEnabled)
{
    if (IsScenicActive() || m_hThemeButton != nullptr)
        DrawRadioButton(pDC, rect, bHighlighted, bChecked, bEnabled, bPressed);
    else
        CVizoVisualManager::OnDrawRadioButton(pDC, rect, bChecked, bHighlighted, bPressed, bEnabled);
}

BOOL CVizoVisualManagerScenic::OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand)
{
    if (pDC == nullptr || !IsScenicActive() || !m_groupButtons[0].IsValid())
        return CVizoWinXPVisualManager::OnDrawCalculatorButton(pDC, rect, state, nCommand);
    // State 1 comes first and gives image 2 whatever the command. Otherwise state 2 gives image 1,
    // and so does command 14 in any remaining state.
    const UINT index = state == 1 ? 2 : (state == 2 || nCommand == 14 ? 1 : 0);
    m_groupButtons[0].Draw(pDC, rect, index, 255);
    return TRUE;
}

BOOL CVizoVisualManagerScenic::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem,
                                                       CVizoCalculator* pCalculator)
{
    if (pDC == nullptr || !IsScenicActive())
        return CVizoWinXPVisualManager::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, pCalculator);
    CVizoDrawManager dm(*pDC);
    dm.FillGradient(rect, m_editHighlightedColor, m_editColor, TRUE);
    // Passing kNoColor as the fill draws only the border, which keeps the gradient beneath it. The
    // number itself is not drawn by this method.
    dm.DrawRect(rect, kNoColor, m_editBorderColor);
    return TRUE;
}

COLORREF CVizoVisualManagerScenic::GetCalculatorButtonTextColor(BOOL bFirstKind, UINT nCommand)
{
    if (!IsScenicActive())
        return CVizoWinXPVisualManager::GetCalculatorButtonTextColor(bFirstKind, nCommand);
    return m_panelCaptionTextColor;
}

void CVizoVisualManagerScenic::OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect)
{
    if (pDC == nullptr || pButton == nullptr || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnDrawEditClearButton(pDC, pButton, rect);
        return;
    }
    CVizoDrawManager(*pDC).DrawRect(rect, m_editColor, kNoColor);
    // The background is laid down first in every case, and the button image is added only while
    // hot, so a pressed button that is no longer hot looks plain. The image is one pixel taller at
    // top and bottom than the background.
    if (pButton->m_bHot && m_comboButton.IsValid()) {
        rect.InflateRect(0, 1);
        m_comboButton.Draw(pDC, rect, (pButton->m_nStyle & TBBS_VIZO_PRESSED) ? 2 : 1, 255);
    }
}

COLORREF CVizoVisualManagerScenic::GetAlternateBackgroundColor(CWnd* pWnd)
{
    if (!IsScenicActive())
        return CVizoWinXPVisualManager::GetAlternateBackgroundColor(pWnd);
    return VIZOGetGlobalData().m_clrBarLight;
}

void CVizoVisualManagerScenic::OnFillLightBackground(CDC* pDC, CWnd* pWnd, CRect rect)
{
    if (pDC == nullptr || !IsScenicActive()) {
        CVizoWinXPVisualManager::OnFillLightBackground(pDC, pWnd, rect);
        return;
    }
    pDC->FillRect(rect, &VIZOGetGlobalData().m_brBtnFace);
}

BOOL CVizoVisualManagerScenic::GetToolTipParams(CVizoToolTipParams& params, CVizoToolTipCtrl* pToolTip)
{
    if (!IsColourDisplay())
        return CVizoWinXPVisualManager::GetToolTipParams(params, pToolTip);
    // If the style supplied no tooltip settings, the caller's params stay as they came in, and the
    // result is still TRUE.
    if (m_styleLoaded) {
        if (m_toolTipParamsRead)
            params = m_toolTipParams;
        return TRUE;
    }
    // Without a loaded style the tip is built here: a fill from white to the highlight colour,
    // rounded corners, and no line between label and description. Fields not assigned below keep
    // the caller's values.
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    params.m_bBoldLabel = TRUE;
    params.m_bDrawDescription = TRUE;
    params.m_bDrawIcon = TRUE;
    params.m_bRoundedCorners = TRUE;
    params.m_bDrawSeparator = FALSE;
    params.m_clrFill = RGB(255, 255, 255);
    params.m_clrFillGradient = m_highlightColor;
    params.m_clrText = gd.m_clrBarText;
    params.m_clrBorder = gd.m_clrBarDkShadow;
    return TRUE;
}
