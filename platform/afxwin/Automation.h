// Automation through dispatch maps: a class with DECLARE_DISPATCH_MAP lists
// its methods and properties by external name, and the IDispatch of
// CCmdTarget (EnableAutomation, GetIDispatch) answers GetIDsOfNames (names
// compared without regard to case) and Invoke from that list.
//
// Invoke coerces each VARIANT argument to the parameter type the entry
// declares (VTS_ codes for methods, the property type for properties) with
// VariantChangeType, then calls the member. The member's C++ signature must
// fit the declared types; a mismatch fails to build ("the dispatch-map
// entry's types do not fit the member's signature").
//
// Member ids: DISP_..._ID entries carry their own; the others are numbered by
// position, MAKELONG(index + 1, depth), depth 0 being the object's own class.
// Not supported: named arguments (DISP_E_NONAMEDARGS), optional and by-reference
// parameters, indexed properties, type information (GetTypeInfoCount is 0).
// A member that throws a CException* gives DISP_E_EXCEPTION with EXCEPINFO.
#pragma once

#include "CmdTarget.h"
#include "Variant.h"

#include <type_traits>
#include <utility>

#ifndef DISPID_PROPERTYPUT
#define DISPID_PROPERTYPUT (-3)
#endif
#ifndef DISPATCH_PROPERTYPUTREF
#define DISPATCH_PROPERTYPUTREF 0x8
#endif

// Parameter type codes: one character per parameter, the VARTYPE's value.
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_CY "\x06"
#define VTS_DATE "\x07"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_I1 "\x10"
#define VTS_UI1 "\x11"
#define VTS_UI2 "\x12"
#define VTS_UI4 "\x13"
#define VTS_I8 "\x14"
#define VTS_UI8 "\x15"
#define VTS_COLOR VTS_I4
#define VTS_XPOS_PIXELS VTS_I4
#define VTS_YPOS_PIXELS VTS_I4
#define VTS_XSIZE_PIXELS VTS_I4
#define VTS_YSIZE_PIXELS VTS_I4

enum AFX_DISPKIND : UINT {
    afxDispMethod,
    afxDispProperty,
    afxDispDefValue, // DISPID_VALUE stands for the member named by lpszName
};

// Calls a member: pArgs holds the arguments in call order, already of the
// entry's types; vt is the result (or property) type.
using AFX_DISPCALL = HRESULT (*)(CCmdTarget* pThis, VARTYPE vt, VARIANT* pArgs, VARIANT* pResult);

struct AFX_DISPMAP_ENTRY {
    LPCWSTR lpszName;       // external name; null ends the map
    DISPID lDispID;         // DISPID_UNKNOWN: numbered by position
    const char* lpszParams; // methods: the VTS_ codes of the parameters
    VARTYPE vt;             // methods: the result type (VT_EMPTY: none); properties: their type
    AFX_DISPCALL pfnGet;    // the method, or the property read (null: write-only)
    AFX_DISPCALL pfnSet;    // the property write (null: read-only)
    AFX_DISPKIND kind;
};

// ---- what a C++ type may carry ----

template <class T>
constexpr bool AfxDispTypeFits(VARTYPE vt)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, VARIANT> || std::is_same_v<U, COleVariant> || std::is_same_v<U, VARIANT*> ||
                  std::is_same_v<U, const VARIANT*>)
        return vt == VT_VARIANT;
    else if constexpr (std::is_integral_v<U>)
        return vt == VT_I2 || vt == VT_I4 || vt == VT_UI1 || vt == VT_BOOL || vt == VT_ERROR || vt == VT_I1 ||
               vt == VT_UI2 || vt == VT_UI4 || vt == VT_I8 || vt == VT_UI8 || vt == VT_INT || vt == VT_UINT;
    else if constexpr (std::is_floating_point_v<U>)
        return vt == VT_R4 || vt == VT_R8 || vt == VT_DATE;
    else if constexpr (std::is_same_v<U, BSTR> || std::is_same_v<U, LPCWSTR> || std::is_same_v<U, CString>)
        return vt == VT_BSTR;
    else if constexpr (std::is_same_v<U, LPDISPATCH>)
        return vt == VT_DISPATCH;
    else if constexpr (std::is_same_v<U, LPUNKNOWN>)
        return vt == VT_UNKNOWN;
    else if constexpr (std::is_same_v<U, CY>)
        return vt == VT_CY;
    else
        return false;
}

