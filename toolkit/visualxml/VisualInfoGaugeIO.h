// Small reading and writing steps the gauge, control and chart
// descriptions share.
#pragma once

#include <algorithm>

#include "Array.h"
#include "VizoTagManager.h"

namespace VisualInfoGaugeIO {

using TM = CVizoTagManager;

inline void Item(CString& strOut, const CString& strItem)
{
    TM::WriteItem(strOut, strItem);
}

// Reads one colour theme over a copy of the element's default set and keeps
// it, readable or not, so the theme indices stay in step with the file.
template <typename TColors>
BOOL AppendColorTheme(const CString& strTag, CArray<TColors>& arThemes, TColors colors)
{
    ReadColors(strTag, colors);
    arThemes.Add(colors);
    return TRUE;
}

// A colour set written as one item of the enclosing tag.
template <typename TColors>
void ItemColors(CString& strOut, const TColors& colors)
{
    CString strColors;
    WriteColors(strColors, colors);
    Item(strOut, strColors);
}

// Each item of a list block, in text order, in one pass.
template <typename Fn>
void ReadList(TM& tm, LPCTSTR lpszList, LPCTSTR lpszItem, Fn&& onItem)
{
    CString strList;
    if (!tm.ExtractTag(lpszList, strList))
        return;
    TM list(std::move(strList));
    CString strItem;
    while (list.ExtractListItem(lpszItem, strItem))
        onItem(strItem);
}

// Item blocks are forced (an all-default part must come back); the list
// block is written only when it holds something.
template <typename T>
void WriteList(CString& strOut, LPCTSTR lpszList, LPCTSTR lpszItem, const CArray<T*>& items)
{
    CString strList;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        CString strItem;
        items[i]->ToTag(strItem);
        TM::WriteTagBlock(strList, lpszItem, strItem, TRUE);
    }
    TM::WriteTagBlock(strOut, lpszList, strList);
}

// "VISUAL_THEMES" of a part or element: one forced block per theme.
template <typename Fn>
void WriteThemes(CString& strOut, INT_PTR nCount, Fn&& writeTheme)
{
    if (nCount <= 0)
        return;
    CString strThemes;
    for (INT_PTR i = 0; i < nCount; ++i) {
        CString strTheme;
        writeTheme(strTheme, i);
        TM::WriteTagBlock(strThemes, L"VISUAL_THEME", strTheme, TRUE);
    }
    TM::WriteTagBlock(strOut, L"VISUAL_THEMES", strThemes, TRUE);
}

template <typename T>
void DeleteAll(CArray<T*>& items)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        delete items[i];
    items.RemoveAll();
}

} // namespace VisualInfoGaugeIO
