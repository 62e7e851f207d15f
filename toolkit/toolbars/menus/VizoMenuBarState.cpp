// The menu bar's state over all menus at once: the customised contents of
// every document template's shared menu and of the default menu, each in
// the menu hash under its handle, loaded from and saved to the registry in
// the toolbar's state format (one key per menu); resetting every menu to
// the program's resources; resetting images; and the original items that
// let saved menus follow changes of the program's menus.
//
// The registry state is outside input: a menu whose stored state cannot be
// used is rebuilt alone from its resource and announced to the frame, and
// the other menus still load.
#include "VizoMenuBar.h"

#include "VizoCustomizeButton.h"
#include "VizoFrameServices.h"
#include "VizoMenuHash.h"
#include "VizoRegisteredMessages.h"
#include "VizoTearOffManager.h"
#include "VizoToolbarMenuButton.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "DocManager.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MultiDocTemplate.h"
#include "Resources.h"
#include "WinApp.h"

#include <vector>

namespace {

// Asked of the owner for a default menu without a resource id.
constexpr UINT kMenuStateHelpHitTest = 0x0366;
constexpr WPARAM kMenuStateNoResourceHelp = 0xFFFE0000u;

// The multi-document templates that have a shared menu.
std::vector<CMultiDocTemplate*> MenuStateTemplates()
{
    std::vector<CMultiDocTemplate*> templates;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pDocManager == nullptr)
        return templates;
    for (POSITION pos = pApp->m_pDocManager->GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = pApp->m_pDocManager->GetNextDocTemplate(pos);
        auto* pMulti = pTemplate != nullptr ? DYNAMIC_DOWNCAST(CMultiDocTemplate, pTemplate) : nullptr;
        if (pMulti != nullptr && pMulti->m_hMenuShared != nullptr)
            templates.push_back(pMulti);
    }
    return templates;
}

HMENU MenuStateLoadResource(UINT uiResId)
{
    if (uiResId == 0)
        return nullptr;
    const HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiResId), RT_MENU);
    return ::LoadMenuW(hInst, MAKEINTRESOURCE(uiResId));
}

void MenuStateRecalcFrame(CWnd* pBar)
{
    if (CFrameWnd* pFrame = pBar->GetParentFrame()) {
        pFrame->RecalcLayout();
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

} // namespace

// ---- loading and saving ----

BOOL CVizoMenuBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT /*uiID*/)
{
    const BOOL bMaximized = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    const HMENU hCurrent = m_hMenu;

    // A menu whose state is missing, damaged or behind the program's
    // resource is rebuilt from its platform menu.
    auto loadMenu = [&](HMENU hMenu, UINT uiStateId, UINT uiResId, BOOL bDefault) {
        BuildOriginalItems(uiResId);
        m_bResourceWasChanged = FALSE;
        m_bLoadingState = TRUE;
        const BOOL bLoaded = CVizoToolBar::LoadState(lpszProfileName, nIndex, uiStateId);
        m_bLoadingState = FALSE;
        // A menu read back without a single title cannot be kept as a copy
        // (an empty bar is never stored): it is rebuilt like a damaged one.
        if (!bLoaded || m_bResourceWasChanged || GetCount() == 0) {
            // What the failed read left on the bar belongs to no menu.
            m_hMenu = nullptr;
            CreateFromMenu(hMenu, bDefault, TRUE);
            if (m_pParentWnd != nullptr && m_pParentWnd->GetSafeHwnd() != nullptr) {
                WPARAM wParam = uiResId;
                if (bDefault && uiResId == 0 && GetSafeHwnd() != nullptr) {
                    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
                    if (pOwner != nullptr && pOwner->SendMessage(kMenuStateHelpHitTest, 0, 0) != 0)
                        wParam = kMenuStateNoResourceHelp;
                }
                m_pParentWnd->SendMessage(VIZOMSG_VIZOTOOLBAR_RESETMENU, wParam);
            }
        }
        g_menuHash.SaveMenuBar(hMenu, this);
    };

    if (m_bMenusPerDocument) {
        for (CMultiDocTemplate* pTemplate : MenuStateTemplates())
            loadMenu(pTemplate->m_hMenuShared, pTemplate->m_nIDResource, pTemplate->m_nIDResource, FALSE);
    }
    if (m_hDefaultMenu != nullptr)
        loadMenu(m_hDefaultMenu, 0, m_uiDefMenuResId, TRUE);

    m_hMenu = hCurrent;
    BOOL bCopyLoaded = hCurrent != nullptr && g_menuHash.LoadMenuBar(hCurrent, this);
    if (!bCopyLoaded && hCurrent != nullptr) {
        // A current menu that is no template's and not the default one.
        m_hMenu = nullptr;
        CreateFromMenu(hCurrent, hCurrent == m_hDefaultMenu, TRUE);
    }
    if (bMaximized)
        RestoreMaximizeMode(!bCopyLoaded);
    if (bCopyLoaded)
        MenuStateRecalcFrame(this);
    AdjustBarLayout();
    RebuildAccelerationKeys();
    return TRUE;
}

