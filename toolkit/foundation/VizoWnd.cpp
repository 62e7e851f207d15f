/*
 * Gives toolkit windows their default message handling and their answers to accessibility clients.
 * WM_GETOBJECT is either passed on to the platform's accessible object or left to default
 * processing, and the client's questions then reach the get_acc methods. These sort the VARIANT
 * they get into the window itself, a positive child number or something else. For a child they
 * call SetAccDataForChild, which fills the shared record m_AccData just before it is read, so the
 * record describes the child asked about last. A separate helper swaps a dialog's placeholder
 * control for a window made by CreateWnd.
 */
#include "VizoWnd.h"

#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"

#include "Accessibility.h"

IMPLEMENT_DYNCREATE(CVizoWnd, CWnd)

namespace {

constexpr long kRoleToolbar = 22;    // ROLE_SYSTEM_TOOLBAR
constexpr long kRolePushButton = 43; // ROLE_SYSTEM_PUSHBUTTON
constexpr long kStateDefault = 0x100; // STATE_SYSTEM_DEFAULT

bool IsSelfId(const VARIANT& v)
{
    return v.vt == VT_I4 && v.lVal == CHILDID_SELF;
}
// Child numbers start at 1, so a negative VT_I4 is neither the window nor a child and falls
// through to the last answer of each method.
bool IsChildId(const VARIANT& v)
{
    return v.vt == VT_I4 && v.lVal > 0;
}
// A VARIANT of another type that still carries a number in its value.
bool IsForeignWithValue(const VARIANT& v)
{
    // A VT_I2 holding 3 is foreign, while VT_EMPTY with a zeroed value is not; several methods
    // refuse the first and give the second a neutral answer.
    return v.vt != VT_I4 && v.lVal != 0;
}

BSTR NewBstr(const CString& s)
{
    // The caller owns the string and frees it with SysFreeString. An empty CString gives an empty
    // BSTR, not a null one.
    return SysAllocString(static_cast<LPCWSTR>(s));
}

void SetI4(VARIANT* p, long value)
{
    // VariantInit does not release an earlier value, so p must be a pure output that holds nothing
    // to free.
    VariantInit(p);
    p->vt = VT_I4;
    p->lVal = value;
}

} // namespace

BEGIN_MESSAGE_MAP(CVizoWnd, CWnd)
    ON_MESSAGE(WM_GETOBJECT, OnVizoGetObject)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_WM_STYLECHANGED()
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONSETCONTROLAERO, OnSetControlAero)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVizoWnd::CVizoWnd() : m_bVisualManagerStyle(VIZOGetGlobalData().m_bDefaultVisualManagerStyle)
{
    // Without this call the platform's OnGetObject, used below, has no accessible object of this
    // window to hand out.
    EnableActiveAccessibility();
}

CVizoWnd::~CVizoWnd() = default;

LRESULT CVizoWnd::OnVizoGetObject(WPARAM wParam, LPARAM lParam)
{
    // Both the process-wide switch and the window's own ProvidesAccObject must agree; otherwise
    // the system's default answer is used.
    if (VIZOGetGlobalData().m_bEnableAccessibility && ProvidesAccObject())
        return CWnd::OnGetObject(wParam, lParam);
    return Default();
}

LRESULT CVizoWnd::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The handle is kept but not owned: whoever sent the font deletes it, and not before this
    // window stops using it. The message does not go on to default processing, so OnGetFont has to
    // answer from the same member.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    // The low word of lParam is the sender's request to redraw at once.
    if (LOWORD(lParam) != 0 && m_hWnd) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
    }
    return 0;
}

LRESULT CVizoWnd::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

void CVizoWnd::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    // Default processing runs first, so the hook below sees a window that has already taken the
    // new style.
    Default();
    if (nStyleType != GWL_EXSTYLE || !lpStyleStruct)
        return;
    // Both styles are cut down to the right-to-left bit, so a change of another extended style
    // does not call OnLayoutRTLChanged.
    const DWORD dwOld = lpStyleStruct->styleOld & WS_EX_LAYOUTRTL;
    const DWORD dwNew = lpStyleStruct->styleNew & WS_EX_LAYOUTRTL;
    if (dwOld != dwNew)
        OnLayoutRTLChanged(dwNew != 0);
}

LRESULT CVizoWnd::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CVizoWnd::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = static_cast<BOOL>(wParam);
    return 0;
}

void CVizoWnd::OnDestroy()
{
    CWnd::OnDestroy();
}

// ---- IAccessible ----

