// The customisation document as text: every record reads the content of
// its tag with the tag manager and writes its content back.
#include "VizoRibbonCustomizationInfo.h"

#include "VizoTagManager.h"

namespace {

using Info = CVizoRibbonCustomizationInfo;

CString NumberText(int n)
{
    // The signed and unsigned overloads let WriteDataLists format either kind of key: -1 prints as
    // "-1" here, while the same bits as a DWORD print as "4294967295".
    CString str;
    str.Format(L"%d", n);
    return str;
}

CString NumberText(DWORD n)
{
    CString str;
    str.Format(L"%u", n);
    return str;
}

// Each item of the list block, in text order.
template <typename Fn>
void ReadList(CVizoTagManager& tm, LPCTSTR lpszList, LPCTSTR lpszItem, Fn&& onItem)
{
    // ReadListItems hands over an rvalue string; the wrapper passes it on as a named one, so the
    // callbacks below can take a const reference.
    tm.ReadListItems(lpszList, lpszItem, [&onItem](CString&& strItem) { onItem(strItem); });
}

int ItemInt(const CString& strItem)
{
    // The parse result is not checked. Starting from 0 gives a defined value if ParseInt leaves n
    // untouched.
    int n = 0;
    CVizoTagManager::ParseInt(strItem, n);
    return n;
}

DWORD ItemUInt(const CString& strItem)
{
    UINT n = 0;
    CVizoTagManager::ParseUInt(strItem, n);
    return n;
}

// "KEY_MAP" and "VALUE" of a map item; each 0 (or empty) when absent.
template <typename Key>
void ReadKeyMap(const CString& strItem, Key& key, int* pnValue, CString* pstrValue)
{
    CVizoTagManager tm(strItem);
    // DWORD and UINT are distinct types in C++, so a DWORD key cannot bind to a UINT reference and
    // goes through a local. The branch is chosen at compile time, which keeps the signed read from
    // being compiled for DWORD keys.
    if constexpr (std::is_same_v<Key, DWORD>) {
        UINT n = 0;
        tm.ReadUInt(L"KEY_MAP", n);
        key = n;
    } else {
        key = 0;
        tm.ReadInt(L"KEY_MAP", key);
    }
    // Callers pass null for the form of VALUE they do not want: index items ask for the number,
    // name items for the text.
    if (pnValue != nullptr) {
        *pnValue = 0;
        tm.ReadInt(L"VALUE", *pnValue);
    }
    if (pstrValue != nullptr)
        tm.ReadString(L"VALUE", *pstrValue);
}

// The values the writer leaves out name nothing; an item holding one could
// not be written back, so the reader drops it.
constexpr int kNoTabValue = -111111;
// All bits set, which is what an int key of -1 becomes when cast to DWORD.
constexpr DWORD kNoPanelKey = 0xFFFFFFFFu;

CString KeyMapItem(int nKey)
{
    // The last argument is the value that is left out of the text. It has to stay equal to
    // kNoTabValue, which the callers skip beforehand, so an item they write has its KEY_MAP and a
    // key of 0 is written too.
    return CVizoTagManager::WriteInt(L"KEY_MAP", nKey, -111111);
}

CString KeyMapItem(DWORD dwKey)
{
    // The left-out value here has to match kNoPanelKey for the same reason.
    return CVizoTagManager::WriteUInt(L"KEY_MAP", dwKey, 0xFFFFFFFFu);
}

void WriteItemBlock(CString& strList, const CString& strContent)
{
    // No flag for keeping empty blocks is passed, because callers put at least a number or a key
    // into the content.
    CVizoTagManager::WriteTagBlock(strList, L"ITEM", strContent);
}

// The four lists shared by both data blocks but "CUSTOM".
template <typename Key>
void WriteDataLists(CString& strTag, const std::vector<Key>& hidden, const std::map<Key, int>& index,
                    const std::map<Key, CString>& names, Key noKey)
{
    // One buffer serves the three lists in turn. The write functions append to it, so it must be
    // emptied between lists, or the hidden keys would turn up again under INDEX.
    CString strList;
    for (Key key : hidden)
        if (key != noKey)
            WriteItemBlock(strList, NumberText(key));
    CVizoTagManager::WriteTagBlock(strTag, L"HIDDEN", strList);

    strList.Empty();
    for (const auto& [key, value] : index) {
        // An entry needs both parts. With key 5 and value -111111, VALUE would be left out and the
        // reader would take the item as 5 mapped to 0, so the entry is dropped instead. Values are
        // signed for both key types, hence the one value check.
        if (key == noKey || value == kNoTabValue)
            continue;
        CString strItem;
        CVizoTagManager::WriteItem(strItem, KeyMapItem(key));
        CVizoTagManager::WriteItem(strItem, CVizoTagManager::WriteInt(L"VALUE", value, -111111));
        WriteItemBlock(strList, strItem);
    }
    CVizoTagManager::WriteTagBlock(strTag, L"INDEX", strList);

    strList.Empty();
    for (const auto& [key, value] : names) {
        // Only the key decides here; the text has no reserved value.
        if (key == noKey)
            continue;
        CString strItem;
        CVizoTagManager::WriteItem(strItem, KeyMapItem(key));
        CVizoTagManager::WriteItem(strItem, CVizoTagManager::WriteString(L"VALUE", value));
        WriteItemBlock(strList, strItem);
    }
    CVizoTagManager::WriteTagBlock(strTag, L"NAMES", strList);
}

} // namespace

