// CWnd's accessibility members and the object WM_GETOBJECT hands out for a
// window: a small IAccessible whose calls go to the window object's virtual
// members, so a class describes itself by overriding them.
#include "Accessibility.h"
#include "Wnd.h"

// Has its own reference count, so a client may hold it after the window object has let go. That is
// why each forwarding member tests m_pWnd before using it. A member the window class does not
// override goes on from CWnd to the standard object.
class CAccessibleProxy final : public CAccessibleBase {
public:
    explicit CAccessibleProxy(CWnd* pWnd) : m_pWnd(pWnd) {}

    // The window object is going away: later calls fail cleanly.
    void Disconnect() { m_pWnd = nullptr; }

    HRESULT get_accParent(IDispatch** p) override { return m_pWnd ? m_pWnd->get_accParent(p) : Gone(p); }
    HRESULT get_accChildCount(long* p) override { return m_pWnd ? m_pWnd->get_accChildCount(p) : Gone(p); }
    HRESULT get_accChild(VARIANT v, IDispatch** p) override { return m_pWnd ? m_pWnd->get_accChild(v, p) : Gone(p); }
    HRESULT get_accName(VARIANT v, BSTR* p) override { return m_pWnd ? m_pWnd->get_accName(v, p) : Gone(p); }
    HRESULT get_accValue(VARIANT v, BSTR* p) override { return m_pWnd ? m_pWnd->get_accValue(v, p) : Gone(p); }
    HRESULT get_accDescription(VARIANT v, BSTR* p) override
    {
        return m_pWnd ? m_pWnd->get_accDescription(v, p) : Gone(p);
    }
    HRESULT get_accRole(VARIANT v, VARIANT* p) override { return m_pWnd ? m_pWnd->get_accRole(v, p) : Gone(p); }
    HRESULT get_accState(VARIANT v, VARIANT* p) override { return m_pWnd ? m_pWnd->get_accState(v, p) : Gone(p); }
    HRESULT get_accHelp(VARIANT v, BSTR* p) override { return m_pWnd ? m_pWnd->get_accHelp(v, p) : Gone(p); }
    HRESULT get_accHelpTopic(BSTR* pFile, VARIANT v, long* pTopic) override
    {
        // Written out because two out values have to be cleared when the window is gone; Gone
        // handles one at a time.
        if (m_pWnd)
            return m_pWnd->get_accHelpTopic(pFile, v, pTopic);
        Gone(pTopic);
        return Gone(pFile);
    }
    HRESULT get_accKeyboardShortcut(VARIANT v, BSTR* p) override
    {
        return m_pWnd ? m_pWnd->get_accKeyboardShortcut(v, p) : Gone(p);
    }
    HRESULT get_accFocus(VARIANT* p) override { return m_pWnd ? m_pWnd->get_accFocus(p) : Gone(p); }
    HRESULT get_accSelection(VARIANT* p) override { return m_pWnd ? m_pWnd->get_accSelection(p) : Gone(p); }
    HRESULT get_accDefaultAction(VARIANT v, BSTR* p) override
    {
        return m_pWnd ? m_pWnd->get_accDefaultAction(v, p) : Gone(p);
    }
    // There is no out value to clear, so a plain E_FAIL is enough.
    HRESULT accSelect(long flags, VARIANT v) override { return m_pWnd ? m_pWnd->accSelect(flags, v) : E_FAIL; }
    HRESULT accLocation(long* px, long* py, long* pcx, long* pcy, VARIANT v) override
    {
        if (m_pWnd)
            return m_pWnd->accLocation(px, py, pcx, pcy, v);
        Gone(px);
        Gone(py);
        Gone(pcx);
        return Gone(pcy);
    }
    HRESULT accNavigate(long navDir, VARIANT v, VARIANT* p) override
    {
        return m_pWnd ? m_pWnd->accNavigate(navDir, v, p) : Gone(p);
    }
    HRESULT accHitTest(long x, long y, VARIANT* p) override { return m_pWnd ? m_pWnd->accHitTest(x, y, p) : Gone(p); }
    HRESULT accDoDefaultAction(VARIANT v) override { return m_pWnd ? m_pWnd->accDoDefaultAction(v) : E_FAIL; }
    HRESULT put_accName(VARIANT v, BSTR s) override { return m_pWnd ? m_pWnd->put_accName(v, s) : E_FAIL; }
    HRESULT put_accValue(VARIANT v, BSTR s) override { return m_pWnd ? m_pWnd->put_accValue(v, s) : E_FAIL; }

private:
    // Out values are cleared as a failing call must leave them.
    template <class T>
    static HRESULT Gone(T* p)
    {
        // A VARIANT is reset to VT_EMPTY, other types to null or zero. Null pointers are accepted,
        // so a call on a disconnected object gives E_FAIL for them too.
        if constexpr (std::is_same_v<T, VARIANT>) {
            if (p)
                VariantInit(p);
        } else {
            if (p)
                *p = T{};
        }
        return E_FAIL;
    }

