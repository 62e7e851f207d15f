// The customisation record against the ribbon's own objects: applying it to
// the bar, ordering, naming and hiding categories and panels, and building
// the user's categories and panels.
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomizationConstructor.h"
#include "VizoRibbonCustomizationInfo.h"

#include "VizoBaseRibbonElement.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPanel.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

BOOL CVizoRibbonCustomizationData::ApplyTo(CVizoRibbonBar* pBar)
{
    if (pBar == nullptr)
        return FALSE;
    pBar->ApplyCustomizationData(*this);
    // The stamp is read after the bar has applied the record, so it is the version the bar holds
    // once the record's changes are in, not the one from before.
    m_nVersionStamp = pBar->GetCustomizationVersion();
    return TRUE;
}

namespace {

// User groups kept from a stored value: far more than a ribbon can show,
// and each one becomes a live group with its commands.
constexpr int kCustomDataMaxUserGroups = 4096;
// Longest name kept; longer ones are cut.
constexpr int kCustomDataMaxName = 1024;

// VizoCustomPanelMapKey keeps 16 bits of a panel key, so a larger key would fall on another
// group's entry: 65537 & 0xFFFF is 1. Zero and negative keys are refused because 1 is the lowest
// number a user tab or group can have.
bool CustomDataKeyInRange(int nKey)
{
    return nKey >= 1 && nKey <= 0xFFFF;
}

void CustomDataClampName(CString& strName, LPCSTR lpszWhat, int nKey)
{
    if (strName.GetLength() <= kCustomDataMaxName)
        return;
    // Logged before the cut, while GetLength still gives the original length.
    std::fprintf(stderr, "ribbon customisation: %s %d: name of %d characters cut to %d\n", lpszWhat, nKey,
                 strName.GetLength(), kCustomDataMaxName);
    strName = strName.Left(kCustomDataMaxName);
    // A cut just after a space would leave it at the end, where the next
    // load trims it: cut as the load reads it, so that a save loads the same.
    strName.TrimRight();
}

// Whether the user group's record stays: its key in range and the user
// group budget not spent. Names are cut to length.
bool CustomDataKeepPanel(CVizoRibbonCustomPanel& panel, int& nGroups, int& nOverBudget)
{
    // The key is tested before the budget, so a record dropped for its key does not use up a place
    // that a usable group could have had.
    if (!CustomDataKeyInRange(panel.m_nKey)) {
        std::fprintf(stderr, "ribbon customisation: user group record dropped: key %d outside 1..65535\n",
                     panel.m_nKey);
        return false;
    }
    if (nGroups >= kCustomDataMaxUserGroups) {
        // Counted here without a log line of its own; CustomDataDropHostile reports the total
        // once, so a huge file cannot flood the log.
        ++nOverBudget;
        return false;
    }
    ++nGroups;
    CustomDataClampName(panel.m_strName, "user group", panel.m_nKey);
    // Command ids already met in this group. Lookups such as the one in MoveCustomElement go by id
    // and stop at the first match, so a second record with the same id could not be reached. The
    // first one stays and later ones go: ids 5, 9, 5 leave 5, 9. Null entries are passed over and
    // keep their place.
    std::set<int> commands;
    auto& elements = panel.m_arElements;
    for (auto it = elements.begin(); it != elements.end();) {
        CVizoRibbonCustomElement* pElement = *it;
        if (pElement != nullptr && !commands.insert(pElement->m_nID).second) {
            std::fprintf(stderr, "ribbon customisation: user group %d: command %u given twice, dropped\n",
                         panel.m_nKey, static_cast<UINT>(pElement->m_nID));
            // The vector holds owning raw pointers and erase does not free what they point to, so
            // the record is deleted first. The erase result is the next element, which is why the
            // loop continues without ++it.
            delete pElement;
            it = elements.erase(it);
            continue;
        }
        if (pElement != nullptr)
            CustomDataClampName(pElement->m_strName, "command", pElement->m_nID);
        ++it;
    }
    return true;
}

// Drops what no ribbon could carry: tabs and groups keyed outside 1..65535,
// a tab key given twice, user groups past the budget; cuts long names.
// Each drop is logged; the rest applies.
void CustomDataDropHostile(CVizoRibbonCustomizationData& data)
{
    // Both counters run across the user tabs' groups and the groups recorded one by one, so the
    // budget is shared. The tabs are walked first; m_mapCustomPanels gets what is left, in
    // ascending map key order.
    int nGroups = 0;
    int nOverBudget = 0;
    std::set<int> tabKeys;
    auto& tabs = data.m_arCustomCategories;
    for (auto it = tabs.begin(); it != tabs.end();) {
        CVizoRibbonCustomCategory* pTab = *it;
        if (pTab == nullptr) {
            ++it;
            continue;
        }
        // The range test comes first, so a key out of range never enters tabKeys. The insert both
        // tests and records the key: with tabs keyed 3, 70000, 3 the first stays, the second is
        // outside the range and the third is given twice.
        const char* pszWhy = !CustomDataKeyInRange(pTab->m_nKey)   ? "outside 1..65535"
                             : !tabKeys.insert(pTab->m_nKey).second ? "given twice"
                                                                    : nullptr;
        if (pszWhy != nullptr) {
            std::fprintf(stderr, "ribbon customisation: user tab record dropped: key %d %s\n", pTab->m_nKey,
                         pszWhy);
            // The tab's destructor releases its group records too. They have not been counted yet,
            // so a dropped tab costs nothing of the group budget.
            delete pTab;
            it = tabs.erase(it);
            continue;
        }
        CustomDataClampName(pTab->m_strName, "user tab", pTab->m_nKey);
        auto& panels = pTab->m_arPanels;
        for (auto itPanel = panels.begin(); itPanel != panels.end();) {
            // The double dereference turns the owning pointer into the record that
            // CustomDataKeepPanel may edit in place; when it answers false, deleting the record is
            // left to this loop.
            if (*itPanel != nullptr && !CustomDataKeepPanel(**itPanel, nGroups, nOverBudget)) {
                delete *itPanel;
                itPanel = panels.erase(itPanel);
            } else
                ++itPanel;
        }
        ++it;
    }
    for (auto it = data.m_mapCustomPanels.begin(); it != data.m_mapCustomPanels.end();) {
        if (it->second != nullptr && !CustomDataKeepPanel(*it->second, nGroups, nOverBudget)) {
            delete it->second;
            it = data.m_mapCustomPanels.erase(it);
        } else
            ++it;
    }
    if (nOverBudget > 0)
        std::fprintf(stderr, "ribbon customisation: %d user group records past the first %d dropped\n", nOverBudget,
                     kCustomDataMaxUserGroups);
}

} // namespace

