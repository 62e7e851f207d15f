// The client area's saved arrangement: the archive is read in full into a
// record before any document is closed or made, so damaged state is simply
// "no saved state".
#include "VizoMainClientAreaWnd.h"

#include "VizoFrameServices.h"
#include "VizoMDITabsState.h"
#include "VizoRegistrySP.h"
#include "VizoTabWnd.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "Archive.h"
#include "Exception.h"
#include "MemFile.h"

#include <algorithm>
#include <memory>

namespace {

// Serialize and LoadState both pass this number to the record's Read, so the two ways of loading
// interpret an archive alike.
int MdiStateDataVersion()
{
    // Without a workspace the state is taken as an old one: no pane ids.
    // A workspace that has read no version yet saved nothing older than
    // this writer, which always writes them.
    if (!g_pWorkspace)
        return 0;
    // Only a negative number counts as "not read yet": -1 becomes kPaneIdVersion, while 0 is
    // passed on as it is and reads like the case without a workspace.
    const int nVersion = g_pWorkspace->GetDataVersion();
    return nVersion < 0 ? CVizoMDITabsState::kPaneIdVersion : nVersion;
}

// WINDOWPLACEMENT gives a frame's normal position relative to the work area, not the screen.
// SaveState adds this origin to store screen coordinates and LoadState subtracts it again. With a
// work area that starts at (0, 40), a normal top of 100 is stored as 140 and comes back as 100.
CRect MdiStateWorkAreaOrigin()
{
    CRect rectWork;
    // If the query fails, the empty rectangle makes both offsets zero, so coordinates pass through
    // unchanged.
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0))
        rectWork.SetRectEmpty();
    return rectWork;
}

} // namespace

// SaveState and LoadState must build the same key, so both get it here. The index keeps several
// arrangements apart within one profile: index 2 ends in "MDIClientArea-2". Nothing is put between
// the section path and that name, so the path must already end in its separator.
CString CVizoMainClientAreaWnd::GetStateKey(LPCTSTR lpszProfileName, int nStateIndex)
{
    const CString strSection = VIZOGetRegPath(L"MDIClientArea", lpszProfileName);
    CString strKey;
    strKey.Format(L"%sMDIClientArea-%d", static_cast<LPCTSTR>(strSection), nStateIndex);
    return strKey;
}

// Fills the record from the live windows. One mode is recorded at a time: the single tab strip, or
// one strip for each group, or else the plain documents with their placements. BuildFromState is
// the counterpart, so a field added here needs its reader there.
void CVizoMainClientAreaWnd::CollectState(CVizoMDITabsState& state)
{
    state.m_options = m_mdiTabParams;
    // Grouped mode wins when both flags are set, so the record never claims tabs and groups
    // together.
    state.m_bMDITabs = m_bTabIsEnabled && !m_bIsMDITabbedGroup;
    state.m_bTabGroups = m_bIsMDITabbedGroup;
    state.m_bTabsVisible = m_bTabIsVisible;
    state.m_nOrientation = m_nGroupAlignment;
    state.m_nMinGroupSize = m_nResizeMargin;
    state.m_nDropBand = m_nNewGroupMargin;

    auto collectStrip = [this](CVizoTabWnd& strip) {
        CVizoMDITabsState::Strip s;
        s.m_nActiveTab = strip.GetActiveTab();
        s.m_bActiveInGroup = strip.m_bIsActiveInMDIGroup;
        for (int i = 0; i < strip.GetTabsNum(); ++i) {
            CVizoMDITabsState::Tab t;
            // GetDocumentName may hand out a state object, which the record takes over through
            // reset. A tab without a window is still pushed, with an empty name, so the stored
            // tabs keep the positions that the active index refers to.
            CObject* pState = nullptr;
            if (CWnd* pDoc = strip.GetTabWnd(i))
                t.m_doc.m_strName = GetDocumentName(pDoc, &pState);
            t.m_doc.m_pState.reset(pState);
            t.m_strLabel = strip.GetTabLabel(i);
            // The splitter style belongs to the strip but is stored with each of its tabs.
            // FillStrip applies it again for each tab of a group, so a group without tabs stores
            // none.
            t.m_nSplitterStyle = strip.GetSplitterStyle();
            t.m_clrBk = static_cast<int>(strip.m_tabs[i].m_clrTab);
            s.m_tabs.push_back(std::move(t));
        }
        s.m_bAutoColor = strip.IsAutoColor();
        for (COLORREF c : strip.GetAutoColors())
            s.m_autoColors.push_back(static_cast<int>(c));
        s.m_bDocumentsMenu = strip.IsTabDocumentsMenu();
        s.m_nTabBaseOption = strip.GetTabBaseOption();
        s.m_nTabBorderSize = strip.GetTabBorderSize();
        // These are screen coordinates; FillStrip converts them to the parent's client
        // coordinates.
        if (strip.GetSafeHwnd())
            strip.GetWindowRect(&s.m_rectWindow);
        return s;
    };

    state.m_strips.clear();
    state.m_plain.clear();
    if (state.m_bMDITabs)
        state.m_strips.push_back(collectStrip(*m_pWndTab));
    else if (state.m_bTabGroups)
        for (CVizoTabWnd* pGroup : m_lstTabbedGroups)
            state.m_strips.push_back(collectStrip(*pGroup));
    else if (GetSafeHwnd()) {
        const HWND hActive = reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE, 0, 0));
        // GW_CHILD starts at the top of the Z order, so documents are recorded from the topmost
        // down.
        for (CWnd* pDoc = GetWindow(GW_CHILD); pDoc; pDoc = pDoc->GetWindow(GW_HWNDNEXT)) {
            if (!IsDocumentWnd(pDoc))
                continue;
            CVizoMDITabsState::PlainDoc d;
            CObject* pState = nullptr;
            d.m_doc.m_strName = GetDocumentName(pDoc, &pState);
            // Ownership is taken before the name is tested, so a state object that came with an
            // empty name is released along with the skipped record.
            d.m_doc.m_pState.reset(pState);
            if (d.m_doc.m_strName.IsEmpty())
                continue;
            WINDOWPLACEMENT wp = {};
            wp.length = sizeof wp;
            pDoc->GetWindowPlacement(&wp);
            d.m_nFlags = static_cast<int>(wp.flags);
            // BuildFromState does not use this stored length; it sets its own from sizeof.
            d.m_nLength = 44;
            d.m_ptMax = wp.ptMaxPosition;
            d.m_ptMin = wp.ptMinPosition;
            d.m_rectNormal = wp.rcNormalPosition;
            d.m_nShowCmd = static_cast<int>(wp.showCmd);
            d.m_bActive = pDoc->GetSafeHwnd() == hActive;
            state.m_plain.push_back(std::move(d));
        }
    }
}

