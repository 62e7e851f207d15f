// The ribbon bar's saved state (quick access toolbar, minimised and
// auto-hide modes, the user's customisation) and the customisation pages'
// hand-over.
#include "VizoRibbonBar.h"

#include "RibbonKeyTips.h"
#include "VizoRegisteredMessages.h"
#include "VizoRegistrySP.h"
#include "VizoRibbonCategory.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonDefaultPanelButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonQuickAccessToolbar.h"
#include "VizoRibbonStateRecord.h"
#include "VizoWinApp.h"

#include "WinApp.h"

#include "toolkit_resource.h"

#include <cstdio>

// Returns the first category whose ordinal is nNumber, skipping empty slots, or null when none
// matches. ApplyCustomizationData reads null in two ways: a custom category still has to be
// created, or a custom panel has no category to go into.
static CVizoRibbonCategory* StateFindCategory(const std::vector<CVizoRibbonCategory*>& categories, int nNumber)
{
    for (CVizoRibbonCategory* pCategory : categories)
        if (pCategory != nullptr && pCategory->GetOrdinal() == nNumber)
            return pCategory;
    return nullptr;
}

// Quick access buttons of collapsed panels whose panel left the ribbon.
static void StateDropOrphanPanelButtons(CVizoRibbonQuickAccessToolbar& qat,
                                        const std::vector<CVizoRibbonCategory*>& categories)
{
    // Counts down because RemoveCommand takes a button out of the toolbar: counting up, the button
    // after a removed one would slide into its index and be passed over.
    for (int i = qat.GetCount() - 1; i >= 0; --i) {
        CVizoBaseRibbonElement* pElement = qat.GetButton(i);
        // A toolbar button may be a copy. The search below compares addresses with the panels' own
        // default buttons, so the copy's original is what has to be compared.
        CVizoBaseRibbonElement* pSource = pElement != nullptr && pElement->GetOriginal() != nullptr
                                              ? pElement->GetOriginal()
                                              : pElement;
        auto* pDefault = DYNAMIC_DOWNCAST(CVizoRibbonDefaultPanelButton, pSource);
        if (pDefault == nullptr)
            continue;
        BOOL bFound = FALSE;
        for (CVizoRibbonCategory* pCategory : categories)
            for (int j = 0; pCategory != nullptr && j < pCategory->GetPanelCount() && !bFound; ++j)
                bFound = &pCategory->GetPanel(j)->GetDefaultButton() == pDefault;
        if (!bFound)
            qat.RemoveCommand(pElement);
    }
}

// The marks the customisation pages set: a category they made, and one or
// a panel they removed.
static BOOL StateCategoryNew(const CVizoRibbonCategory* pCategory)
{
    return pCategory->m_nCustomState[0] != 0;
}

static BOOL StateCategoryRemoved(const CVizoRibbonCategory* pCategory)
{
    return pCategory->m_nCustomState[1] != 0;
}

// A panel counts as removed when both marks are there, a pending change and a negative key; a
// negative key by itself is not enough.
static BOOL StatePanelRemoved(const CVizoRibbonPanel* pPanel)
{
    return pPanel->m_bIsPendingChanged && pPanel->m_nCustomKey < 0;
}

// Builds the key that LoadState and SaveState share, so both must be given the same arguments. A
// path passed in is used as it is and needs its own trailing backslash. With path "P\", index 5
// and uiID 0x1F the result is "P\ZUZRibbonBar-51f": the index in decimal, then uiID in hex with
// nothing between them.
CString CVizoRibbonBar::GetStateKeyName(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    CString strPath(lpszProfileName != nullptr ? lpszProfileName : L"");
    if (strPath.IsEmpty()) {
        // SOFTWARE\<registry key>\<profile>\VIZORibbons\, empty without
        // either name.
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pszRegistryKey != nullptr && pApp->m_pszRegistryKey[0] != 0 &&
            pApp->m_pszProfileName != nullptr && pApp->m_pszProfileName[0] != 0) {
            strPath.Format(L"SOFTWARE\\%s\\%s\\VIZORibbons\\", pApp->m_pszRegistryKey, pApp->m_pszProfileName);
        }
    }
    // Index -1 stands for the bar's own control ID. Before the window exists there is no ID to ask
    // for, and -1 itself goes into the name.
    const int nID = nIndex == -1 && GetSafeHwnd() != nullptr ? GetDlgCtrlID() : nIndex;
    CString strKey;
    if (uiID == static_cast<UINT>(-1))
        strKey.Format(L"%sZUZRibbonBar-%d", static_cast<LPCTSTR>(strPath), nID);
    else
        strKey.Format(L"%sZUZRibbonBar-%d%x", static_cast<LPCTSTR>(strPath), nID, uiID);
    return strKey;
}