BOOL CVizoRibbonCustomizationData::LoadFromXML(const CString& strXML, CVizoRibbonBar* pBar)
{
    // Called without the bar, so the bar's next tab number stays as it is while the record is
    // emptied.
    RemoveAll();
    CVizoRibbonCustomizationInfo info;
    if (strXML.IsEmpty() || !info.FromTag(strXML))
        return FALSE;
    // The bar sees the parsed document before anything is built from it. A refusal returns with
    // the record still empty from RemoveAll.
    if (pBar != nullptr && !pBar->DefaultTrueOptionH(&info))
        return FALSE;
    CVizoRibbonCustomizationConstructor(info).Construct(*this);
    // Runs on the finished record, so the later steps, such as CreateCategory and CreatePanel,
    // meet keys in range and names of limited length. Records dropped here do not make the load
    // fail: the result is still TRUE.
    CustomDataDropHostile(*this);
    return TRUE;
}

// The bar must not be null. With a next number of 8 and 3 tabs dropped it becomes 5; with 2 and 3
// it would be -1 and is held at 1.
void CVizoRibbonCustomizationData::LowerNextCategoryKey(CVizoRibbonBar* pBar, int nTabs)
{
    // The bar numbered the user's tabs last, so their keys come free.
    pBar->m_nNextCategoryNumber = std::max(1, pBar->m_nNextCategoryNumber - nTabs);
}