// Loading reads the whole record before BuildFromState closes a document, so an exception from
// Read leaves the open documents as they were. Nothing is caught here: SaveState catches for the
// storing side, and LoadState calls Read and BuildFromState itself so that it can handle their
// failures separately.
void CVizoMainClientAreaWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CVizoMDITabsState state;
        CollectState(state);
        state.Write(ar, FALSE);
        return;
    }
    CVizoMDITabsState state;
    // BuildFromState assigns the record's options back to the member, so an option that Read
    // leaves alone keeps its present value.
    state.m_options = m_mdiTabParams;
    state.Read(ar, FALSE, MdiStateDataVersion(), GetDocumentStateClass());
    BuildFromState(state);
}

// Refills one strip from state.m_strips[iStrip], which must exist; the callers check that. It also
// copies the strip's options into m_mdiTabParams, which the later Enable calls receive, so among
// several groups the last one filled decides those parameters.
void CVizoMainClientAreaWnd::FillStrip(CVizoTabWnd& strip, const CVizoMDITabsState& state, size_t iStrip, BOOL bGroup)
{
    const CVizoMDITabsState::Strip& s = state.m_strips[iStrip];
    if (s.m_bActiveInGroup) {
        // The previous active group is cleared first, so that two groups are not marked active at
        // once.
        if (CVizoTabWnd* pOld = FindActiveGroup(); pOld && pOld != &strip) {
            pOld->SetActiveInMDIGroup(FALSE);
            pOld->Invalidate();
        }
        strip.SetActiveInMDIGroup(TRUE);
    }
    for (const CVizoMDITabsState::Tab& t : s.m_tabs) {
        CWnd* pDoc = nullptr;
        if (!t.m_doc.m_strName.IsEmpty()) {
            // The first tab with a given name goes through CreateDocumentWindow, a repeat through
            // CreateNewWindow. Names a, b, a give two calls of the first kind and one of the
            // second. The list is shared by all groups of one load, so a repeat in another group
            // counts too.
            const BOOL bKnown = std::find(m_lstLoadedDocs.begin(), m_lstLoadedDocs.end(), t.m_doc.m_strName) !=
                                m_lstLoadedDocs.end();
            if (!bKnown) {
                pDoc = CreateDocumentWindow(t.m_doc.m_strName, t.m_doc.m_pState.get());
                // The name is noted even when no window came back, so a later tab with that name
                // takes the other path.
                m_lstLoadedDocs.push_back(t.m_doc.m_strName);
            } else
                pDoc = CreateNewWindow(t.m_doc.m_strName, t.m_doc.m_pState.get());
        }
        if (!pDoc || !pDoc->GetSafeHwnd())
            continue; // the frame could not reopen it
        strip.AddTab(pDoc, t.m_strLabel, -1, TRUE);
        // The colour goes to the last index, which relies on AddTab with -1 having appended the
        // tab.
        strip.SetTabBkColor(strip.GetTabsNum() - 1, static_cast<COLORREF>(t.m_clrBk));
        if (bGroup) {
            NoteGroup(pDoc, &strip);
            strip.SetSplitterStyle(t.m_nSplitterStyle);
        }
    }
    strip.EnableAutoColor(s.m_bAutoColor);
    m_mdiTabParams.m_bAutoColor = s.m_bAutoColor;
    std::vector<COLORREF> colors;
    for (int c : s.m_autoColors)
        colors.push_back(static_cast<COLORREF>(c));
    strip.SetAutoColors(colors);
    strip.EnableTabDocumentsMenu(s.m_bDocumentsMenu, FALSE);
    m_mdiTabParams.m_bDocumentsMenu = s.m_bDocumentsMenu;
    strip.SetTabBaseOption(s.m_nTabBaseOption);
    m_mdiTabParams.m_nTabBaseOption = s.m_nTabBaseOption;
    strip.SetTabBorderSize(s.m_nTabBorderSize, TRUE);
    m_mdiTabParams.m_nTabBorderSize = s.m_nTabBorderSize;
    if (strip.GetSafeHwnd() && strip.GetParent()) {
        CRect rect = s.m_rectWindow;
        // The strip is placed within its parent, so screen coordinates must be converted. With the
        // parent's client origin at (100, 50), a stored corner of (110, 80) becomes (10, 30).
        strip.GetParent()->ScreenToClient(&rect);
        strip.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Documents that did not reopen leave fewer tabs than were stored: an active index of 4 with
    // three tabs left becomes 2, and -1 becomes 0. The test for an empty strip also keeps clamp
    // from getting an upper bound below its lower one.
    if (strip.GetTabsNum() > 0)
        strip.SetActiveTab(std::clamp(s.m_nActiveTab, 0, strip.GetTabsNum() - 1));
}

// Replaces the open documents with those of the record. There is no way back after
// CloseAllDocuments, so the record must have been read successfully first. Tab updates are held
// off while windows are made, and each case lets them through again before its final enabling or
// activation.
BOOL CVizoMainClientAreaWnd::BuildFromState(CVizoMDITabsState& state)
{
    m_mdiTabParams = state.m_options;
    CloseAllDocuments();
    DropDeadTabs();
    // Names left from an earlier load would make FillStrip treat first windows as repeats.
    m_lstLoadedDocs.clear();
    m_bDisableUpdateTabs = TRUE;

    // Stored sizes are outside input: keep them within what the layout can use.
    m_nResizeMargin = std::clamp(state.m_nMinGroupSize, 0, 1000);
    // Both limits work alike: -5 becomes 0, 5000 becomes 1000, and 40 stays.
    m_nNewGroupMargin = std::clamp(state.m_nDropBand, 0, 1000);

    switch (state.BlockKind(FALSE)) {
    case CVizoMDITabsState::Block::MDITabs:
    case CVizoMDITabsState::Block::RibbonTabs:
        // Only the first stored strip is used. Without a strip window or a stored strip, tabs are
        // still enabled, just not refilled.
        if (m_pWndTab->GetSafeHwnd() && !state.m_strips.empty())
            FillStrip(*m_pWndTab, state, 0, FALSE);
        m_bDisableUpdateTabs = FALSE;
        EnableMDITabs(TRUE, m_mdiTabParams);
        m_bTabIsVisible = state.m_bTabsVisible;
        UpdateTabs(TRUE);
        if (m_pWndTab->GetSafeHwnd())
            m_pWndTab->RecalcLayout();
        break;
    case CVizoMDITabsState::Block::Groups: {
        const BOOL bWasGroups = m_bIsMDITabbedGroup;
        m_bIsMDITabbedGroup = TRUE; // groups are made as children of the client
        for (size_t i = 0; i < state.m_strips.size(); ++i) {
            CVizoTabWnd* pGroup = CreateTabGroup(nullptr);
            if (!pGroup)
                continue;
            FillStrip(*pGroup, state, i, TRUE);
            if (pGroup->GetTabsNum() > 0)
                m_lstTabbedGroups.push_back(pGroup);
            else {
                // The image entry is keyed by window handle, so it must be erased while the group
                // still has one.
                m_mapGroupImages.erase(pGroup->GetSafeHwnd());
                pGroup->DestroyWindow();
                delete pGroup;
            }
        }
        // No group follows the last one, so it needs no splitter. This is done after the loop
        // because a group that ended up empty was dropped and another may now be last.
        if (!m_lstTabbedGroups.empty())
            m_lstTabbedGroups.back()->SetSplitterStyle(CVizoBaseTabWnd::SPLITTER_NONE);
        // A single group has no orientation. With two or more, any stored value other than
        // ORIENT_HORZ becomes ORIENT_VERT, so a damaged number still gives a valid layout.
        m_nGroupAlignment = m_lstTabbedGroups.size() > 1
                                ? (state.m_nOrientation == CVizoMDIGroupLayout::ORIENT_HORZ
                                       ? CVizoMDIGroupLayout::ORIENT_HORZ
                                       : CVizoMDIGroupLayout::ORIENT_VERT)
                                : CVizoMDIGroupLayout::ORIENT_NONE;
        // The flag was raised only for creating the groups; EnableMDITabbedGroups has to see the
        // mode the client was in before the load.
        m_bIsMDITabbedGroup = bWasGroups;
        m_bDisableUpdateTabs = FALSE;
        EnableMDITabbedGroups(TRUE, m_mdiTabParams);
        UpdateMDITabbedGroups(TRUE);
        for (CVizoTabWnd* pGroup : m_lstTabbedGroups) {
            pGroup->RecalcLayout();
            // Posted, so the activations happen after loading has finished, in the order of the
            // groups.
            if (CWnd* pActive = pGroup->GetActiveWnd())
                PostMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pActive->GetSafeHwnd()), 0);
        }
        break;
    }
    case CVizoMDITabsState::Block::Plain: {
        CWnd* pActivate = nullptr;
        BOOL bMaximized = FALSE;
        for (const CVizoMDITabsState::PlainDoc& d : state.m_plain) {
            if (d.m_doc.m_strName.IsEmpty())
                continue;
            CWnd* pDoc = CreateNewWindow(d.m_doc.m_strName, d.m_doc.m_pState.get());
            if (!pDoc || !pDoc->GetSafeHwnd())
                continue;
            WINDOWPLACEMENT wp = {};
            wp.length = sizeof wp;
            wp.flags = static_cast<UINT>(d.m_nFlags);
            wp.ptMaxPosition = d.m_ptMax;
            wp.ptMinPosition = d.m_ptMin;
            wp.rcNormalPosition = d.m_rectNormal;
            // Once one document is restored maximized, those after it are too, whatever they
            // stored: show commands 1, 3, 1 are applied as 1, 3, 3.
            wp.showCmd = bMaximized ? SW_SHOWMAXIMIZED : static_cast<UINT>(d.m_nShowCmd);
            pDoc->SetWindowPlacement(&wp);
            bMaximized |= wp.showCmd == SW_SHOWMAXIMIZED;
            if (d.m_bActive)
                pActivate = pDoc;
        }
        m_bDisableUpdateTabs = FALSE;
        // Activation waits until all documents exist, because creating another window can change
        // the active one.
        if (pActivate)
            SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pActivate->GetSafeHwnd()), 0);
        break;
    }
    }
    m_bDisableUpdateTabs = FALSE;
    RecalcFrameLayout();
    if (m_bIsMDITabbedGroup && GetSafeHwnd() && GetParent()) {
        // The stored rectangles give the proportions; the groups tile the
        // client as it is now.
        CRect rect;
        GetWindowRect(&rect);
        GetParent()->ScreenToClient(&rect);
        AdjustTabGroups(rect);
    }
    return TRUE;
}

