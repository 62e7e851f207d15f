/*
 * Keeps an application's user state in the registry below one section and brings it back: version,
 * pinned paths, file dialog settings, toolbars, docking layout, window placement and the state of
 * optional managers. LoadState and SaveState go through these in a set sequence and build their
 * key paths from m_strRegSection; a section name passed to them replaces that member for later
 * calls too. The managers live in globals that the Init methods fill when empty, and a flag kept
 * with each tells the destructor what to delete. LoadState and SaveState skip a manager that does
 * not exist yet.
 */
#include "VizoWorkspace.h"

#include "VizoDialogServices.h"
#include "VizoDockingServices.h"
#include "VizoFrameServices.h"
#include "VizoListServices.h"
#include "VizoRegistrySP.h"
#include "VizoRibbonServices.h"
#include "VizoToolbarServices.h"

#include "AfxWin.h"
#include "DockState.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>

// The workspace constructed last; its destructor sets this back to null.
CVizoWorkspace* g_pWorkspace = nullptr;

namespace {

// These names are part of the stored format: after a rename, state saved earlier is no longer
// found.
const wchar_t kVersionKey[] = L"ZUZControlBarVersion";
const wchar_t kPinnedKey[] = L"Pinned";
const wchar_t kFileDialogKey[] = L"FileDialog";
const wchar_t kPlacementKey[] = L"WindowPlacement";
const wchar_t kInputMode[] = L"InputMode";

// Input modes the ribbon knows: mouse and touch. Anything else read back is
// treated as not stored.
constexpr int kLastInputMode = 1;

// Used to compare paths without regard to case; null counts as the empty string.
CString Lower(LPCTSTR lpsz)
{
    CString s(lpsz != nullptr ? lpsz : L"");
    s.MakeLower();
    return s;
}

// Accepts null and a frame without a window, so LoadState can ask without checking first.
BOOL IsMaximized(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsZoomed();
}

// The bar belongs to the frame (for the this-frame-only option).
BOOL BelongsTo(CWnd* pBar, CWnd* pFrame)
{
    return pBar != nullptr && pBar->GetTopLevelFrame() == pFrame;
}

// Visits direct children only. The next sibling is looked up after fn returns, so fn must not
// destroy the child it gets, and it should not keep the pointer, since FromHandle may return a
// temporary object.
template <typename Fn>
void ForEachChild(CWnd* pFrame, Fn&& fn)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    for (HWND h = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        fn(CWnd::FromHandle(h));
}

// The placement rectangle is sane: ordered, not empty, and no side longer
// than a GDI coordinate can be.
BOOL IsSanePlacementRect(const CRect& rect)
{
    // Widened to 64 bits because stored edges can be any int: right 2147483647 and left -1 differ
    // by 2147483648, which an int cannot hold.
    const int64_t cx = static_cast<int64_t>(rect.right) - rect.left;
    const int64_t cy = static_cast<int64_t>(rect.bottom) - rect.top;
    return cx > 0 && cy > 0 && cx <= 32767 && cy <= 32767;
}

} // namespace

CVizoWorkspace::CVizoWorkspace(BOOL bResourceSmartUpdate)
    : m_strRegSection(L"ZUZWorkspace"), m_bResourceSmartUpdate(bResourceSmartUpdate)
{
    g_pWorkspace = this;
}

CVizoWorkspace::~CVizoWorkspace()
{
    // Only the managers made here: others belong to whoever made them.
    auto drop = [](BOOL bMine, auto*& pManager) {
        if (bMine && pManager != nullptr) {
            delete pManager;
            // Cleared so that a later Init call can make a new manager; MakeManager refuses while
            // the global is set.
            pManager = nullptr;
        }
    };
    drop(m_bKeyboardManagerAutocreated, g_pKeyboardManager);
    drop(m_bContextMenuManagerAutocreated, g_pContextMenuManager);
    drop(m_bMouseManagerAutocreated, g_pMouseManager);
    drop(m_bUserToolsManagerAutoCreated, g_pUserToolsManager);
    drop(m_bMenuTearOffManagerAutoCreated, g_pMenuTearOffManager);
    drop(m_bShellManagerAutocreated, g_pShellManager);
    drop(m_bTooltipManagerAutocreated, g_pTooltipManager);
    // A workspace constructed later may have taken the global over, and then it must stay.
    if (g_pWorkspace == this)
        g_pWorkspace = nullptr;
}