// Each item goes before the first one whose position is greater: a stable
// sort by position.
template <class T, class PosFn>
static void CustomDataByPosition(std::vector<T*>& items, PosFn&& positionOf)
{
    // Positions are looked up once per item and sorted as pairs, so the comparison does not search
    // the maps again. Null items and items without a position count as -1 and come first, in their
    // given order.
    std::vector<std::pair<int, T*>> keyed;
    keyed.reserve(items.size());
    for (T* p : items)
        keyed.emplace_back(p != nullptr ? positionOf(p) : -1, p);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        items[i] = keyed[i].second;
}

int CVizoRibbonCustomizationData::GetPanelKey(const CVizoRibbonPanel* pPanel)
{
    // Key 0 counts as a key here, although a user group's record needs at least 1.
    return pPanel != nullptr && pPanel->m_nCustomKey >= 0 ? pPanel->m_nCustomKey : -1;
}

int CVizoRibbonCustomizationData::GetCategoryPosition(const CVizoRibbonCategory* pCategory) const
{
    // A null tab or one numbered below 1 has no position, so callers may pass either without a
    // check of their own.
    return pCategory != nullptr && pCategory->GetOrdinal() >= 1 ? GetCategoryOrderIndex(pCategory->GetOrdinal()) : -1;
}

int CVizoRibbonCustomizationData::GetPanelPosition(const CVizoRibbonPanel* pPanel) const
{
    const int nKey = GetPanelKey(pPanel);
    return nKey >= 0 ? GetPanelOrderIndex(static_cast<DWORD>(nKey)) : -1;
}

UINT CVizoRibbonCustomizationData::GetCategoryContextID(const CVizoRibbonCategory* pCategory) const
{
    if (pCategory == nullptr)
        return 0;
    // The record's context wins even when it is 0, so a user tab can be turned into an ordinary
    // one before the live tab is changed.
    if (const CVizoRibbonCustomCategory* pRecord = FindCustomCategory(pCategory->GetOrdinal());
        pRecord != nullptr && pCategory->GetOrdinal() >= 1)
        return static_cast<UINT>(pRecord->m_nContextID);
    return pCategory->GetContextID();
}

void CVizoRibbonCustomizationData::GetCategoriesOrder(const std::vector<CVizoRibbonCategory*>& categories,
                                                      std::vector<CVizoRibbonCategory*>& ordered)
{
    // The result is cleared before the input is read, so the two arguments must be different
    // vectors.
    ordered.clear();
    std::vector<CVizoRibbonCategory*> work;
    for (CVizoRibbonCategory* p : categories) {
        // Print preview takes no part in the order.
        const CVizoRibbonBar* pBar = p != nullptr ? p->GetParentRibbonBar() : nullptr;
        if (p != nullptr && (pBar == nullptr || pBar->GetPrintPreviewCategory() != p))
            work.push_back(p);
    }
    for (CVizoRibbonCategory* p : work) {
        // A tab without a key never has a position: it must not renumber
        // the others at every call.
        if (p->GetOrdinal() < 1 || GetCategoryPosition(p) >= 0)
            continue;
        // One keyed tab without a position makes the given order the new order for all keyed tabs,
        // replacing positions stored earlier. With A at 1, B at 0 and C new, given as A, B, C, the
        // map becomes A 0, B 1, C 2. One pass numbers them all, hence the break.
        int nNext = 0;
        for (CVizoRibbonCategory* q : work)
            if (q->GetOrdinal() >= 1)
                m_mapCategoryOrder[q->GetOrdinal()] = nNext++;
        break;
    }
    // Sorted by position first and by context second. The second sort is stable, so tabs of the
    // same context keep their order by position; the other way round the contexts would be mixed.
    CustomDataByPosition(work, [this](CVizoRibbonCategory* p) { return GetCategoryPosition(p); });
    // Ordinary tabs, then each context's, contexts by ascending id.
    std::stable_sort(work.begin(), work.end(), [this](CVizoRibbonCategory* a, CVizoRibbonCategory* b) {
        return GetCategoryContextID(a) < GetCategoryContextID(b);
    });
    ordered = std::move(work);
}

