#include "Bstr.h"

#include "SmallHeap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// The byte length sits in the four bytes right before the characters, as
// the system lays a BSTR out; wchar_t needs no more alignment than that, and
// a million-row grid holds millions of short strings.
struct BstrHeader {
    uint32_t cbLength;
};
static_assert(sizeof(BstrHeader) % alignof(OLECHAR) == 0);

// Short strings (most cell texts) come from the small-object heap; the
// size is known again from the header when the string is freed.
size_t AllocationSize(size_t cb)
{
    const size_t cbChars = (cb + sizeof(OLECHAR) - 1) / sizeof(OLECHAR) * sizeof(OLECHAR);
    return sizeof(BstrHeader) + cbChars + sizeof(OLECHAR);
}

BSTR AllocBytes(const void* pSource, size_t cb)
{
    const size_t cbChars = (cb + sizeof(OLECHAR) - 1) / sizeof(OLECHAR) * sizeof(OLECHAR);
    if (cb > 0x7FFFFFF0u)
        return nullptr;
    unsigned char* p = nullptr;
    try {
        p = static_cast<unsigned char*>(SmallHeapAlloc(AllocationSize(cb)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    reinterpret_cast<BstrHeader*>(p)->cbLength = static_cast<uint32_t>(cb);
    unsigned char* pChars = p + sizeof(BstrHeader);
    std::memset(pChars, 0, cbChars + sizeof(OLECHAR));
    if (pSource != nullptr && cb > 0)
        std::memcpy(pChars, pSource, cb);
    return reinterpret_cast<BSTR>(pChars);
}

BstrHeader* HeaderOf(BSTR bstr)
{
    return reinterpret_cast<BstrHeader*>(reinterpret_cast<unsigned char*>(bstr) - sizeof(BstrHeader));
}

} // namespace

BSTR SysAllocString(const OLECHAR* psz)
{
    if (psz == nullptr)
        return nullptr;
    return AllocBytes(psz, std::wcslen(psz) * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch)
{
    return AllocBytes(pch, static_cast<size_t>(cch) * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(LPCSTR psz, UINT cb)
{
    return AllocBytes(psz, cb);
}

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz)
{
    if (pbstr == nullptr)
        return FALSE;
    BSTR bstrNew = SysAllocString(psz);
    if (bstrNew == nullptr && psz != nullptr)
        return FALSE;
    SysFreeString(*pbstr);
    *pbstr = bstrNew;
    return TRUE;
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT cch)
{
    if (pbstr == nullptr)
        return FALSE;
    BSTR bstrNew = SysAllocStringLen(psz, cch);
    if (bstrNew == nullptr)
        return FALSE;
    SysFreeString(*pbstr);
    *pbstr = bstrNew;
    return TRUE;
}

void SysFreeString(BSTR bstr)
{
    if (bstr != nullptr)
        SmallHeapFree(HeaderOf(bstr), AllocationSize(HeaderOf(bstr)->cbLength));
}

UINT SysStringLen(BSTR bstr)
{
    return bstr == nullptr ? 0 : static_cast<UINT>(HeaderOf(bstr)->cbLength / sizeof(OLECHAR));
}

UINT SysStringByteLen(BSTR bstr)
{
    return bstr == nullptr ? 0 : static_cast<UINT>(HeaderOf(bstr)->cbLength);
}