// Reads the whole record first and then applies it in steps: toolbar position, hide mode,
// customisation, quick access commands, layout, base class. Without a saved key it returns FALSE
// before anything on the bar has changed.
BOOL CVizoRibbonBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetStateKeyName(lpszProfileName, nIndex, uiID);
    CVizoRibbonStateRecord record;
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
        if (!reg.Open(strKey))
            return FALSE;
        record.Read(reg);
    }

    if (record.m_bQATOnTopFound)
        SetQuickAccessToolbarOnTop(record.m_bQATOnTop);

    // Auto-hide wins over minimised when both were saved. With a transparent caption auto-hide is
    // not restored, and the minimised value is looked at instead.
    if (record.m_dwAutoHide != 0 && !m_bIsTransparentCaption) {
        SetAutoHideMode(TRUE);
    } else if (record.m_dwMinimized != 0) {
        // Bit 0 of m_dwHideFlags is the minimised state, the same bit SaveState reads back. The
        // active category's elements are hidden along with it, since setting the flag alone does
        // not touch them.
        m_dwHideFlags |= 1u;
        if (CVizoRibbonCategory* pActive = GetActiveCategory())
            pActive->ShowElements(FALSE);
    }

    if (m_bCustomizationEnabled) {
        CVizoRibbonCustomizationData data;
        if (data.LoadFromXML(record.m_strCustomization, this)) {
            // The ribbon changed: what the user did to its own tabs and
            // groups no longer fits; what the user made stays.
            if (data.m_nVersionStamp != m_nCustomizationVersion)
                data.ClearBuiltInChanges();
            data.ApplyTo(this);
            // Has to follow ApplyTo: the order of the tabs is taken from the bar's
            // m_pCustomizationData, not from the local data.
            ActivateFirstCustomizedCategory();
        }
    }

    CList<UINT, UINT> lstCommands;
    for (UINT id : record.m_arQATCommands)
        lstCommands.AddTail(id);
    // The commands go in after the customisation, so SetCommands works on a ribbon that already
    // has the user's tabs and groups. It also runs when the saved list is empty.
    if (CVizoRibbonQuickAccessToolbar* pQAT = GetQuickAccessToolbar())
        pQAT->SetCommands(this, lstCommands, nullptr);

    RecalcBarLayout();
    return CVizoBaseControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

// Walks the categories in the user's order and makes the first one that is shown active. If that
// one is active already nothing changes, and if none is shown the old active category stays.
void CVizoRibbonBar::ActivateFirstCustomizedCategory()
{
    std::vector<CVizoRibbonCategory*> categories;
    for (int i = 0; i < GetCategoryCount(); ++i)
        categories.push_back(GetCategory(i));
    std::vector<CVizoRibbonCategory*> ordered;
    m_pCustomizationData->GetCategoriesOrder(categories, ordered);
    for (CVizoRibbonCategory* pCategory : ordered) {
        if (pCategory == nullptr || !IsCategoryShown(pCategory))
            continue;
        CVizoRibbonCategory* pActive = GetActiveCategory();
        if (pCategory != pActive) {
            if (pActive != nullptr)
                pActive->SetActive(FALSE);
            // Pointer and flag are set directly and have to agree; the old category was switched
            // off just above, so two are not marked active at once.
            m_pActiveCategory = pCategory;
            pCategory->m_bIsActive = TRUE;
        }
        break;
    }
}