void CVizoRibbonCustomizationData::GetPanelsOrder(const std::vector<CVizoRibbonPanel*>& panels,
                                                  std::vector<CVizoRibbonPanel*>& ordered)
{
    ordered = panels;
    if (ordered.empty())
        return;
    for (CVizoRibbonPanel* p : panels) {
        if (p == nullptr || GetPanelPosition(p) >= 0)
            continue;
        int nNext = 0;
        for (CVizoRibbonPanel* q : panels) {
            const int nKey = GetPanelKey(q);
            if (nKey < 0)
                continue;
            // A hidden group gets 9999 and uses up no number, so the visible ones stay
            // consecutive: three groups with the middle one hidden become 0, 9999, 1.
            m_mapPanelOrder[static_cast<DWORD>(nKey)] = IsPanelHidden(q) ? 9999 : nNext++;
        }
        break;
    }
    CustomDataByPosition(ordered, [this](CVizoRibbonPanel* p) { return GetPanelPosition(p); });
}

// The other keyed groups of the group's tab.
template <class Fn>
static void CustomDataOtherPanels(const CVizoRibbonPanel* pPanel, Fn&& fn)
{
    // The group itself must not be null, but it may be without a tab, in which case there is
    // nothing to visit. Groups flagged m_bIsPendingChanged are passed over, so the position
    // changes made through this helper leave theirs alone.
    CVizoRibbonCategory* pCategory = pPanel->GetParentCategory();
    for (int i = 0; pCategory != nullptr && i < pCategory->GetPanelCount(); ++i) {
        CVizoRibbonPanel* pOther = pCategory->GetPanel(i);
        if (pOther != nullptr && pOther != pPanel && !pOther->m_bIsPendingChanged &&
            CVizoRibbonCustomizationData::GetPanelKey(pOther) >= 0)
            fn(pOther);
    }
}

// Visits the bar's other tabs numbered 1 and up, whatever their context, because tab positions run
// across the whole bar and not per context.
template <class Fn>
static void CustomDataOtherCategories(const CVizoRibbonCategory* pCategory, Fn&& fn)
{
    CVizoRibbonBar* pBar = pCategory->GetParentRibbonBar();
    for (int i = 0; pBar != nullptr && i < pBar->GetCategoryCount(); ++i) {
        CVizoRibbonCategory* pOther = pBar->GetCategory(i);
        if (pOther != nullptr && pOther != pCategory && pOther->GetOrdinal() >= 1)
            fn(pOther);
    }
}

// Moves the later groups of the same tab one place down and leaves the group's own entry to the
// caller. For a group at 1, others at 0, 2, 3 and 9999 become 0, 1, 2 and 9999; the parked value
// has to stay exact, since it is compared by equality.
void CVizoRibbonCustomizationData::ClosePanelPositionGap(CVizoRibbonPanel* pPanel)
{
    if (pPanel == nullptr)
        return;
    const int a = GetPanelPosition(pPanel);
    CustomDataOtherPanels(pPanel, [&](CVizoRibbonPanel* pOther) {
        const int b = GetPanelPosition(pOther);
        if (b >= 0 && b != 9999 && b > a)
            m_mapPanelOrder[static_cast<DWORD>(GetPanelKey(pOther))] = b - 1;
    });
}