// Appends the subsection and a closing backslash, so "Pinned" adds "Pinned\". Null and empty add
// nothing. Callers join key names straight onto the result and so depend on the path ending in a
// separator.
CString CVizoWorkspace::GetRegSectionPath(LPCTSTR szSectionAdd)
{
    CString strSectionPath = VIZOGetRegPath(m_strRegSection);
    if (szSectionAdd != nullptr && szSectionAdd[0] != 0) {
        strSectionPath += szSectionAdd;
        strSectionPath += L"\\";
    }
    return strSectionPath;
}

// Deletes the whole section, not just single values. A name passed in stays in force, so the next
// SaveState writes to that section.
BOOL CVizoWorkspace::CleanState(LPCTSTR lpszSectionName)
{
    if (lpszSectionName != nullptr)
        m_strRegSection = lpszSectionName;
    const CString strSection = GetRegSectionPath(L"");
    CVizoRegistrySP regSP;
    // Throughout this code the second argument is FALSE where the registry is written or deleted
    // and TRUE where it is read.
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.DeleteKey(strSection);
}

// Works on the registry just as CleanState does, including the lasting change of m_strRegSection;
// null keeps the current section.
BOOL CVizoWorkspace::ResetRegistryBase(LPCTSTR lpszBase)
{
    if (lpszBase != nullptr)
        m_strRegSection = lpszBase;
    const CString strSection = GetRegSectionPath(L"");
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.DeleteKey(strSection);
}

// Returns a bitmap of the whole window, frame included, which the caller must free with
// DeleteObject. Null comes back for a missing window, an empty rectangle or a failed GDI call.
HBITMAP CVizoWorkspace::CaptureWindow(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    CRect rect;
    pWnd->GetWindowRect(&rect);
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return nullptr;
    HDC hdcWindow = ::GetWindowDC(pWnd->GetSafeHwnd());
    if (hdcWindow == nullptr)
        return nullptr;
    HDC hdcMem = ::CreateCompatibleDC(hdcWindow);
    // The bitmap is made compatible with the window's DC, because a new memory DC holds a
    // monochrome bitmap and would give a monochrome one.
    HBITMAP hbm = hdcMem != nullptr ? ::CreateCompatibleBitmap(hdcWindow, rect.Width(), rect.Height()) : nullptr;
    if (hbm != nullptr) {
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbm);
        // The window paints itself into the bitmap; a window that cannot is
        // copied from the screen as it stands.
        if (!::PrintWindow(pWnd->GetSafeHwnd(), hdcMem, 0))
            ::BitBlt(hdcMem, 0, 0, rect.Width(), rect.Height(), hdcWindow, 0, 0, SRCCOPY);
        ::SelectObject(hdcMem, hOld);
    }
    // The bitmap was deselected above and so outlives its DC. Both DCs are given back on the
    // failure paths as well.
    if (hdcMem != nullptr)
        ::DeleteDC(hdcMem);
    ::ReleaseDC(pWnd->GetSafeHwnd(), hdcWindow);
    return hbm;
}

int CVizoWorkspace::GetInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nDefault)
{
    const CString strSection = GetRegSectionPath(lpszSubSection);
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    int nValue = 0;
    // A value of another registry type counts as missing, even if Read managed to convert it.
    if (!reg.Open(strSection) || !reg.Read(lpszEntry, nValue) || reg.GetLastType() != REG_DWORD)
        return nDefault;
    return nValue;
}

// Creates the subsection key when needed; FALSE means that either the key or the value could not
// be written.
BOOL CVizoWorkspace::WriteInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nValue)
{
    const CString strSection = GetRegSectionPath(lpszSubSection);
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.CreateKey(strSection) && reg.Write(lpszEntry, nValue);
}

