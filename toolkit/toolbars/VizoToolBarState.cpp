// A toolbar's saved state: its archive (the control bar's part, the
// editable buttons, text labels, title, floating width), its registry key
// "ZUZToolBar-<id>[<index>]" with the "Buttons", "OriginalItems" and
// "OrigResetItems" values, and the process-wide "ZUZToolbarParameters".
//
// What comes back from the registry is outside input. A bar takes a stored
// button list whole or not at all: buttons are read into a list of their
// own and checked (class, count, a button named twice) before the bar
// changes, so a damaged value leaves the resource content or the bar as it
// was, never a part of each.
#include "VizoToolBar.h"

#include "VizoCmdUsageCount.h"
#include "VizoCustomizeButton.h"
#include "VizoDockBarRow.h"
#include "VizoFrameServices.h"
#include "VizoRegistrySP.h"
#include "VizoStaticNames.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "Archive.h"
#include "Exception.h"
#include "MemFile.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

int CVizoToolBar::m_nMenuAnimationType = 0;
BOOL CVizoToolBar::m_bRecentlyUsedMenus = TRUE;
BOOL CVizoToolBar::m_bShowAllMenusAfterDelay = TRUE;

namespace {

// The MRU width is part of the archive from this data version on.
constexpr int kStateMruWidthVersion = 0x601FF;

BOOL StateWorkspaceReadsMruWidth()
{
    return g_pWorkspace != nullptr && g_pWorkspace->GetDataVersion() > kStateMruWidthVersion;
}

BOOL StateTracksOriginalItems()
{
    return g_pWorkspace != nullptr && g_pWorkspace->m_bResourceSmartUpdate;
}

CString StateRegPath(LPCTSTR lpszProfileName)
{
    return VIZOGetRegPath(CVizoStaticNames::Toolbars::ToolBars, lpszProfileName);
}

void StateDeleteButtons(std::vector<CVizoToolbarButton*>& buttons)
{
    for (CVizoToolbarButton* p : buttons)
        delete p;
    buttons.clear();
}

// Takes the toolbar buttons of a list read from the registry: every object
// must be a button and none may appear twice. FALSE (the list's objects
// deleted) otherwise.
BOOL StateTakeButtons(CObList& list, std::vector<CVizoToolbarButton*>& buttons)
{
    buttons.clear();
    BOOL bOk = TRUE;
    std::vector<CObject*> all;
    while (!list.IsEmpty())
        all.push_back(list.RemoveHead());
    for (CObject* p : all) {
        auto* pButton = DYNAMIC_DOWNCAST(CVizoToolbarButton, p);
        if (pButton == nullptr || std::find(buttons.begin(), buttons.end(), pButton) != buttons.end()) {
            bOk = FALSE;
            continue;
        }
        buttons.push_back(pButton);
    }
    if (!bOk) {
        // Non-buttons are freed once each, whatever the list held.
        std::vector<CObject*> freed;
        for (CObject* p : all) {
            if (p == nullptr || std::find(freed.begin(), freed.end(), p) != freed.end())
                continue;
            freed.push_back(p);
            delete p;
        }
        buttons.clear();
    }
    return bOk;
}

} // namespace

// ---- the archive ----

CString CVizoToolBar::GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    if (nIndex == -1)
        nIndex = GetSafeHwnd() != nullptr ? GetDlgCtrlID() : 0;
    const CString strPath = StateRegPath(lpszProfileName);
    CString strKey;
    if (uiID == static_cast<UINT>(-1))
        strKey.Format(L"%sZUZToolBar-%d", static_cast<LPCTSTR>(strPath), nIndex);
    else
        strKey.Format(L"%sZUZToolBar-%d%x", static_cast<LPCTSTR>(strPath), nIndex, uiID);
    return strKey;
}

void CVizoToolBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CVizoBaseToolBar::Serialize(ar);
        if (m_bLocked)
            return;
        // Fixed buttons (the customise button) are left out; the load puts
        // the bar's own back.
        CObList lstEditable;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
            if (pButton->IsEditable())
                lstEditable.AddTail(pButton);
        }
        lstEditable.Serialize(ar);
        ar << static_cast<int>(m_bTextLabels);
        CString strTitle;
        if (GetSafeHwnd() != nullptr)
            GetWindowText(strTitle);
        ar << strTitle;
        // Written under the condition it is read, so that nothing after it
        // (nor a cut after it) goes unnoticed.
        if (StateWorkspaceReadsMruWidth())
            ar << m_nMRUWidth;
        return;
    }
    // A damaged archive returns the bar to its resource content (without
    // one the bar stays as it was) and is reported to the reader, so that
    // a caller reading several objects stops at it.
    if (!LoadFromArchive(ar)) {
        if (CanRestoreOriginalState())
            RestoreOriginalState();
        AfxThrowArchiveException(CArchiveException::genericException);
    }
}

BOOL CVizoToolBar::LoadFromArchive(CArchive& ar)
{
    const DWORD dwBarStyle = m_dwBarStyle;
    const BOOL bRecentVisible = m_bRecentVisibleState;
    std::vector<CVizoToolbarButton*> buttons;
    int nTextLabels = 0;
    CString strTitle;
    int nMRUWidth = m_nMRUWidth;
    BOOL bOk = TRUE;
    try {
        CVizoBaseToolBar::Serialize(ar);
        // Only the alignment comes from the stored bits.
        m_dwBarStyle = dwBarStyle | (m_dwBarStyle & ~dwBarStyle & CBRS_VIZO_ALIGN_ANY);
        if (m_bLocked)
            return TRUE;
        const DWORD_PTR nCount = ar.ReadCount();
        // A button takes at least a class tag: a count the data cannot hold
        // fails before anything is made.
        ar.CheckCount(nCount, 2);
        if (nCount > static_cast<DWORD_PTR>(kMaxStoredButtons))
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            const size_t nMark = ar.GetLoadMark();
            CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CVizoToolbarButton));
            if (pObject == nullptr) {
                // An empty entry: the list is not the user's buttons.
                bOk = FALSE;
                break;
            }
            if (ar.GetLoadMark() == nMark) {
                // A reference to an object read before: it has an owner.
                AfxThrowArchiveException(CArchiveException::badIndex);
            }
            // The bar owns it now; a later reference to it is an error.
            ar.ForgetLoadedSince(nMark);
            auto* pButton = static_cast<CVizoToolbarButton*>(pObject);
            buttons.push_back(pButton);
            // Only editable buttons are stored: a fixed one (the chevron)
            // in the list is damage.
            if (!pButton->IsEditable())
                AfxThrowArchiveException(CArchiveException::badClass);
        }
        if (bOk) {
            ar >> nTextLabels;
            ar >> strTitle;
            if (StateWorkspaceReadsMruWidth())
                ar >> nMRUWidth;
        }
    } catch (CException* e) {
        e->Delete();
        bOk = FALSE;
    } catch (...) {
        bOk = FALSE;
    }
    if (!bOk) {
        StateDeleteButtons(buttons);
        m_dwBarStyle = dwBarStyle;
        m_bRecentVisibleState = bRecentVisible;
        return FALSE;
    }

    // Everything read: the bar takes it.
    std::unique_ptr<CVizoToolbarButton> pCustomize;
    if (m_pCustomizeBtn != nullptr)
        pCustomize.reset(m_pCustomizeBtn->CreateCopy());
    RemoveAllButtons();
    for (CVizoToolbarButton* pButton : buttons) {
        pButton->m_nStyle &= ~(TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED);
        m_Buttons.AddTail(pButton);
        pButton->OnParentChanged(this);
    }
    buttons.clear();
    if (AllowTextLabelsState())
        m_bTextLabels = nTextLabels != 0;
    if (pCustomize != nullptr) {
        CVizoToolbarButton* pCopy = pCustomize.release();
        if (InsertButton(pCopy, -1) >= 0)
            m_pCustomizeBtn = DYNAMIC_DOWNCAST(CCustomizeButton, pCopy);
        else
            delete pCopy;
    }
    LayoutButtons();
    if (GetSafeHwnd() != nullptr)
        SetWindowText(strTitle);
    if (!IsHideNonPermittedCommands()) {
        for (POSITION pos = m_lstUnpermittedCommands.GetHeadPosition(); pos != nullptr;) {
            const int iIndex = CommandToIndex(m_lstUnpermittedCommands.GetNext(pos), 0);
            if (iIndex >= 0)
                RemoveButton(iIndex);
        }
    }
    // A stored width of 0 or less, or past what a window can be, is noise.
    if (nMRUWidth > 0 && nMRUWidth <= 0x7FFF)
        m_nMRUWidth = nMRUWidth;
    return TRUE;
}