// Not a constant expression: reaching it during a map's constant
// evaluation stops the build with this name in the message.
inline void the_dispatch_map_entrys_types_do_not_fit_the_members_signature() {}

// The most parameters a dispatched member may have (Invoke's argument buffer).
constexpr size_t AFX_DISP_MAX_PARAMS = 32;

template <class R, class... A>
constexpr const char* AfxDispCheckSig(VARTYPE vtRet, const char* params)
{
    if (sizeof...(A) > AFX_DISP_MAX_PARAMS)
        the_dispatch_map_entrys_types_do_not_fit_the_members_signature();
    if constexpr (std::is_void_v<R>) {
        if (vtRet != VT_EMPTY)
            the_dispatch_map_entrys_types_do_not_fit_the_members_signature();
    } else {
        if (!AfxDispTypeFits<R>(vtRet))
            the_dispatch_map_entrys_types_do_not_fit_the_members_signature();
    }
    size_t n = 0;
    while (params[n])
        ++n;
    if (n != sizeof...(A))
        the_dispatch_map_entrys_types_do_not_fit_the_members_signature();
    size_t i = 0;
    const bool fits[] = {true, AfxDispTypeFits<A>(static_cast<VARTYPE>(static_cast<unsigned char>(params[i++])))...};
    for (bool b : fits)
        if (!b)
            the_dispatch_map_entrys_types_do_not_fit_the_members_signature();
    return params;
}

template <auto F>
struct AfxDispSig;
template <class C, class R, class... A, R (C::*F)(A...)>
struct AfxDispSig<F> {
    using Class = C;
    static constexpr size_t arity = sizeof...(A);
    static constexpr const char* CheckSig(VARTYPE vt, const char* params) { return AfxDispCheckSig<R, A...>(vt, params); }
    static consteval const char* Check(VARTYPE vt, const char* params) { return CheckSig(vt, params); }
};
template <class C, class R, class... A, R (C::*F)(A...) const>
struct AfxDispSig<F> {
    using Class = C;
    static constexpr size_t arity = sizeof...(A);
    static constexpr const char* CheckSig(VARTYPE vt, const char* params) { return AfxDispCheckSig<R, A...>(vt, params); }
    static consteval const char* Check(VARTYPE vt, const char* params) { return CheckSig(vt, params); }
};

// A property read is a member R(); a write is a member void(T).
template <auto F>
consteval bool AfxDispIsNotSupported()
{
    return std::is_same_v<decltype(F), void (CCmdTarget::*)()>;
}
template <auto FGet, auto FSet>
consteval const char* AfxDispCheckPropertyEx(VARTYPE vt)
{
    if constexpr (!AfxDispIsNotSupported<FGet>())
        AfxDispSig<FGet>::CheckSig(vt, "");
    if constexpr (!AfxDispIsNotSupported<FSet>()) {
        const char code[2] = {static_cast<char>(vt), 0};
        AfxDispSig<FSet>::CheckSig(VT_EMPTY, code);
    }
    return nullptr;
}
template <class C, class T>
consteval const char* AfxDispCheckMemberType(T C::*, VARTYPE vt)
{
    if (!AfxDispTypeFits<T>(vt))
        the_dispatch_map_entrys_types_do_not_fit_the_members_signature();
    return nullptr;
}

// ---- VARIANT to argument ----

LONGLONG AfxDispIntegerOf(const VARIANT& v);
double AfxDispRealOf(const VARIANT& v);

