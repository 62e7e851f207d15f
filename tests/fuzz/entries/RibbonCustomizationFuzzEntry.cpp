// The stored ribbon customisation value, as the bar reads it at every
// start: UTF-8 text. Whatever loads saves as one line, and that line loads
// to data that saves to the very same text.
#include "../FuzzEntry.h"

#include "VizoRibbonCustomizationData.h"
#include "VizoTagManager.h"

#include <cstdlib>

int LumbrFuzzEntry(const uint8_t* data, size_t size)
{
    CString strText;
    if (size > 0) {
        LPWSTR lpszText = nullptr;
        CVizoTagManager::ConvertFromUTF8(reinterpret_cast<const char*>(data), lpszText, static_cast<int>(size));
        if (lpszText != nullptr)
            strText = lpszText;
        delete[] lpszText;
    }
    CVizoRibbonCustomizationData first;
    if (!first.LoadFromXML(strText, nullptr))
        return 0;
    CString strSaved;
    if (!first.SaveToXML(strSaved) || strSaved.Find(L'\n') >= 0 || strSaved.Find(L'\r') >= 0)
        std::abort();
    CVizoRibbonCustomizationData second;
    if (!second.LoadFromXML(strSaved, nullptr))
        std::abort();
    CString strAgain;
    if (!second.SaveToXML(strAgain) || strAgain != strSaved || second.m_nVersionStamp != first.m_nVersionStamp)
        std::abort();
    return 0;
}
