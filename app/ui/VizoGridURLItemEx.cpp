/*
 * Turns a click on a sorter row's link into an export of the group whose index is the link's text.
 */
#include "VizoGridURLItemEx.h"

#include "ProviderGroups.h"
#include "VizoGridCtrlSorter.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CVizoGridURLItemEx, CVizoGridURLItem)

CVizoGridURLItemEx::CVizoGridURLItemEx(LPCTSTR lpszText, LPCTSTR lpszLink) : CVizoGridURLItem(lpszText, lpszLink)
{
}

int CVizoGridURLItemEx::GetGroupIndex() const
{
    const CString link = GetURL();
    wchar_t* end = nullptr;
    const long value = std::wcstol(link.GetString(), &end, 10);
    // Parsing must reach the end of the text, so "12a" is refused like "-3"; ExportGroup ignores
    // the resulting -1.
    if (link.IsEmpty() || (end && *end != L'\0') || value < 0 || value >= PROVIDER_GROUP_COUNT)
        return -1;
    return static_cast<int>(value);
}

BOOL CVizoGridURLItemEx::OnClickValue(UINT nMessage, CPoint /*pt*/)
{
    if (nMessage == WM_LBUTTONUP)
        if (auto* pGrid = dynamic_cast<CVizoGridCtrlSorter*>(GetOwnerList()))
            pGrid->ExportGroup(GetGroupIndex());
    return TRUE;
}