// ---- the bar's key ----

BOOL CVizoToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetStateKey(lpszProfileName, nIndex, uiID);
    BOOL bButtonsLoaded = FALSE;
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
        if (!reg.Open(strKey))
            return FALSE;
        BYTE* pData = nullptr;
        UINT nBytes = 0;
        if (!reg.Read(L"Buttons", &pData, &nBytes))
            return FALSE;
        try {
            CMemFile file(pData, nBytes);
            CArchive ar(&file, CArchive::load, 4096);
            bButtonsLoaded = LoadFromArchive(ar);
        } catch (CException* e) {
            e->Delete();
            bButtonsLoaded = FALSE;
        }
        delete[] pData;
        if (!bButtonsLoaded && CanRestoreOriginalState())
            RestoreOriginalState();
        LoadResetItems(reg);
        if (bButtonsLoaded && StateTracksOriginalItems())
            LoadOriginalItems(reg);
    }
    const BOOL bResult = CVizoBaseToolBar::LoadState(lpszProfileName, nIndex, uiID);
    AdjustBarLayout();
    if (GetSafeHwnd() != nullptr && IsDocked() && m_pDockBarRow != nullptr) {
        const BOOL bHorz = IsHorizontal();
        const CSize size = CalcFixedLayout(TRUE, bHorz);
        const int nDelta = (bHorz ? size.cy : size.cx) - m_pDockBarRow->GetRowHeight();
        if (nDelta != 0)
            m_pDockBarRow->Resize(nDelta);
    }
    // A stored list that could not be read is no loaded state.
    return bButtonsLoaded && bResult;
}

BOOL CVizoToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetStateKey(lpszProfileName, nIndex, uiID);
    try {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            ar.Close();
        }
        const UINT nBytes = static_cast<UINT>(file.GetLength());
        BYTE* pData = file.Detach();
        if (pData != nullptr) {
            CVizoRegistrySP regSP;
            CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
            if (reg.CreateKey(strKey)) {
                if (GetSafeHwnd() != nullptr) {
                    CString strName;
                    GetWindowText(strName);
                    reg.Write(L"Name", strName);
                }
                if (reg.Write(L"Buttons", pData, nBytes) && StateTracksOriginalItems())
                    SaveOriginalItems(reg);
                SaveResetItems(reg);
            }
            std::free(pData);
        }
    } catch (CException* e) {
        e->Delete();
    }
    return CVizoBaseToolBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CVizoToolBar::RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.DeleteKey(GetStateKey(lpszProfileName, nIndex, uiID));
}

// ---- original and reset items ----

BOOL CVizoToolBar::LoadResetItems(CVizoRegistry& reg)
{
    CObList list;
    if (!reg.Read(L"OrigResetItems", list) || list.IsEmpty())
        return TRUE;
    std::vector<CVizoToolbarButton*> buttons;
    // A list holding anything but buttons is damaged: the reset items stay
    // as the resource made them.
    if (!StateTakeButtons(list, buttons) || buttons.size() > static_cast<size_t>(kMaxStoredButtons)) {
        StateDeleteButtons(buttons);
        return TRUE;
    }
    ClearButtonList(m_OrigResetButtons);
    for (CVizoToolbarButton* p : buttons)
        m_OrigResetButtons.AddTail(p);
    return TRUE;
}

void CVizoToolBar::SaveResetItems(CVizoRegistry& reg)
{
    if (!m_OrigResetButtons.IsEmpty())
        reg.Write(L"OrigResetItems", m_OrigResetButtons);
}

