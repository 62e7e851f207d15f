// The visual manager's core: the active manager and the look switch, the
// colour refresh, Look2000, the system image strip and the shared drawing
// helpers. The interface's defaults live in VizoVisualManager_*.cpp.
#include "VizoVisualManager.h"

#include "VizoRibbonElements.h"

#include "VizoWindowRegistry.h"

#include "VizoAutoHideButton.h"
#include "VizoDialogServices.h"
#include "VizoDockingServices.h"
#include "VizoDrawManager.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolBarImages.h"

#include "AfxWin.h"
#include "DC.h"
#include "Dialog.h"
#include "PropertySheet.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// Gives the class the CreateObject that GetActive calls through a CRuntimeClass. IsKindOf and
// IsDerivedFrom climb from here straight to CVizoVisualManagerBase, past the C++ parent.
IMPLEMENT_DYNCREATE(CVizoVisualManager, CVizoVisualManagerBase)

namespace {

// Declared early because the start-up function takes its address before the definition further
// down; both unnamed namespaces are the same one within a source file.
void AfterClassChanged();

// The foundation's way to get a manager: going through GetActive means it receives the toolkit's
// own class, created and colour-refreshed.
CVizoVisualManagerBase* CreateActiveForFoundation()
{
    return CVizoVisualManager::GetActive();
}

// RDW_UPDATENOW makes the windows paint before RedrawWindow returns, and RDW_FRAME includes
// captions and borders, which are part of a look too.
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;

} // namespace

void VIZOVisualManagerStartUp()
{
    static BOOL s_bDone = FALSE;
    if (s_bDone)
        return;
    // Set before the registration, so a call that comes back in while the hooks are being
    // registered returns at once.
    s_bDone = TRUE;
    CVizoVisualManagerBase::HOOKS hooks;
    hooks.pfnAfterClassChanged = &AfterClassChanged;
    hooks.pfnCreateActive = &CreateActiveForFoundation;
    CVizoVisualManagerBase::RegisterHooks(hooks);
}

// ---- construction ----

CVizoVisualManager::CVizoVisualManager(BOOL bTemporary) : CVizoWinXPThemeManager(bTemporary), m_ActivateFlag(10)
{
    // GetActive raises this flag afterwards on the managers it makes itself.
    m_bAutoDestroy = FALSE;
    m_bTemporary = bTemporary;
    // The bucket count has to be set while the map is still empty, before a window's state is
    // recorded.
    m_ActivateFlag.InitHashTable(17);

    // Without the global data there is no DPI to ask for, so the metrics keep their literal
    // values.
    const double dblScale = VIZOIsGlobalDataBuilt() ? VIZOGetDPIScale() : 1.0;
    // Each field may appear here only once, since a second entry would scale it twice.
    int* metrics[] = {&m_nVertMargin,          &m_nHorzMargin,           &m_nGroupVertOffset,
                      &m_nGroupCaptionHeight,  &m_nGroupCaptionHorzOffset, &m_nGroupCaptionVertOffset,
                      &m_nTasksHorzOffset,     &m_nTasksIconHorzOffset,   &m_nTasksIconVertOffset,
                      &m_nTasksTextOffset,     &m_nTasksCaptionHorzOffset};
    for (int* p : metrics)
        *p = CVizoGlobalUtils::ScaleByDPI(*p, dblScale);

    if (!bTemporary) {
        // The docking layer rebuilds its smart-docking markers for this look.
        g_bVizoSmartDockingStale = TRUE;
        // Every look but the VS2005 family (whose constructors run after
        // this one and clear it) lays auto-hide buttons out wide, with the
        // pane's icon: a switch away from that family must bring it back.
        CVizoAutoHideButton::m_bFlatLayout = TRUE;
        // The shared colours are re-read before OnUpdateSystemColors below copies them into this
        // object.
        if (VIZOIsGlobalDataBuilt())
            VIZOGetGlobalData().UpdateSysColors();
    }
    m_bReservedState = FALSE;
    // Named explicitly because a derived theme's part does not exist yet; its own override runs
    // later, when GetActive calls the function virtually.
    CVizoVisualManager::OnUpdateSystemColors();
}

