/*
 * Runs a toolkit application: start-up of the shared managers, commands, message boxes, file
 * prompts, recent files, saved state and, at the centre, the switch between looks. A command
 * reaches OnCmdMsg, which maps its ID to a look and calls SetVisualTheme; that fills m_LookParams,
 * changes the manager class and passes the result to frame, ribbon, tabs and docking. LoadState
 * makes the same switch for a stored look, and ExitInstance writes the current one back. Look
 * names are loaded on demand, and setting one empties the themes menu so that it is built afresh.
 */
#include "VizoWinApp.h"

#include "VizoDialogServices.h"
#include "VizoDockingServices.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoListServices.h"
#include "VizoNeighbourHooks.h"
#include "VizoRibbonServices.h"
#include "VizoToolBarImages.h"
#include "VizoToolTipParams.h"
#include "VizoToolbarServices.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManagerBase.h"

#include "CommDlg.h"
#include "DocTemplate.h"
#include "FileDialog.h"
#include "FrameWnd.h"
#include "RecentFileList.h"
#include "SystemInfo.h"

#include <vector>

// Copied from m_bThemedMessageBoxes once, in InitInstance; DoMessageBox below reads the member,
// not this copy.
BOOL g_bThemedMessageBoxSwitch = FALSE;

IMPLEMENT_DYNAMIC(CVizoWinApp, CWinApp)
IMPLEMENT_DYNCREATE(CVizoDocManager, CDocManager)

BEGIN_MESSAGE_MAP(CVizoWinApp, CWinApp)
END_MESSAGE_MAP()

namespace {

BOOL IsVisualManagerClass(CRuntimeClass* pClass)
{
    return pClass != nullptr && pClass->IsDerivedFrom(RUNTIME_CLASS(CVizoVisualManagerBase));
}

// Asks the manager that exists now and makes none; with no active manager the answer is FALSE.
BOOL ActiveManagerDrawsOwnFrame()
{
    CVizoVisualManagerBase* pManager = CVizoVisualManagerBase::GetActive();
    return pManager != nullptr && pManager->IsOwnFrameDrawing();
}

BOOL IsWindows8OrLater()
{
    // RtlGetVersion needs the structure size filled in beforehand and returns 0 on success.
    // Windows 8 is version 6.2, so 6.1 gives FALSE while 6.2 and 10.0 give TRUE.
    RTL_OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (RtlGetVersion(&info) != 0)
        return FALSE;
    return info.dwMajorVersion > 6 || (info.dwMajorVersion == 6 && info.dwMinorVersion >= 2);
}

// Folds "no object" and "object without a window handle" into one null, so callers test once
// before they use the handle.
CWnd* UsableWindow(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd : nullptr;
}

} // namespace

CVizoWinApp::CVizoWinApp(BOOL bResourceSmartUpdate) : CVizoWorkspace(bResourceSmartUpdate)
{
    m_mapThemeCommands.InitHashTable(17);
    m_mapThemeClasses.InitHashTable(17);
    m_mapThemeNames.InitHashTable(17);
    m_pUserImages = new CVizoToolBarImages;
    // The hooks are connected before the first look switch, because SetVisualTheme calls the frame
    // and docking neighbours. The maps are sized earlier still, while they are empty. A virtual
    // function reached from here runs this class's version, since a derived application is not
    // constructed yet.
    VIZOConnectNeighbourHooks();
    SetVisualTheme(VIZO_THEME_WINDOWS_NATIVE);
}

CVizoWinApp::~CVizoWinApp()
{
    // Both objects are owned here: the menu since SetVisualThemesMenu took it over, the images
    // since the constructor.
    delete m_pThemesMenu;
    m_pThemesMenu = nullptr;
    delete m_pUserImages;
    m_pUserImages = nullptr;
}

// ---- the platform application ----