HRESULT CVizoWnd::get_accParent(IDispatch** ppdispParent)
{
    if (!ppdispParent)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    HWND hParent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    // A window without parent or owner gets an error here, whereas a parent that yields no
    // accessible object gives S_FALSE with a null output.
    if (!hParent)
        return E_INVALIDARG;
    IAccessible* pParent = nullptr;
    // The reference obtained here passes to the caller, who must release it.
    if (SUCCEEDED(AccessibleObjectFromWindow(hParent, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&pParent))) &&
        pParent) {
        *ppdispParent = pParent;
        return S_OK;
    }
    return S_FALSE;
}

HRESULT CVizoWnd::get_accChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = 0;
    return S_OK;
}

HRESULT CVizoWnd::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    if (!IsChildId(varChild) || !m_hWnd)
        return E_INVALIDARG;
    IAccessible* pStd = nullptr;
    // The number is checked only for being positive. Each call makes a new standard client object
    // for this same window, and the caller releases it.
    const HRESULT hr = CreateStdAccessibleObject(m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&pStd));
    if (FAILED(hr))
        return hr;
    *ppdispChild = pStd;
    return S_OK;
}

// Expects *pOut to be null already, as every caller sets it, because an empty field returns
// S_FALSE without touching it. The result of SetAccDataForChild is not looked at and the record is
// not cleared first, so an override must overwrite the fields it answers for.
HRESULT CVizoWnd::AnswerChildString(long lChild, const CString CVizoAccessibilityData::*pField, BSTR* pOut)
{
    SetAccDataForChild(lChild);
    const CString& s = m_AccData.*pField;
    if (s.IsEmpty())
        return S_FALSE;
    *pOut = NewBstr(s);
    return S_OK;
}

HRESULT CVizoWnd::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    *pszName = nullptr;
    if (IsSelfId(varChild)) {
        CString strText;
        if (m_hWnd)
            GetWindowText(strText);
        *pszName = NewBstr(strText);
        return S_OK;
    }
    if (IsChildId(varChild))
        return AnswerChildString(varChild.lVal, &CVizoAccessibilityData::m_strAccName, pszName);
    // Anything that is neither the window nor a child succeeds with a null name; the value and
    // description methods return S_FALSE there.
    return S_OK;
}

HRESULT CVizoWnd::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    *pszValue = nullptr;
    if (IsChildId(varChild))
        return AnswerChildString(varChild.lVal, &CVizoAccessibilityData::m_strAccValue, pszValue);
    return S_FALSE;
}

HRESULT CVizoWnd::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (!pszDescription)
        return E_INVALIDARG;
    *pszDescription = nullptr;
    // The window describes itself with the same text as its name.
    if (IsSelfId(varChild)) {
        CString strText;
        if (m_hWnd)
            GetWindowText(strText);
        *pszDescription = NewBstr(strText);
        return S_OK;
    }
    if (IsChildId(varChild))
        return AnswerChildString(varChild.lVal, &CVizoAccessibilityData::m_strDescription, pszDescription);
    return S_FALSE;
}

HRESULT CVizoWnd::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole)
        return E_INVALIDARG;
    if (IsSelfId(varChild)) {
        SetI4(pvarRole, kRoleToolbar);
        return S_OK;
    }
    if (IsChildId(varChild)) {
        SetAccDataForChild(varChild.lVal);
        SetI4(pvarRole, m_AccData.m_nAccRole);
        return S_OK;
    }
    // What passes this test, such as VT_EMPTY with a zero value or a negative VT_I4, is reported
    // as a push button.
    if (IsForeignWithValue(varChild))
        return E_INVALIDARG;
    SetI4(pvarRole, kRolePushButton);
    return S_OK;
}

HRESULT CVizoWnd::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState)
        return E_INVALIDARG;
    if (IsSelfId(varChild)) {
        SetI4(pvarState, kStateDefault);
        return S_OK;
    }
    if (IsChildId(varChild)) {
        SetAccDataForChild(varChild.lVal);
        SetI4(pvarState, m_AccData.m_nAccState);
        return S_OK;
    }
    // Stricter than get_accRole: there is no neutral state for an unrecognised id.
    return E_INVALIDARG;
}

HRESULT CVizoWnd::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    if (!pszHelp)
        return E_INVALIDARG;
    *pszHelp = nullptr;
    if (IsSelfId(varChild)) {
        *pszHelp = SysAllocString(L"ControlPane");
        return S_OK;
    }
    if (IsChildId(varChild))
        return AnswerChildString(varChild.lVal, &CVizoAccessibilityData::m_strAccHelp, pszHelp);
    if (IsForeignWithValue(varChild))
        return E_INVALIDARG;
    return S_FALSE;
}

HRESULT CVizoWnd::get_accHelpTopic(BSTR* pszHelpFile, VARIANT, long* pidTopic)
{
    if (pszHelpFile)
        *pszHelpFile = nullptr;
    if (pidTopic)
        *pidTopic = 0;
    return S_FALSE;
}