template <class T>
decltype(auto) AfxDispArgValue(VARIANT& v)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, VARIANT>)
        return (v);
    else if constexpr (std::is_same_v<U, COleVariant>)
        return COleVariant(v);
    else if constexpr (std::is_same_v<U, VARIANT*> || std::is_same_v<U, const VARIANT*>)
        return static_cast<U>(&v);
    else if constexpr (std::is_same_v<U, bool>)
        return AfxDispIntegerOf(v) != 0;
    else if constexpr (std::is_integral_v<U>)
        return static_cast<U>(AfxDispIntegerOf(v));
    else if constexpr (std::is_floating_point_v<U>)
        return static_cast<U>(AfxDispRealOf(v));
    else if constexpr (std::is_same_v<U, BSTR>)
        return v.bstrVal;
    else if constexpr (std::is_same_v<U, LPCWSTR>)
        return static_cast<LPCWSTR>(v.bstrVal ? v.bstrVal : L""); // a null BSTR is the empty string
    else if constexpr (std::is_same_v<U, CString>)
        return CString(v.bstrVal ? v.bstrVal : L"");
    else if constexpr (std::is_same_v<U, LPDISPATCH>)
        return v.pdispVal;
    else if constexpr (std::is_same_v<U, LPUNKNOWN>)
        return v.punkVal;
    else if constexpr (std::is_same_v<U, CY>)
        return v.cyVal;
}

// ---- value to result ----
// bOwned: the value was returned by the member, so a BSTR, interface or
// VARIANT passes to the caller as it is; otherwise it is copied.

HRESULT AfxDispSetInteger(LONGLONG n, VARTYPE vt, VARIANT* pResult);
HRESULT AfxDispSetReal(double d, VARTYPE vt, VARIANT* pResult);

template <class T>
HRESULT AfxDispSetResult(T&& value, VARTYPE vt, VARIANT* pResult, bool bOwned)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, COleVariant>) {
        return VariantCopy(pResult, &value);
    } else if constexpr (std::is_same_v<U, VARIANT>) {
        if (bOwned) {
            *pResult = value;
            return S_OK;
        }
        return VariantCopy(pResult, &value);
    } else if constexpr (std::is_integral_v<U>) {
        return AfxDispSetInteger(static_cast<LONGLONG>(value), vt, pResult);
    } else if constexpr (std::is_floating_point_v<U>) {
        return AfxDispSetReal(static_cast<double>(value), vt, pResult);
    } else if constexpr (std::is_same_v<U, BSTR>) {
        pResult->vt = VT_BSTR;
        pResult->bstrVal = bOwned ? value : SysAllocString(value);
        return S_OK;
    } else if constexpr (std::is_same_v<U, LPCWSTR> || std::is_same_v<U, CString>) {
        pResult->vt = VT_BSTR;
        pResult->bstrVal = SysAllocString(static_cast<LPCWSTR>(value));
        return S_OK;
    } else if constexpr (std::is_same_v<U, LPDISPATCH> || std::is_same_v<U, LPUNKNOWN>) {
        if (!bOwned && value)
            value->AddRef();
        pResult->vt = std::is_same_v<U, LPDISPATCH> ? VT_DISPATCH : VT_UNKNOWN;
        pResult->punkVal = value;
        return S_OK;
    } else if constexpr (std::is_same_v<U, CY>) {
        pResult->vt = VT_CY;
        pResult->cyVal = value;
        return S_OK;
    }
}

// ---- thunks ----

template <class C, class PMF, class... A, size_t... I>
HRESULT AfxDispCallMember(PMF f, C* pThis, VARTYPE vt, VARIANT* pArgs, VARIANT* pResult, std::index_sequence<I...>)
{
    using R = decltype((pThis->*f)(AfxDispArgValue<A>(pArgs[I])...));
    if constexpr (std::is_void_v<R>) {
        (pThis->*f)(AfxDispArgValue<A>(pArgs[I])...);
        return S_OK;
    } else {
        return AfxDispSetResult((pThis->*f)(AfxDispArgValue<A>(pArgs[I])...), vt, pResult, true);
    }
}
template <class C, class R, class... A>
HRESULT AfxDispCall(R (C::*f)(A...), CCmdTarget* p, VARTYPE vt, VARIANT* pArgs, VARIANT* pResult)
{
    return AfxDispCallMember<C, decltype(f), A...>(f, static_cast<C*>(p), vt, pArgs, pResult,
                                                    std::index_sequence_for<A...>{});
}
template <class C, class R, class... A>
HRESULT AfxDispCall(R (C::*f)(A...) const, CCmdTarget* p, VARTYPE vt, VARIANT* pArgs, VARIANT* pResult)
{
    return AfxDispCallMember<C, decltype(f), A...>(f, static_cast<C*>(p), vt, pArgs, pResult,
                                                    std::index_sequence_for<A...>{});
}