// A record of a list is written even when all its values are the starting
// ones (as an empty block): leaving it out would lose it on the next read.

// ---------------------------------------------------------------- element

BOOL Info::XCustomElement::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);
    // The id is read unsigned because it is written unsigned: 4294967295 does not fit a signed int
    // but maps back to -1 through the cast. The local starts from the current member, and the
    // member is assigned only when the tag was read.
    UINT nID = static_cast<UINT>(m_nID);
    if (tm.ReadUInt(L"ID", nID))
        m_nID = static_cast<int>(nID);
    tm.ReadString(L"TEXT", m_strText);
    tm.ReadInt(L"IMAGE", m_nImage);
    return TRUE;
}

void Info::XCustomElement::ToTag(CString& strTag) const
{
    // The last arguments, 0 for ID and -1 for IMAGE, are left out of the text. They must agree
    // with the starting values of the members, since FromTag relies on those when a tag is absent.
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteUInt(L"ID", static_cast<UINT>(m_nID), 0));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteString(L"TEXT", m_strText));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteInt(L"IMAGE", m_nImage, -1));
}

// ---------------------------------------------------------------- panel

BOOL Info::XCustomPanel::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);
    // The ELEMENT blocks hold ID and TEXT tags named like the panel's own, so the list is taken
    // before the panel's fields are read. Keep this order. Records that are read pass to
    // m_arElements; a rejected one is freed on the spot.
    ReadList(tm, L"ELEMENTS", L"ELEMENT", [this](const CString& strItem) {
        auto* p = new XCustomElement;
        if (p->FromTag(strItem))
            m_arElements.push_back(p);
        else
            delete p;
    });
    UINT n = static_cast<UINT>(m_nID);
    if (tm.ReadUInt(L"ID", n))
        m_nID = static_cast<int>(n);
    tm.ReadInt(L"KEY", m_nKey);
    tm.ReadString(L"TEXT", m_strText);
    tm.ReadInt(L"INDEX", m_nIndex);
    // The shared local is loaded again from m_nOriginal, so the panel id just read cannot leak
    // into it.
    n = static_cast<UINT>(m_nOriginal);
    if (tm.ReadUInt(L"ORIGINAL", n))
        m_nOriginal = static_cast<int>(n);
    return TRUE;
}

void Info::XCustomPanel::ToTag(CString& strTag) const
{
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteUInt(L"ID", static_cast<UINT>(m_nID), 0));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteInt(L"KEY", m_nKey, 0));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteString(L"TEXT", m_strText));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteInt(L"INDEX", m_nIndex, -1));
    // An original key of -1 casts to 0xFFFFFFFF, the left-out value, so a panel with no original
    // writes no ORIGINAL tag. A key of 0 is written.
    CVizoTagManager::WriteItem(strTag,
                               CVizoTagManager::WriteUInt(L"ORIGINAL", static_cast<UINT>(m_nOriginal), 0xFFFFFFFFu));
    CString strList;
    for (const XCustomElement* p : m_arElements) {
        if (p == nullptr)
            continue;
        CString strItem;
        p->ToTag(strItem);
        // TRUE keeps the block when the element wrote no text at all, so the number and order of
        // elements survive a round trip.
        CVizoTagManager::WriteTagBlock(strList, L"ELEMENT", strItem, TRUE);
    }
    CVizoTagManager::WriteTagBlock(strTag, L"ELEMENTS", strList);
}

// ---------------------------------------------------------------- category

