/*
 * Answers IAccessible for a host window and its numbered child elements. COM calls arrive at the
 * nested XAccessible part, which passes each one to the member of the same name on the outer
 * object. Most queries check their arguments, fill m_AccData through DescribeSelf or
 * SetAccDataForChild, and return one field of it. That one record is shared by all queries and
 * overwritten by each, so it must be filled right before it is read. The remaining calls give
 * fixed answers.
 */
#include "VizoBaseAccessibleObject.h"

#include "VizoGlobalData.h"

// The interface map below lets a query for IID_IAccessible find the embedded Accessible part.
IMPLEMENT_DYNAMIC(CVizoBaseAccessibleObject, CCmdTarget)

BEGIN_INTERFACE_MAP(CVizoBaseAccessibleObject, CCmdTarget)
    INTERFACE_PART(CVizoBaseAccessibleObject, IID_IAccessible, Accessible)
END_INTERFACE_MAP()

namespace {

// CHILDID_SELF is 0 and stands for the object itself.
bool IsSelfVariant(const VARIANT& v)
{
    return v.vt == VT_I4 && v.lVal == CHILDID_SELF;
}
// Child ids start at 1. A negative id is neither self nor child.
bool IsChildVariant(const VARIANT& v)
{
    return v.vt == VT_I4 && v.lVal > 0;
}
// Tests lVal whatever the type says, so a zeroed VT_EMPTY variant passes as having no value, while
// a VT_I2 holding 5 counts as foreign.
bool IsForeignVariantWithValue(const VARIANT& v)
{
    return v.vt != VT_I4 && v.lVal != 0;
}

void SetVariantI4(VARIANT* p, long value)
{
    // VariantInit does not free old contents, which suits an out parameter that arrives
    // uninitialized.
    VariantInit(p);
    p->vt = VT_I4;
    p->lVal = value;
}

} // namespace

CVizoBaseAccessibleObject::CVizoBaseAccessibleObject()
{
    // Automation brings the IDispatch part to life, which the dispatch calls of XAccessible depend
    // on.
    if (VIZOGetGlobalData().m_bEnableAccessibility)
        EnableAutomation();
}

CVizoBaseAccessibleObject::~CVizoBaseAccessibleObject()
{
    // Clients may still hold references to this object; this cuts them off before it goes away.
    if (VIZOGetGlobalData().m_bEnableAccessibility)
        ExternalDisconnect();
}

// Fills m_AccData from the host window. Without a host, or before its window exists, it returns
// FALSE and leaves the record as it was.
BOOL CVizoBaseAccessibleObject::DescribeSelf()
{
    CWnd* pHost = GetAccHostWnd();
    if (!pHost || !pHost->GetSafeHwnd())
        return FALSE;
    FillAccData(pHost, m_AccData);
    return TRUE;
}

// Shared by name, value and description; pField selects the string. The caller owns the returned
// BSTR. hrNothing is the answer when varChild is neither a child nor a self that can be described,
// and the output is then null.
HRESULT CVizoBaseAccessibleObject::AnswerString(VARIANT varChild, const CString CVizoAccessibilityData::*pField,
                                                BSTR* pOut, HRESULT hrNothing)
{
    if (!pOut)
        return E_INVALIDARG;
    *pOut = nullptr;
    if (IsChildVariant(varChild)) {
        SetAccDataForChild(varChild.lVal);
        const CString& s = m_AccData.*pField;
        // An empty child string gives S_FALSE and null. For self, an empty string is returned as
        // an empty BSTR with S_OK.
        if (s.IsEmpty())
            return S_FALSE;
        *pOut = SysAllocString(static_cast<LPCWSTR>(s));
        return S_OK;
    }
    if (IsSelfVariant(varChild) && DescribeSelf()) {
        *pOut = SysAllocString(static_cast<LPCWSTR>(m_AccData.*pField));
        return S_OK;
    }
    return hrNothing;
}