template <auto F>
HRESULT AfxDispThunk(CCmdTarget* p, VARTYPE vt, VARIANT* pArgs, VARIANT* pResult)
{
    return AfxDispCall(F, p, vt, pArgs, pResult);
}
template <auto F>
consteval AFX_DISPCALL AfxDispThunkOrNull()
{
    if constexpr (AfxDispIsNotSupported<F>())
        return nullptr;
    else
        return &AfxDispThunk<F>;
}

template <class C, class T>
HRESULT AfxDispGetMember(T C::*pm, CCmdTarget* p, VARTYPE vt, VARIANT* pResult)
{
    return AfxDispSetResult(static_cast<C*>(p)->*pm, vt, pResult, false);
}
template <class C, class T>
HRESULT AfxDispSetMember(T C::*pm, CCmdTarget* p, VARIANT& v)
{
    T& member = static_cast<C*>(p)->*pm;
    if constexpr (std::is_same_v<T, VARIANT> || std::is_same_v<T, COleVariant>) {
        return VariantCopy(&member, &v);
    } else if constexpr (std::is_same_v<T, BSTR>) {
        return SysReAllocString(&member, v.bstrVal) || !v.bstrVal ? S_OK : E_OUTOFMEMORY;
    } else if constexpr (std::is_same_v<T, LPDISPATCH> || std::is_same_v<T, LPUNKNOWN>) {
        T pNew = AfxDispArgValue<T>(v);
        if (pNew)
            pNew->AddRef();
        if (member)
            member->Release();
        member = pNew;
        return S_OK;
    } else {
        member = AfxDispArgValue<T>(v);
        return S_OK;
    }
}
template <auto PM>
HRESULT AfxDispGetMemberThunk(CCmdTarget* p, VARTYPE vt, VARIANT*, VARIANT* pResult)
{
    return AfxDispGetMember(PM, p, vt, pResult);
}
template <auto PM>
HRESULT AfxDispSetMemberThunk(CCmdTarget* p, VARTYPE, VARIANT* pArgs, VARIANT*)
{
    return AfxDispSetMember(PM, p, pArgs[0]);
}
template <class C>
void AfxDispCallNotify(void (C::*f)(), CCmdTarget* p)
{
    (static_cast<C*>(p)->*f)();
}
template <auto PM, auto FNotify>
HRESULT AfxDispSetMemberNotifyThunk(CCmdTarget* p, VARTYPE, VARIANT* pArgs, VARIANT*)
{
    const HRESULT hr = AfxDispSetMember(PM, p, pArgs[0]);
    if (SUCCEEDED(hr))
        AfxDispCallNotify(FNotify, p);
    return hr;
}

// ---- declaring and defining dispatch maps ----
#define DECLARE_DISPATCH_MAP() \
public: \
    static const AFX_DISPMAP* PASCAL GetThisDispatchMap(); \
    const AFX_DISPMAP* GetDispatchMap() const override; \
    \
protected:

#define BEGIN_DISPATCH_MAP(theClass, baseClass) \
    const AFX_DISPMAP* theClass::GetDispatchMap() const { return GetThisDispatchMap(); } \
    const AFX_DISPMAP* PASCAL theClass::GetThisDispatchMap() \
    { \
        using ThisClass = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_DISPMAP_ENTRY _dispatchEntries[] = {

#define END_DISPATCH_MAP() \
    {nullptr, DISPID_UNKNOWN, nullptr, VT_EMPTY, nullptr, nullptr, afxDispMethod} \
    }; \
    static const AFX_DISPMAP dispatchMap = {&TheBaseClass::GetThisDispatchMap, &_dispatchEntries[0]}; \
    return &dispatchMap; \
    }

