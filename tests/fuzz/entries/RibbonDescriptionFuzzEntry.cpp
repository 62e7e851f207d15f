// A ribbon description file as the loader reads it: UTF-8 text. Whatever
// reads writes a text that reads to a document writing the very same text.
#include "../FuzzEntry.h"
#include "FuzzUtf8Text.h"

#include "VizoRibbonInfo.h"

#include <cstdlib>

int LumbrFuzzEntry(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const CString strText = FuzzUtf8Text(data, size);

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
