/*
 * Connects the toolbar classes to the service interface through which the rest of the toolkit
 * calls them. Each method forwards to a toolbar, rebar, usage counter or customise dialog class,
 * and the objects it creates are handed to the caller. VIZORegisterToolbarServices installs the
 * single service object, so it has to run before a caller can reach these methods through the
 * interface.
 */
#include "VizoToolbarServicesImpl.h"

#include "VizoCaptionMenuButton.h"
#include "VizoTaskPaneMiniFrameWnd.h"

#include "VizoCustomizeServicesImpl.h"
#include "VizoToolbarCustomize.h"

#include "VizoColorPopup.h"

#include "VizoCmdUsageCount.h"
#include "VizoCommandManager.h"
#include "VizoMenuSound.h"
#include "VizoMouseManager.h"
#include "VizoReBar.h"
#include "VizoToolBar.h"

void CVizoToolbarServicesImpl::CleanUpImages()
{
    CVizoToolBar::CleanUpImages();
    CVizoCommandManager::Instance().ClearImages();
    CCmdUsageCount::Instance().Clear();
    // The toolkit's clean-up: no menu sound thread outlives it.
    CVizoMenuSound::Stop();
}

BOOL CVizoToolbarServicesImpl::LoadParameters(LPCTSTR lpszProfileName)
{
    return CVizoToolBar::LoadParameters(lpszProfileName);
}

BOOL CVizoToolbarServicesImpl::SaveParameters(LPCTSTR lpszProfileName)
{
    return CVizoToolBar::SaveParameters(lpszProfileName);
}

void CVizoToolbarServicesImpl::SetUserImages(CVizoToolBarImages* pImages, BOOL bAdjustSize)
{
    CVizoToolBar::SetUserImages(pImages, bAdjustSize);
}

BOOL CVizoToolbarServicesImpl::IsReBar(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoReBar));
}

BOOL CVizoToolbarServicesImpl::LoadReBarState(CWnd* pReBar, LPCTSTR lpszProfileName)
{
    auto* pBar = DYNAMIC_DOWNCAST(CVizoReBar, pReBar);
    // The cast gives null for a null pointer and for a window of another class, so FALSE can mean
    // "not a rebar" as well as a failed load.
    return pBar != nullptr && pBar->LoadBandState(lpszProfileName);
}

BOOL CVizoToolbarServicesImpl::SaveReBarState(CWnd* pReBar, LPCTSTR lpszProfileName)
{
    auto* pBar = DYNAMIC_DOWNCAST(CVizoReBar, pReBar);
    return pBar != nullptr && pBar->SaveBandState(lpszProfileName);
}

BOOL CVizoToolbarServicesImpl::AddCommandUsage(UINT uiCommand)
{
    CCmdUsageCount& counts = CCmdUsageCount::Instance();
    // Success is read from the total: 41 before and 42 after gives TRUE, while a use that leaves
    // it at 41 gives FALSE.
    const UINT nBefore = counts.GetTotal();
    counts.RecordUse(uiCommand);
    return counts.GetTotal() != nBefore;
}

IVizoMouseManager* CVizoToolbarServicesImpl::CreateMouseManager()
{
    return new CVizoMouseManager;
}

CVizoToolbarCustomize* CVizoToolbarServicesImpl::CreateCustomizeDialog(CFrameWnd* pFrame, BOOL bAutomatic,
                                                                      DWORD dwFlags, void* /*pToolsList*/)
{
    return new CVizoToolbarCustomize(pFrame, bAutomatic, dwFlags);
}

void CVizoToolbarServicesImpl::AllowUserToolbars(CVizoToolbarCustomize* pDialog, BOOL bAllow)
{
    if (pDialog != nullptr)
        pDialog->AllowUserToolbars(bAllow);
}

BOOL CVizoToolbarServicesImpl::ShowCustomizeDialog(CVizoToolbarCustomize* pDialog)
{
    if (pDialog == nullptr)
        return FALSE;
    // After a failed Create the dialog is deleted here, so on FALSE the caller must drop its
    // pointer.
    if (pDialog->Create())
        return TRUE;
    // Without a window nothing will delete it.
    delete pDialog;
    return FALSE;
}

namespace {

// The tasks pane's floating frame drops its pages menu from a caption menu
// button, through the context-menu manager when there is one.
CVizoCaptionButton* NewCaptionMenuButton(UINT nHit)
{
    auto* pButton = new CVizoCaptionMenuButton(nHit, FALSE);
    pButton->m_bOSMenu = FALSE;
    return pButton;
}

BOOL ShowCaptionMenu(CVizoCaptionButton* pButton, HMENU hMenu, CWnd* pOwner, UINT& nChosen)
{
    // A null button or one of another class fails the cast; FALSE is then returned with nChosen
    // left untouched.
    auto* pMenuButton = dynamic_cast<CVizoCaptionMenuButton*>(pButton);
    if (pMenuButton == nullptr || pOwner == nullptr)
        return FALSE;
    // The handle is taken before the menu runs, because pOwner and pMenuButton may both be gone
    // afterwards. IsWindow needs only the handle value, and m_nMenuResult is read only if the
    // window still exists; otherwise the choice is 0.
    const HWND hOwner = pOwner->GetSafeHwnd();
    pMenuButton->ShowMenu(hMenu, pOwner);
    // A frame closed while its menu was up took the button with it.
    nChosen = ::IsWindow(hOwner) ? pMenuButton->m_nMenuResult : 0;
    return TRUE;
}

} // namespace

void VIZORegisterToolbarServices()
{
    CVizoTaskPaneMiniFrameWnd::s_captionMenuHooks = {&NewCaptionMenuButton, &ShowCaptionMenu};
    // Static, because the registered pointer must stay valid after this function returns. A second
    // call registers the same objects again.
    static CVizoToolbarServicesImpl s_services;
    VizoToolbarNeighbour::Register(&s_services);
    static CVizoCustomizeServicesImpl s_customize;
    VizoCustomizeNeighbour::Register(&s_customize);
    VIZOSetCommandManager(&CVizoCommandManager::Instance());
    VIZORegisterColorBarForGrids(); // k40c: grid colour cells drop the colour bar
}