// Succeeds with a null pointer, meaning there is no parent object to offer.
HRESULT CVizoBaseAccessibleObject::get_accParent(IDispatch** ppdispParent)
{
    if (!ppdispParent)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    return S_OK;
}

// Reports no children, yet the queries below still accept positive child ids and pass them to
// SetAccDataForChild.
HRESULT CVizoBaseAccessibleObject::get_accChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = 0;
    return S_OK;
}

HRESULT CVizoBaseAccessibleObject::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // Children are simple elements, not objects of their own.
    return varChild.vt == VT_I4 ? S_FALSE : E_INVALIDARG;
}

// Differs from value and description in its last argument: with nothing to describe, the name is
// null with S_OK instead of S_FALSE.
HRESULT CVizoBaseAccessibleObject::get_accName(VARIANT varChild, BSTR* pszName)
{
    return AnswerString(varChild, &CVizoAccessibilityData::m_strAccName, pszName, S_OK);
}

HRESULT CVizoBaseAccessibleObject::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    return AnswerString(varChild, &CVizoAccessibilityData::m_strAccValue, pszValue, S_FALSE);
}

HRESULT CVizoBaseAccessibleObject::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    return AnswerString(varChild, &CVizoAccessibilityData::m_strDescription, pszDescription, S_FALSE);
}

// Returns the role number as a VT_I4 variant.
HRESULT CVizoBaseAccessibleObject::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole)
        return E_INVALIDARG;
    // The conditions do the work here: DescribeSelf fills m_AccData as a side effect, and runs
    // only if varChild means self.
    if (IsChildVariant(varChild))
        SetAccDataForChild(varChild.lVal);
    else if (!(IsSelfVariant(varChild) && DescribeSelf()))
        return S_OK;
    SetVariantI4(pvarRole, m_AccData.m_nAccRole);
    return S_OK;
}

// Fills the record in the same way as the role, but a varChild that is neither child nor a
// describable self is refused with E_INVALIDARG.
HRESULT CVizoBaseAccessibleObject::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState)
        return E_INVALIDARG;
    if (IsChildVariant(varChild))
        SetAccDataForChild(varChild.lVal);
    else if (!(IsSelfVariant(varChild) && DescribeSelf()))
        return E_INVALIDARG;
    SetVariantI4(pvarState, m_AccData.m_nAccState);
    return S_OK;
}

// Only children have help text; self gets S_FALSE. Any type but VT_I4 and any negative id are
// refused before the output is touched.
HRESULT CVizoBaseAccessibleObject::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (!pszHelp || varChild.vt != VT_I4 || varChild.lVal < 0)
        return E_INVALIDARG;
    *pszHelp = nullptr;
    if (varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    SetAccDataForChild(varChild.lVal);
    *pszHelp = SysAllocString(static_cast<LPCWSTR>(m_AccData.m_strAccHelp));
    return S_OK;
}

// Both outputs are optional and are cleared before the refusal, so a caller that ignores the
// result reads null and 0.
HRESULT CVizoBaseAccessibleObject::get_accHelpTopic(BSTR* pszHelpFile, VARIANT, long* pidTopic)
{
    if (pszHelpFile)
        *pszHelpFile = nullptr;
    if (pidTopic)
        *pidTopic = 0;
    return E_NOTIMPL;
}

// Foreign variants with a value are refused. A foreign one holding zero, or a negative id, gets
// S_FALSE and null.
HRESULT CVizoBaseAccessibleObject::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    if (!pszKeyboardShortcut || IsForeignVariantWithValue(varChild))
        return E_INVALIDARG;
    *pszKeyboardShortcut = nullptr;
    if (IsChildVariant(varChild))
        SetAccDataForChild(varChild.lVal);
    else if (!IsSelfVariant(varChild))
        return S_FALSE;
    else
        DescribeSelf();
    *pszKeyboardShortcut = SysAllocString(static_cast<LPCWSTR>(m_AccData.m_strAccKeys));
    return S_OK;
}