// Works as for groups but without a 9999 case: ShowCategory leaves a hidden tab's position alone,
// so hidden tabs shift with the rest.
void CVizoRibbonCustomizationData::CloseCategoryPositionGap(CVizoRibbonCategory* pCategory)
{
    if (pCategory == nullptr)
        return;
    const int a = GetCategoryPosition(pCategory);
    CustomDataOtherCategories(pCategory, [&](CVizoRibbonCategory* pOther) {
        const int b = GetCategoryPosition(pOther);
        if (b >= 0 && b > a)
            m_mapCategoryOrder[pOther->GetOrdinal()] = b - 1;
    });
}

void CVizoRibbonCustomizationData::SetPanelPosition(CVizoRibbonPanel* pPanel, int nPosition)
{
    const int nOld = GetPanelPosition(pPanel);
    // A null group leaves here as well, since its position reads as -1; the code below can then
    // use the pointer. The new position is stored as given, so it should be a place within the
    // tab: a negative one would later read as no position.
    if (nPosition == 9999 || nOld < 0 || nOld == 9999 || nPosition == nOld || GetPanelKey(pPanel) < 0)
        return;
    m_mapPanelOrder[static_cast<DWORD>(GetPanelKey(pPanel))] = nPosition;
    CustomDataOtherPanels(pPanel, [&](CVizoRibbonPanel* pOther) {
        const int d = GetPanelPosition(pOther);
        if (d < 0 || d == 9999)
            return;
        const DWORD dwKey = static_cast<DWORD>(GetPanelKey(pOther));
        // The groups between the old and the new place close up towards the old one. With A 0, B
        // 1, C 2, D 3, moving B to 3 gives C 1 and D 2; moving D to 1 instead gives B 2 and C 3.
        // Groups outside that span keep their numbers.
        if (nOld < nPosition && nOld < d && d <= nPosition)
            m_mapPanelOrder[dwKey] = d - 1;
        else if (nPosition < nOld && nPosition <= d && d < nOld)
            m_mapPanelOrder[dwKey] = d + 1;
    });
}

void CVizoRibbonCustomizationData::SetCategoryPosition(CVizoRibbonCategory* pCategory, int nPosition)
{
    const int nOld = GetCategoryPosition(pCategory);
    // GetCategoryPosition accepts null, so the null test can follow it; it must still come before
    // GetOrdinal.
    if (pCategory == nullptr || pCategory->GetOrdinal() < 1 || nOld < 0 || nPosition == nOld)
        return;
    m_mapCategoryOrder[pCategory->GetOrdinal()] = nPosition;
    // Positions count the tabs of every context, while GetCategoriesOrder groups by context
    // afterwards. Moving a tab past one of another context therefore swaps their numbers without
    // changing the order that results.
    CustomDataOtherCategories(pCategory, [&](CVizoRibbonCategory* pOther) {
        const int d = GetCategoryPosition(pOther);
        if (d < 0)
            return;
        if (nOld < nPosition && nOld < d && d <= nPosition)
            m_mapCategoryOrder[pOther->GetOrdinal()] = d - 1;
        else if (nPosition < nOld && nPosition <= d && d < nOld)
            m_mapCategoryOrder[pOther->GetOrdinal()] = d + 1;
    });
}

void CVizoRibbonCustomizationData::ShowPanel(CVizoRibbonPanel* pPanel, BOOL bShow)
{
    const int nKey = GetPanelKey(pPanel);
    if (nKey < 0)
        return;
    const DWORD dwKey = static_cast<DWORD>(nKey);
    if (IsPanelKeyHidden(dwKey)) {
        if (bShow) {
            m_arHiddenPanels.erase(std::remove(m_arHiddenPanels.begin(), m_arHiddenPanels.end(), dwKey),
                                   m_arHiddenPanels.end());
            // With its position gone the group reads as -1, which makes GetPanelsOrder number the
            // whole tab again. Left at 9999 it would stay behind the other groups although shown.
            m_mapPanelOrder.erase(dwKey);
        }
        // Hiding a group that is already hidden stops here, so the gap is not closed and the key
        // not listed a second time.
        return;
    }
    if (bShow)
        return;
    // Must come before 9999 is written: the shift starts from the group's old position, and from
    // 9999 no other group would move.
    ClosePanelPositionGap(pPanel);
    m_arHiddenPanels.push_back(dwKey);
    m_mapPanelOrder[dwKey] = 9999;
}