BOOL CVizoRibbonBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    const CString strKey = GetStateKeyName(lpszProfileName, nIndex, uiID);
    // Stays FALSE when the key cannot be created or the record cannot be written. The method then
    // reports failure even if the base class saved its part.
    BOOL bSaved = FALSE;
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        if (reg.CreateKey(strKey)) {
            CVizoRibbonStateRecord record;
            record.m_bQATOnTop = IsQuickAccessToolbarOnTop();
            CList<UINT, UINT> lstCommands;
            GetQuickAccessCommands(lstCommands);
            for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr;)
                record.m_arQATCommands.push_back(lstCommands.GetNext(pos));
            record.m_dwMinimized = (m_dwHideFlags & 1u) != 0 ? 1u : 0u;
            record.m_dwAutoHide = m_bAutoHideMode ? 1u : 0u;
            // With customisation off the string stays empty, and Write is told so through its
            // second argument.
            if (m_bCustomizationEnabled)
                m_pCustomizationData->SaveToXML(record.m_strCustomization);
            bSaved = record.Write(reg, m_bCustomizationEnabled);
        }
    }
    // The base state is saved whatever became of the ribbon's own values.
    const BOOL bBase = CVizoBaseControlBar::SaveState(lpszProfileName, nIndex, uiID);
    if (!bSaved) {
        std::fprintf(stderr, "lumbr: the ribbon's state could not be written to %ls\n", static_cast<LPCTSTR>(strKey));
        return FALSE;
    }
    return bBase;
}

// Without labels just the switch changes, and labels and pictures from an earlier call stay. With
// labels both picture strips are emptied first, so a missing small strip name leaves both empty:
// the large one is not loaded on its own.
void CVizoRibbonBar::EnableCustomization(BOOL bEnable, const CVizoRibbonCustomizationLabels* pLabels)
{
    m_bCustomizationEnabled = bEnable;
    if (pLabels == nullptr)
        return;
    m_CustomizationLabels.CopyFrom(*pLabels);
    m_CustomizationSmallImages.Clear();
    m_CustomizationLargeImages.Clear();
    if (m_CustomizationLabels.m_strSmallImages.IsEmpty())
        return;
    // The size of one picture is set before the strip is loaded: 16 by 16 here and 32 by 32 for
    // the large strip, both before DPI scaling.
    m_CustomizationSmallImages.SetImageSize(CSize(16, 16));
    m_CustomizationSmallImages.LoadStr(m_CustomizationLabels.m_strSmallImages);
    if (!m_CustomizationLabels.m_strLargeImages.IsEmpty()) {
        m_CustomizationLargeImages.SetImageSize(CSize(32, 32));
        m_CustomizationLargeImages.LoadStr(m_CustomizationLabels.m_strLargeImages);
    }
    // The strips are drawn at the DPI size, like every other ribbon image.
    if (VIZOGetGlobalData().GetDPIScale() != 1.0) {
        for (CVizoToolBarImages* pImages : {&m_CustomizationSmallImages, &m_CustomizationLargeImages})
            if (pImages->GetCount() > 0)
                CVizoGlobalUtils::ScaleImagesByDPI(*pImages);
    }
}

