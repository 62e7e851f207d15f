/*
 * Lets the foundation and the popup menus work with frame windows they hold only as a CWnd
 * pointer. Two service objects and three menu hooks take that pointer, find the concrete frame
 * class by dynamic_cast and hand the request to that frame, or give a fixed default when no tested
 * class matches. VIZORegisterFrameServices installs them and has to run before a caller relies on
 * these answers. The service objects keep no data of their own, so each answer reflects the frame
 * at the moment of the call.
 */
#include "VizoFrameRegistration.h"

#include "VizoContextMenuManager.h"
#include "VizoDockingControlBar.h"
#include "VizoFormView.h"
#include "VizoFrameCaptionServices.h"
#include "VizoFrameServices.h"
#include "VizoFrameWnd.h"
#include "VizoKeyboardManager.h"
#include "VizoOleCntrFrameWnd.h"
#include "VizoOleDocIPFrameWnd.h"
#include "VizoOleIPFrameWnd.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonElements.h"

namespace {

// The one test for an SDI frame used throughout these services. Null and windows of another class
// both give null, so callers need no check of their own before asking.
CVizoFrameWnd* FrameRegAsSDI(CWnd* pWnd)
{
    return pWnd != nullptr ? dynamic_cast<CVizoFrameWnd*>(pWnd) : nullptr;
}

// The frames' answers to the foundation. The MDI frame and the MDI child
// answer FALSE (and no implementation or dock manager) until those classes
// exist: each kind adds its own test here.
class CVizoFrameKindServices : public CVizoFrameServices {
public:
    // The implementation object is handed out by reference from the frame, so the caller must
    // neither delete the result nor keep it longer than the frame lives.
    IVizoFrameImpl* GetFrameImpl(CWnd* pFrame) override
    {
        if (CVizoFrameWnd* pSDI = FrameRegAsSDI(pFrame))
            return &pSDI->GetFrameImpl();
        if (auto* pMDI = pFrame != nullptr ? dynamic_cast<CVizoMDIFrameWnd*>(pFrame) : nullptr)
            return &pMDI->GetFrameImpl();
        if (auto* pChild = pFrame != nullptr ? dynamic_cast<CVizoMDIChildWnd*>(pFrame) : nullptr)
            return &pChild->GetFrameImpl();
        return nullptr;
    }
    BOOL IsFrameWnd(CWnd* pWnd) override { return FrameRegAsSDI(pWnd) != nullptr; }
    BOOL IsMDIFrameWnd(CWnd* pWnd) override { return pWnd != nullptr && dynamic_cast<CVizoMDIFrameWnd*>(pWnd) != nullptr; }
    BOOL IsMDIChildWnd(CWnd* pWnd) override { return pWnd != nullptr && dynamic_cast<CVizoMDIChildWnd*>(pWnd) != nullptr; }
    HICON GetMDIChildIcon(CWnd* pWnd) override
    {
        auto* pChild = pWnd != nullptr ? dynamic_cast<CVizoMDIChildWnd*>(pWnd) : nullptr;
        return pChild != nullptr ? pChild->GetFrameIcon() : nullptr;
    }
    BOOL IsFormView(CWnd* pWnd) override { return CVizoFormView::IsFormView(pWnd); }
    // Covers more classes than GetFrameImpl: the in-place and container frames have a dock manager
    // here but get null there. A caller must therefore test each result separately.
    IVizoDockManager* GetDockManager(CWnd* pFrame) override
    {
        if (CVizoFrameWnd* pSDI = FrameRegAsSDI(pFrame))
            return &pSDI->GetDockManager();
        if (auto* pMDI = pFrame != nullptr ? dynamic_cast<CVizoMDIFrameWnd*>(pFrame) : nullptr)
            return &pMDI->GetDockManager();
        if (auto* pChild = pFrame != nullptr ? dynamic_cast<CVizoMDIChildWnd*>(pFrame) : nullptr)
            return &pChild->GetDockManager();
        // The in-place frames and the container frame they wrap.
        if (auto* pIP = dynamic_cast<CVizoOleIPFrameWnd*>(pFrame))
            return &pIP->GetDockManager();
        if (auto* pDocIP = dynamic_cast<CVizoOleDocIPFrameWnd*>(pFrame))
            return &pDocIP->GetDockManager();
        if (auto* pCntr = dynamic_cast<CVizoOleCntrFrameWnd*>(pFrame))
            return &pCntr->GetDockManager();
        return nullptr;
    }
    // Looks for a ribbon on SDI frames alone. Null means either another kind of frame or an SDI
    // frame that has no ribbon.
    IVizoRibbonBar* GetRibbonBar(CWnd* pFrame) override
    {
        CVizoFrameWnd* pSDI = FrameRegAsSDI(pFrame);
        return pSDI != nullptr ? pSDI->GetRibbonBar() : nullptr;
    }
    // The frame may refuse to let the bar close. Where no tested class matches, including a null
    // frame, nobody can object and the answer is TRUE.
    BOOL CanCloseDockingBar(CWnd* pFrame, CWnd* pBar) override
    {
        if (CVizoFrameWnd* pSDI = FrameRegAsSDI(pFrame))
            return pSDI->OnCloseDockingBar(pBar);
        if (auto* pIP = dynamic_cast<CVizoOleIPFrameWnd*>(pFrame))
            return pIP->OnCloseDockingBar(pBar);
        if (auto* pDocIP = dynamic_cast<CVizoOleDocIPFrameWnd*>(pFrame))
            return pDocIP->OnCloseDockingBar(pBar);
        return TRUE;
    }
    // Succeeds only if the frame is an MDI frame, the bar is a docking control bar and a document
    // window was really created. The && chain stops at the first failure, so CreateTabbedDocument
    // never sees a null pane.
    BOOL MakeTabbedDocument(CWnd* pFrame, CWnd* pBar) override
    {
        auto* pMDI = pFrame != nullptr ? dynamic_cast<CVizoMDIFrameWnd*>(pFrame) : nullptr;
        auto* pPane = pBar != nullptr ? dynamic_cast<CVizoDockingControlBar*>(pBar) : nullptr;
        return pMDI != nullptr && pPane != nullptr && pMDI->CreateTabbedDocument(pPane) != nullptr;
    }
    BOOL CanConvertPanesToTabbedDocuments(CWnd* pFrame) override
    {
        auto* pMDI = pFrame != nullptr ? dynamic_cast<CVizoMDIFrameWnd*>(pFrame) : nullptr;
        return pMDI != nullptr && pMDI->CanConvertPanesToTabbedDocuments();
    }
    // Each call makes a new object and keeps no pointer to it, so ownership goes to the caller.
    // The same holds for the keyboard manager.
    IVizoContextMenuManager* CreateContextMenuManager() override { return new CVizoContextMenuManager; }
    IVizoKeyboardManager* CreateKeyboardManager() override { return new CVizoKeyboardManager; }
};

class CVizoFrameCaptionAnswers : public CVizoFrameCaptionServices {
public:
    // Asks the registered frame services rather than casting here, so they must be registered
    // first. MDI children do not count as toolkit frames for this answer.
    BOOL IsToolkitFrame(CWnd* pWnd) override { return VizoFrameNeighbour::Get().IsFrameWnd(pWnd) ||
                                                      VizoFrameNeighbour::Get().IsMDIFrameWnd(pWnd); }
    // A ribbon stands in for the caption only while its window exists, is visible and is set to
    // replace the caption. Hiding the ribbon therefore turns the answer to FALSE without changing
    // that setting.
    BOOL IsRibbonCaption(CWnd* pFrame) override
    {
        CVizoFrameWnd* pSDI = FrameRegAsSDI(pFrame);
        CVizoRibbonBar* pRibbon = pSDI != nullptr ? pSDI->GetRibbonBar() : nullptr;
        return pRibbon != nullptr && pRibbon->GetSafeHwnd() != nullptr && pRibbon->IsWindowVisible() &&
               pRibbon->IsReplaceFrameCaption();
    }
    BOOL IsFullScreen(CWnd* pFrame) override
    {
        CVizoFrameWnd* pSDI = FrameRegAsSDI(pFrame);
        return pSDI != nullptr && pSDI->GetFrameImpl().m_FullScreenMgr.IsFullScreen();
    }
};

} // namespace