// Packs the saved version into one number, or returns -1 when either part is unknown or out of
// range. The major part sits above bit 16. A one-digit minor goes into the 256s: 9.3 gives
// 0x90300. With two digits the tens go there and the units into the 16s: 9.12 gives 0x90120.
// LoadState overwrites the saved version at its end, so data from an older version can be
// recognised only until then.
int CVizoWorkspace::GetDataVersion() const
{
    const int major = m_iSavedVersionMajor;
    const int minor = m_iSavedVersionMinor;
    if (major == -1 || minor == -1)
        return -1;
    // Stored values are outside input: keep the shifts inside an int.
    if (major < 0 || major > 0x7FFF || minor < 0 || minor > 0xFFF)
        return -1;
    int nVersion = major << 16;
    const int hi = minor / 10;
    const int lo = minor % 10;
    nVersion += hi * 256;
    nVersion += (hi >= 1) ? lo * 16 : lo * 256;
    return nVersion;
}

// Compares whole paths without regard to case, but does not normalise them: a short and a long
// form of one path are different entries.
BOOL CVizoWorkspace::IsPinned(BOOL bFiles, LPCTSTR lpszPath) const
{
    const CString strPath = Lower(lpszPath);
    const CStringArray& ar = GetPinnedPaths(bFiles);
    for (INT_PTR i = 0; i < ar.GetSize(); ++i) {
        if (Lower(ar[i]) == strPath)
            return TRUE;
    }
    return FALSE;
}

// Changes the list in memory only; SaveState writes it out. Pinning a path that is already there,
// in whatever case, does nothing, and so does unpinning an unknown one.
void CVizoWorkspace::PinPath(BOOL bFiles, LPCTSTR lpszPath, BOOL bPin)
{
    if (lpszPath == nullptr || lpszPath[0] == 0)
        return;
    CStringArray& ar = bFiles ? m_arPinnedFiles : m_arPinnedFolders;
    if (bPin) {
        if (!IsPinned(bFiles, lpszPath))
            ar.Add(lpszPath);
        return;
    }
    const CString strPath = Lower(lpszPath);
    for (INT_PTR i = 0; i < ar.GetSize(); ++i) {
        if (Lower(ar[i]) == strPath) {
            ar.RemoveAt(i);
            // Leaves right after the removal, because the indexes behind it have shifted; one call
            // removes one entry.
            return;
        }
    }
}

// Makes the manager on first use. The result can still be null when the creation fails.
IVizoContextMenuManager* CVizoWorkspace::GetContextMenuManager()
{
    if (g_pContextMenuManager == nullptr)
        InitContextMenuManager();
    return g_pContextMenuManager;
}

namespace {
// Fills an empty global and records that this workspace made the object, which is what lets the
// destructor delete it. FALSE has two meanings: a manager was already there, whose owner stays
// responsible for it, or none could be made. Callers that need to know must look at the global.
template <typename T, typename Make>
BOOL MakeManager(T*& pGlobal, BOOL& bCreatedHere, Make&& make)
{
    if (pGlobal != nullptr)
        return FALSE;
    pGlobal = make();
    if (pGlobal == nullptr)
        return FALSE;
    bCreatedHere = TRUE;
    return TRUE;
}
} // namespace

BOOL CVizoWorkspace::InitContextMenuManager()
{
    return MakeManager(g_pContextMenuManager, m_bContextMenuManagerAutocreated,
                       [] { return VizoFrameNeighbour::Get().CreateContextMenuManager(); });
}

BOOL CVizoWorkspace::InitKeyboardManager()
{
    return MakeManager(g_pKeyboardManager, m_bKeyboardManagerAutocreated,
                       [] { return VizoFrameNeighbour::Get().CreateKeyboardManager(); });
}

BOOL CVizoWorkspace::InitShellManager()
{
    return MakeManager(g_pShellManager, m_bShellManagerAutocreated,
                       [] { return VizoListNeighbour::Get().CreateShellManager(); });
}

