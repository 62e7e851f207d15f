/*
 * Sorts copies of toolbar buttons into named categories and mirrors what Add receives into one
 * all-commands category without duplicates. The categories own their buttons, while m_byId only
 * points at entries of all-commands, so the two must change together. Add passes through AddToList
 * once for each list, and AddOwned bypasses both the duplicate test and the mirror. Two free
 * functions build names and paths from menu texts.
 */
#include "VizoCommandCatalogue.h"

#include "VizoToolbarButton.h"

#include <algorithm>
#include <cwctype>

namespace {
// Submenu entries all carry this id, so they are told apart by text and stay out of m_byId.
constexpr UINT kCatalogueSubmenuId = static_cast<UINT>(-1);
}

CString VIZOMakeCommandName(const CString& strText, const CString& strResource, BOOL bKeepAmpersands)
{
    CString strName = strText;
    // Trimmed first, so a text of blanks alone counts as empty and takes the resource's name.
    strName.Trim();
    if (strName.IsEmpty()) {
        const int iNewLine = strResource.Find(L'\n');
        if (iNewLine >= 0)
            strName = strResource.Mid(iNewLine + 1);
        return strName;
    }
    // "&Open\tCtrl+O" becomes "Open" after this and the tab cut; with ampersands kept it is
    // "&Open".
    if (!bKeepAmpersands)
        strName.Remove(L'&');
    const int iTab = strName.Find(L'\t');
    if (iTab >= 0)
        strName = strName.Left(iTab);
    return strName;
}

CString VIZOMakeCommandPath(const CString& strPath, const CString& strText)
{
    CString strJoined = strPath + strText;
    // The cut follows the joining, so a tab within the path drops the whole command text as well.
    const int iTab = strJoined.Find(L'\t');
    if (iTab >= 0)
        strJoined = strJoined.Left(iTab);
    CString strResult;
    bool bUpper = false;
    for (int i = 0; i < strJoined.GetLength(); ++i) {
        const wchar_t ch = strJoined[i];
        // Several spaces act like one, and a trailing space has no effect. Only a space raises the
        // next letter: "My menu" + "open" gives "MyMenuopen".
        if (ch == L' ') {
            bUpper = true;
            continue;
        }
        strResult += bUpper ? static_cast<wchar_t>(std::towupper(ch)) : ch;
        bUpper = false;
    }
    return strResult;
}

CVizoCommandCatalogue::CVizoCommandCatalogue(const CString& strAllCommands) : m_strAllCommands(strAllCommands) {}

CVizoCommandCatalogue::~CVizoCommandCatalogue()
{
    Clear();
}

void CVizoCommandCatalogue::Clear()
{
    // Category holds plain pointers and has no destructor of its own, so the buttons must be
    // deleted before the map lets go of them.
    for (auto& [name, pCategory] : m_map)
        for (CVizoToolbarButton* pButton : pCategory->m_buttons)
            delete pButton;
    m_map.clear();
    m_order.clear();
    // These pointers refer to buttons just deleted.
    m_byId.clear();
}

CVizoCommandCatalogue::Category* CVizoCommandCatalogue::Find(const CString& strCategory) const
{
    const auto it = m_map.find(strCategory.GetStdString());
    return it == m_map.end() ? nullptr : it->second.get();
}

// The returned reference survives later insertions, because the map holds each category through a
// unique_ptr.
CVizoCommandCatalogue::Category& CVizoCommandCatalogue::GetOrCreate(const CString& strCategory)
{
    if (Category* pFound = Find(strCategory))
        return *pFound;
    auto pCategory = std::make_unique<Category>();
    pCategory->m_strName = strCategory;
    // Taken before the move, which leaves pCategory empty.
    Category& category = *pCategory;
    m_map.emplace(strCategory.GetStdString(), std::move(pCategory));
    if (!IsAllCommands(strCategory))
        m_order.push_back(strCategory);
    return category;
}