BOOL CVizoWinApp::InitInstance()
{
    if (!CWinApp::InitInstance())
        return FALSE;
    // The flags read from here on must be set before this call; a derived application that changes
    // them afterwards does not start the managers through this path.
    g_bThemedMessageBoxSwitch = m_bThemedMessageBoxes;
    if (m_bDPIAware)
        VIZOGetGlobalData().SetDPIAware();
    if (m_bAccessibilitySupport)
        VIZOGetGlobalData().EnableAccessibilitySupport(TRUE);
    if (m_bContextMenuManager)
        InitContextMenuManager();
    if (m_bKeyboardManager)
        InitKeyboardManager();
    if (m_bShellManager)
        InitShellManager();
    if (m_bTooltipManager) {
        InitTooltipManager();
        CVizoToolTipParams params;
        params.m_bVislManagerTheme = TRUE;
        VizoDialogNeighbour::Get().SetTooltipParams(0xFFFF, &params);
    }
    // The global is switched on here but not off, so a value of TRUE set elsewhere stays.
    if (m_CustomizationSettings.m_bToolbarCustomizeOption)
        g_bToolbarCustomizeOption = TRUE;
    return TRUE;
}

int CVizoWinApp::ExitInstance()
{
    // The look is written before the command map is emptied, because HasSavedLookChoice counts
    // that map's entries and would answer FALSE for an empty one.
    WriteCurrentVisualTheme();
    m_mapThemeCommands.RemoveAll();
    ToolkitCleanUp();
    return CWinApp::ExitInstance();
}

void CVizoWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // CWinApp::AddDocTemplate makes a plain CDocManager when there is none, so the toolkit's must
    // be in place first. m_bVizoFileDialogs therefore has to be set before the first template is
    // added.
    if (m_bVizoFileDialogs && m_pDocManager == nullptr)
        m_pDocManager = new CVizoDocManager;
    CWinApp::AddDocTemplate(pTemplate);
}

BOOL CVizoWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    int nTheme = -1;
    const BOOL bThemeCommand = m_mapThemeCommands.Lookup(nID, nTheme);
    const BOOL bCustomize = m_nCustomizeCommand != 0 && nID == m_nCustomizeCommand;
    // A non-null pHandlerInfo means the caller is asking who handles the command, not running it,
    // so that case goes to the base class. Otherwise look and customise commands are answered
    // here, ahead of the application's message map.
    if (pHandlerInfo == nullptr && (bThemeCommand || bCustomize)) {
        if (nCode == CN_UPDATE_COMMAND_UI) {
            if (auto* pCmdUI = static_cast<CCmdUI*>(pExtra)) {
                pCmdUI->Enable(TRUE);
                if (bThemeCommand)
                    pCmdUI->SetRadio(nTheme == m_nVisualTheme);
            }
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            // If one ID is registered both as a look and as the customise command, the dialog
            // wins.
            if (bCustomize) {
                ShowCustomizeDialog();
            } else {
                BeginWaitCursor();
                SetVisualTheme(nTheme);
                EndWaitCursor();
            }
            return TRUE;
        }
    }
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CVizoWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    if (!m_bThemedMessageBoxes)
        return CWinApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);

    // Modeless windows are disabled for the time the box shows; the matching call with TRUE stands
    // at the end, so an early return in between would leave them disabled.
    EnableModeless(FALSE);
    HWND hWndOwner = nullptr;
    if (CWnd* pMain = UsableWindow(GetMainWnd())) {
        // The box belongs on top of whatever popup was last active, such as an open dialog, not
        // directly on the main window.
        hWndOwner = ::GetLastActivePopup(pMain->GetSafeHwnd());
        if (hWndOwner == nullptr)
            hWndOwner = pMain->GetSafeHwnd();
    }
    BOOL bOwnerWasDisabled = FALSE;
    // A disabled owner is enabled for the box and its state remembered, so that it can be disabled
    // again afterwards.
    if (hWndOwner != nullptr && !::IsWindowEnabled(hWndOwner)) {
        bOwnerWasDisabled = TRUE;
        ::EnableWindow(hWndOwner, TRUE);
    }

    // The help context F1 answers while the box shows: the owner's when it
    // is ours, else the application's.
    DWORD* pdwContext = &m_dwPromptContext;
    if (hWndOwner != nullptr) {
        DWORD dwProcess = 0;
        ::GetWindowThreadProcessId(hWndOwner, &dwProcess);
        // The message answers with a raw address, which has meaning only inside the process that
        // owns the window; for a window of another process the application's own context is kept.
        if (dwProcess == ::GetCurrentProcessId()) {
            auto* pOwnerContext = reinterpret_cast<DWORD*>(::SendMessageW(hWndOwner, WM_HELPPROMPTADDR, 0, 0));
            if (pOwnerContext != nullptr)
                pdwContext = pOwnerContext;
        }
    }
    const DWORD dwOldContext = *pdwContext;
    if (nIDPrompt != 0)
        *pdwContext = static_cast<DWORD>(HID_BASE_PROMPT + nIDPrompt);

    // Boxes without an icon get one that suits their buttons: MB_YESNO (4) becomes 0x24 with
    // MB_ICONQUESTION (0x20). Other button sets, such as retry and cancel, stay without an icon.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    const int nResult = VIZOShowMessageBox(hWndOwner != nullptr ? CWnd::FromHandle(hWndOwner) : nullptr, lpszPrompt,
                                           m_pszAppName != nullptr ? m_pszAppName : L"", nType);

    *pdwContext = dwOldContext;
    // Messages are handled while the box is open, so the owner may be gone by now; hence the
    // IsWindow test.
    if (bOwnerWasDisabled && ::IsWindow(hWndOwner))
        ::EnableWindow(hWndOwner, FALSE);
    EnableModeless(TRUE);
    return nResult;
}