BOOL CVizoWorkspace::InitTooltipManager()
{
    return MakeManager(g_pTooltipManager, m_bTooltipManagerAutocreated,
                       [] { return VizoDialogNeighbour::Get().CreateTooltipManager(); });
}

BOOL CVizoWorkspace::InitMouseManager()
{
    return MakeManager(g_pMouseManager, m_bMouseManagerAutocreated,
                       [] { return VizoToolbarNeighbour::Get().CreateMouseManager(); });
}

BOOL CVizoWorkspace::InitUserToolsManager()
{
    return MakeManager(g_pUserToolsManager, m_bUserToolsManagerAutoCreated,
                       [] { return VizoToolbarNeighbour::Get().CreateUserToolsManager(); });
}

// Runs the command assigned to a double click in the given view. User tools get the command first;
// otherwise it is sent as WM_COMMAND to a frame. TRUE means a command was assigned, even if no
// window was there to receive it.
BOOL CVizoWorkspace::OnViewDoubleClick(CWnd* pWnd, int iViewId)
{
    if (g_pMouseManager == nullptr)
        return FALSE;
    const UINT uiCmd = g_pMouseManager->GetDoubleClickCommand(static_cast<UINT>(iViewId));
    // Both 0 and -1 stand for no command; the beep tells the user so.
    if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1)) {
        ::MessageBeep(static_cast<UINT>(-1));
        return FALSE;
    }
    if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(uiCmd))
        return TRUE;

    CWnd* pTarget = nullptr;
    if (pWnd != nullptr) {
        // An explicitly set command target frame takes precedence over the frame that holds the
        // view.
        pTarget = g_pCommandTargetFrame != nullptr ? static_cast<CWnd*>(g_pCommandTargetFrame)
                                                   : static_cast<CWnd*>(pWnd->GetTopLevelFrame());
    } else {
        CWnd* pMain = AfxGetMainWnd();
        pTarget = pMain != nullptr ? static_cast<CWnd*>(pMain->GetTopLevelFrame()) : nullptr;
        // A main window that has no top-level frame, such as a dialog, receives the command
        // itself.
        if (pTarget == nullptr)
            pTarget = pMain;
    }
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->SendMessage(WM_COMMAND, uiCmd);
    return TRUE;
}

// Unlike GetContextMenuManager, this does not create a missing manager but returns FALSE.
BOOL CVizoWorkspace::ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd)
{
    if (g_pContextMenuManager == nullptr)
        return FALSE;
    return g_pContextMenuManager->ShowPopupMenu(uiMenuResId, point.x, point.y, pWnd, FALSE, FALSE) != 0;
}

BOOL CVizoWorkspace::OnWinHelp(CWnd* pWnd, DWORD_PTR dwData)
{
    CWinApp* pApp = AfxGetApp();
    const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    return ::WinHelpW(hWnd, pApp != nullptr ? pApp->m_pszHelpFilePath : nullptr, HELP_CONTEXTMENU, dwData);
}

BOOL CVizoWorkspace::SaveState(IVizoFrameImpl* pFrameImpl)
{
    return SaveState(static_cast<LPCTSTR>(nullptr), pFrameImpl);
}

// Translates the frame window into its implementation object and goes on to the virtual overload,
// so an application's override of LoadState runs for this form as well.
BOOL CVizoWorkspace::LoadState(CFrameWnd* pFrame, LPCTSTR lpszSectionName)
{
    return LoadState(lpszSectionName, VizoFrameNeighbour::Get().GetFrameImpl(pFrame));
}

BOOL CVizoWorkspace::SaveState(CFrameWnd* pFrame, LPCTSTR lpszSectionName)
{
    return SaveState(lpszSectionName, VizoFrameNeighbour::Get().GetFrameImpl(pFrame));
}

// ---- window placement ----

