// Reading and writing the owned item lists of the element descriptions:
// a list block of item blocks, one description class per list.
#pragma once

#include "VizoTagManager.h"
#include "VizoVisualInfo.h"

#include <vector>

namespace VizoVisualInfoItems {

// Every item of a list block, each read by a fresh T and appended when it
// reads.
template <class T>
void Read(CVizoTagManager& tm, LPCTSTR lpszList, LPCTSTR lpszItem, std::vector<T*>& items)
{
    tm.ReadListItems(lpszList, lpszItem, [&items](CString&& strItem) {
        auto* pItem = new T;
        if (pItem->FromTag(strItem))
            items.push_back(pItem);
        else
            delete pItem;
    });
}

// Item blocks are forced: an item with every field at its default still
// stands in the list.
template <class T>
void Write(CString& strTag, LPCTSTR lpszList, LPCTSTR lpszItem, const std::vector<T*>& items)
{
    CString strList;
    for (const T* pItem : items) {
        if (pItem == nullptr)
            continue;
        CString strItem;
        pItem->ToTag(strItem);
        CVizoVisualInfo::WriteBlock(strList, lpszItem, strItem, TRUE);
    }
    CVizoVisualInfo::WriteBlock(strTag, lpszList, strList);
}

} // namespace VizoVisualInfoItems
