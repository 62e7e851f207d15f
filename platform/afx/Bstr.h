// Counted strings of the automation interfaces. A BSTR points at wide
// characters that are preceded by their length and followed by a zero; a
// null BSTR is the empty string. Memory comes from the layer's own heap and
// goes back through SysFreeString.
#pragma once

#include "WinTypes.h"

using OLECHAR = wchar_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;

BSTR SysAllocString(const OLECHAR* psz);
BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch);
// cb bytes of content; the byte length is kept, the character length is
// rounded down.
BSTR SysAllocStringByteLen(LPCSTR psz, UINT cb);
INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT cch);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);
UINT SysStringByteLen(BSTR bstr);