BOOL CVizoMenuBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT /*uiID*/)
{
    if (m_hMenu != nullptr)
        g_menuHash.SaveMenuBar(m_hMenu, this);
    const BOOL bMaximized = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);

    // Only menus that were shown or loaded have contents of their own.
    auto saveMenu = [&](HMENU hMenu, UINT uiStateId, UINT uiResId) {
        if (!g_menuHash.HasMenuBar(hMenu) || !g_menuHash.LoadMenuBar(hMenu, this))
            return;
        BuildOriginalItems(uiResId);
        CVizoToolBar::SaveState(lpszProfileName, nIndex, uiStateId);
    };
    if (m_bMenusPerDocument) {
        for (CMultiDocTemplate* pTemplate : MenuStateTemplates())
            saveMenu(pTemplate->m_hMenuShared, pTemplate->m_nIDResource, pTemplate->m_nIDResource);
    }
    if (m_hDefaultMenu != nullptr)
        saveMenu(m_hDefaultMenu, 0, m_uiDefMenuResId);

    const BOOL bCopyLoaded = m_hMenu != nullptr && g_menuHash.LoadMenuBar(m_hMenu, this);
    if (bMaximized)
        RestoreMaximizeMode(!bCopyLoaded);
    if (GetSafeHwnd() != nullptr)
        FitToFixedSize();
    if (bCopyLoaded)
        MenuStateRecalcFrame(this);
    AdjustBarLayout();
    return TRUE;
}

// ---- images ----

void CVizoMenuBar::ResetAllImages()
{
    if (m_bLocked)
        return;
    // The stored menus replace the bar's buttons: the document window's
    // buttons go meanwhile and come back after.
    const BOOL bMaximized = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    if (m_hMenu != nullptr)
        g_menuHash.SaveMenuBar(m_hMenu, this);
    auto resetMenu = [this](HMENU hMenu) {
        if (hMenu == nullptr || !g_menuHash.LoadMenuBar(hMenu, this))
            return;
        CVizoToolBar::ResetAllImages();
        g_menuHash.SaveMenuBar(hMenu, this);
    };
    if (m_bMenusPerDocument) {
        for (CMultiDocTemplate* pTemplate : MenuStateTemplates())
            resetMenu(pTemplate->m_hMenuShared);
    }
    resetMenu(m_hDefaultMenu);
    if (m_hMenu != nullptr)
        g_menuHash.LoadMenuBar(m_hMenu, this);
    if (bMaximized)
        RestoreMaximizeMode(FALSE);
    AdjustBarLayout();
}

// ---- resetting every menu ----