void CVizoRibbonCustomizationData::ShowCategory(CVizoRibbonCategory* pCategory, BOOL bShow)
{
    // Only the hidden list changes here. The tab keeps its position, so showing it again brings it
    // back to the place it had.
    if (pCategory == nullptr || pCategory->GetOrdinal() < 1)
        return;
    const int nKey = pCategory->GetOrdinal();
    auto it = std::find(m_arHiddenCategories.begin(), m_arHiddenCategories.end(), nKey);
    if (bShow && it != m_arHiddenCategories.end())
        m_arHiddenCategories.erase(it);
    else if (!bShow && it == m_arHiddenCategories.end())
        m_arHiddenCategories.push_back(nKey);
}

CVizoRibbonCustomPanel* CVizoRibbonCustomizationData::GetCustomPanel(const CVizoRibbonPanel* pPanel) const
{
    if (pPanel == nullptr || !pPanel->IsCustom())
        return nullptr;
    const CVizoRibbonCategory* pCategory = pPanel->GetParentCategory();
    // The narrowest match goes first: a group in a user tab is looked for under that tab's number
    // and its own key.
    if (pCategory != nullptr && pCategory->IsCustom())
        if (CVizoRibbonCustomPanel* p = FindCustomPanel(pCategory->GetOrdinal(), pPanel->m_nCustomKey))
            return p;
    // Groups recorded one by one are found by the packed key; tab 3 and group 7 give 0x00030007.
    // An entry holding null counts as not found and the search goes on.
    if (pCategory != nullptr)
        if (const auto it = m_mapCustomPanels.find(VizoCustomPanelMapKey(pCategory->GetOrdinal(), pPanel->m_nCustomKey));
            it != m_mapCustomPanels.end() && it->second != nullptr)
            return it->second;
    // The last resort ignores the tab, so a record is still found when the group has no parent tab
    // or is recorded under another one.
    return FindCustomPanelByKey(pPanel->m_nCustomKey);
}

BOOL CVizoRibbonCustomizationData::MoveCustomElement(CVizoBaseRibbonElement* pElement, int nDelta)
{
    if (nDelta == 0)
        return TRUE;
    CVizoRibbonCustomPanel* pRecord = pElement != nullptr ? GetCustomPanel(pElement->GetParentPanel()) : nullptr;
    if (pRecord == nullptr)
        return FALSE;
    auto& elements = pRecord->m_arElements;
    // Null entries are skipped in the search but still count as places in the move.
    const auto it = std::find_if(elements.begin(), elements.end(), [&](const CVizoRibbonCustomElement* p) {
        return p != nullptr && static_cast<UINT>(p->m_nID) == pElement->GetID();
    });
    if (it == elements.end())
        return FALSE;
    const long long nFrom = it - elements.begin();
    // Computed in long long so that a very large delta cannot overflow before the clamp. With four
    // records and the command at 1, a delta of 10 gives 3 and a delta of -5 gives 0.
    const long long nTo =
        std::clamp<long long>(nFrom + nDelta, 0, static_cast<long long>(elements.size()) - 1);
    // The pointer is kept aside because erase invalidates the iterator. After it the vector is one
    // shorter, so the highest target equals the new end, where insert is still allowed.
    CVizoRibbonCustomElement* p = *it;
    elements.erase(it);
    elements.insert(elements.begin() + nTo, p);
    return TRUE;
}

BOOL CVizoRibbonCustomizationData::GetCategoryName(CVizoRibbonCategory* pCategory, CString& strName) const
{
    if (pCategory == nullptr || pCategory->GetOrdinal() < 1)
        return FALSE;
    // For a user tab the record is the one source of the name, and even an empty one is returned
    // with TRUE. The names map serves the remaining tabs; on FALSE strName is left untouched.
    if (const CVizoRibbonCustomCategory* pRecord = FindCustomCategory(pCategory->GetOrdinal())) {
        strName = pRecord->m_strName;
        return TRUE;
    }
    const auto it = m_mapCategoryNames.find(pCategory->GetOrdinal());
    if (it == m_mapCategoryNames.end())
        return FALSE;
    strName = it->second;
    return TRUE;
}

