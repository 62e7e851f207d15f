#include "Bstr.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// The byte length sits in the size_t right before the characters, so the
// characters keep wchar_t alignment.
struct BstrHeader {
    size_t cbLength;
};

BSTR AllocBytes(const void* pSource, size_t cb)
{
    const size_t cbChars = (cb + sizeof(OLECHAR) - 1) / sizeof(OLECHAR) * sizeof(OLECHAR);
    if (cb > 0x7FFFFFF0u)
        return nullptr;
    auto* p = static_cast<unsigned char*>(std::malloc(sizeof(BstrHeader) + cbChars + sizeof(OLECHAR)));
    if (p == nullptr)
        return nullptr;
    reinterpret_cast<BstrHeader*>(p)->cbLength = cb;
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
        std::free(HeaderOf(bstr));
}

UINT SysStringLen(BSTR bstr)
{
    return bstr == nullptr ? 0 : static_cast<UINT>(HeaderOf(bstr)->cbLength / sizeof(OLECHAR));
}

UINT SysStringByteLen(BSTR bstr)
{
    return bstr == nullptr ? 0 : static_cast<UINT>(HeaderOf(bstr)->cbLength);
}