// These image lists belong to the manager alone. Those not yet loaded are null, which delete
// accepts, and the brushes and fonts are members that clean up after themselves.
CVizoVisualManager::~CVizoVisualManager()
{
    delete m_pZoomButtons;
    delete m_pSwitchImages;
    delete m_pSwitchImagesDisabled;
    delete m_pExplorerImages;
    delete m_pExplorerImagesLarge;
    delete m_pSysImages;
    delete m_pSysImagesColored;
}

// Turns an index into one of the spacing fields. With a scale of 1.0, index 0 gives 12, index 3
// the caption height 25 and index 10 gives 4; -1 or 11 is out of range and gives -1.
int CVizoVisualManager::GetTasksPaneMetric(int nIndex) const
{
    const int metrics[] = {m_nVertMargin,         m_nHorzMargin,           m_nGroupVertOffset,
                           m_nGroupCaptionHeight, m_nGroupCaptionHorzOffset, m_nGroupCaptionVertOffset,
                           m_nTasksHorzOffset,    m_nTasksIconHorzOffset,   m_nTasksIconVertOffset,
                           m_nTasksTextOffset,    m_nTasksCaptionHorzOffset};
    return nIndex >= 0 && nIndex < 11 ? metrics[nIndex] : -1;
}

// ---- the active manager ----

CVizoVisualManager* CVizoVisualManager::GetActive()
{
    // The hooks have to be in place before the foundation is asked for its instance or class.
    VIZOVisualManagerStartUp();
    if (CVizoVisualManagerBase* p = CVizoVisualManagerBase::GetActive()) {
        // The cast below relies on this test, because the foundation may hold a manager that is
        // not of this class.
        if (p->IsKindOf(RUNTIME_CLASS(CVizoVisualManager)))
            return static_cast<CVizoVisualManager*>(p);
        // A plain foundation manager made before this subsystem was asked.
        CVizoVisualManagerBase::DestroyInstance();
    }

    CVizoVisualManager* pMade = nullptr;
    // The class comes from the foundation, which the application's look
    // switch sets without going through SetActiveClass.
    CRuntimeClass* pClass = CVizoVisualManagerBase::GetActiveManagerClass();
    // A null class, or one outside this family, skips the creation and ends at the plain manager
    // below.
    if (pClass && pClass->IsDerivedFrom(RUNTIME_CLASS(CVizoVisualManager))) {
        CObject* pObj = pClass->CreateObject();
        if (pObj && pObj->IsKindOf(RUNTIME_CLASS(CVizoVisualManager)))
            pMade = static_cast<CVizoVisualManager*>(pObj);
        else {
            // An object of the wrong type is discarded here; when CreateObject gave null, the
            // delete does nothing.
            delete pObj;
            // Every paint needs a manager: fall back to the plain one.
            static BOOL s_bLogged = FALSE;
            // Logged once per process, as a failing class would otherwise report again whenever a
            // manager has to be made.
            if (!s_bLogged) {
                s_bLogged = TRUE;
                std::fprintf(stderr, "lumbr: visual manager class %s cannot create an object; using the default look\n",
                             pClass->m_lpszClassName);
            }
        }
    }
    if (!pMade)
        pMade = new CVizoVisualManager(FALSE);
    // Installed before the colour refresh, so that code run by the refresh which asks for the
    // active manager finds this one instead of making a second.
    SetActiveInstance(pMade);
    pMade->m_bAutoDestroy = TRUE;
    // Called virtually on the finished object, so a theme's own override now sets its colours.
    pMade->OnUpdateSystemColors();
    return pMade;
}

CRuntimeClass* CVizoVisualManager::GetActiveClass()
{
    return CVizoVisualManagerBase::GetActiveManagerClass();
}