// A method: vtRetVal its result type (VT_EMPTY for none), vtsParams the
// VTS_ codes of its parameters in order (VTS_NONE for none).
#define DISP_FUNCTION_ID(theClass, szExternalName, dispid, pfnMember, vtRetVal, vtsParams) \
    {L"" szExternalName, static_cast<DISPID>(dispid), AfxDispSig<&ThisClass::pfnMember>::Check(vtRetVal, vtsParams), \
     static_cast<VARTYPE>(vtRetVal), &AfxDispThunk<&ThisClass::pfnMember>, nullptr, afxDispMethod},
#define DISP_FUNCTION(theClass, szExternalName, pfnMember, vtRetVal, vtsParams) \
    DISP_FUNCTION_ID(theClass, szExternalName, DISPID_UNKNOWN, pfnMember, vtRetVal, vtsParams)

// A property kept in a member variable.
#define DISP_PROPERTY_ID(theClass, szExternalName, dispid, memberName, vtPropType) \
    {L"" szExternalName, static_cast<DISPID>(dispid), AfxDispCheckMemberType(&ThisClass::memberName, vtPropType), \
     static_cast<VARTYPE>(vtPropType), &AfxDispGetMemberThunk<&ThisClass::memberName>, \
     &AfxDispSetMemberThunk<&ThisClass::memberName>, afxDispProperty},
#define DISP_PROPERTY(theClass, szExternalName, memberName, vtPropType) \
    DISP_PROPERTY_ID(theClass, szExternalName, DISPID_UNKNOWN, memberName, vtPropType)
// The same, calling pfnAfterSet (void()) after each write.
#define DISP_PROPERTY_NOTIFY_ID(theClass, szExternalName, dispid, memberName, pfnAfterSet, vtPropType) \
    {L"" szExternalName, static_cast<DISPID>(dispid), AfxDispCheckMemberType(&ThisClass::memberName, vtPropType), \
     static_cast<VARTYPE>(vtPropType), &AfxDispGetMemberThunk<&ThisClass::memberName>, \
     &AfxDispSetMemberNotifyThunk<&ThisClass::memberName, &ThisClass::pfnAfterSet>, afxDispProperty},
#define DISP_PROPERTY_NOTIFY(theClass, szExternalName, memberName, pfnAfterSet, vtPropType) \
    DISP_PROPERTY_NOTIFY_ID(theClass, szExternalName, DISPID_UNKNOWN, memberName, pfnAfterSet, vtPropType)
// A property read and written by members (GetNotSupported / SetNotSupported
// for write-only and read-only properties).
#define DISP_PROPERTY_EX_ID(theClass, szExternalName, dispid, pfnGet, pfnSet, vtPropType) \
    {L"" szExternalName, static_cast<DISPID>(dispid), \
     AfxDispCheckPropertyEx<&ThisClass::pfnGet, &ThisClass::pfnSet>(vtPropType), static_cast<VARTYPE>(vtPropType), \
     AfxDispThunkOrNull<&ThisClass::pfnGet>(), AfxDispThunkOrNull<&ThisClass::pfnSet>(), afxDispProperty},
#define DISP_PROPERTY_EX(theClass, szExternalName, pfnGet, pfnSet, vtPropType) \
    DISP_PROPERTY_EX_ID(theClass, szExternalName, DISPID_UNKNOWN, pfnGet, pfnSet, vtPropType)
// DISPID_VALUE (the object's value) stands for the named member.
#define DISP_DEFVALUE(theClass, szExternalName) \
    {L"" szExternalName, DISPID_VALUE, nullptr, VT_EMPTY, nullptr, nullptr, afxDispDefValue},