BOOL CVizoToolBar::LoadOriginalItems(CVizoRegistry& reg)
{
    CObList list;
    if (!reg.Read(L"OriginalItems", list))
        return FALSE;
    std::vector<CVizoToolbarButton*> buttons;
    if (!StateTakeButtons(list, buttons) || buttons.size() > static_cast<size_t>(kMaxStoredButtons)) {
        StateDeleteButtons(buttons);
        return FALSE;
    }
    CObList saved;
    for (CVizoToolbarButton* p : buttons)
        saved.AddTail(p);
    const BOOL bChanged = MergeOriginalItems(saved);
    while (!saved.IsEmpty())
        delete saved.RemoveHead();
    return bChanged;
}

void CVizoToolBar::SaveOriginalItems(CVizoRegistry& reg)
{
    if (!m_OrigButtons.IsEmpty())
        reg.Write(L"OriginalItems", m_OrigButtons);
}

void CVizoToolBar::SetOriginalItems(CObList& list)
{
    ClearButtonList(m_OrigButtons);
    while (!list.IsEmpty()) {
        CObject* p = list.RemoveHead();
        if (auto* pButton = DYNAMIC_DOWNCAST(CVizoToolbarButton, p))
            m_OrigButtons.AddTail(pButton);
        else
            delete p;
    }
}

BOOL CVizoToolBar::MergeOriginalItems(CObList& lstSaved)
{
    auto findIn = [](const CObList& list, const CVizoToolbarButton* pButton) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            auto* p = static_cast<CVizoToolbarButton*>(list.GetNext(pos));
            if (p->HasSameCommand(pButton))
                return true;
        }
        return false;
    };
    BOOL bChanged = FALSE;

    // Dropped by the program since the save: off the user's bar too.
    for (POSITION pos = lstSaved.GetHeadPosition(); pos != nullptr;) {
        auto* pSaved = static_cast<CVizoToolbarButton*>(lstSaved.GetNext(pos));
        if (findIn(m_OrigButtons, pSaved))
            continue;
        bChanged = TRUE;
        if (pSaved->IsSeparator())
            continue;
        const int iIndex = CommandToIndex(pSaved->m_nID, 0);
        if (iIndex >= 0)
            RemoveButton(iIndex);
        if (m_bQuickCustomize) {
            for (POSITION posReset = m_OrigResetButtons.GetHeadPosition(); posReset != nullptr;) {
                const POSITION posThis = posReset;
                auto* pReset = static_cast<CVizoToolbarButton*>(m_OrigResetButtons.GetNext(posReset));
                if (pReset->m_nID == pSaved->m_nID) {
                    m_OrigResetButtons.RemoveAt(posThis);
                    delete pReset;
                    break;
                }
            }
        }
    }

    // New in the program: at its resource place, clamped to the end.
    int i = 0;
    for (POSITION pos = m_OrigButtons.GetHeadPosition(); pos != nullptr; ++i) {
        auto* pOrig = static_cast<CVizoToolbarButton*>(m_OrigButtons.GetNext(pos));
        if (findIn(lstSaved, pOrig))
            continue;
        bChanged = TRUE;
        const int iInsertAt = std::min(i, GetCount());
        if (pOrig->m_nID == 0) {
            InsertSeparator(iInsertAt);
            continue;
        }
        CVizoToolbarButton button(pOrig->m_nID, GetDefaultImage(pOrig->m_nID), nullptr, FALSE, m_bLocked);
        InsertButtonCopy(button, iInsertAt);
        if (m_bQuickCustomize) {
            const int nReset = static_cast<int>(m_OrigResetButtons.GetCount());
            if (i <= nReset) {
                CVizoToolbarButton* pCopy = button.CreateCopy();
                if (pCopy != nullptr) {
                    if (i == nReset)
                        m_OrigResetButtons.AddTail(pCopy);
                    else
                        m_OrigResetButtons.InsertBefore(m_OrigResetButtons.FindIndex(i), pCopy);
                }
            }
        }
    }

    if (lstSaved.GetCount() != m_OrigButtons.GetCount()) {
        bChanged = TRUE;
    } else {
        POSITION posSaved = lstSaved.GetHeadPosition();
        for (POSITION pos = m_OrigButtons.GetHeadPosition(); pos != nullptr && posSaved != nullptr;) {
            auto* pOrig = static_cast<CVizoToolbarButton*>(m_OrigButtons.GetNext(pos));
            auto* pSaved = static_cast<CVizoToolbarButton*>(lstSaved.GetNext(posSaved));
            if (pOrig->m_nID != pSaved->m_nID)
                bChanged = TRUE;
        }
    }
    m_bResourceWasChanged = bChanged;
    return bChanged;
}