BOOL CVizoWorkspace::LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(GetRegSectionPath(kPlacementKey)))
        return FALSE;
    CRect rect;
    int flags = 0;
    int showCmd = 0;
    // Read into locals first, so the caller's variables change only when all three values are
    // there.
    if (!reg.Read(L"MainWindowRect", rect) || !reg.Read(L"Flags", flags) || !reg.Read(L"ShowCmd", showCmd))
        return FALSE;
    rectNormalPosition = rect;
    nFlags = flags;
    nShowCmd = showCmd;
    return TRUE;
}

BOOL CVizoWorkspace::StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    if (!reg.CreateKey(GetRegSectionPath(kPlacementKey)))
        return FALSE;
    // The first failed write stops the rest.
    return reg.Write(L"MainWindowRect", rectNormalPosition) && reg.Write(L"Flags", nFlags) &&
           reg.Write(L"ShowCmd", nShowCmd);
}

// The platform keeps placements in screen coordinates (its windows have no
// workspace offset), so the stored rectangle is the normal rectangle as the
// placement gives it, and it is set back the same way.
BOOL CVizoWorkspace::StoreFramePlacement(CFrameWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (!pFrame->GetWindowPlacement(&wp))
        return FALSE;
    // A minimised frame is stored as normal, so the application does not start minimised.
    const int nShowCmd = wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    CRect rect(wp.rcNormalPosition);
    // With this option the actual rectangle replaces the normal one. A maximised or minimised
    // frame is left out, since its current rectangle is not the size to return to.
    if (m_bStoreWindowRect && !pFrame->IsZoomed() && !pFrame->IsIconic())
        pFrame->GetWindowRect(&rect);
    return StoreWindowPlacement(rect, static_cast<int>(wp.flags), nShowCmd);
}

// Applies the stored placement when it is usable. On FALSE the frame stays as it is.
BOOL CVizoWorkspace::ReloadWindowPlacement(CFrameWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr) {
        CCommandLineInfo cmdInfo;
        pApp->ParseCommandLine(cmdInfo);
        // Started by another program for embedding or automation, the application does not impose
        // its remembered window position.
        if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
            return FALSE;
    }

    CRect rectStored;
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    if (!LoadWindowPlacement(rectStored, nFlags, nShowCmd))
        return FALSE;
    // Outside input: an inverted, empty or absurdly large rectangle is not
    // a window anybody had.
    if (!IsSanePlacementRect(rectStored))
        return FALSE;

    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    // Takes the current placement as the base, so fields not set below keep the frame's present
    // values.
    if (!pFrame->GetWindowPlacement(&wp))
        return FALSE;
    wp.showCmd = nShowCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;

    CRect rectWork;
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0))
        return FALSE;
    CRect rectInter;
    // A rectangle wholly outside the work area is refused, as the window could not be seen there.
    if (!rectInter.IntersectRect(&rectStored, &rectWork))
        return FALSE;

    // Same size, top-left where it meets the work area; never larger than
    // the work area itself.
    const int cx = std::min(rectStored.Width(), rectWork.Width());
    const int cy = std::min(rectStored.Height(), rectWork.Height());
    // With a work area of (0,0)-(1920,1040), a stored (-200,50)-(600,650) meets it at (0,50) and
    // becomes (0,50)-(800,650). The right and bottom edges may still reach beyond the work area.
    const CRect rectNew(rectInter.left, rectInter.top, rectInter.left + cx, rectInter.top + cy);
    wp.rcNormalPosition = rectNew;
    return pFrame->SetWindowPlacement(&wp);
}

// ---- load and save ----