// A null class passes the check and is handed on; GetActive then falls back to the plain manager.
void CVizoVisualManager::SetActiveClass(CRuntimeClass* pRTI)
{
    VIZOVisualManagerStartUp();
    if (pRTI && !pRTI->IsDerivedFrom(RUNTIME_CLASS(CVizoVisualManager)))
        return;
    // Deletes the old manager, re-reads the system colours and calls back
    // AfterClassChanged for the rest of the switch.
    CVizoVisualManagerBase::SetActiveManagerClass(pRTI);
}

void CVizoVisualManager::DestroyActive(BOOL bAutoCreatedOnly)
{
    CVizoVisualManagerBase* p = CVizoVisualManagerBase::GetActive();
    if (!p)
        return;
    // The foundation decides in this case whether the instance goes; the path below deletes it
    // whoever made it.
    if (bAutoCreatedOnly) {
        CVizoVisualManagerBase::DestroyInstance();
        return;
    }
    // Cleared before the delete, so nothing can be handed the manager while it is being destroyed.
    SetActiveInstance(nullptr);
    delete p;
}

namespace {

// The thread's top-level dialogs and property sheets other than the main
// window, taken before any is told: re-theming one may add shadow windows.
std::vector<HWND> TopLevelDialogsBeside(HWND hMain)
{
    // Carries the state through the LPARAM: the lambda must capture nothing to be usable as the
    // enumeration callback.
    struct Walk {
        HWND hMain;
        std::vector<HWND> found;
    } walk{hMain, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto& w = *reinterpret_cast<Walk*>(lParam);
            // Only windows that already have a permanent CWnd object are considered; the lookup
            // creates no temporary wrapper for foreign handles.
            CWnd* pWnd = hWnd != w.hMain ? CWnd::FromHandlePermanent(hWnd) : nullptr;
            if (pWnd && (pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet))))
                w.found.push_back(hWnd);
            // TRUE keeps the enumeration going, also after a match.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.found;
}

// The last part of a look switch, called back by the foundation once the old manager is gone. The
// order matters: the new manager exists before panes, frames and toolbars are told, and they are
// told before they are repainted, or they would paint with values from the old look.
void AfterClassChanged()
{
    // 5. The docking layer's global docking mode.
    CVizoDockingServices& docking = VizoDockingNeighbour::Get();
    docking.SetDockMode(2, 0);

    // 6. Tabbed panes re-apply the docking-tab settings (the first question
    // creates the new manager).
    CVizoVisualManager::GetActive();
    // List entries may have no client object, and those are passed over.
    VIZOGetTabbedPaneList().ForEachLive([](HWND, IVizoLookClient* pClient) {
        if (pClient)
            pClient->OnLookChanged();
    });

    // 7, 8.
    CVizoVisualManager::NotifyFrames();
    CVizoVisualManager::RethemeToolbars();

    // 9. A dialog, property sheet or application bar main window.
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd && pMainWnd->GetSafeHwnd() &&
        (pMainWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pMainWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet))))
        ::SendMessageW(pMainWnd->GetSafeHwnd(), VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
    // Modeless dialogs and sheets are top-level windows of their own: no
    // frame passes the message on to them, so they would keep the old
    // look's caption until their owner told them.
    const std::vector<HWND> dialogs = TopLevelDialogsBeside(pMainWnd ? pMainWnd->GetSafeHwnd() : nullptr);
    // The handles were collected earlier, and handling the message in one dialog may destroy
    // another, so each is checked again before use.
    for (HWND hDialog : dialogs)
        if (::IsWindow(hDialog))
            ::SendMessageW(hDialog, VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);

    // 10, 11.
    CVizoVisualManager::RedrawAll();
    // Hidden dialogs are left out, as they paint when they are next shown.
    for (HWND hDialog : dialogs)
        if (::IsWindow(hDialog) && ::IsWindowVisible(hDialog))
            ::RedrawWindow(hDialog, nullptr, nullptr, kRedrawFlags);
    // Without a tooltip manager there are no tooltips to rebuild.
    if (g_pTooltipManager) {
        VIZOGetTooltipOwnerList().ForEachLive([](HWND hWnd, IVizoLookClient*) {
            ::SendMessageW(hWnd, VIZOMSG_DOVO_UPDATETOOLTIPS, 0xFFFF, 0);
        });
    }
}

} // namespace