// Focus is not tracked here. The output still becomes VT_EMPTY, so the caller can clear it as
// usual.
HRESULT CVizoBaseAccessibleObject::get_accFocus(VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    VariantInit(pvarChild);
    return E_NOTIMPL;
}

HRESULT CVizoBaseAccessibleObject::get_accSelection(VARIANT* pvarChildren)
{
    if (!pvarChildren)
        return E_INVALIDARG;
    VariantInit(pvarChildren);
    return E_NOTIMPL;
}

// Self is tried first. If it has no host window, the checks below find varChild neither foreign
// nor a child, and the answer is S_FALSE with null.
HRESULT CVizoBaseAccessibleObject::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!pszDefaultAction)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    const bool bSelf = IsSelfVariant(varChild) && DescribeSelf();
    if (!bSelf) {
        if (IsForeignVariantWithValue(varChild))
            return E_INVALIDARG;
        if (!IsChildVariant(varChild))
            return S_FALSE;
        SetAccDataForChild(varChild.lVal);
    }
    // Here an empty string means no default action, for self and for children alike.
    if (m_AccData.m_strAccDefAction.IsEmpty())
        return S_FALSE;
    *pszDefaultAction = SysAllocString(static_cast<LPCWSTR>(m_AccData.m_strAccDefAction));
    return S_OK;
}

// Selection is not offered; this and the calls below answer S_FALSE without acting.
HRESULT CVizoBaseAccessibleObject::accSelect(long, VARIANT)
{
    return S_FALSE;
}

// The four outputs are not written, so they mean nothing to the caller after S_FALSE.
HRESULT CVizoBaseAccessibleObject::accLocation(long*, long*, long*, long*, VARIANT)
{
    return S_FALSE;
}

HRESULT CVizoBaseAccessibleObject::accNavigate(long, VARIANT, VARIANT*)
{
    return S_FALSE;
}

// The output variant is left as it came in.
HRESULT CVizoBaseAccessibleObject::accHitTest(long, long, VARIANT*)
{
    return S_FALSE;
}

// Runs nothing, even for a child whose default action text is not empty.
HRESULT CVizoBaseAccessibleObject::accDoDefaultAction(VARIANT)
{
    return S_FALSE;
}

// Names come from m_AccData and cannot be set from outside.
HRESULT CVizoBaseAccessibleObject::put_accName(VARIANT, BSTR)
{
    return S_FALSE;
}

HRESULT CVizoBaseAccessibleObject::put_accValue(VARIANT, BSTR)
{
    return S_FALSE;
}

// ---- the IAccessible part: every call goes to the object's member of the same name ----

#define VIZO_ACC_PART(member, ...) \
    METHOD_PROLOGUE(CVizoBaseAccessibleObject, Accessible); \
    return pThis->member(__VA_ARGS__)