void CVizoWorkspace::LoadVersionAndPinned()
{
    const CString strSection = GetRegSectionPath(L"");

    CVizoRegistrySP regVersionSP;
    CVizoRegistry& regVersion = regVersionSP.Create(FALSE, TRUE);
    if (regVersion.Open(strSection + kVersionKey)) {
        int n = 0;
        // A part that is missing leaves its member unchanged, so an unknown version remains
        // unknown.
        if (regVersion.Read(L"Major", n))
            m_iSavedVersionMajor = n;
        if (regVersion.Read(L"Minor", n))
            m_iSavedVersionMinor = n;
    }

    // Data of 29.10 and before kept "Pinned" below the version key.
    const BOOL bNewer = m_iSavedVersionMajor > 29 || (m_iSavedVersionMajor == 29 && m_iSavedVersionMinor > 10);
    CVizoRegistrySP regPinnedSP;
    // 29.11 and 30.0 count as newer; 29.10 and an unknown version of -1 do not.
    CVizoRegistry& regPinned = bNewer ? regPinnedSP.Create(FALSE, TRUE) : regVersion;
    if (regPinned.Open(strSection + kPinnedKey)) {
        // A list that cannot be read keeps what was there.
        CStringArray ar;
        if (regPinned.Read(L"PinnedFiles", ar)) {
            m_arPinnedFiles.RemoveAll();
            m_arPinnedFiles.Append(ar);
        }
        // Emptied between the two reads so that no file path can end up among the folders.
        ar.RemoveAll();
        if (regPinned.Read(L"PinnedFolders", ar)) {
            m_arPinnedFolders.RemoveAll();
            m_arPinnedFolders.Append(ar);
        }
    }
}