// ---- recent files ----

int CVizoWinApp::GetRecentFilesCount()
{
    return m_pRecentFileList != nullptr ? m_pRecentFileList->GetSize() : 0;
}

CString CVizoWinApp::GetRecentFileName(int nIndex)
{
    if (m_pRecentFileList == nullptr || nIndex < 0 || nIndex >= m_pRecentFileList->GetSize())
        return CString();
    return (*m_pRecentFileList)[nIndex];
}

BOOL CVizoWinApp::GetRecentFileDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                           BOOL bAtLeastName)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    return m_pRecentFileList->GetDisplayName(strName, nIndex, lpszCurDir, nCurDir, bAtLeastName);
}

// The three free functions work with any application object. The cast yields null for a plain
// CWinApp and for no application at all, and the recent file list is then read directly after its
// own null tests.
int VIZOGetRecentFilesCount()
{
    CWinApp* pApp = AfxGetApp();
    if (auto* pVizoApp = dynamic_cast<CVizoWinApp*>(pApp))
        return pVizoApp->GetRecentFilesCount();
    return pApp != nullptr && pApp->m_pRecentFileList != nullptr ? pApp->m_pRecentFileList->GetSize() : 0;
}

CString VIZOGetRecentFileName(int nIndex)
{
    CWinApp* pApp = AfxGetApp();
    if (auto* pVizoApp = dynamic_cast<CVizoWinApp*>(pApp))
        return pVizoApp->GetRecentFileName(nIndex);
    if (pApp == nullptr || pApp->m_pRecentFileList == nullptr || nIndex < 0 ||
        nIndex >= pApp->m_pRecentFileList->GetSize())
        return CString();
    return (*pApp->m_pRecentFileList)[nIndex];
}

BOOL VIZOGetRecentFileDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir, BOOL bAtLeastName)
{
    CWinApp* pApp = AfxGetApp();
    if (auto* pVizoApp = dynamic_cast<CVizoWinApp*>(pApp))
        return pVizoApp->GetRecentFileDisplayName(strName, nIndex, lpszCurDir, nCurDir, bAtLeastName);
    if (pApp == nullptr || pApp->m_pRecentFileList == nullptr)
        return FALSE;
    return pApp->m_pRecentFileList->GetDisplayName(strName, nIndex, lpszCurDir, nCurDir, bAtLeastName);
}

// ---- customisation and file dialogs ----

BOOL CVizoWinApp::ShowCustomizeDialog()
{
    CWnd* pMain = UsableWindow(GetMainWnd());
    CFrameWnd* pFrame = pMain != nullptr ? dynamic_cast<CFrameWnd*>(pMain) : nullptr;
    CVizoFrameServices& frames = VizoFrameNeighbour::Get();
    // Customising needs a main window that the frame services recognise as a toolkit frame or MDI
    // frame; for another window, or none, the result is FALSE and nothing is shown.
    if (pFrame == nullptr || (!frames.IsFrameWnd(pFrame) && !frames.IsMDIFrameWnd(pFrame)))
        return FALSE;
    CVizoToolbarServices& toolbars = VizoToolbarNeighbour::Get();
    CVizoToolbarCustomize* pDialog =
        toolbars.CreateCustomizeDialog(pFrame, TRUE, m_CustomizationSettings.m_dwCustomizeFlags, nullptr);
    if (pDialog == nullptr)
        return FALSE;
    // User toolbars need a complete command range: if either end is 0, the dialog is shown without
    // them.
    if (m_CustomizationSettings.m_uiUserToolbarFirst != 0 && m_CustomizationSettings.m_uiUserToolbarLast != 0)
        toolbars.AllowUserToolbars(pDialog, TRUE);
    OnBeforeShowCustomizeDialog(pDialog);
    toolbars.ShowCustomizeDialog(pDialog);
    return TRUE;
}

