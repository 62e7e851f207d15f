/*
 * Serves IDispatch for CCmdTarget objects out of their static dispatch maps. GetIDsOfNames turns a
 * name into a DISPID; Invoke walks the same maps from that id back to an entry, coerces the
 * arguments, calls the entry's thunk and hands the result over. Both directions go through
 * ForEachEntry, so the numbering of entries that carry no id of their own agrees between them. The
 * embedded XDispatch reaches its object through m_pThis, which EnableAutomation must set before
 * the interface is of use.
 */
#include "Automation.h"

#include <new>

// ---- CCmdTarget's automation members ----

void CCmdTarget::EnableAutomation()
{
    // The XDispatch methods that need the object test this back pointer; while it is null,
    // QueryInterface and Invoke answer E_UNEXPECTED and AddRef and Release return 0.
    m_xDispatch.m_pThis = this;
}

LPDISPATCH CCmdTarget::GetIDispatch(BOOL bAddRef)
{
    if (!IsAutomationEnabled())
        return nullptr;
    // Without bAddRef the pointer is borrowed; with it the caller owes a Release.
    if (bAddRef)
        ExternalAddRef();
    return &m_xDispatch;
}

CCmdTarget* PASCAL CCmdTarget::FromIDispatch(LPDISPATCH lpDispatch)
{
    // The pointer may belong to some other IDispatch implementation, so the cast is checked; a
    // foreign or null pointer gives null.
    auto* p = dynamic_cast<XDispatch*>(lpDispatch);
    return p ? p->m_pThis : nullptr;
}

const AFX_DISPMAP* PASCAL CCmdTarget::GetThisDispatchMap()
{
    static const AFX_DISPMAP_ENTRY entries[] = {{nullptr, DISPID_UNKNOWN, nullptr, VT_EMPTY, nullptr, nullptr, afxDispMethod}};
    // The null base getter ends the walk up the class chain, and the lone entry with a null name
    // makes this level empty.
    static const AFX_DISPMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_DISPMAP* CCmdTarget::GetDispatchMap() const
{
    return GetThisDispatchMap();
}

// ---- conversions the thunks share ----

LONGLONG AfxDispIntegerOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_UI1: return v.bVal;
    // VARIANT_TRUE is -1, so a set flag is normalised to 1 before it reaches a BOOL or bool
    // parameter.
    case VT_BOOL: return v.boolVal ? TRUE : FALSE;
    case VT_ERROR: return v.scode;
    case VT_I1: return v.cVal;
    case VT_UI2: return v.uiVal;
    case VT_UI4: return v.ulVal;
    case VT_I8: return v.llVal;
    // Values above the signed maximum turn negative here; the cast back to a 64-bit unsigned
    // parameter in AfxDispArgValue restores them.
    case VT_UI8: return static_cast<LONGLONG>(v.ullVal);
    case VT_INT: return v.intVal;
    case VT_UINT: return v.uintVal;
    default: return 0;
    }
}

double AfxDispRealOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_DATE: return v.date;
    default: return 0.0;
    }
}