// The result tells only whether the arrangement itself was written. The frame's placement follows
// after that success, and a failure to write it does not change the result. Archive and file
// exceptions end as FALSE.
BOOL CVizoMainClientAreaWnd::SaveState(LPCTSTR lpszProfileName, int nStateIndex, BOOL bFramePlacement)
{
    const CString strKey = GetStateKey(lpszProfileName, nStateIndex);
    BOOL bResult = FALSE;
    try {
        CMemFile file(1024);
        {
            // The inner scope destroys the archive, and with it its buffer, before the file's
            // memory is detached.
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            ar.Flush();
        }
        // The length must be taken before Detach, after which the file no longer holds the data.
        const UINT nBytes = static_cast<UINT>(file.GetLength());
        BYTE* pData = file.Detach();
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        if (reg.CreateKey(strKey))
            bResult = reg.Write(L"MDITabsState", pData, nBytes);
        // CMemFile allocates its memory with the C run-time functions, hence free and not
        // delete[].
        free(pData);
        CWnd* pFrame = GetParent();
        if (bResult && bFramePlacement && pFrame) {
            WINDOWPLACEMENT wp = {};
            wp.length = sizeof wp;
            if (pFrame->GetWindowPlacement(&wp)) {
                CRect rect = wp.rcNormalPosition;
                const CRect rectWork = MdiStateWorkAreaOrigin();
                rect.OffsetRect(rectWork.left, rectWork.top);
                reg.Write(L"MDIFrameRect", rect);
                reg.Write(L"MDIFrameFlags", static_cast<int>(wp.flags));
                // Only maximized and normal are kept, so a frame saved while minimized comes back
                // as a normal window.
                reg.Write(L"MDIFrameShowCmd", wp.showCmd == SW_SHOWMAXIMIZED ? 3 : 1);
            }
        }
    } catch (CException* e) {
        e->Delete();
    }
    return bResult;
}

