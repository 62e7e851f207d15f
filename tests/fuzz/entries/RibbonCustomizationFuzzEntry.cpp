// The stored ribbon customisation value, as the bar reads it at every
// start: UTF-8 text. Whatever loads saves as one line, and that line loads
// to data that saves to the very same text.
#include "../FuzzEntry.h"
#include "FuzzUtf8Text.h"

#include "VizoRibbonCustomizationData.h"

#include <cstdlib>

int LumbrFuzzEntry(const uint8_t* data, size_t size)
{
    const CString strText = FuzzUtf8Text(data, size);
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