HRESULT AfxDispSetInteger(LONGLONG n, VARTYPE vt, VARIANT* pResult)
{
    // The member's value as the declared type; the declared type may be
    // narrower, as the member's C++ type is only checked to be integral.
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I8;
    v.llVal = n;
    if (vt == VT_BOOL) {
        pResult->vt = VT_BOOL;
        // Any non-zero value becomes VARIANT_TRUE: a member returning 5 yields -1, not 5.
        pResult->boolVal = n ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    if (vt == VT_ERROR) {
        pResult->vt = VT_ERROR;
        pResult->scode = static_cast<SCODE>(n);
        return S_OK;
    }
    return VariantChangeType(pResult, &v, 0, vt);
}

HRESULT AfxDispSetReal(double d, VARTYPE vt, VARIANT* pResult)
{
    pResult->vt = vt;
    // AfxDispTypeFits admits only VT_R4, VT_R8 and VT_DATE for floating-point members, so the last
    // branch is VT_R8.
    if (vt == VT_R4)
        pResult->fltVal = static_cast<float>(d);
    else if (vt == VT_DATE)
        pResult->date = d;
    else
        pResult->dblVal = d;
    return S_OK;
}

// ---- the IDispatch ----

namespace {

bool NamesEqualNoCase(LPCWSTR a, LPCWSTR b)
{
    // Member names are identifiers: fold ASCII letters only, whatever the
    // process locale says.
    auto fold = [](wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
    for (; *a && *b; ++a, ++b)
        if (fold(*a) != fold(*b))
            return false;
    return *a == *b;
}

// The id is kept beside the entry because the entry's own lDispID may be DISPID_UNKNOWN. A null
// pEntry means nothing matched.
struct FOUND_MEMBER {
    const AFX_DISPMAP_ENTRY* pEntry = nullptr;
    DISPID id = DISPID_UNKNOWN;
};

// Every entry with its member id, most derived class first; f returns true
// to stop.
template <class F>
void ForEachEntry(const AFX_DISPMAP* pMap, F f)
{
    // A chain deeper than the id's high word cannot be numbered; real class
    // chains are a few levels.
    for (int nDepth = 0; pMap && nDepth < 0x7FFF; ++nDepth, pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        int nIndex = 0;
        for (const AFX_DISPMAP_ENTRY* e = pMap->lpEntries; e->lpszName; ++e, ++nIndex) {
            // The third entry (index 2) of the direct base (depth 1) gets MAKELONG(3, 1), which is
            // 0x00010003. Adding 1 to the index keeps the first entry off 0, which is
            // DISPID_VALUE, and the depth limit keeps the ids positive. Inserting an entry
            // renumbers those after it in the same map.
            const DISPID id = e->lDispID != DISPID_UNKNOWN ? e->lDispID : static_cast<DISPID>(MAKELONG(nIndex + 1, nDepth));
            if (f(e, id))
                return;
        }
    }
}

FOUND_MEMBER FindByName(const AFX_DISPMAP* pMap, LPCWSTR lpszName)
{
    FOUND_MEMBER found;
    ForEachEntry(pMap, [&](const AFX_DISPMAP_ENTRY* e, DISPID id) {
        // A default-value entry only repeats another member's name and has no functions to call,
        // so it must not win the lookup.
        if (e->kind == afxDispDefValue || !NamesEqualNoCase(e->lpszName, lpszName))
            return false;
        found = {e, id};
        return true;
    });
    return found;
}

FOUND_MEMBER FindById(const AFX_DISPMAP* pMap, DISPID dispid)
{
    FOUND_MEMBER found;
    ForEachEntry(pMap, [&](const AFX_DISPMAP_ENTRY* e, DISPID id) {
        if (id != dispid)
            return false;
        found = {e, id};
        return true;
    });
    // For DISPID_VALUE the match is only an alias, so its name is looked up again from the most
    // derived class. A derived class that redefines the named member is therefore the one called;
    // if no member has that name, the result is empty.
    if (found.pEntry && found.pEntry->kind == afxDispDefValue)
        found = FindByName(pMap, found.pEntry->lpszName);
    return found;
}

void FillException(EXCEPINFO* pExcepInfo, CException* e)
{
    if (!pExcepInfo)
        return;
    *pExcepInfo = EXCEPINFO{};
    const CString strMessage = e->GetErrorMessage();
    pExcepInfo->bstrDescription = SysAllocString(strMessage);
    // A zero code would read as success, so E_FAIL takes its place. The exception itself stays
    // with the caller, which deletes it.
    const SCODE sc = COleException::Process(e);
    pExcepInfo->scode = sc ? sc : E_FAIL;
}

// Calls the member with the arguments as given (last argument first),
// each coerced to its declared type.
HRESULT CallEntry(CCmdTarget* pThis, const AFX_DISPMAP_ENTRY& e, AFX_DISPCALL pfn, const char* pTypes, UINT nArgs,
                  DISPPARAMS* pDispParams, VARIANT* pResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    constexpr UINT nMaxArgs = AFX_DISP_MAX_PARAMS; // the maps are checked against it when built
    VARIANT args[nMaxArgs];
    UINT nMade = 0;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < nArgs && i < nMaxArgs; ++i) {
        // rgvarg holds the arguments in reverse order.
        const UINT nGiven = pDispParams->cArgs - 1 - i;
        // With three arguments, parameter 0 is rgvarg[2] and parameter 2 is rgvarg[0]. The same
        // reversed index is what puArgErr reports.
        VARIANT& src = pDispParams->rgvarg[nGiven];
        const auto vt = static_cast<VARTYPE>(static_cast<unsigned char>(pTypes[i]));
        VariantInit(&args[i]);
        // Counted before the conversion, so the cleanup loop also covers a slot whose conversion
        // fails; VariantInit has already made it valid to clear.
        ++nMade;
        if (vt == VT_VARIANT) {
            hr = VariantCopy(&args[i], &src);
        } else if (src.vt == VT_ERROR && src.scode == DISP_E_PARAMNOTFOUND) {
            hr = DISP_E_PARAMNOTFOUND; // a left-out argument where one is required
        } else {
            VARIANT value;
            VariantInit(&value);
            // Follows a by-reference argument to its value first, so the member works on a copy
            // and nothing is written back to the caller's variable.
            hr = VariantCopyInd(&value, &src);
            if (SUCCEEDED(hr))
                hr = VariantChangeType(&args[i], &value, 0, vt);
            VariantClear(&value);
        }
        if (FAILED(hr)) {
            if (puArgErr)
                *puArgErr = nGiven;
            break;
        }
    }
    if (SUCCEEDED(hr)) {
        // A CException or bad_alloc from the member becomes an HRESULT here instead of unwinding
        // into the IDispatch caller, and any partly built result is dropped.
        try {
            hr = pfn(pThis, e.vt, args, pResult);
        } catch (CException* ex) {
            FillException(pExcepInfo, ex);
            ex->Delete();
            VariantClear(pResult);
            hr = DISP_E_EXCEPTION;
        } catch (const std::bad_alloc&) {
            VariantClear(pResult);
            hr = E_OUTOFMEMORY;
        }
    }
    // Strings and interfaces passed to the member are freed here, so a member that keeps one must
    // copy it or add a reference.
    for (UINT i = 0; i < nMade; ++i)
        VariantClear(&args[i]);
    return hr;
}

HRESULT DispatchInvoke(CCmdTarget* pThis, DISPID dispid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                       EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    if (!pDispParams || (pDispParams->cArgs && !pDispParams->rgvarg) ||
        pDispParams->cNamedArgs > pDispParams->cArgs || (pDispParams->cNamedArgs && !pDispParams->rgdispidNamedArgs))
        return E_INVALIDARG;
    const FOUND_MEMBER found = FindById(pThis->GetDispatchMap(), dispid);
    if (!found.pEntry)
        return DISP_E_MEMBERNOTFOUND;
    const AFX_DISPMAP_ENTRY& e = *found.pEntry;

    VARIANT varResult;
    VariantInit(&varResult);
    HRESULT hr;
    const bool bPut = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (e.kind == afxDispMethod) {
        // A property-get flag is accepted for methods too, since some clients cannot tell the two
        // apart and send both.
        if (!(wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) || bPut)
            return DISP_E_MEMBERNOTFOUND;
        if (pDispParams->cNamedArgs)
            return DISP_E_NONAMEDARGS;
        size_t nParams = 0;
        while (e.lpszParams[nParams])
            ++nParams;
        // The count must match exactly, as parameters cannot be optional; this also guarantees
        // that CallEntry reads one type code per argument.
        if (pDispParams->cArgs != nParams || nParams > AFX_DISP_MAX_PARAMS)
            return DISP_E_BADPARAMCOUNT;
        hr = CallEntry(pThis, e, e.pfnGet, e.lpszParams, pDispParams->cArgs, pDispParams, &varResult, pExcepInfo,
                       puArgErr);
    } else if (bPut) {
        // The value is the one argument, named DISPID_PROPERTYPUT when named.
        if (pDispParams->cArgs != 1)
            return DISP_E_BADPARAMCOUNT;
        if (pDispParams->cNamedArgs && pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_NONAMEDARGS;
        if (!e.pfnSet)
            return DISP_E_MEMBERNOTFOUND; // read-only
        // The property's type becomes a one-parameter type string, so the new value is coerced
        // just like a method argument: VT_I2 gives "\x02".
        const char types[2] = {static_cast<char>(e.vt), 0};
        hr = CallEntry(pThis, e, e.pfnSet, types, 1, pDispParams, &varResult, pExcepInfo, puArgErr);
        VariantClear(&varResult);
        return hr;
    } else {
        if (!(wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
            return DISP_E_MEMBERNOTFOUND;
        if (pDispParams->cNamedArgs)
            return DISP_E_NONAMEDARGS;
        if (pDispParams->cArgs != 0)
            return DISP_E_BADPARAMCOUNT;
        if (!e.pfnGet)
            return DISP_E_MEMBERNOTFOUND; // write-only
        hr = CallEntry(pThis, e, e.pfnGet, "", 0, pDispParams, &varResult, pExcepInfo, puArgErr);
    }
    // This is a plain structure copy that moves ownership, so varResult must not be cleared
    // afterwards. When the call failed or the caller wants no result, it is cleared instead.
    if (SUCCEEDED(hr) && pVarResult)
        *pVarResult = varResult; // handed over
    else
        VariantClear(&varResult);
    return hr;
}

} // namespace

HRESULT CCmdTarget::XDispatch::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!m_pThis) {
        if (ppvObject)
            *ppvObject = nullptr;
        return E_UNEXPECTED;
    }
    // Goes to the object's own external query, as AddRef and Release go to its external count, so
    // the embedded interface has no separate lifetime.
    return static_cast<HRESULT>(m_pThis->ExternalQueryInterface(&riid, ppvObject));
}

ULONG CCmdTarget::XDispatch::AddRef()
{
    return m_pThis ? m_pThis->ExternalAddRef() : 0;
}

ULONG CCmdTarget::XDispatch::Release()
{
    return m_pThis ? m_pThis->ExternalRelease() : 0;
}

HRESULT CCmdTarget::XDispatch::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_INVALIDARG;
    *pctinfo = 0; // no type libraries here
    return S_OK;
}

HRESULT CCmdTarget::XDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (!ppTInfo)
        return E_INVALIDARG;
    *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT CCmdTarget::XDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!rgszNames || !rgDispId || cNames == 0)
        return E_INVALIDARG;
    // Filled before any lookup, so the failures below leave DISPID_UNKNOWN in each slot not
    // resolved.
    for (UINT i = 0; i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    if (!m_pThis || !rgszNames[0])
        return DISP_E_UNKNOWNNAME;
    const FOUND_MEMBER found = FindByName(m_pThis->GetDispatchMap(), rgszNames[0]);
    if (!found.pEntry)
        return DISP_E_UNKNOWNNAME;
    // Set even when further names make the call fail, so the caller still gets the member's id.
    rgDispId[0] = found.id;
    // Parameter names cannot be resolved: named arguments are not supported.
    return cNames > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT CCmdTarget::XDispatch::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                      VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    // Done ahead of the remaining checks so that a failed call leaves VT_EMPTY. The old content is
    // overwritten without being freed.
    if (pVarResult)
        VariantInit(pVarResult);
    if (!m_pThis)
        return E_UNEXPECTED;
    return DispatchInvoke(m_pThis, dispIdMember, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
}