// Restores everything below the section. Without a frame implementation the bars, the docking
// layout and the placement are left out, while the process-wide parts are still loaded. Absent
// data is no error: each part keeps its present values, and the result is TRUE.
BOOL CVizoWorkspace::LoadState(LPCTSTR lpszSectionName, IVizoFrameImpl* pFrameImpl)
{
    // Marked for the whole reload, also when an exception passes.
    struct RestoringMark {
        BOOL& flag;
        // The former value is put back instead of FALSE, so a nested load does not end the mark of
        // the outer one.
        BOOL old;
        explicit RestoringMark(BOOL& f) : flag(f), old(f) { flag = TRUE; }
        ~RestoringMark() { flag = old; }
    } restoring(m_bRestoringState);

    // 1.-3.
    if (lpszSectionName != nullptr)
        m_strRegSection = lpszSectionName;
    // Built only after the section name has been taken over, otherwise it would point to the
    // former section.
    const CString strSection = GetRegSectionPath(L"");
    PreLoadState();
    CFrameWnd* pFrame = pFrameImpl != nullptr ? pFrameImpl->GetFrameWnd() : nullptr;
    if (m_bLoadWindowPlacementBeforeState && pFrameImpl != nullptr)
        ReloadWindowPlacement(pFrame);

    // 4.-5. Version and pinned paths.
    LoadVersionAndPinned();

    // 6. File dialog.
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
        if (reg.Open(strSection + kFileDialogKey)) {
            CString strFolder;
            if (reg.Read(L"RecentFolder", strFolder))
                m_strFileDialogRecentFolder = strFolder;
            int nOffset = 0;
            if (reg.Read(L"SplitterOffset", nOffset))
                m_nFileDialogSplitterOffset = nOffset;
        }
    }

    // 7.-8.
    CVizoToolbarServices& toolbars = VizoToolbarNeighbour::Get();
    toolbars.LoadParameters(strSection);
    if (IVizoCommandManager* pCommands = VIZOGetCommandManager())
        pCommands->LoadState(strSection);
    // Image recording is off while the bars load and goes on again before their images are
    // refreshed.
    if (m_bResourceSmartUpdate)
        g_bRecordCommandImages = FALSE;

    // 9. The frame's bars and layout.
    BOOL bToolbarChanged = FALSE;
    if (pFrameImpl != nullptr) {
        if (m_bCreateMenuBar)
            pFrameImpl->CreateMenuBar();

        int nInputMode = GetInt(L"", kInputMode, 0);
        // A stored 2 or -3 becomes 0, so SetInputMode never gets a mode outside the known range.
        if (nInputMode < 0 || nInputMode > kLastInputMode)
            nInputMode = 0;
        pFrameImpl->SetInputMode(static_cast<DWORD>(nInputMode));

        ForEachChild(pFrame, [&](CWnd* pChild) {
            if (toolbars.IsReBar(pChild))
                toolbars.LoadReBarState(pChild, strSection);
        });

        // The flag spans the loading of existing, user and tear-off bars; its former value is kept
        // to allow nesting.
        const BOOL bRestoring = g_bVizoRestoringDockLayout;
        g_bVizoRestoringDockLayout = TRUE;
        // A copy: loading may create or destroy toolbars.
        const std::vector<IVizoToolBar*> bars = g_ToolbarList;
        for (IVizoToolBar* pBar : bars) {
            CWnd* pWnd = pBar->GetToolBarWnd();
            if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
                continue;
            if (m_bLoadSaveFrameBarsOnly && !BelongsTo(pWnd, pFrame))
                continue;
            // Floating bars are passed over here, although SaveState writes them.
            if (pBar->IsFloating())
                continue;
            // SaveState passes the same last two arguments; the calls have to stay alike for a bar
            // to find what it saved.
            pBar->LoadState(strSection, -1, static_cast<UINT>(-1));
            if (pBar->WereResourceButtonsChanged())
                bToolbarChanged = TRUE;
        }
        // User toolbars come after the loop, so the copied list does not contain the ones created
        // here.
        if (m_bUserToolbars)
            pFrameImpl->LoadUserToolbars();
        pFrameImpl->LoadTearOffBars();
        g_bVizoRestoringDockLayout = bRestoring;

        CDockState dockState;
        // Uses the bare section name instead of strSection; SaveState must build the identical
        // string.
        if (m_bAfxStoreDockSate)
            dockState.LoadState(m_strRegSection + L"\\ControlBars");
        const BOOL bVersionKnown = m_iSavedVersionMajor != -1 && m_iSavedVersionMinor != -1;
        // Without a stored version, as on a first run, the frame keeps its initial layout even
        // when the load is forced. The platform's dock state is applied only after the frame's own
        // state has loaded.
        if ((m_bForceDockStateLoad || pFrameImpl->AcceptDockState(dockState)) && bVersionKnown) {
            // The frame loads its dock manager's state under its own index.
            if (pFrameImpl->LoadDockState(strSection))
                pFrameImpl->SetDockState(dockState);
        }
        // Runs after the bars are in place. With m_bLoadWindowPlacementBeforeState also set, the
        // placement is applied twice.
        if (m_bLoadWindowPlacement)
            ReloadWindowPlacement(pFrame);
    }

    // 10. The managers.
    if (g_pMouseManager != nullptr)
        g_pMouseManager->LoadState(strSection);
    if (g_pContextMenuManager != nullptr)
        g_pContextMenuManager->LoadState(strSection);
    if (g_pKeyboardManager != nullptr)
        g_pKeyboardManager->LoadState(strSection, pFrame);
    if (g_pUserToolsManager != nullptr) {
        g_pUserToolsManager->LoadState(strSection);
        if (pFrameImpl != nullptr) {
            // The ribbon is laid out afresh because the user tools have just been loaded.
            if (IVizoRibbonBar* pRibbon = pFrameImpl->GetRibbonBar())
                pRibbon->ForceRecalcLayout();
        }
    }

    // 11.-12.
    if (m_bResourceSmartUpdate)
        g_bRecordCommandImages = TRUE;
    // Button images are rebuilt when the application forces it, or when smart update is on and at
    // least one bar reported changed resource buttons.
    if (m_bForceImageReset || (m_bResourceSmartUpdate && bToolbarChanged)) {
        for (IVizoToolBar* pBar : std::vector<IVizoToolBar*>(g_ToolbarList)) {
            CWnd* pWnd = pBar->GetToolBarWnd();
            if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
                pBar->RefreshButtonImages();
        }
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->RecalcLayout();
    }

    // 13.-16.
    LoadCustomState();
    // From here on GetDataVersion reports the running version. LoadCustomState above is the last
    // step that still sees the version of the stored data.
    m_iSavedVersionMajor = kVersionMajor;
    m_iSavedVersionMinor = kVersionMinor;
    if (IsMaximized(pFrame))
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