// Sent rather than posted, so each frame has handled the change by the time this returns and a
// later redraw sees its new state.
void CVizoVisualManager::NotifyFrames()
{
    VIZOGetFrameList().ForEachLive(
        [](HWND hWnd, IVizoLookClient*) { ::SendMessageW(hWnd, VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0); });
}

void CVizoVisualManager::RethemeToolbars()
{
    VIZOGetToolbarList().ForEachLive([](HWND, IVizoLookClient* pClient) {
        if (pClient)
            pClient->OnLookChanged();
    });
}

void CVizoVisualManager::RedrawAll()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    const HWND hMain = pMainWnd ? pMainWnd->GetSafeHwnd() : nullptr;
    // Remembers whether the frame list held the main window, so that it is painted once and not
    // twice. A main window that is a dialog is not found there and gets its own redraw below.
    BOOL bMainRedrawn = FALSE;
    VIZOGetFrameList().ForEachLive([&](HWND hWnd, IVizoLookClient*) {
        ::RedrawWindow(hWnd, nullptr, nullptr, kRedrawFlags);
        if (hWnd == hMain)
            bMainRedrawn = TRUE;
    });
    if (!bMainRedrawn && hMain && ::IsWindow(hMain))
        ::RedrawWindow(hMain, nullptr, nullptr, kRedrawFlags);
    VIZOGetToolbarList().ForEachLive([](HWND hWnd, IVizoLookClient* pClient) {
        // Toolbars that are not control bars are skipped, and those redrawn do so without
        // RDW_FRAME, unlike the frames.
        if (pClient && pClient->IsControlBar())
            ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });
    VIZOGetMiniFrameList().ForEachLive(
        [](HWND hWnd, IVizoLookClient*) { ::RedrawWindow(hWnd, nullptr, nullptr, kRedrawFlags); });
}