HRESULT CVizoWnd::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    // Tested before the output is cleared, so a foreign id leaves *pszKeyboardShortcut as it was.
    if (!pszKeyboardShortcut || IsForeignWithValue(varChild))
        return E_INVALIDARG;
    *pszKeyboardShortcut = nullptr;
    if (IsSelfId(varChild)) {
        *pszKeyboardShortcut = SysAllocString(L"");
        return S_OK;
    }
    if (IsChildId(varChild))
        return AnswerChildString(varChild.lVal, &CVizoAccessibilityData::m_strAccKeys, pszKeyboardShortcut);
    return S_FALSE;
}

HRESULT CVizoWnd::get_accFocus(VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    // The output is made a valid empty VARIANT even though the call reports that focus is not
    // supported.
    VariantInit(pvarChild);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CVizoWnd::get_accSelection(VARIANT* pvarChildren)
{
    if (!pvarChildren)
        return E_INVALIDARG;
    VariantInit(pvarChildren);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CVizoWnd::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!pszDefaultAction)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    if (IsChildId(varChild))
        return AnswerChildString(varChild.lVal, &CVizoAccessibilityData::m_strAccDefAction, pszDefaultAction);
    if (IsForeignWithValue(varChild))
        return E_INVALIDARG;
    return S_FALSE;
}

HRESULT CVizoWnd::accSelect(long, VARIANT)
{
    return E_FAIL;
}

HRESULT CVizoWnd::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight)
        return E_INVALIDARG;
    RECT rc{};
    if (IsSelfId(varChild)) {
        if (m_hWnd)
            ::GetWindowRect(m_hWnd, &rc);
    } else if (IsChildId(varChild)) {
        // The record's rectangle must be in screen coordinates, as GetWindowRect gives for the
        // window itself.
        SetAccDataForChild(varChild.lVal);
        rc = m_AccData.m_rectAccLocation;
    } else {
        // An unrecognised id succeeds with the four outputs unwritten. Otherwise edges become
        // sizes: (10,20)-(110,50) is answered as 10, 20, 100, 30.
        return S_OK;
    }
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.right - rc.left;
    *pcyHeight = rc.bottom - rc.top;
    return S_OK;
}

HRESULT CVizoWnd::accNavigate(long, VARIANT, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt)
        VariantInit(pvarEndUpAt);
    return S_FALSE;
}

HRESULT CVizoWnd::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    // The point itself names the element: x in the low word, y in the high.
    const long lId = static_cast<long>(static_cast<LONG>(MAKELONG(static_cast<WORD>(xLeft), static_cast<WORD>(yTop))));
    // A record left valid by an earlier question must not pass for a hit.
    m_AccData.Clear();
    // For x 300 and y 20 the id is 20 * 65536 + 300 = 1311020. An override is therefore also
    // called with packed points, and must leave the record invalid when nothing lies there.
    SetAccDataForChild(lId);
    // No valid record means that the point belongs to the window itself.
    SetI4(pvarChild, m_AccData.IsValid() ? lId : CHILDID_SELF);
    return S_OK;
}

HRESULT CVizoWnd::accDoDefaultAction(VARIANT)
{
    return S_FALSE;
}

HRESULT CVizoWnd::put_accName(VARIANT, BSTR)
{
    return S_FALSE;
}

HRESULT CVizoWnd::put_accValue(VARIANT, BSTR)
{
    return S_FALSE;
}

BOOL CVizoWindowCreator::ReplacePlaceholderControl(CWnd* pDlg, UINT nPlaceholderID, UINT nNewID, DWORD dwStyle,
                                                   BOOL bDestroyPlaceholder, LPARAM lExtra)
{
    HWND hDlg = pDlg ? pDlg->GetSafeHwnd() : nullptr;
    HWND hPlaceholder = hDlg ? ::GetDlgItem(hDlg, static_cast<int>(nPlaceholderID)) : nullptr;
    if (!hPlaceholder)
        return FALSE;
    RECT rc;
    ::GetWindowRect(hPlaceholder, &rc);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    // The rectangle is in the dialog's client coordinates by now, as a child window needs.
    CWnd* pWnd = CreateWnd(pDlg, nNewID ? nNewID : nPlaceholderID, dwStyle, rc, lExtra);
    // On failure the placeholder is still visible and enabled, so the dialog keeps a working
    // control.
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    // Tab order follows the z-order of siblings, so the new window is inserted behind the
    // placeholder. This has to happen while the placeholder still exists.
    if (dwStyle & WS_TABSTOP)
        ::SetWindowPos(pWnd->GetSafeHwnd(), hPlaceholder, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    if (bDestroyPlaceholder) {
        ::DestroyWindow(hPlaceholder);
    } else {
        ::ShowWindow(hPlaceholder, SW_HIDE);
        ::EnableWindow(hPlaceholder, FALSE);
    }
    return TRUE;
}