BOOL Info::XCustomCategory::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);
    // Panels carry KEY and TEXT tags as the category does, so they are read first here too. Each
    // panel in turn reads its own elements, which takes the nesting from category to panel to
    // element.
    ReadList(tm, L"PANELS", L"PANEL", [this](const CString& strItem) {
        auto* p = new XCustomPanel;
        if (p->FromTag(strItem))
            m_arPanels.push_back(p);
        else
            delete p;
    });
    UINT n = static_cast<UINT>(m_nContext);
    if (tm.ReadUInt(L"CONTEXT", n))
        m_nContext = static_cast<int>(n);
    tm.ReadInt(L"KEY", m_nKey);
    tm.ReadString(L"TEXT", m_strText);
    return TRUE;
}

void Info::XCustomCategory::ToTag(CString& strTag) const
{
    // The context id follows the unsigned route of the other ids, and 0 is the value left out.
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteUInt(L"CONTEXT", static_cast<UINT>(m_nContext), 0));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteInt(L"KEY", m_nKey, 0));
    CVizoTagManager::WriteItem(strTag, CVizoTagManager::WriteString(L"TEXT", m_strText));
    CString strList;
    for (const XCustomPanel* p : m_arPanels) {
        if (p == nullptr)
            continue;
        CString strItem;
        p->ToTag(strItem);
        CVizoTagManager::WriteTagBlock(strList, L"PANEL", strItem, TRUE);
    }
    CVizoTagManager::WriteTagBlock(strTag, L"PANELS", strList);
}

// ---------------------------------------------------------------- data blocks

BOOL Info::XDataCategory::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);
    // Reading adds to what the object holds and does not clear it first, so a second FromTag on
    // the same object would append custom categories and hidden keys again.
    ReadList(tm, L"CUSTOM", L"CATEGORY", [this](const CString& strItem) {
        auto* p = new XCustomCategory;
        if (p->FromTag(strItem))
            m_arCustom.push_back(p);
        else
            delete p;
    });
    ReadList(tm, L"HIDDEN", L"ITEM", [this](const CString& strItem) {
        if (const int nKey = ItemInt(strItem); nKey != kNoTabValue)
            m_arHidden.push_back(nKey);
    });
    ReadList(tm, L"INDEX", L"ITEM", [this](const CString& strItem) {
        int nKey = 0, nValue = 0;
        ReadKeyMap(strItem, nKey, &nValue, nullptr);
        // Both parts are checked, mirroring WriteDataLists. If a key occurs twice, the later item
        // overwrites the earlier one; in the hidden list above, duplicates are kept.
        if (nKey != kNoTabValue && nValue != kNoTabValue)
            m_mapIndex[nKey] = nValue;
    });
    ReadList(tm, L"NAMES", L"ITEM", [this](const CString& strItem) {
        int nKey = 0;
        CString strValue;
        ReadKeyMap(strItem, nKey, nullptr, &strValue);
        if (nKey != kNoTabValue)
            m_mapNames[nKey] = strValue;
    });
    return TRUE;
}

void Info::XDataCategory::ToTag(CString& strTag) const
{
    // The template argument is spelled out so that the vector, both maps and the reserved key all
    // use int.
    WriteDataLists<int>(strTag, m_arHidden, m_mapIndex, m_mapNames, kNoTabValue);
    CString strList;
    for (const XCustomCategory* p : m_arCustom) {
        if (p == nullptr)
            continue;
        CString strItem;
        p->ToTag(strItem);
        CVizoTagManager::WriteTagBlock(strList, L"CATEGORY", strItem, TRUE);
    }
    CVizoTagManager::WriteTagBlock(strTag, L"CUSTOM", strList);
}

BOOL Info::XDataPanel::FromTag(const CString& strTag)
{
    CVizoTagManager tm(strTag);
    ReadList(tm, L"CUSTOM", L"ITEM", [this](const CString& strItem) {
        CVizoTagManager item(strItem);
        UINT nKey = 0;
        item.ReadUInt(L"KEY_MAP", nKey);
        CString strPanel;
        // An item is used only if it has a PANEL block and a key other than the reserved one. The
        // check comes before the allocation, so a dropped item leaves nothing to free.
        if (!item.ExtractTag(L"PANEL", strPanel) || nKey == kNoPanelKey)
            return;
        auto* p = new XCustomPanel;
        p->FromTag(strPanel);
        // A repeated key keeps the last panel: the earlier record is freed before the slot takes
        // the new one. For a new key the slot starts as null.
        XCustomPanel*& pSlot = m_mapCustom[nKey];
        delete pSlot;
        pSlot = p;
    });
    // Panel keys are written unsigned; a signed read would turn a key with
    // the high bit set into another.
    ReadList(tm, L"HIDDEN", L"ITEM", [this](const CString& strItem) {
        if (const DWORD dwKey = ItemUInt(strItem); dwKey != kNoPanelKey)
            m_arHidden.push_back(dwKey);
    });
    ReadList(tm, L"INDEX", L"ITEM", [this](const CString& strItem) {
        DWORD dwKey = 0;
        int nValue = 0;
        ReadKeyMap(strItem, dwKey, &nValue, nullptr);
        // The key is tested against the unsigned reserved value and the position against the
        // signed one, since the two have different types.
        if (dwKey != kNoPanelKey && nValue != kNoTabValue)
            m_mapIndex[dwKey] = nValue;
    });
    ReadList(tm, L"NAMES", L"ITEM", [this](const CString& strItem) {
        DWORD dwKey = 0;
        CString strValue;
        ReadKeyMap(strItem, dwKey, nullptr, &strValue);
        if (dwKey != kNoPanelKey)
            m_mapNames[dwKey] = strValue;
    });
    return TRUE;
}