    // Not owned and not counted; null from Disconnect onwards.
    CWnd* m_pWnd;
};

// Drops the window's references to both objects. Nulling the pointers makes a second call harmless
// and lets a later request build new objects.
void CWnd::ReleaseAccessibleObjects()
{
    if (m_pAccProxy) {
        // Must come before Release, because a client or an uncollected token may hold the proxy
        // too. With one token outstanding the count goes from 2 to 1, and the survivor must no
        // longer point at this window.
        m_pAccProxy->Disconnect();
        m_pAccProxy->Release();
        m_pAccProxy = nullptr;
    }
    // Needs no disconnecting: it knows only the window handle and tests that on each call.
    if (m_pStdObject) {
        m_pStdObject->Release();
        m_pStdObject = nullptr;
    }
}

LRESULT CWnd::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    if (!m_bEnableActiveAccessibility)
        return Default();
    LRESULT lResult = 0;
    // S_FALSE also passes SUCCEEDED, so the test for a positive result is what sends requests for
    // other parts of the window to Default.
    if (SUCCEEDED(CreateAccessibleProxy(wParam, lParam, &lResult)) && lResult > 0)
        return lResult;
    return Default();
}

// Gives S_FALSE and a zero result for anything but the client area or when there is no window
// handle. The casts keep the low 32 bits of lParam, so OBJID_CLIENT is recognised whether it
// arrived as 0xFFFFFFFC or sign-extended as -4.
HRESULT CWnd::CreateAccessibleProxy(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    *pResult = 0;
    // Only the client area is described by the members; the frame and the
    // other parts keep their standard objects.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT || !m_hWnd)
        return S_FALSE;
    // Made on the first request and reused for later ones. Its initial reference belongs to the
    // window and is dropped in ReleaseAccessibleObjects.
    if (!m_pAccProxy)
        m_pAccProxy = new CAccessibleProxy(this);
    // Each token adds a reference of its own, so several requests can be outstanding on the one
    // proxy.
    const LRESULT lResult = LresultFromObject(IID_IAccessible, wParam, m_pAccProxy);
    if (lResult <= 0)
        return static_cast<HRESULT>(lResult ? lResult : E_FAIL);
    *pResult = lResult;
    return S_OK;
}

// Creates the standard object on first use and keeps it, with its one reference, until
// ReleaseAccessibleObjects.
HRESULT CWnd::EnsureStdObj()
{
    if (m_pStdObject)
        return S_OK;
    if (!m_hWnd)
        return E_FAIL;
    // Built directly, not through AccessibleObjectFromWindow: that would send WM_GETOBJECT to this
    // same window, could return the proxy, and the proxy would call back into these members
    // without end.
    return CreateStdAccessibleObject(m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&m_pStdObject));
}

namespace {

// The default answers come from the standard object; without one the out
// values are cleared and the call fails.
template <class T>
HRESULT NoStdObject(T* p)
{
    if constexpr (std::is_same_v<T, VARIANT>) {
        if (p)
            VariantInit(p);
    } else {
        if (p)
            *p = T{};
    }
    return E_FAIL;
}

} // namespace

// Expands to two statements, the second being the return, so it must stand alone as the last thing
// in a function body and never under an if without braces. call is the whole member call with its
// arguments; out is the pointer to clear when no standard object can be had.
#define AFX_STD_OBJ_CALL(call, out) \
    if (FAILED(EnsureStdObj())) \
        return NoStdObject(out); \
    return m_pStdObject->call

HRESULT CWnd::get_accParent(IDispatch** ppdispParent)
{
    AFX_STD_OBJ_CALL(get_accParent(ppdispParent), ppdispParent);
}

HRESULT CWnd::get_accChildCount(long* pcountChildren)
{
    AFX_STD_OBJ_CALL(get_accChildCount(pcountChildren), pcountChildren);
}

HRESULT CWnd::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    AFX_STD_OBJ_CALL(get_accChild(varChild, ppdispChild), ppdispChild);
}