// Brings the bar in line with a customisation record in a fixed order: refresh or delete what is
// there, create what is absent, choose an active category, then tidy the toolbar and lay out. With
// customisation off the record is not even copied.
void CVizoRibbonBar::ApplyCustomizationData(CVizoRibbonCustomizationData& data)
{
    if (!m_bCustomizationEnabled)
        return;
    // Custom elements are deleted and made again: nothing may stay hot.
    DeactivateBar();
    // Both counters run on through the later loops, so key tips differ within one pass: with two
    // custom tabs refreshed as 1 and 2, the first newly created tab gets 3.
    int nCategoryTip = 1;
    int nPanelTip = 1;
    // The caller may pass the bar's own record, which must not be copied onto itself.
    if (&data != m_pCustomizationData.get())
        m_pCustomizationData->CopyFrom(data);
    CVizoRibbonCustomizationData& rec = *m_pCustomizationData;
    const CVizoRibbonCustomizationLabels& labels = m_CustomizationLabels;
    CVizoRibbonQuickAccessToolbar* pQAT = GetQuickAccessToolbar();

    // The categories there are: custom ones take their record or go; the
    // others keep or lose their custom panels.
    for (int i = 0; i < GetCategoryCount();) {
        CVizoRibbonCategory* pCategory = GetCategory(i);
        if (pCategory == nullptr) {
            ++i;
            continue;
        }
        if (pCategory->IsCustom() || StateCategoryRemoved(pCategory)) {
            CVizoRibbonCustomCategory* pRecord = rec.FindCustomCategory(pCategory->GetOrdinal());
            if (pRecord == nullptr || StateCategoryRemoved(pCategory)) {
                // The active pointer is dropped before the category is deleted, or it would point
                // at freed memory. The search further down picks a new active category.
                if (GetActiveCategory() == pCategory)
                    m_pActiveCategory = nullptr;
                // i is not advanced after the erase, because the next category has moved into this
                // slot.
                m_arCategories.erase(m_arCategories.begin() + i);
                delete pCategory;
                continue;
            }
            pCategory->ApplyCustomizationData(m_pCustomizationData.get());
            pCategory->SetKeys(VizoRibbonCustomKeyTip(labels.m_strTabKeyPrefix, nCategoryTip++));
            ++i;
            continue;
        }
        for (int j = 0; j < pCategory->GetPanelCount();) {
            CVizoRibbonPanel* pPanel = pCategory->GetPanel(j);
            // The bar's own panels are passed over unless they are marked as removed.
            if (pPanel == nullptr || (!pPanel->IsCustom() && !StatePanelRemoved(pPanel))) {
                ++j;
                continue;
            }
            CVizoRibbonCustomPanel* pRecord = rec.FindCustomPanel(pCategory->GetOrdinal(), pPanel->m_nCustomKey);
            if (pRecord != nullptr && !StatePanelRemoved(pPanel)) {
                pPanel->LoadCustomElements(this, *pRecord);
                pPanel->SetKeys(VizoRibbonCustomKeyTip(labels.m_strGroupKeyPrefix, nPanelTip++));
                ++j;
                continue;
            }
            // The default button belongs to the panel, so it is taken off the toolbar while the
            // panel still exists.
            if (pQAT != nullptr)
                pQAT->RemoveCommand(&pPanel->GetDefaultButton());
            // j stays where it is: the next panel takes the removed one's index.
            pCategory->RemovePanel(j, TRUE);
        }
        ++i;
    }

    // Custom categories the bar does not carry yet.
    for (CVizoRibbonCustomCategory* pRecord : rec.m_arCustomCategories) {
        if (pRecord == nullptr || StateFindCategory(m_arCategories, pRecord->m_nKey) != nullptr)
            continue;
        CVizoRibbonCategory* pCategory = pRecord->CreateCategory(this);
        if (pCategory == nullptr)
            continue;
        AddCustomCategory(pCategory, 0);
        pCategory->SetKeys(VizoRibbonCustomKeyTip(labels.m_strTabKeyPrefix, nCategoryTip++));
    }

    // Custom panels of the bar's own categories.
    for (const auto& [key, pRecord] : rec.m_mapCustomPanels) {
        if (pRecord == nullptr)
            continue;
        // The bits of the map key above the low 16 hold the category's ordinal: key 0x00030007
        // gives category 3.
        CVizoRibbonCategory* pCategory = StateFindCategory(m_arCategories, static_cast<int>(key >> 16));
        if (pCategory == nullptr)
            continue;
        // Panels already on the bar were refreshed in the first loop; adding them again here would
        // show them twice.
        BOOL bFound = FALSE;
        for (int j = 0; j < pCategory->GetPanelCount() && !bFound; ++j)
            bFound = pCategory->GetPanel(j) != nullptr && pCategory->GetPanel(j)->m_nCustomKey == pRecord->m_nKey;
        if (bFound)
            continue;
        CVizoRibbonPanel* pPanel = pRecord->AddPanel(this, pCategory);
        if (pPanel == nullptr)
            continue;
        pPanel->SetKeys(VizoRibbonCustomKeyTip(labels.m_strGroupKeyPrefix, nPanelTip++));
    }

    // The active category must still be shown.
    CVizoRibbonCategory* pActive = GetActiveCategory();
    // The active category may have become hidden through the new record. Its panels are told to
    // hide before the pointer is cleared, as nothing later in this method would reach them through
    // it.
    if (pActive != nullptr && rec.IsCategoryHidden(pActive)) {
        pActive->m_bIsActive = FALSE;
        for (int j = 0; j < pActive->GetPanelCount(); ++j)
            if (CVizoRibbonPanel* pPanel = pActive->GetPanel(j))
                pPanel->OnShow(FALSE);
        m_pActiveCategory = nullptr;
        pActive = nullptr;
    }
    if (pActive == nullptr) {
        for (int i = 0; i < GetCategoryCount(); ++i) {
            CVizoRibbonCategory* pCategory = GetCategory(i);
            if (pCategory != nullptr && IsCategoryShown(pCategory)) {
                pCategory->m_bIsActive = TRUE;
                m_pActiveCategory = pCategory;
                pActive = pCategory;
                break;
            }
        }
    }
    // TRUE when no category can be shown at all, in which case m_pActiveCategory is null too.
    m_bNoActiveCategory = pActive == nullptr;
    if (m_uiActiveContext != 0)
        ShowContextCategories(m_uiActiveContext, TRUE);

    // Quick access buttons of panels that are gone.
    if (pQAT != nullptr)
        StateDropOrphanPanelButtons(*pQAT, m_arCategories);

    ForceRecalcLayout();
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Ends a customisation session. With bKeep FALSE, categories created in it are deleted; with TRUE
// they lose their "new" mark and stay. Each category that remains then resets its own state with
// the same choice.
void CVizoRibbonBar::ResetCustomizationState(BOOL bKeep)
{
    for (int i = 0; i < GetCategoryCount();) {
        CVizoRibbonCategory* pCategory = GetCategory(i);
        if (pCategory != nullptr && StateCategoryNew(pCategory) && !bKeep) {
            if (GetActiveCategory() == pCategory)
                m_pActiveCategory = nullptr;
            m_arCategories.erase(m_arCategories.begin() + i);
            delete pCategory;
            continue;
        }
        if (pCategory != nullptr) {
            // Kept, a new tab is the user's like any other: a later Cancel
            // must not take it away.
            if (bKeep)
                pCategory->m_nCustomState[0] = 0;
            pCategory->ResetCustomizationState(bKeep);
        }
        ++i;
    }
}

void CVizoRibbonBar::SetQuickAccessDefaultState(const CVizoRibbonQATDefaultState& state)
{
    CVizoRibbonQuickAccessToolbar* pQAT = GetQuickAccessToolbar();
    if (pQAT == nullptr)
        return;
    // The state is copied first because GetDefaultCommands is asked for the resulting list right
    // after. The list is then set without a layout, which is left to the caller.
    pQAT->m_DefaultState.CopyFrom(state);
    CList<UINT, UINT> lstCommands;
    pQAT->GetDefaultCommands(lstCommands);
    SetQuickAccessCommands(lstCommands, FALSE);
}

void CVizoRibbonBar::SetQuickAccessCommands(const CList<UINT, UINT>& lstCommands, BOOL bRecalcLayout)
{
    DeactivateBar();
    CVizoRibbonQuickAccessToolbar* pQAT = GetQuickAccessToolbar();
    if (pQAT != nullptr) {
        CString strTip;
        {
            CVizoLocalResource localRes;
            strTip.LoadString(IDS_VIZO_RIBBON_CUSTOMIZE_QAT);
        }
        pQAT->Init(this, lstCommands, strTip);
    }
    if (bRecalcLayout) {
        // Set before the layout so that the flag is already in force while RecalcBarLayout runs.
        m_bForceRedraw = TRUE;
        RecalcBarLayout();
    }
}

void CVizoRibbonBar::GetQuickAccessCommands(CList<UINT, UINT>& lstCommands)
{
    // Emptied first, so a bar without a toolbar gives back an empty list instead of the caller's
    // old entries.
    lstCommands.RemoveAll();
    if (CVizoRibbonQuickAccessToolbar* pQAT = GetQuickAccessToolbar())
        pQAT->GetCommands(lstCommands);
}

void CVizoRibbonBar::PostQuickAccessCommands(const CList<UINT, UINT>& lstCommands, BOOL bQATOnTop)
{
    SetQuickAccessToolbarOnTop(bQATOnTop);
    // The list is copied into a member because the posted message is handled after this call
    // returns, when the caller's list may be gone. OnUpdateQATItems reads the member.
    m_lstPendingQATCommands.clear();
    for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr;)
        m_lstPendingQATCommands.push_back(lstCommands.GetNext(pos));
    if (GetSafeHwnd() != nullptr)
        PostMessage(VIZOMSG_DOVO_ON_UPDATE_QAT_ITEMS);
}

void CVizoRibbonBar::OnUpdateQATItems()
{
    DeactivateBar();
    if (CVizoRibbonQuickAccessToolbar* pQAT = GetQuickAccessToolbar()) {
        CList<UINT, UINT> lstCommands;
        for (UINT id : m_lstPendingQATCommands)
            lstCommands.AddTail(id);
        pQAT->ReplaceCommands(lstCommands);
    }
    RecalcBarLayout();
    if (CWnd* pFrame = GetParentFrame(); pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr) {
        // The frame is laid out as well as the bar, then repainted at once, so a change in the
        // toolbar's place or height reaches the windows around the ribbon.
        static_cast<CFrameWnd*>(pFrame)->RecalcLayout();
        pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    m_lstPendingQATCommands.clear();
}