BOOL CVizoRibbonCustomizationData::GetPanelName(CVizoRibbonPanel* pPanel, CString& strName) const
{
    if (const CVizoRibbonCustomPanel* pRecord = GetCustomPanel(pPanel)) {
        strName = pRecord->m_strName;
        return TRUE;
    }
    if (pPanel == nullptr || pPanel->m_nCustomKey < 0)
        return FALSE;
    // Names, positions and the hidden list go by the plain panel key, unlike m_mapCustomPanels,
    // whose key also holds the tab number.
    const auto it = m_mapPanelNames.find(static_cast<DWORD>(pPanel->m_nCustomKey));
    if (it == m_mapPanelNames.end())
        return FALSE;
    strName = it->second;
    return TRUE;
}

BOOL CVizoRibbonCustomizationData::IsCategoryHidden(CVizoRibbonCategory* pCategory) const
{
    return pCategory != nullptr && IsCategoryNumberHidden(pCategory->GetOrdinal());
}

BOOL CVizoRibbonCustomizationData::IsPanelHidden(CVizoRibbonPanel* pPanel) const
{
    return pPanel != nullptr && pPanel->m_nCustomKey >= 0 && IsPanelKeyHidden(static_cast<DWORD>(pPanel->m_nCustomKey));
}

CVizoBaseRibbonElement* CVizoRibbonCustomElement::CreateElement(CVizoRibbonBar* pBar) const
{
    if (pBar == nullptr)
        return nullptr;
    CVizoBaseRibbonElement* pSource = pBar->FindByID(static_cast<UINT>(m_nID), FALSE, TRUE, TRUE);
    // Null comes out both when the bar has no such command and when the element gives no copy, so
    // callers must be ready for it. The record is applied to the copy, which leaves the bar's own
    // element as it was.
    CVizoBaseRibbonElement* pCopy = pSource != nullptr ? pSource->CreateCustomCopy() : nullptr;
    if (pCopy != nullptr)
        pCopy->ApplyCustomElement(*this);
    return pCopy;
}

// The bar's own group with the key (never a user group or a copy).
static CVizoRibbonPanel* CustomDataSourcePanel(CVizoRibbonBar* pBar, int nKey)
{
    for (int i = 0; i < pBar->GetCategoryCount(); ++i) {
        CVizoRibbonCategory* pCategory = pBar->GetCategory(i);
        for (int j = 0; pCategory != nullptr && j < pCategory->GetPanelCount(); ++j) {
            CVizoRibbonPanel* pPanel = pCategory->GetPanel(j);
            // A matching key is not enough, since copies may carry keys of their own: user groups
            // and panels that have an original are passed over. The first match in tab order is
            // taken.
            if (pPanel->m_nCustomKey == nKey && !pPanel->IsCustom() && pPanel->GetOriginalPanel() == nullptr)
                return pPanel;
        }
    }
    return nullptr;
}