// Overriding this changes the name only. The default keyboard shortcut still comes from the window
// text, as the standard object reads that itself.
HRESULT CWnd::get_accName(VARIANT varChild, BSTR* pszName)
{
    AFX_STD_OBJ_CALL(get_accName(varChild, pszName), pszName);
}

HRESULT CWnd::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    AFX_STD_OBJ_CALL(get_accValue(varChild, pszValue), pszValue);
}

HRESULT CWnd::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    AFX_STD_OBJ_CALL(get_accDescription(varChild, pszDescription), pszDescription);
}

// The standard object was created for OBJID_CLIENT, so the default role is ROLE_SYSTEM_CLIENT.
HRESULT CWnd::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    AFX_STD_OBJ_CALL(get_accRole(varChild, pvarRole), pvarRole);
}

HRESULT CWnd::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    AFX_STD_OBJ_CALL(get_accState(varChild, pvarState), pvarState);
}

HRESULT CWnd::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    AFX_STD_OBJ_CALL(get_accHelp(varChild, pszHelp), pszHelp);
}

HRESULT CWnd::get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic)
{
    // The macro clears a single out value, and this member has two.
    if (FAILED(EnsureStdObj())) {
        NoStdObject(pidTopic);
        return NoStdObject(pszHelpFile);
    }
    return m_pStdObject->get_accHelpTopic(pszHelpFile, varChild, pidTopic);
}

HRESULT CWnd::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    AFX_STD_OBJ_CALL(get_accKeyboardShortcut(varChild, pszKeyboardShortcut), pszKeyboardShortcut);
}

HRESULT CWnd::get_accFocus(VARIANT* pvarChild)
{
    AFX_STD_OBJ_CALL(get_accFocus(pvarChild), pvarChild);
}

HRESULT CWnd::get_accSelection(VARIANT* pvarChildren)
{
    AFX_STD_OBJ_CALL(get_accSelection(pvarChildren), pvarChildren);
}

HRESULT CWnd::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    AFX_STD_OBJ_CALL(get_accDefaultAction(varChild, pszDefaultAction), pszDefaultAction);
}

HRESULT CWnd::accSelect(long flagsSelect, VARIANT varChild)
{
    if (FAILED(EnsureStdObj()))
        return E_FAIL;
    return m_pStdObject->accSelect(flagsSelect, varChild);
}

HRESULT CWnd::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    // Checked first because both paths below write through all four pointers.
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight)
        return E_INVALIDARG;
    // The same rule for the object itself as the standard object applies, with an empty VARIANT
    // included.
    const bool bSelf = (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) || varChild.vt == VT_EMPTY;
    // The answer is the whole window with its frame, where the standard object would give the
    // client area. A window from 100,100 to 400,300 yields 100, 100, 300 and 200.
    if (bSelf && m_hWnd) {
        CRect rc;
        GetWindowRect(&rc);
        *pxLeft = rc.left;
        *pyTop = rc.top;
        *pcxWidth = rc.Width();
        *pcyHeight = rc.Height();
        return S_OK;
    }
    // Reached for another child id or without a window handle. If a standard object exists for a
    // live window, it turns the other id down with E_INVALIDARG and zeroed values.
    if (FAILED(EnsureStdObj())) {
        *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
        return E_FAIL;
    }
    return m_pStdObject->accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
}

HRESULT CWnd::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    AFX_STD_OBJ_CALL(accNavigate(navDir, varStart, pvarEndUpAt), pvarEndUpAt);
}

// By default the point is in screen coordinates and is tested against the client area.
HRESULT CWnd::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    AFX_STD_OBJ_CALL(accHitTest(xLeft, yTop, pvarChild), pvarChild);
}

// The standard object has no action to perform and answers DISP_E_MEMBERNOTFOUND, so a class with
// an action overrides this.
HRESULT CWnd::accDoDefaultAction(VARIANT varChild)
{
    if (FAILED(EnsureStdObj()))
        return E_FAIL;
    return m_pStdObject->accDoDefaultAction(varChild);
}

// The standard object answers E_NOTIMPL, so the name stays read-only unless a class overrides
// this.
HRESULT CWnd::put_accName(VARIANT varChild, BSTR szName)
{
    if (FAILED(EnsureStdObj()))
        return E_FAIL;
    return m_pStdObject->put_accName(varChild, szName);
}

HRESULT CWnd::put_accValue(VARIANT varChild, BSTR szValue)
{
    if (FAILED(EnsureStdObj()))
        return E_FAIL;
    return m_pStdObject->put_accValue(varChild, szValue);
}

#undef AFX_STD_OBJ_CALL