namespace {

// The popup menus tell the first kind the frame is; any other frame lets
// every popup show.
BOOL FrameRegShowPopupMenu(CWnd* pFrame, CVizoPopupMenu* pPopup)
{
    if (auto* pMDI = dynamic_cast<CVizoMDIFrameWnd*>(pFrame))
        return pMDI->OnActivatePopupMenu(pPopup);
    if (CVizoFrameWnd* pSDI = FrameRegAsSDI(pFrame))
        return pSDI->OnActivatePopupMenu(pPopup);
    if (auto* pIP = dynamic_cast<CVizoOleIPFrameWnd*>(pFrame))
        return pIP->OnActivatePopupMenu(pPopup);
    if (auto* pDocIP = dynamic_cast<CVizoOleDocIPFrameWnd*>(pFrame))
        return pDocIP->OnActivatePopupMenu(pPopup);
    return TRUE;
}

// The SDI frame's OnClosePopupMenu returns the popup that is still active; that result is dropped
// here because the hook has no return value.
void FrameRegClosePopupMenu(CWnd* pFrame, CVizoPopupMenu* pPopup)
{
    if (auto* pMDI = dynamic_cast<CVizoMDIFrameWnd*>(pFrame))
        pMDI->OnClosePopupMenu(pPopup);
    else if (CVizoFrameWnd* pSDI = FrameRegAsSDI(pFrame))
        pSDI->OnClosePopupMenu(pPopup);
    else if (auto* pIP = dynamic_cast<CVizoOleIPFrameWnd*>(pFrame))
        pIP->OnClosePopupMenu(pPopup);
    else if (auto* pDocIP = dynamic_cast<CVizoOleDocIPFrameWnd*>(pFrame))
        pDocIP->OnClosePopupMenu(pPopup);
}

// The frame's own answer goes back to the menu unchanged; TRUE is the default where no test
// matches.
BOOL FrameRegTearOffMenu(CWnd* pFrame, CVizoPopupMenu* pPopup, CWnd* pBar)
{
    if (CVizoFrameWnd* pSDI = FrameRegAsSDI(pFrame))
        return pSDI->OnTearOffMenu(pPopup, pBar);
    if (auto* pIP = dynamic_cast<CVizoOleIPFrameWnd*>(pFrame))
        return pIP->OnTearOffMenu(pPopup, pBar);
    if (auto* pDocIP = dynamic_cast<CVizoOleDocIPFrameWnd*>(pFrame))
        return pDocIP->OnTearOffMenu(pPopup, pBar);
    return TRUE;
}

} // namespace

CVizoFrameServices* VIZORegisterFrameServices()
{
    // The hooks are static members of the popup class, so one assignment serves every popup menu
    // in the process.
    CVizoPopupMenu::s_frameHooks.pfnShowPopupMenu = FrameRegShowPopupMenu;
    CVizoPopupMenu::s_frameHooks.pfnClosePopupMenu = FrameRegClosePopupMenu;
    CVizoPopupMenu::s_frameHooks.pfnTearOffMenu = FrameRegTearOffMenu;
    // Function-local statics are built on the first call and last until the program ends, so the
    // registered pointers do not dangle while it runs. A second call registers the same two
    // objects again.
    static CVizoFrameKindServices s_services;
    static CVizoFrameCaptionAnswers s_captionServices;
    VizoFrameNeighbour::Register(&s_services);
    VizoFrameCaptionNeighbour::Register(&s_captionServices);
    return &s_services;
}