void CVizoVisualManager::RedrawMDIChildren(CWnd* pMDIFrame)
{
    if (!pMDIFrame || !pMDIFrame->GetSafeHwnd())
        return;
    // The MDI client is the frame's child of the platform's MDI client class.
    for (HWND h = ::GetWindow(pMDIFrame->GetSafeHwnd(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // Zero-filled, so a failed class query leaves an empty name that matches nothing.
        wchar_t name[32] = {};
        ::GetClassNameW(h, name, 32);
        // There is no RDW_UPDATENOW here: the client area is only marked and paints with its next
        // paint message.
        if (wcscmp(name, L"MDICLIENT") == 0)
            ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

// ---- draw on glass ----

BOOL CVizoVisualManager::IsDrawOnGlass()
{
    return CVizoToolBarImages::s_bIsDrawOnGlass;
}

CVizoDrawOnGlass::CVizoDrawOnGlass(BOOL bSet) : m_bSaved(CVizoToolBarImages::s_bIsDrawOnGlass)
{
    // The initialiser list has already saved the former value, which the destructor puts back.
    CVizoToolBarImages::s_bIsDrawOnGlass = bSet;
}

CVizoDrawOnGlass::~CVizoDrawOnGlass()
{
    CVizoToolBarImages::s_bIsDrawOnGlass = m_bSaved;
}

// ---- colours ----

void CVizoVisualManager::OnUpdateSystemColors()
{
    // Reset ahead of the global data check, so these two are valid even in a manager built early.
    // COLORREF holds blue, green, red from high to low, so 0x0000FFFF is yellow.
    m_clrPlanner = 0x0000FFFF;
    m_clrPlannerHourLine = 0x808080;
    if (!VIZOIsGlobalDataBuilt())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();

    m_clrGridSelection = m_clrHighlight = m_clrLightHighlight = gd.m_clrHilite;
    m_clrHighlightText = m_clrLightHighlightText = gd.m_clrTextHilite;
    // Palette displays and high contrast keep the exact system pair, as a computed tint could miss
    // the palette or spoil the contrast.
    if (gd.m_nBitsPerPixel > 8 && !gd.IsHighContrastMode()) {
        double h = 0, s = 0, l = 0;
        CVizoDrawManager::RGBtoHSL(m_clrHighlight, h, s, l);
        // Lightness and saturation rise by a tenth and stop at 1.0: 0.5 becomes 0.55, while 0.95
        // would be 1.045 and is cut to 1.0. The argument order differs from RGBtoHSL, with
        // lightness before saturation.
        m_clrLightHighlight = CVizoDrawManager::HLStoRGB(h, std::min(1.0, l * 1.1), std::min(1.0, s * 1.1));
        // Each channel is raised in whole numbers: 200 gives 220, 240 gives 264 and is cut to 255,
        // and 0 stays 0.
        m_clrLightHighlightText = RGB(std::min(255, GetRValue(m_clrHighlightText) * 110 / 100),
                                      std::min(255, GetGValue(m_clrHighlightText) * 110 / 100),
                                      std::min(255, GetBValue(m_clrHighlightText) * 110 / 100));
    }

    // The brush must let go of its old handle before a new one can be attached.
    m_brDlgButtonsArea.DeleteObject();
    m_brDlgButtonsArea.CreateSolidBrush(gd.m_clrBarShadow);
    m_clrSliderTic = gd.m_clrBarShadow;
    m_clrSliderPointer = gd.m_clrBarText;

    // These images are dropped because they may hold the old colours; the null pointers mark them
    // as not loaded.
    delete m_pZoomButtons;
    m_pZoomButtons = nullptr;
    // With the records gone, IsWindowActive answers TRUE for a window until its state is stored
    // again.
    m_ActivateFlag.RemoveAll();
    delete m_pSwitchImages;
    m_pSwitchImages = nullptr;
    delete m_pSwitchImagesDisabled;
    m_pSwitchImagesDisabled = nullptr;
    m_fontCaption.DeleteObject();
}

// ---- Look2000 ----

void CVizoVisualManager::SetLook2000(BOOL bLook2000)
{
    // A look that rules the choice out is fixed at TRUE whatever was asked for, and nothing is
    // redrawn.
    if (!IsLook2000Allowed()) {
        m_bLook2000 = TRUE;
        return;
    }
    // Compared as truth values, so 1 and 2 count as the same setting and cause no repaint.
    if ((bLook2000 != FALSE) == (m_bLook2000 != FALSE))
        return;
    m_bLook2000 = bLook2000 ? TRUE : FALSE;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd && pMainWnd->GetSafeHwnd())
        ::RedrawWindow(pMainWnd->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
    RedrawAll();
}

// ---- system images ----

void CVizoVisualManager::LoadSystemImages()
{
    // A list left empty by a failed load also counts as loaded, so the resource is not tried again
    // by this object.
    if (m_pSysImages || m_pSysImagesColored)
        return;
    m_pSysImages = new CVizoToolBarImages;
    m_pSysImages->SetImageSize(CSize(16, 16));
    // A missing or undecodable strip leaves the list empty: the caption
    // glyphs then draw nothing.
    if (!m_pSysImages->Load(17330))
        return;
    // Scaled before the copy, so both lists end up with the same image size.
    CVizoGlobalUtils::ScaleImagesByDPI(*m_pSysImages);
    // Copied before the shift below, so this list keeps the strip's own colours while the other
    // one follows the bar text.
    m_pSysImagesColored = new CVizoToolBarImages;
    m_pSysImages->CopyTo(*m_pSysImagesColored);
    m_pSysImagesColored->OnSysColorChange();
    const COLORREF clrText = VIZOGetGlobalData().m_clrBarText;
    // Black glyph pixels take the bar's text colour; with very light text they stay black.
    if (!CVizoDrawManager::IsVeryLightColor(clrText))
        m_pSysImages->ShiftImageColors(RGB(0, 0, 0), clrText);
}

// ---- frames ----

BOOL CVizoVisualManager::IsWindowActive(CWnd* pWnd) const
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    BOOL bActive = TRUE;
    // The lookup writes bActive only when the window has a record.
    if (m_ActivateFlag.Lookup(pWnd->GetSafeHwnd(), bActive))
        return bActive;
    return TRUE;
}

CVizoRibbonBar* CVizoVisualManager::GetRibbonBar(CWnd* pWnd)
{
    if (!pWnd)
        pWnd = AfxGetMainWnd();
    if (!pWnd || !pWnd->GetSafeHwnd())
        return nullptr;
    // The frame answers its ribbon through the foundation's frame services;
    // only a real ribbon bar is one.
    return dynamic_cast<CVizoRibbonBar*>(VizoFrameNeighbour::Get().GetRibbonBar(pWnd));
}

COLORREF CVizoVisualManager::GetAccentColor(int nState, BOOL bVariant, BOOL bAdjust)
{
    COLORREF clr = VIZOGetGlobalData().GetColorizationColor(nState != 0, FALSE);
    // -1 stands for no colour from the system, and white takes its place.
    if (clr == static_cast<COLORREF>(-1))
        clr = RGB(255, 255, 255);
    if (!bVariant && !bAdjust)
        return clr;
    const BOOL bDark = CVizoDrawManager::IsDarkColor(clr);
    // Black needs a fixed gray, since a percentage of zero is still zero. Other dark colours are
    // scaled to 124 percent and light ones to 90.
    COLORREF clrCompanion = clr == 0 ? RGB(0x1A, 0x1A, 0x1A)
                                     : CVizoDrawManager::ScaleColorPercent(clr, bDark ? 124 : 90);
    // The variant goes a further tenth in the same direction, away from the accent itself.
    if (bVariant)
        clrCompanion = bDark ? CVizoDrawManager::ColorMakeLighter(clrCompanion, 0.1)
                             : CVizoDrawManager::ColorMakeDarker(clrCompanion, 0.1);
    return clrCompanion;
}

// ---- shared drawing ----

void CVizoVisualManager::DrawSortArrow(CDC* pDC, CRect rect, BOOL bAscending)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The themed arrow needs the theme handle and the drawing function as well as the Windows
    // version; lacking one of them, the menu glyph below is used.
    if (gd.m_bIsWindows7 && m_hThemeHeader && m_pfDrawThemeBackground) {
        // Widens a rectangle narrower than one and a half times its height. At 20 by 16, 40 is
        // less than 48, so 12 is added on both sides and the width becomes 44; at 24 by 16 it
        // stays.
        if (rect.Width() * 2 < rect.Height() * 3) {
            const int dx = rect.Height() * 3 / 4;
            rect.InflateRect(dx, 0);
        }
        const RECT r = rect;
        m_pfDrawThemeBackground(m_hThemeHeader, pDC->GetSafeHdc(), 4 /* HP_HEADERSORTARROW */, bAscending ? 1 : 2, &r,
                                nullptr);
        return;
    }
    CVizoMenuImages::DrawCentered(pDC, bAscending ? CVizoMenuImages::IdArrowUpLarge : CVizoMenuImages::IdArrowDownLarge,
                                  rect);
}

void CVizoVisualManager::DrawOverflowGlyph(CDC* pDC, CPoint pt)
{
    if (!pDC)
        return;
    // Offsets are truncated after scaling. At 1.0 a point (10, 10) gives (10, 8), (8, 10) and (11,
    // 13); at 1.25 the 3 becomes 3.75 and is drawn as 3.
    const double s = VIZOGetDPIScale();
    const POINT pts[3] = {{pt.x, pt.y - static_cast<int>(2 * s)},
                          {pt.x - static_cast<int>(2 * s), pt.y},
                          {pt.x + static_cast<int>(1 * s), pt.y + static_cast<int>(3 * s)}};
    // Two joined lines: Polyline does not close the shape.
    pDC->Polyline(pts, 3);
}

// The colour is not drawn with; it only selects which state of the glyph images is used.
void CVizoVisualManager::DrawMenuImageForColor(CDC* pDC, int nImageID, CRect rect, COLORREF clr, BOOL bIsBackground,
                                               CSize sizeImage)
{
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, CVizoMenuImages::GetStateByColor(clr, bIsBackground),
                                  sizeImage);
}