// A FALSE from the first step leaves the documents and the frame untouched. By the third step the
// frame may have moved and the old documents are being closed, so a failure there leaves an empty
// client area.
BOOL CVizoMainClientAreaWnd::LoadState(LPCTSTR lpszProfileName, int nStateIndex, BOOL bFramePlacement)
{
    const CString strKey = GetStateKey(lpszProfileName, nStateIndex);
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!reg.Read(L"MDITabsState", &pData, &nBytes) || !pData)
        return FALSE;

    // 1. The whole archive into a record; damaged state is no saved state.
    CVizoMDITabsState state;
    state.m_options = m_mdiTabParams;
    BOOL bRead = FALSE;
    try {
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        state.Read(ar, FALSE, MdiStateDataVersion(), GetDocumentStateClass());
        bRead = TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // The memory file reads straight from this buffer, so it is released only after the file and
    // archive are gone, on success and failure alike.
    delete[] pData;
    if (!bRead)
        return FALSE;

    // 2. The frame's placement, before any document comes back.
    CWnd* pFrame = GetParent();
    if (bFramePlacement && pFrame) {
        CRect rect;
        int nFlags = 0;
        int nShowCmd = 1;
        // All three values must be present; otherwise the placement is left alone and the
        // documents are still loaded.
        if (reg.Read(L"MDIFrameRect", rect) && reg.Read(L"MDIFrameFlags", nFlags) &&
            reg.Read(L"MDIFrameShowCmd", nShowCmd)) {
            WINDOWPLACEMENT wp = {};
            wp.length = sizeof wp;
            const CRect rectOrigin = MdiStateWorkAreaOrigin();
            rect.OffsetRect(-rectOrigin.left, -rectOrigin.top);
            // Damaged state: an inverted or empty rectangle, or one on no
            // monitor, is not applied; one larger than its work area shrinks.
            CRect rectScreen = rect;
            rectScreen.OffsetRect(rectOrigin.left, rectOrigin.top);
            // MonitorFromRect expects screen coordinates, while the placement needs the work-area
            // form, hence two rectangles.
            HMONITOR hMonitor = rect.IsRectEmpty() ? nullptr : ::MonitorFromRect(&rectScreen, MONITOR_DEFAULTTONULL);
            MONITORINFO mi = {};
            mi.cbSize = sizeof mi;
            // GetWindowPlacement fills in the current values first, so only the rectangle and the
            // show command are replaced.
            if (hMonitor && ::GetMonitorInfoW(hMonitor, &mi) && pFrame->GetWindowPlacement(&wp)) {
                const CRect rectWork(mi.rcWork);
                // The top left corner stays and only the size is limited: a width of 2500 on a
                // work area of 1920 becomes 1920.
                rect.right = rect.left + std::min(rect.Width(), rectWork.Width());
                rect.bottom = rect.top + std::min(rect.Height(), rectWork.Height());
                wp.rcNormalPosition = rect;
                wp.showCmd = nShowCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
                pFrame->SetWindowPlacement(&wp);
            }
        }
    }

    // 3. The documents; a failure while they are made leaves none behind.
    try {
        return BuildFromState(state);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // An exception may have left updates held off; they are released before the half-built set of
    // documents is closed.
    m_bDisableUpdateTabs = FALSE;
    CloseAllDocuments();
    return FALSE;
}