// ---- process-wide parameters ----

namespace {

CString StateParametersKey(LPCTSTR lpszProfileName)
{
    return StateRegPath(lpszProfileName) + L"ZUZToolbarParameters";
}

// A stored flag: anything but 0 is on.
BOOL StateReadFlag(CVizoRegistry& reg, LPCTSTR lpszName, BOOL& bValue)
{
    int n = 0;
    if (!reg.Read(lpszName, n))
        return FALSE;
    bValue = n != 0;
    return TRUE;
}

// The popup animation kinds 0-3, and 999 for the system's choice.
int StateValidMenuAnimation(int n)
{
    return (n >= 0 && n <= 3) || n == 999 ? n : 0;
}

} // namespace

BOOL CVizoToolBar::LoadParameters(LPCTSTR lpszProfileName)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(StateParametersKey(lpszProfileName)))
        return FALSE;
    // Values in stored order; reading stops at the first that is missing or
    // of the wrong kind, and what came before stays.
    int nAnimation = 0;
    BOOL bLook2000 = FALSE;
    BOOL bLargeIcons = m_bLargeIcons;
    BOOL bAll = FALSE;
    do {
        if (!StateReadFlag(reg, L"Tooltips", m_bShowTooltips))
            break;
        if (!StateReadFlag(reg, L"ShortcutKeys", m_bShowShortcutKeys))
            break;
        if (!StateReadFlag(reg, L"LargeIcons", bLargeIcons))
            break;
        if (!reg.Read(L"MenuAnimation", nAnimation))
            break;
        if (!StateReadFlag(reg, L"RecentlyUsedMenus", m_bRecentlyUsedMenus))
            break;
        if (!StateReadFlag(reg, L"MenuShadows", CVizoToolbarState::s_bMenuShadows))
            break;
        if (!StateReadFlag(reg, L"ShowAllMenusAfterDelay", m_bShowAllMenusAfterDelay))
            break;
        if (!StateReadFlag(reg, L"Look2000", bLook2000))
            break;
        // A damaged image leaves the counts as they were.
        if (!reg.Read(L"CommandsUsage", static_cast<CObject&>(CCmdUsageCount::Instance())))
            break;
        bAll = TRUE;
    } while (false);
    m_nMenuAnimationType = StateValidMenuAnimation(nAnimation);
    SetLargeIcons(bLargeIcons);
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->SetLook2000(bLook2000);
    return bAll;
}

BOOL CVizoToolBar::SaveParameters(LPCTSTR lpszProfileName)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    if (!reg.CreateKey(StateParametersKey(lpszProfileName)))
        return FALSE;
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    const BOOL bLook2000 = pManager != nullptr && pManager->IsLook2000();
    return reg.Write(L"Tooltips", static_cast<int>(m_bShowTooltips)) &&
           reg.Write(L"ShortcutKeys", static_cast<int>(m_bShowShortcutKeys)) &&
           reg.Write(L"LargeIcons", static_cast<int>(m_bLargeIcons)) &&
           reg.Write(L"MenuAnimation", m_nMenuAnimationType) &&
           reg.Write(L"RecentlyUsedMenus", static_cast<int>(m_bRecentlyUsedMenus)) &&
           reg.Write(L"MenuShadows", static_cast<int>(CVizoToolbarState::s_bMenuShadows)) &&
           reg.Write(L"ShowAllMenusAfterDelay", static_cast<int>(m_bShowAllMenusAfterDelay)) &&
           reg.Write(L"Look2000", static_cast<int>(bLook2000)) &&
           reg.Write(L"CommandsUsage", static_cast<CObject&>(CCmdUsageCount::Instance()));
}

BOOL CVizoToolBar::LoadLargeIconsParameter(LPCTSTR lpszProfileName)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(StateParametersKey(lpszProfileName)))
        return FALSE;
    return StateReadFlag(reg, L"LargeIcons", m_bLargeIcons);
}