// METHOD_PROLOGUE works out pThis from the address of the embedded part. The part has no count of
// its own: references taken through it keep the whole object alive.
ULONG CVizoBaseAccessibleObject::XAccessible::AddRef()
{
    METHOD_PROLOGUE(CVizoBaseAccessibleObject, Accessible);
    return pThis->ExternalAddRef();
}
ULONG CVizoBaseAccessibleObject::XAccessible::Release()
{
    METHOD_PROLOGUE(CVizoBaseAccessibleObject, Accessible);
    return pThis->ExternalRelease();
}
// The External call takes the id by address and returns a DWORD, hence the cast.
HRESULT CVizoBaseAccessibleObject::XAccessible::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    METHOD_PROLOGUE(CVizoBaseAccessibleObject, Accessible);
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppvObj));
}
// The four IDispatch methods are passed to the object's own dispatch part, and only when the
// constructor enabled automation. Otherwise they answer E_NOTIMPL.
HRESULT CVizoBaseAccessibleObject::XAccessible::GetTypeInfoCount(UINT* pctinfo)
{
    METHOD_PROLOGUE(CVizoBaseAccessibleObject, Accessible);
    if (!pThis->IsAutomationEnabled())
        return E_NOTIMPL;
    return pThis->m_xDispatch.GetTypeInfoCount(pctinfo);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo)
{
    METHOD_PROLOGUE(CVizoBaseAccessibleObject, Accessible);
    if (!pThis->IsAutomationEnabled())
        return E_NOTIMPL;
    return pThis->m_xDispatch.GetTypeInfo(iTInfo, lcid, ppTInfo);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                                              DISPID* rgDispId)
{
    METHOD_PROLOGUE(CVizoBaseAccessibleObject, Accessible);
    if (!pThis->IsAutomationEnabled())
        return E_NOTIMPL;
    return pThis->m_xDispatch.GetIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId);
}
// All arguments go on unchanged, so results and exception details are written straight into the
// caller's storage.
HRESULT CVizoBaseAccessibleObject::XAccessible::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                                       DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                                       EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    METHOD_PROLOGUE(CVizoBaseAccessibleObject, Accessible);
    if (!pThis->IsAutomationEnabled())
        return E_NOTIMPL;
    return pThis->m_xDispatch.Invoke(dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accParent(IDispatch** p)
{
    // The macro leaves off its last semicolon, so each use ends like an ordinary statement.
    VIZO_ACC_PART(get_accParent, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accChildCount(long* p)
{
    VIZO_ACC_PART(get_accChildCount, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accChild(VARIANT v, IDispatch** p)
{
    VIZO_ACC_PART(get_accChild, v, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accName(VARIANT v, BSTR* p)
{
    VIZO_ACC_PART(get_accName, v, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accValue(VARIANT v, BSTR* p)
{
    VIZO_ACC_PART(get_accValue, v, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accDescription(VARIANT v, BSTR* p)
{
    VIZO_ACC_PART(get_accDescription, v, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accRole(VARIANT v, VARIANT* p)
{
    VIZO_ACC_PART(get_accRole, v, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accState(VARIANT v, VARIANT* p)
{
    VIZO_ACC_PART(get_accState, v, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accHelp(VARIANT v, BSTR* p)
{
    VIZO_ACC_PART(get_accHelp, v, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accHelpTopic(BSTR* pFile, VARIANT v, long* pTopic)
{
    VIZO_ACC_PART(get_accHelpTopic, pFile, v, pTopic);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accKeyboardShortcut(VARIANT v, BSTR* p)
{
    VIZO_ACC_PART(get_accKeyboardShortcut, v, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accFocus(VARIANT* p)
{
    VIZO_ACC_PART(get_accFocus, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accSelection(VARIANT* p)
{
    VIZO_ACC_PART(get_accSelection, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::get_accDefaultAction(VARIANT v, BSTR* p)
{
    VIZO_ACC_PART(get_accDefaultAction, v, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::accSelect(long flags, VARIANT v)
{
    VIZO_ACC_PART(accSelect, flags, v);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::accLocation(long* px, long* py, long* pcx, long* pcy, VARIANT v)
{
    VIZO_ACC_PART(accLocation, px, py, pcx, pcy, v);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::accNavigate(long navDir, VARIANT v, VARIANT* p)
{
    VIZO_ACC_PART(accNavigate, navDir, v, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::accHitTest(long x, long y, VARIANT* p)
{
    VIZO_ACC_PART(accHitTest, x, y, p);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::accDoDefaultAction(VARIANT v)
{
    VIZO_ACC_PART(accDoDefaultAction, v);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::put_accName(VARIANT v, BSTR s)
{
    VIZO_ACC_PART(put_accName, v, s);
}
HRESULT CVizoBaseAccessibleObject::XAccessible::put_accValue(VARIANT v, BSTR s)
{
    VIZO_ACC_PART(put_accValue, v, s);
}

#undef VIZO_ACC_PART