CFileDialog* CVizoWinApp::CreateFileDialog(BOOL bOpen, DWORD dwFlags, CWnd* pParent)
{
    return VizoListNeighbour::Get().CreateFileDialog(bOpen, dwFlags, pParent);
}

BOOL CVizoDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                       CDocTemplate* pTemplate)
{
    auto* pApp = dynamic_cast<CVizoWinApp*>(AfxGetApp());
    CFileDialog* pDialog = nullptr;
    if (pApp != nullptr && pApp->m_bVizoFileDialogs)
        pDialog = pApp->CreateFileDialog(bOpenFileDialog, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
    // The standard prompt is the fallback in three cases: the application is not a CVizoWinApp,
    // its toolkit dialogs are off, or CreateFileDialog gave nothing.
    if (pDialog == nullptr)
        return CDocManager::DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);

    CString strTitle;
    if (nIDSTitle != 0)
        strTitle.LoadString(nIDSTitle);
    pDialog->m_ofn.Flags |= lFlags;

    // The filter is a run of description and pattern pairs, each part ended by a null, with one
    // more null closing the list. Because the text contains nulls, it is measured by length and
    // must not change or go away between the c_str() call and the end of DoModal.
    std::wstring filter;
    CString strDefault;
    if (pTemplate != nullptr) {
        AppendFilterSuffix(filter, *pDialog, pTemplate, &strDefault);
    } else {
        // With no single template given, every registered one adds its filter, but just the first
        // is passed strDefault.
        BOOL bFirst = TRUE;
        for (CDocTemplate* pEach : m_templateList) {
            AppendFilterSuffix(filter, *pDialog, pEach, bFirst ? &strDefault : nullptr);
            bFirst = FALSE;
        }
    }
    CString strAll;
    if (!strAll.LoadString(AFX_IDS_ALLFILTER))
        strAll = L"All Files (*.*)";
    filter += strAll.GetString();
    filter += L'\0';
    filter += L"*.*";
    filter += L'\0';
    pDialog->m_ofn.nMaxCustFilter++;
    filter += L'\0';
    pDialog->m_ofn.lpstrFilter = filter.c_str();
    pDialog->m_ofn.lpstrTitle = strTitle.IsEmpty() ? nullptr : strTitle.GetString();

    // One character more than MAX_PATH (260), filled with nulls: wcsncpy writes no terminator when
    // it copies its full 260 characters, so the last element keeps the text closed. A longer name
    // is cut there.
    std::vector<wchar_t> buffer(MAX_PATH + 1, L'\0');
    wcsncpy(buffer.data(), fileName.GetString(), MAX_PATH);
    pDialog->m_ofn.lpstrFile = buffer.data();
    pDialog->m_ofn.nMaxFile = MAX_PATH;

    const INT_PTR nResult = pDialog->DoModal();
    // The name is copied back after a cancel too, so callers must go by the return value. The
    // dialog's pointer to the local buffer is cleared before the dialog is deleted.
    fileName = buffer.data();
    pDialog->m_ofn.lpstrFile = nullptr;
    delete pDialog;
    return nResult == IDOK;
}

// ---- the workspace as the application object has it ----

BOOL CVizoWinApp::HasSavedLookChoice() const
{
    // Commands are counted, not looks. An application with a single look command offers no choice,
    // so nothing is written for it.
    return m_bSaveVisualTheme && m_mapThemeCommands.GetCount() > 1;
}

void CVizoWinApp::WriteCurrentVisualTheme()
{
    if (HasSavedLookChoice())
        WriteInt(L"", m_strVisualThemeValueName, m_nVisualTheme);
}

void CVizoWinApp::PreSaveState()
{
    WriteCurrentVisualTheme();
}

void CVizoWinApp::SaveUserImagesIfChanged()
{
    // A change is judged by the number of images: with 5 loaded, 6 now are saved and 5 are not. An
    // empty set is not written.
    if (m_pUserImages != nullptr && m_pUserImages->GetCount() > 0 &&
        m_pUserImages->GetCount() != m_nUserImagesLoadedCount)
        m_pUserImages->Save();
}

