/*
 * Packs a list of command ids into a count followed by four bytes per id, and unpacks it from
 * bytes whose length and count may disagree. The two static helpers fix the byte order by
 * shifting, so the form does not depend on the machine. Decoding replaces whatever the caller's
 * list held.
 */
#include "RibbonStateValues.h"

static void StateValuesPut32(std::vector<BYTE>& bytes, UINT n)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<BYTE>((n >> (8 * i)) & 0xFFu));
}

static UINT StateValuesGet32(const BYTE* p)
{
    return static_cast<UINT>(p[0]) | (static_cast<UINT>(p[1]) << 8) | (static_cast<UINT>(p[2]) << 16) |
           (static_cast<UINT>(p[3]) << 24);
}

std::vector<BYTE> VizoRibbonEncodeCommands(const std::vector<UINT>& ids)
{
    std::vector<BYTE> bytes;
    const size_t n = ids.size();
    if (n < 0xFFFFu) {
        bytes.push_back(static_cast<BYTE>(n & 0xFFu));
        bytes.push_back(static_cast<BYTE>((n >> 8) & 0xFFu));
    } else {
        bytes.push_back(0xFF);
        bytes.push_back(0xFF);
        StateValuesPut32(bytes, static_cast<UINT>(n));
    }
    for (UINT id : ids)
        StateValuesPut32(bytes, id);
    return bytes;
}

BOOL VizoRibbonDecodeCommands(const BYTE* pData, size_t nBytes, std::vector<UINT>& ids)
{
    ids.clear();
    if (pData == nullptr || nBytes < 2)
        return FALSE;
    size_t nPos = 2;
    unsigned long long nCount = static_cast<unsigned long long>(pData[0]) | (static_cast<unsigned>(pData[1]) << 8);
    if (nCount == 0xFFFFu) {
        if (nBytes < 6)
            return FALSE;
        nCount = StateValuesGet32(pData + 2);
        nPos = 6;
    }
    // nPos never passes nBytes, because the header size was checked and each id read was known to
    // be there, so the unsigned subtraction cannot wrap.
    while (static_cast<unsigned long long>(ids.size()) < nCount && nBytes - nPos >= 4) {
        if (static_cast<int>(ids.size()) >= VIZO_RIBBON_MAX_QAT_COMMANDS)
            return TRUE; // the rest is ignored, not damaged
        ids.push_back(StateValuesGet32(pData + nPos));
        nPos += 4;
    }
    // A count of 3 followed by 8 bytes leaves two ids and gives FALSE; bytes beyond the count are
    // ignored.
    return static_cast<unsigned long long>(ids.size()) == nCount;
}
