// A ribbon description file as the loader reads it: UTF-8 text. Whatever
// reads writes a text that reads to a document writing the very same text.
#include "../FuzzEntry.h"

#include "VizoRibbonInfo.h"
#include "VizoTagManager.h"

#include <cstdlib>

int LumbrFuzzEntry(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    CString strText;
    LPWSTR lpszText = nullptr;
    CVizoTagManager::ConvertFromUTF8(reinterpret_cast<const char*>(data), lpszText, static_cast<int>(size));
    if (lpszText != nullptr)
        strText = lpszText;
    delete[] lpszText;

    CVizoRibbonInfo first;
    if (!first.FromTag(strText))
        return 0;
    CString strWritten;
    first.ToTag(strWritten);
    CVizoRibbonInfo second;
    if (!second.FromTag(strWritten))
        std::abort();
    CString strAgain;
    second.ToTag(strAgain);
    if (strAgain != strWritten)
        std::abort();
    return 0;
}