BOOL CVizoWinApp::LoadState(LPCTSTR lpszSectionName, IVizoFrameImpl* pFrameImpl)
{
    // The section first, so that the stored look is read from the right key.
    if (lpszSectionName != nullptr)
        SetRegistryBase(lpszSectionName);
    if (pFrameImpl != nullptr && m_CustomizationSettings.m_uiUserToolbarFirst != 0 &&
        m_CustomizationSettings.m_uiUserToolbarLast != 0)
        pFrameImpl->EnableUserToolbars(m_CustomizationSettings.m_uiUserToolbarFirst,
                                       m_CustomizationSettings.m_uiUserToolbarLast);

    const CString& strImages = m_CustomizationSettings.m_strUserImagesPath;
    // The count at loading is what SaveUserImagesIfChanged compares with. The toolbars are handed
    // the same object, which the application deletes in its destructor.
    if (!strImages.IsEmpty() && m_pUserImages != nullptr && m_pUserImages->LoadFromFile(strImages)) {
        m_nUserImagesLoadedCount = m_pUserImages->GetCount();
        VizoToolbarNeighbour::Get().SetUserImages(m_pUserImages, TRUE);
    }

    // While this is set, SetVisualTheme works on the frame being loaded in place of the main
    // window. It is cleared after the switch so that later switches use the main window again.
    m_pLookFrame = pFrameImpl != nullptr ? pFrameImpl->GetFrameWnd() : nullptr;
    if (!m_bSkipStoredLook) {
        if (m_bSaveVisualTheme && (m_mapThemeCommands.GetCount() > 1 || m_pThemesMenu != nullptr)) {
            // The current look is the default, so with no stored value the switch below applies
            // that look to the frame.
            const int nStored = GetInt(L"", m_strVisualThemeValueName, m_nVisualTheme);
            // A value outside the looks is not a look anybody chose.
            if (CVizoVisualThemes::IsValid(nStored))
                SetVisualTheme(nStored);
        } else if (m_nVisualTheme == VIZO_THEME_WINDOWS_NATIVE &&
                   CVizoVisualManagerBase::GetActiveManagerClass() ==
                       CRuntimeClass::FromName(CVizoVisualThemes::GetDefaultClassName(0))) {
            // The constructor chose this look before the frame was known, so it is applied again.
            // The class test above leaves a manager class that the application has set for itself
            // in place.
            SetVisualTheme(VIZO_THEME_WINDOWS_NATIVE);
        }
    }
    m_pLookFrame = nullptr;

    // The look is in place before the rest of the state is read; if that fails, the frame gets no
    // customisation settings.
    if (!CVizoWorkspace::LoadState(lpszSectionName, pFrameImpl))
        return FALSE;
    if (pFrameImpl != nullptr) {
        if (m_CustomizationSettings.m_bApplyToFrame)
            pFrameImpl->ApplyCustomizationSettings(m_CustomizationSettings);
        pFrameImpl->SetHasThemesMenu(m_pThemesMenu != nullptr);
    }
    return TRUE;
}

// ---- looks ----

void CVizoWinApp::AddVisualTheme(int nTheme, UINT nCommandID, CRuntimeClass* pManagerClass, BOOL bApplyNow)
{
    m_mapThemeCommands.SetAt(nCommandID, nTheme);
    // A class that is not a visual manager is recorded as null, and SetVisualTheme then falls back
    // on the look's default class. Several commands may lead to one look, but the look keeps one
    // class, the last one registered.
    m_mapThemeClasses.SetAt(nTheme, IsVisualManagerClass(pManagerClass) ? pManagerClass : nullptr);
    if (bApplyNow)
        SetVisualTheme(nTheme);
}

int CVizoWinApp::GetVisualThemeFromCommand(UINT nCommandID) const
{
    int nTheme = -1;
    return m_mapThemeCommands.Lookup(nCommandID, nTheme) ? nTheme : -1;
}