BOOL CVizoMenuBar::RestoreOriginalState()
{
    // Within a state load a menu that cannot be read is rebuilt alone.
    if (m_bLoadingState)
        return FALSE;
    if (m_hMenu != nullptr)
        g_menuHash.SaveMenuBar(m_hMenu, this);
    CVizoToolbarButton* pCustomize = m_pCustomizeBtn != nullptr ? m_pCustomizeBtn->CreateCopy() : nullptr;
    if (CVizoTearOffIdRegistry* pTearOff = CVizoTearOffIdRegistry::Get())
        pTearOff->ReleaseMenuIds(nullptr);
    const BOOL bMaximized = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);

    CDocTemplate* pActiveTemplate = nullptr;
    auto* pMDIFrame = m_pParentWnd != nullptr ? DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentWnd) : nullptr;
    if (pMDIFrame != nullptr && pMDIFrame->GetSafeHwnd() != nullptr) {
        if (CMDIChildWnd* pChild = pMDIFrame->MDIGetActive())
            if (CDocument* pDoc = pChild->GetActiveDocument())
                pActiveTemplate = pDoc->GetDocTemplate();
    }

    HMENU hShow = nullptr;
    for (CMultiDocTemplate* pTemplate : MenuStateTemplates()) {
        HMENU hNew = MenuStateLoadResource(pTemplate->m_nIDResource);
        if (hNew == nullptr)
            continue;
        const HMENU hOld = pTemplate->m_hMenuShared;
        pTemplate->m_hMenuShared = hNew;
        CreateFromMenu(hNew, FALSE, TRUE);
        g_menuHash.SaveMenuBar(hNew, this);
        UpdateChildFramesMenus(pTemplate);
        if (hOld != hNew) {
            g_menuHash.RemoveMenuBar(hOld);
            if (m_hDefaultMenu == hOld)
                m_hDefaultMenu = nullptr;
            ::DestroyMenu(hOld);
        }
        if (pTemplate == pActiveTemplate)
            hShow = hNew;
    }
    if (m_uiDefMenuResId != 0) {
        if (HMENU hNew = MenuStateLoadResource(m_uiDefMenuResId)) {
            const HMENU hOld = m_hDefaultMenu;
            CreateFromMenu(hNew, TRUE, TRUE);
            g_menuHash.SaveMenuBar(hNew, this);
            if (auto* pFrame = m_pParentWnd != nullptr ? DYNAMIC_DOWNCAST(CFrameWnd, m_pParentWnd) : nullptr)
                pFrame->m_hMenuDefault = hNew;
            if (IVizoFrameImpl* pImpl = VizoFrameNeighbour::Get().GetFrameImpl(m_pParentWnd))
                pImpl->SetDefaultMenu(hNew);
            if (hOld != nullptr && hOld != hNew) {
                g_menuHash.RemoveMenuBar(hOld);
                ::DestroyMenu(hOld);
            }
        }
    }
    if (hShow == nullptr)
        hShow = m_hDefaultMenu;

    m_hMenu = hShow;
    if (hShow != nullptr && !g_menuHash.LoadMenuBar(hShow, this)) {
        m_hMenu = nullptr;
        CreateFromMenu(hShow, hShow == m_hDefaultMenu, TRUE);
    }
    if (!bMaximized) {
        MenuStateRecalcFrame(this);
        if (GetSafeHwnd() != nullptr)
            RedrawWindow();
    }
    if (pMDIFrame != nullptr && pMDIFrame->GetSafeHwnd() != nullptr)
        pMDIFrame->OnUpdateFrameMenu(nullptr);
    if (bMaximized)
        RestoreMaximizeMode(TRUE);
    if (pCustomize != nullptr) {
        if (InsertButton(pCustomize, -1) >= 0)
            m_pCustomizeBtn = DYNAMIC_DOWNCAST(CCustomizeButton, pCustomize);
        else
            delete pCustomize;
    }
    AdjustBarLayout();
    FitWhenNotStretched();
    return TRUE;
}

// ---- original items ----

BOOL CVizoMenuBar::BuildOriginalItems(UINT uiMenuResID)
{
    if (g_pWorkspace == nullptr || !g_pWorkspace->m_bResourceSmartUpdate || uiMenuResID == 0)
        return FALSE;
    ClearButtonList(m_OrigButtons);
    HMENU hMenu = MenuStateLoadResource(uiMenuResID);
    if (hMenu == nullptr)
        return FALSE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        CString strText;
        ::GetMenuStringW(hMenu, static_cast<UINT>(i), strText.GetBuffer(1025), 1025, MF_BYPOSITION);
        strText.ReleaseBuffer();
        const UINT uiID = ::GetMenuItemID(hMenu, i);
        if (uiID == 0) {
            auto* pSeparator = new CVizoToolbarButton;
            pSeparator->m_nStyle = TBBS_VIZO_SEPARATOR;
            m_OrigButtons.AddTail(pSeparator);
        } else if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
            auto* pButton = m_pMenuButtonRTC != nullptr
                                ? DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, m_pMenuButtonRTC->CreateObject())
                                : nullptr;
            if (pButton == nullptr)
                pButton = new CVizoToolbarMenuButton;
            pButton->m_strText = strText;
            pButton->CreateFromMenu(hSub);
            m_OrigButtons.AddTail(pButton);
        } else {
            m_OrigButtons.AddTail(new CVizoToolbarButton(uiID, -1, strText));
        }
    }
    ::DestroyMenu(hMenu);
    return TRUE;
}