CVizoRibbonPanel* CVizoRibbonCustomPanel::CreatePanel(CVizoRibbonBar* pBar, CVizoRibbonCategory* pCategory) const
{
    if (pBar == nullptr || pCategory == nullptr)
        return nullptr;
    // A copy of one of the bar's groups is made again from that group.
    if (m_nOriginal > 0) {
        CVizoRibbonPanel* pSource = CustomDataSourcePanel(pBar, m_nOriginal);
        // The group cannot be rebuilt without its source, so it is logged and left out. AddPanel
        // passes the null on and CreateCategory goes on with the next record.
        if (pSource == nullptr) {
            std::fprintf(stderr, "ribbon customisation: user group %d dropped: it copies group %d, which is gone\n",
                         m_nKey, m_nOriginal);
            return nullptr;
        }
        CVizoRibbonPanel* pCopy = pSource->CreateCustomCopy(pCategory);
        // An empty name in the record leaves the copy with the name it was made with.
        if (pCopy != nullptr && !m_strName.IsEmpty())
            pCopy->SetName(m_strName);
        // The bar decides whether the copy takes the record's key at this point. If not, it keeps
        // the key from CreateCustomCopy, and AddPanel may still give it the record's key once it
        // is inserted.
        if (pCopy != nullptr && pBar->KeepRecordKeyOnCopy(pCopy))
            pCopy->m_nCustomKey = m_nKey;
        return pCopy;
    }
    // A group with its own commands starts as an empty panel and is filled from the record. It is
    // not yet part of the category; inserting it is left to the caller.
    auto* pPanel = new CVizoRibbonPanel(m_strName);
    pPanel->m_nCustomKey = m_nKey;
    pPanel->SetCustom(TRUE);
    pPanel->LoadCustomElements(pBar, *this);
    return pPanel;
}

// Panel keys are unique in a bar: is this one taken by another panel?
static BOOL CustomDataKeyTaken(CVizoRibbonBar* pBar, CVizoRibbonCategory* pExtra, const CVizoRibbonPanel* pSelf, int nKey)
{
    auto taken = [&](CVizoRibbonCategory* pCategory) {
        for (int i = 0; pCategory != nullptr && i < pCategory->GetPanelCount(); ++i)
            if (pCategory->GetPanel(i) != pSelf && pCategory->GetPanel(i)->m_nCustomKey == nKey)
                return TRUE;
        return FALSE;
    };
    for (int i = 0; i < pBar->GetCategoryCount(); ++i)
        if (taken(pBar->GetCategory(i)))
            return TRUE;
    // A category still being built by CreateCategory is not in the bar's list, so the loop above
    // cannot see its panels. It is checked separately, or two groups of one new tab could end up
    // with the same key.
    return pExtra != nullptr && taken(pExtra);
}

CVizoRibbonPanel* CVizoRibbonCustomPanel::AddPanel(CVizoRibbonBar* pBar, CVizoRibbonCategory* pCategory) const
{
    CVizoRibbonPanel* pPanel = CreatePanel(pBar, pCategory);
    if (pPanel == nullptr)
        return nullptr;
    // CreatePanel gives null for a null category, so the pointer is valid here. The panel is
    // already in the category when the key is checked, which is why CustomDataKeyTaken is told to
    // ignore it.
    pCategory->InsertCustomPanel(pPanel, -1);
    // The panel keeps the key it is saved under, so that applying the record
    // again finds it instead of making it anew (which would also drop its
    // quick access command).
    if (m_nKey > 0 && !CustomDataKeyTaken(pBar, pCategory, pPanel, m_nKey))
        pPanel->m_nCustomKey = m_nKey;
    return pPanel;
}

CVizoRibbonCategory* CVizoRibbonCustomCategory::CreateCategory(CVizoRibbonBar* pBar) const
{
    if (pBar == nullptr)
        return nullptr;
    // The record's own m_nKey is not passed on here, so a caller that needs the tab to match its
    // record must see to its number.
    auto* pCategory = new CVizoRibbonCategory(pBar, m_strName, 0, 0);
    pCategory->m_bIsCustom = TRUE;
    pCategory->SetContextID(static_cast<UINT>(m_nContextID));
    // A context tab shows with its context only.
    pCategory->SetVisible(m_nContextID == 0);
    for (const CVizoRibbonCustomPanel* pRecord : m_arPanels) {
        if (pRecord == nullptr)
            continue;
        // Panels are appended in record order, which gives the tab's order. The result is not
        // needed: a group that could not be made is simply absent, and the tab is returned even if
        // it ends up empty.
        pRecord->AddPanel(pBar, pCategory);
    }
    return pCategory;
}