void CVizoWinApp::SetVisualTheme(int nTheme, CRuntimeClass* pManagerClass)
{
    // 1.-3.
    CWnd* pMain = UsableWindow(GetMainWnd());
    const BOOL bWaitCursor = pMain != nullptr && ::IsWindowVisible(pMain->GetSafeHwnd());
    if (bWaitCursor)
        BeginWaitCursor();
    m_nVisualTheme = nTheme;
    // SetLookParams writes only differences from the defaults, so the previous look's values must
    // go first.
    m_LookParams = CVizoLookParams();
    // Drawing in the frame is locked so that the half-changed states in between do not show. The
    // lock is released further down, before the final redraw.
    CWnd* pFrame = UsableWindow(m_pLookFrame != nullptr ? m_pLookFrame : GetMainWnd());
    if (pFrame != nullptr)
        ::LockWindowUpdate(pFrame->GetSafeHwnd());

    // 4.-6.
    const BOOL bOwnFrameBefore = ActiveManagerDrawsOwnFrame();
    // An explicit class goes before the one registered with AddVisualTheme, and that before the
    // look's default by name.
    if (pManagerClass == nullptr)
        m_mapThemeClasses.Lookup(nTheme, pManagerClass);
    if (CVizoVisualThemes::IsValid(nTheme)) {
        // The style goes first, so that the colour refresh and the hook run by
        // SetActiveManagerClass already find the new one. A look out of range skips this block:
        // manager and style stay, and the steps below work with default parameters.
        CVizoVisualThemes::ApplyThemeStyle(nTheme);
        CRuntimeClass* pClass =
            pManagerClass != nullptr ? pManagerClass
                                     : CRuntimeClass::FromName(CVizoVisualThemes::GetDefaultClassName(nTheme));
        m_pLookManagerClass = pClass;
        CVizoVisualManagerBase::SetActiveManagerClass(pClass);
        if (nTheme == VIZO_THEME_WINDOWS_NATIVE)
            CVizoVisualManagerBase::s_nNativeLook = 1;
        CVizoVisualThemes::SetLookParams(nTheme, m_LookParams, IsWindows8OrLater());
    }
    // 7. Without shadow windows a maximised frame gets its drop shadow back
    // when the new theme starts drawing its frame.
    if (!VIZOGetGlobalData().m_bShadowWindows && pFrame != nullptr && pFrame->IsZoomed() &&
        ActiveManagerDrawsOwnFrame() && !bOwnFrameBefore) {
        CVizoGlobalUtils::EnableWindowShadow(pFrame, FALSE);
        CVizoGlobalUtils::EnableWindowShadow(pFrame, TRUE);
    }

    // 8.-11.
    OnApplyLookParameters(m_LookParams, pFrame);
    CVizoFrameServices& frames = VizoFrameNeighbour::Get();
    if (pFrame != nullptr && (frames.IsMDIFrameWnd(pFrame) || frames.IsFrameWnd(pFrame))) {
        if (frames.IsMDIFrameWnd(pFrame)) {
            // A frame that uses neither tab groups nor MDI tabs is left so: a look restyles tabs
            // but does not introduce them.
            if (frames.AreMDITabGroups(pFrame)) {
                frames.ApplyMDITabGroupParams(pFrame, m_LookParams.m_mdiTabs);
            } else if (frames.AreMDITabs(pFrame)) {
                frames.EnableMDITabs(pFrame, m_LookParams.m_mdiTabs.m_nTabStyle);
                frames.SetMDITabOptions(pFrame, m_LookParams.m_mdiTabs);
            }
        }
        IVizoRibbonBar* pRibbon = frames.GetRibbonBar(pFrame);
        if (pRibbon != nullptr && UsableWindow(pRibbon->GetRibbonWnd()) != nullptr) {
            pRibbon->SetScenicLook(m_LookParams.m_bScenicRibbon, FALSE);
            pRibbon->SetApplicationTabLook(m_LookParams.m_bApplicationTab, FALSE);
            if (m_LookParams.m_bSetAppButtonText)
                pRibbon->SetMainButtonScenicText(m_LookParams.m_strAppButtonText);
            // One layout pass serves all the ribbon settings made above.
            pRibbon->ForceRecalcLayout();
        }
        if (IVizoDockManager* pDockManager = frames.GetDockManager(pFrame))
            pDockManager->AdjustDockingLayout();
    }

    // 12.-15.
    CVizoDockingServices& docking = VizoDockingNeighbour::Get();
    docking.UpdateAllTabStyles();
    m_nLookDockingMode = CVizoVisualThemes::GetDockingMode(nTheme);
    docking.SetDockMode(m_nLookDockingMode, 0);
    OnVisualThemeChanged(pFrame);
    // A locked window does not paint, so the lock must end before the layout and the redraw, which
    // repaints the frame, its border and its children at once.
    if (pFrame != nullptr) {
        ::LockWindowUpdate(nullptr);
        if (auto* pFrameWnd = dynamic_cast<CFrameWnd*>(pFrame))
            pFrameWnd->RecalcLayout();
        pFrame->RedrawWindow(nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
    docking.NotifyLookChanged(this);
    if (bWaitCursor)
        EndWaitCursor();
}

void CVizoWinApp::LoadVisualThemeNames()
{
    // 33 is the 36 looks less the three without a name id (16-18). Once that many names are
    // present, a lookup for look 17 no longer loads the names again.
    if (m_mapThemeNames.GetCount() == 33)
        return;
    CVizoLocalResource localResource;
    // Tells SetVisualThemeName to fill gaps only, so names the application has set itself survive
    // the loading.
    m_bLoadingThemeNames = TRUE;
    for (int nTheme = 0; nTheme < CVizoVisualThemes::kCount; ++nTheme) {
        const UINT nID = CVizoVisualThemes::GetNameId(nTheme);
        if (nID != 0)
            SetVisualThemeName(nTheme, nID);
    }
    m_bLoadingThemeNames = FALSE;
}

void CVizoWinApp::SetVisualThemeName(int nTheme, LPCTSTR lpszName)
{
    // The menu is emptied even if the name is then kept, since its items hold copies of the
    // labels; GetVisualThemesMenu refills it.
    if (m_pThemesMenu != nullptr)
        m_pThemesMenu->RemoveAll();
    CString strExisting;
    if (m_bLoadingThemeNames && m_mapThemeNames.Lookup(nTheme, strExisting))
        return;
    m_mapThemeNames.SetAt(nTheme, lpszName != nullptr ? lpszName : L"");
}

void CVizoWinApp::SetVisualThemeName(int nTheme, UINT nStringID)
{
    CString strName;
    strName.LoadString(nStringID);
    SetVisualThemeName(nTheme, strName);
}

CString CVizoWinApp::GetVisualThemeDescription(int nTheme)
{
    CString strName;
    if (!m_mapThemeNames.Lookup(nTheme, strName)) {
        LoadVisualThemeNames();
        m_mapThemeNames.Lookup(nTheme, strName);
    }
    // A name may hold two parts split at the first line break: for "Blue colours\nBlue" the
    // description is "Blue colours" and the label "Blue". Without a break there is no description.
    const int nBreak = strName.Find(L'\n');
    return nBreak < 0 ? CString() : strName.Left(nBreak);
}

CString CVizoWinApp::GetVisualThemeLabel(int nTheme)
{
    CString strName;
    if (!m_mapThemeNames.Lookup(nTheme, strName)) {
        LoadVisualThemeNames();
        m_mapThemeNames.Lookup(nTheme, strName);
    }
    // The counterpart of GetVisualThemeDescription: text after the first break, or the whole name
    // when there is none.
    const int nBreak = strName.Find(L'\n');
    return nBreak < 0 ? strName : strName.Mid(nBreak + 1);
}

void CVizoWinApp::SetVisualThemesMenu(CVizoThemesMenu* pMenu)
{
    // The application takes ownership of the menu and deletes the one it replaces. The comparison
    // keeps a menu that is set a second time from being deleted while still in use.
    if (pMenu != m_pThemesMenu)
        delete m_pThemesMenu;
    m_pThemesMenu = pMenu;
}

CVizoThemesMenu* CVizoWinApp::GetVisualThemesMenu(DWORD& dwFlags)
{
    dwFlags = 0;
    if (m_pThemesMenu == nullptr)
        return nullptr;
    if (m_pThemesMenu->IsEmpty()) {
        m_pThemesMenu->RemoveAll();
        // The names must be loaded before the menu is built, because each name stored empties the
        // menu.
        LoadVisualThemeNames();
        VizoDockingNeighbour::Get().BuildThemesMenu(*m_pThemesMenu, m_pThemesMenu->m_dwFlags);
    }
    // Read after the build, which is handed the same flags. Without a menu the caller gets 0 and
    // null.
    dwFlags = m_pThemesMenu->m_dwFlags;
    return m_pThemesMenu;
}