void Info::XDataPanel::ToTag(CString& strTag) const
{
    WriteDataLists<DWORD>(strTag, m_arHidden, m_mapIndex, m_mapNames, kNoPanelKey);
    CString strList;
    for (const auto& [key, p] : m_mapCustom) {
        // The reserved key is skipped because KeyMapItem would write nothing for it, and the item
        // would read back under key 0.
        if (p == nullptr || key == kNoPanelKey)
            continue;
        CString strPanel;
        p->ToTag(strPanel);
        CString strItem;
        CVizoTagManager::WriteItem(strItem, KeyMapItem(key));
        // TRUE is needed for a panel whose values are all left out: the reader drops an item
        // without a PANEL block, so the entry would vanish on the next read.
        CVizoTagManager::WriteTagBlock(strItem, L"PANEL", strPanel, TRUE);
        WriteItemBlock(strList, strItem);
    }
    CVizoTagManager::WriteTagBlock(strTag, L"CUSTOM", strList);
}

// ---------------------------------------------------------------- document

BOOL Info::FromTag(const CString& strTag)
{
    CVizoTagManager root(strTag);
    CString strRoot;
    // The root tag and the header are both required. Failure at either point returns before a
    // member has been changed, so the object keeps its former content.
    if (!root.ExtractTag(L"VIZO_RIBBON_CUSTOMIZATION", strRoot))
        return FALSE;
    CVizoTagManager tm(std::move(strRoot));
    CString strBlock;
    if (!tm.ExtractTag(L"HEADER", strBlock))
        return FALSE;
    {
        // The header has its own manager, so its tags are looked up only within its block. The
        // moved-from string is filled again by the next ExtractTag before it is used.
        CVizoTagManager header(std::move(strBlock));
        UINT n = m_dwVersion;
        // A version tag that is absent leaves the current number in place.
        if (header.ReadUInt(L"VERSION", n))
            m_dwVersion = n;
        n = m_nVersionStamp;
        if (header.ReadUInt(L"VERSION_STAMP", n))
            m_nVersionStamp = n;
    }
    // Either data block may be missing; its part of the object then stays as it was and the read
    // still succeeds. What the blocks' own readers return is not passed on.
    if (tm.ExtractTag(L"DATA_CATEGORY", strBlock))
        m_DataCategory.FromTag(strBlock);
    if (tm.ExtractTag(L"DATA_PANEL", strBlock))
        m_DataPanel.FromTag(strBlock);
    return TRUE;
}

void Info::ToTag(CString& strTag) const
{
    CString strHeader;
    CVizoTagManager::WriteItem(strHeader, CVizoTagManager::WriteUInt(L"VERSION", m_dwVersion, 0));
    CVizoTagManager::WriteItem(strHeader, CVizoTagManager::WriteUInt(L"VERSION_STAMP", m_nVersionStamp, 0));
    CString strRoot;
    CVizoTagManager::WriteTagBlock(strRoot, L"HEADER", strHeader);
    CString strBlock;
    m_DataCategory.ToTag(strBlock);
    CVizoTagManager::WriteTagBlock(strRoot, L"DATA_CATEGORY", strBlock);
    // The ToTag functions append to their argument, so without this the category lists would be
    // repeated inside DATA_PANEL.
    strBlock.Empty();
    m_DataPanel.ToTag(strBlock);
    CVizoTagManager::WriteTagBlock(strRoot, L"DATA_PANEL", strBlock);
    // The finished root is added to strTag, which is not cleared first; a caller wanting only this
    // document passes an empty string.
    CVizoTagManager::WriteTagBlock(strTag, L"VIZO_RIBBON_CUSTOMIZATION", strRoot);
}