CVizoToolbarButton* CVizoCommandCatalogue::AddToList(Category& category, const CVizoToolbarButton& src,
                                                     const CString& strName, int nIndex, BOOL bUserTool)
{
    // Ordinary commands match by id, submenus by text. A match adds nothing, but gives an old
    // entry without text the text of the new button.
    for (CVizoToolbarButton* pOld : category.m_buttons) {
        const bool bSameCmd = src.m_nID != kCatalogueSubmenuId && pOld->m_nID == src.m_nID;
        const bool bSameMenu = src.m_nID == kCatalogueSubmenuId && pOld->m_nID == kCatalogueSubmenuId && pOld->m_strText == src.m_strText;
        if (bSameCmd || bSameMenu) {
            if (pOld->m_strText.IsEmpty())
                pOld->m_strText = src.m_strText;
            return nullptr;
        }
    }
    CVizoToolbarButton* pCopy = src.CreateCopy();
    if (pCopy == nullptr)
        return nullptr;
    pCopy->m_strText = strName;
    if (bUserTool)
        pCopy->SetImage(0);
    // With three buttons, index 1 inserts before the second, while 3 or -1 appends.
    if (nIndex >= 0 && nIndex < static_cast<int>(category.m_buttons.size()))
        category.m_buttons.insert(category.m_buttons.begin() + nIndex, pCopy);
    else
        category.m_buttons.push_back(pCopy);
    // Only entries of all-commands are indexed. The duplicate test above has already ruled out a
    // second one with the same id.
    if (IsAllCommands(category.m_strName) && pCopy->m_nID != kCatalogueSubmenuId)
        m_byId.emplace(pCopy->m_nID, pCopy);
    pCopy->SyncFromOtherInstance();
    return pCopy;
}

CVizoToolbarButton* CVizoCommandCatalogue::Add(const CString& strCategory, const CVizoToolbarButton& src,
                                               const CString& strName, int nIndex, BOOL bUserTool)
{
    // The result speaks for the named category alone: it can be null for a duplicate there while
    // all-commands still gains an entry.
    CVizoToolbarButton* pCopy = AddToList(GetOrCreate(strCategory), src, strName, nIndex, bUserTool);
    // Adding to all-commands itself needs no second pass.
    if (!IsAllCommands(strCategory))
        AddToList(GetOrCreate(m_strAllCommands), src, strName, -1, bUserTool);
    return pCopy;
}

void CVizoCommandCatalogue::AddOwned(const CString& strCategory, std::unique_ptr<CVizoToolbarButton> pButton)
{
    // A null button does not even create the category. CheckInvariants exempts id 0 only, so a
    // button with another id needs its counterpart in all-commands already.
    if (pButton != nullptr)
        GetOrCreate(strCategory).m_buttons.push_back(pButton.release());
}

LPCTSTR CVizoCommandCatalogue::FindCommandText(UINT uiCmd) const
{
    const auto it = m_byId.find(uiCmd);
    // Points into the button's own string, so it must not be kept beyond a change of that text or
    // Clear.
    return it == m_byId.end() ? nullptr : static_cast<LPCTSTR>(it->second->m_strText);
}

int CVizoCommandCatalogue::CountSameText(const CString& strCategory, const CString& strText) const
{
    const Category* pCategory = Find(strCategory);
    if (pCategory == nullptr)
        return 0;
    // The comparison is exact, so case and ampersands count.
    return static_cast<int>(std::count_if(pCategory->m_buttons.begin(), pCategory->m_buttons.end(),
                                          [&](const CVizoToolbarButton* p) { return p->m_strText == strText; }));
}

bool CVizoCommandCatalogue::CheckInvariants() const
{
    const Category* pAll = Find(m_strAllCommands);
    size_t nIds = 0;
    if (pAll != nullptr) {
        for (const CVizoToolbarButton* p : pAll->m_buttons) {
            if (p->m_nID == kCatalogueSubmenuId)
                continue;
            ++nIds;
            const auto it = m_byId.find(p->m_nID);
            // Comparing the pointer as well catches two entries with one id, since the index can
            // hold only one of them.
            if (it == m_byId.end() || it->second != p)
                return false;
        }
    }
    // Every entry was found above, so equal counts prove that the index holds no leftover ids.
    if (nIds != m_byId.size())
        return false;
    for (const auto& [name, pCategory] : m_map) {
        if (IsAllCommands(pCategory->m_strName))
            continue;
        // Every category except all-commands must be listed in the display order.
        if (std::find(m_order.begin(), m_order.end(), pCategory->m_strName) == m_order.end())
            return false;
        for (const CVizoToolbarButton* p : pCategory->m_buttons) {
            if (p->m_nID == 0)
                continue; // the empty menu of "New Menu" stands alone
            // A command needs only its id in the index; a submenu has none there and is searched
            // for by text.
            if (p->m_nID != kCatalogueSubmenuId) {
                if (m_byId.find(p->m_nID) == m_byId.end())
                    return false;
            } else if (pAll == nullptr ||
                       std::none_of(pAll->m_buttons.begin(), pAll->m_buttons.end(), [&](const CVizoToolbarButton* q) {
                           return q->m_nID == kCatalogueSubmenuId && q->m_strText == p->m_strText;
                       })) {
                return false;
            }
        }
    }
    return true;
}