// Writes what LoadState reads. FALSE comes back only when saving is switched off, and then not
// even the section name is taken over. A part whose key cannot be created is skipped and the
// others are still written, so TRUE does not confirm every write.
BOOL CVizoWorkspace::SaveState(LPCTSTR lpszSectionName, IVizoFrameImpl* pFrameImpl)
{
    // 1.-2.
    if (!m_bSaveState)
        return FALSE;
    if (lpszSectionName != nullptr)
        m_strRegSection = lpszSectionName;
    const CString strSection = GetRegSectionPath(L"");
    // The hook runs before the first write, so an override can still bring the members up to date.
    PreSaveState();

    // 3.-5.
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        if (reg.CreateKey(strSection + kVersionKey)) {
            // Stores the running program's version, not the one loaded, because the data below is
            // now in this version's form.
            reg.Write(L"Major", kVersionMajor);
            reg.Write(L"Minor", kVersionMinor);
        }
    }
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        if (reg.CreateKey(strSection + kPinnedKey)) {
            reg.Write(L"PinnedFiles", m_arPinnedFiles);
            reg.Write(L"PinnedFolders", m_arPinnedFolders);
        }
    }
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        if (reg.CreateKey(strSection + kFileDialogKey)) {
            reg.Write(L"RecentFolder", static_cast<LPCTSTR>(m_strFileDialogRecentFolder));
            reg.Write(L"SplitterOffset", m_nFileDialogSplitterOffset);
        }
    }

    // 6.
    CVizoToolbarServices& toolbars = VizoToolbarNeighbour::Get();
    toolbars.SaveParameters(strSection);
    if (IVizoCommandManager* pCommands = VIZOGetCommandManager())
        pCommands->SaveState(strSection);

    // 7. The frame's bars and layout.
    CFrameWnd* pFrame = pFrameImpl != nullptr ? pFrameImpl->GetFrameWnd() : nullptr;
    if (pFrameImpl != nullptr) {
        // The platform's dock state is taken from a live window, so a frame already destroyed
        // saves none; save before the frame closes.
        if (m_bAfxStoreDockSate && pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr) {
            CDockState dockState;
            pFrame->GetDockState(dockState);
            dockState.SaveState(m_strRegSection + L"\\ControlBars");
        }
        WriteInt(L"", kInputMode, static_cast<int>(pFrameImpl->GetInputMode()));
        pFrameImpl->SaveDockState(strSection);
        // Goes through a copy of the list, as the load does, so a change to the global list cannot
        // upset the loop.
        for (IVizoToolBar* pBar : std::vector<IVizoToolBar*>(g_ToolbarList)) {
            CWnd* pWnd = pBar->GetToolBarWnd();
            if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
                continue;
            // The same filter as in LoadState: with several frames, each one saves its own bars
            // only.
            if (m_bLoadSaveFrameBarsOnly && !BelongsTo(pWnd, pFrame))
                continue;
            pBar->SaveState(strSection, -1, static_cast<UINT>(-1));
        }
        pFrameImpl->SaveUserToolbars(m_bLoadSaveFrameBarsOnly);
        pFrameImpl->SaveTearOffBars(m_bLoadSaveFrameBarsOnly);
        ForEachChild(pFrame, [&](CWnd* pChild) {
            if (toolbars.IsReBar(pChild))
                toolbars.SaveReBarState(pChild, strSection);
        });
        // The frame implementation stores the placement itself; StoreFramePlacement is not called
        // directly here.
        pFrameImpl->StoreWindowPlacement();
    }

    // 8.-10.
    SaveUserImagesIfChanged();
    if (g_pMouseManager != nullptr)
        g_pMouseManager->SaveState(strSection);
    if (g_pContextMenuManager != nullptr)
        g_pContextMenuManager->SaveState(strSection);
    // The frame may be null here when no frame implementation was given.
    if (g_pKeyboardManager != nullptr)
        g_pKeyboardManager->SaveState(strSection, pFrame);
    if (g_pUserToolsManager != nullptr)
        g_pUserToolsManager->SaveState(strSection);
    // Comes last, so an application's own data is written after all the toolkit's state.
    SaveCustomState();
    return TRUE;
}
