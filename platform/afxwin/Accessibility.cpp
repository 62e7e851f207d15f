/*
 * Passes COM objects through a window message as numbered tokens, and supplies a fallback object
 * that reads its answers from a window handle at the time of each call. A request enters at
 * AccessibleObjectFromWindow, which sends WM_GETOBJECT; a handler parks its object with
 * LresultFromObject, and the positive answer is traded back through ObjectFromLresult. An answer
 * of zero or less leads to CreateStdAccessibleObject instead. When the standard object has to name
 * another window, it starts the same round for that window, so a handler there gets its say. The
 * token queue and its counter are the shared state, reached only under one mutex.
 */
#include "Accessibility.h"

#include <deque>
#include <mutex>
#include <string>

const IID IID_IAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// ---- the common part of the objects ----

HRESULT CAccessibleBase::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // One pointer serves all three ids, because IAccessible derives from IDispatch and that from
    // IUnknown in a single line. The same address for IUnknown each time also keeps COM's identity
    // rule.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
        *ppv = static_cast<IAccessible*>(this);
        // The reference belongs to the caller, who must release it.
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CAccessibleBase::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_INVALIDARG;
    *pctinfo = 0;
    return S_OK;
}

// A count of zero types makes each index a bad one, so the index is not looked at.
HRESULT CAccessibleBase::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo)
        *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT CAccessibleBase::GetIDsOfNames(REFIID, LPOLESTR*, UINT cNames, LCID, DISPID* rgDispId)
{
    // Each requested name is marked unknown, not just the first, so a caller that reads the array
    // after the failure finds no stale ids. A null array skips the loop and the result stays the
    // same.
    for (UINT i = 0; rgDispId && i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT CAccessibleBase::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return DISP_E_MEMBERNOTFOUND;
}

// ---- objects handed over through WM_GETOBJECT ----

namespace {

// punk carries one counted reference, which whoever removes the entry from the queue has to
// release or pass on.
struct OBJECT_TOKEN {
    LRESULT id;
    IUnknown* punk;
};

// Bounded: a client that never collects its answers must not keep objects
// alive for ever; a client collects right after its SendMessage returns.
constexpr size_t nMaxTokens = 64;

// Guards both g_tokens and g_nextToken. No call into an object is made while it is held, since
// such a call could come back here and lock it again.
std::mutex g_tokenLock;
std::deque<OBJECT_TOKEN> g_tokens;
LRESULT g_nextToken = 1;

} // namespace

LRESULT LresultFromObject(REFIID riid, WPARAM, LPUNKNOWN punk)
{
    if (!punk)
        return E_INVALIDARG;
    void* pv = nullptr;
    // The reference gained here becomes the token's own, so the caller may release its pointer at
    // once. Asking for riid now also reports an unsupported interface to the handler rather than
    // to the client.
    const HRESULT hr = punk->QueryInterface(riid, &pv);
    if (FAILED(hr))
        return hr;
    IUnknown* pExpired = nullptr;
    LRESULT id;
    {
        // Taking the number and queueing the entry happen in one locked step, so the queue stays
        // in order of issue. After 0x7FFFFFFF the count restarts at 1; with at most 64 entries
        // kept, no queued entry still has that number.
        std::lock_guard<std::mutex> g(g_tokenLock);
        id = g_nextToken;
        // Tokens stay positive: negative answers are errors.
        g_nextToken = g_nextToken >= 0x7FFFFFFF ? 1 : g_nextToken + 1;
        g_tokens.push_back({id, static_cast<IUnknown*>(pv)});
        // The push comes first, so the 65th entry makes the size 65 and pushes out the front one,
        // which is the oldest.
        if (g_tokens.size() > nMaxTokens) {
            pExpired = g_tokens.front().punk;
            g_tokens.pop_front();
        }
    }
    // Released outside the lock: a final release may run any code.
    if (pExpired)
        pExpired->Release();
    return id;
}

// Trades a token for an interface pointer. The entry leaves the queue before the object is asked
// for riid, so a token is spent even if that request fails, and a second try with it gives
// E_INVALIDARG.
HRESULT ObjectFromLresult(LRESULT lResult, REFIID riid, WPARAM, void** ppvObject)
{
    if (!ppvObject)
        return E_INVALIDARG;
    *ppvObject = nullptr;
    IUnknown* punk = nullptr;
    {
        std::lock_guard<std::mutex> g(g_tokenLock);
        for (auto it = g_tokens.begin(); it != g_tokens.end(); ++it) {
            if (it->id == lResult) {
                // The token's reference moves to the local pointer here; erasing the entry does
                // not release it.
                punk = it->punk;
                g_tokens.erase(it);
                break;
            }
        }
    }
    if (!punk)
        return E_INVALIDARG;
    // The caller's reference is taken before the token's is dropped. In the other order the object
    // could be destroyed in between when the token held the last reference.
    const HRESULT hr = punk->QueryInterface(riid, ppvObject);
    punk->Release();
    return hr;
}

// ---- the standard object ----

namespace {

// An empty VARIANT counts as the object itself, just as VT_I4 with CHILDID_SELF does. Any other
// type fails, even when it holds the same number.
bool IsSelf(const VARIANT& v)
{
    return (v.vt == VT_I4 && v.lVal == CHILDID_SELF) || v.vt == VT_EMPTY;
}

std::wstring WindowText(HWND hwnd)
{
    const int n = ::GetWindowTextLengthW(hwnd);
    if (n <= 0)
        return {};
    // One extra character leaves room for the terminator that GetWindowTextW writes. The resize
    // then cuts the string to the count really copied, which can be below n because the reported
    // length is only an upper bound.
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hwnd, text.data(), n + 1)));
    return text;
}

// Empty text is reported as S_FALSE without touching *pbstr, so the caller must have set it to
// null beforehand, as TextAnswer does. A returned string belongs to the client, who frees it.
HRESULT ReturnText(const std::wstring& text, BSTR* pbstr)
{
    if (text.empty())
        return S_FALSE;
    *pbstr = SysAllocString(text.c_str());
    return *pbstr ? S_OK : E_OUTOFMEMORY;
}

// Child windows are numbered from 1 in z-order; the walk is bounded as the
// tree could change under a handler.
constexpr long nMaxChildren = 1L << 20;

// Returns null when n is below 1 or beyond the last child. With three children, n = 3 passes i = 1
// and i = 2 and returns the third handle; n = 4 runs out of siblings.
HWND NthChild(HWND hwnd, long n)
{
    long i = 1;
    for (HWND h = ::GetWindow(hwnd, GW_CHILD); h && i <= nMaxChildren; h = ::GetWindow(h, GW_HWNDNEXT), ++i)
        if (i == n)
            return h;
    return nullptr;
}

// Expects pvar to be initialised already, because a failure leaves it as it is. On success the
// reference passes to the client inside the VARIANT.
HRESULT DispatchOfWindow(HWND hwnd, VARIANT* pvar)
{
    IDispatch* pDisp = nullptr;
    const HRESULT hr = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                                  reinterpret_cast<void**>(&pDisp));
    if (FAILED(hr))
        return hr;
    pvar->vt = VT_DISPATCH;
    pvar->pdispVal = pDisp;
    return S_OK;
}

// Keeps a handle and no copy of the window's state, so answers follow the window as it changes.
// The object can outlive its window, hence the IsWindow test before each answer.
class CStdAccessible final : public CAccessibleBase {
public:
    CStdAccessible(HWND hwnd, LONG idObject) : m_hWnd(hwnd), m_idObject(idObject) {}

    // IAccessible
    HRESULT get_accParent(IDispatch** ppdispParent) override
    {
        if (!ppdispParent)
            return E_INVALIDARG;
        *ppdispParent = nullptr;
        if (!::IsWindow(m_hWnd))
            return E_FAIL;
        HWND hParent = ::GetParent(m_hWnd);
        // GetParent gives the owner for a popup window, so the style test is needed to keep an
        // owner from being reported as a parent.
        if (!hParent || !(::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CHILD))
            return S_FALSE; // a top-level window: the desktop is not modelled
        return AccessibleObjectFromWindow(hParent, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                          reinterpret_cast<void**>(ppdispParent));
    }
    HRESULT get_accChildCount(long* pcountChildren) override
    {
        if (!pcountChildren)
            return E_INVALIDARG;
        *pcountChildren = 0;
        if (!::IsWindow(m_hWnd))
            return E_FAIL;
        long n = 0;
        // Uses the same limit as NthChild, so each number up to the reported count can also be
        // looked up while the tree stays the same.
        for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h && n < nMaxChildren; h = ::GetWindow(h, GW_HWNDNEXT))
            ++n;
        *pcountChildren = n;
        return S_OK;
    }
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override
    {
        if (!ppdispChild)
            return E_INVALIDARG;
        *ppdispChild = nullptr;
        if (!::IsWindow(m_hWnd))
            return E_FAIL;
        // The object itself is not a child, so CHILDID_SELF (0) is refused here, unlike in the
        // property getters.
        if (varChild.vt != VT_I4 || varChild.lVal <= 0)
            return E_INVALIDARG;
        HWND hChild = NthChild(m_hWnd, varChild.lVal);
        if (!hChild)
            return E_INVALIDARG;
        return AccessibleObjectFromWindow(hChild, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                          reinterpret_cast<void**>(ppdispChild));
    }
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override
    {
        return TextAnswer(varChild, pszName, [this] { return WindowText(m_hWnd); });
    }
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override
    {
        // The window has no value, which shows as S_FALSE with a null string once the handle and
        // child id have passed their checks.
        return TextAnswer(varChild, pszValue, [] { return std::wstring(); });
    }
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override
    {
        return TextAnswer(varChild, pszDescription, [] { return std::wstring(); });
    }
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override
    {
        if (!pvarRole)
            return E_INVALIDARG;
        VariantInit(pvarRole);
        if (const HRESULT hr = CheckSelf(varChild); hr != S_OK)
            return hr;
        pvarRole->vt = VT_I4;
        pvarRole->lVal = m_idObject == OBJID_WINDOW ? ROLE_SYSTEM_WINDOW : ROLE_SYSTEM_CLIENT;
        return S_OK;
    }
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override
    {
        if (!pvarState)
            return E_INVALIDARG;
        VariantInit(pvarState);
        if (const HRESULT hr = CheckSelf(varChild); hr != S_OK)
            return hr;
        // The bits are gathered independently: a hidden, disabled window reports both INVISIBLE
        // and UNAVAILABLE. FOCUSABLE needs a window that is enabled and visible.
        DWORD state = 0;
        if (!::IsWindowVisible(m_hWnd))
            state |= STATE_SYSTEM_INVISIBLE;
        if (!::IsWindowEnabled(m_hWnd))
            state |= STATE_SYSTEM_UNAVAILABLE;
        else if (::IsWindowVisible(m_hWnd))
            state |= STATE_SYSTEM_FOCUSABLE;
        if (::GetFocus() == m_hWnd)
            state |= STATE_SYSTEM_FOCUSED;
        pvarState->vt = VT_I4;
        pvarState->lVal = static_cast<LONG>(state);
        return S_OK;
    }
    HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) override
    {
        return TextAnswer(varChild, pszHelp, [] { return std::wstring(); });
    }
    HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override
    {
        if (!pszHelpFile || !pidTopic)
            return E_INVALIDARG;
        *pszHelpFile = nullptr;
        *pidTopic = 0;
        if (const HRESULT hr = CheckSelf(varChild); hr != S_OK)
            return hr;
        return S_FALSE;
    }
    HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override
    {
        return TextAnswer(varChild, pszKeyboardShortcut, [this] {
            // The mnemonic: the character after a single '&' ("&&" is an ampersand).
            const std::wstring text = WindowText(m_hWnd);
            // Stopping one short of the end keeps text[i + 1] in range and ignores a trailing '&'.
            // For "A&&B&c" the pair at 1 is stepped over, the '&' at 4 is followed by 'c', and the
            // answer is "Alt+C".
            for (size_t i = 0; i + 1 < text.size(); ++i) {
                if (text[i] != L'&')
                    continue;
                if (text[i + 1] == L'&') {
                    ++i;
                    continue;
                }
                wchar_t c = text[i + 1];
                // Only a to z are raised to capitals; other characters are returned as they stand.
                if (c >= L'a' && c <= L'z')
                    c = static_cast<wchar_t>(c - L'a' + L'A');
                return std::wstring(L"Alt+") + c;
            }
            return std::wstring();
        });
    }
    HRESULT get_accFocus(VARIANT* pvarChild) override
    {
        if (!pvarChild)
            return E_INVALIDARG;
        VariantInit(pvarChild);
        if (!::IsWindow(m_hWnd))
            return E_FAIL;
        HWND hFocus = ::GetFocus();
        if (hFocus == m_hWnd) {
            pvarChild->vt = VT_I4;
            pvarChild->lVal = CHILDID_SELF;
            return S_OK;
        }
        // The focused window may lie several levels down; it is returned directly as an object,
        // not as a child number of this window.
        if (hFocus && ::IsChild(m_hWnd, hFocus))
            return DispatchOfWindow(hFocus, pvarChild);
        return S_FALSE;
    }
    HRESULT get_accSelection(VARIANT* pvarChildren) override
    {
        if (!pvarChildren)
            return E_INVALIDARG;
        VariantInit(pvarChildren);
        return ::IsWindow(m_hWnd) ? S_FALSE : E_FAIL;
    }
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override
    {
        return TextAnswer(varChild, pszDefaultAction, [] { return std::wstring(); });
    }
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override
    {
        if (const HRESULT hr = CheckSelf(varChild); hr != S_OK)
            return hr;
        if (!(flagsSelect & SELFLAG_TAKEFOCUS))
            return DISP_E_MEMBERNOTFOUND; // a window has no selection of its own
        ::SetFocus(m_hWnd);
        return S_OK;
    }
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override
    {
        if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight)
            return E_INVALIDARG;
        *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
        if (const HRESULT hr = CheckSelf(varChild); hr != S_OK)
            return hr;
        // The client rectangle starts at 0,0 and is mapped to the screen as two points. A client
        // area of 200 by 100 whose corner lies at 50,80 becomes 50,80 to 250,180, giving left 50,
        // top 80, width 200 and height 100.
        RECT rc{};
        if (m_idObject == OBJID_WINDOW) {
            ::GetWindowRect(m_hWnd, &rc);
        } else {
            ::GetClientRect(m_hWnd, &rc);
            ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&rc), 2);
        }
        *pxLeft = rc.left;
        *pyTop = rc.top;
        *pcxWidth = rc.right - rc.left;
        *pcyHeight = rc.bottom - rc.top;
        return S_OK;
    }
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override
    {
        if (!pvarEndUpAt)
            return E_INVALIDARG;
        VariantInit(pvarEndUpAt);
        if (const HRESULT hr = CheckSelf(varStart); hr != S_OK)
            return hr;
        HWND hTarget = nullptr;
        switch (navDir) {
        case NAVDIR_FIRSTCHILD: hTarget = ::GetWindow(m_hWnd, GW_CHILD); break;
        case NAVDIR_LASTCHILD:
            // GW_HWNDLAST works among siblings, so the walk needs some child to start from;
            // without children the target stays null and the answer is S_FALSE.
            hTarget = ::GetWindow(m_hWnd, GW_CHILD);
            if (hTarget)
                hTarget = ::GetWindow(hTarget, GW_HWNDLAST);
            break;
        case NAVDIR_NEXT: hTarget = ::GetWindow(m_hWnd, GW_HWNDNEXT); break;
        case NAVDIR_PREVIOUS: hTarget = ::GetWindow(m_hWnd, GW_HWNDPREV); break;
        case NAVDIR_UP:
        case NAVDIR_DOWN:
        case NAVDIR_LEFT:
        case NAVDIR_RIGHT: return S_FALSE; // spatial moves are not modelled
        default: return E_INVALIDARG;
        }
        if (!hTarget)
            return S_FALSE;
        return DispatchOfWindow(hTarget, pvarEndUpAt);
    }
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override
    {
        if (!pvarChild)
            return E_INVALIDARG;
        VariantInit(pvarChild);
        if (!::IsWindow(m_hWnd))
            return E_FAIL;
        POINT pt{static_cast<LONG>(xLeft), static_cast<LONG>(yTop)};
        RECT rc{};
        if (m_idObject == OBJID_WINDOW) {
            ::GetWindowRect(m_hWnd, &rc);
        } else {
            ::GetClientRect(m_hWnd, &rc);
            ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&rc), 2);
        }
        // Right and bottom edges are outside: with left 50 and right 250, x = 249 hits and x = 250
        // misses.
        if (pt.x < rc.left || pt.x >= rc.right || pt.y < rc.top || pt.y >= rc.bottom)
            return S_FALSE;
        ::ScreenToClient(m_hWnd, &pt);
        // The point must be in client coordinates by now. Only direct children are searched, so a
        // client goes deeper by asking the returned object; a result of null or of this window
        // means no child was hit.
        HWND hChild = ::ChildWindowFromPointEx(m_hWnd, pt, CWP_SKIPINVISIBLE);
        if (hChild && hChild != m_hWnd)
            return DispatchOfWindow(hChild, pvarChild);
        pvarChild->vt = VT_I4;
        pvarChild->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT accDoDefaultAction(VARIANT varChild) override
    {
        const HRESULT hr = CheckSelf(varChild);
        return hr != S_OK ? hr : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The handle is tested before the child id, so a destroyed window gives E_FAIL even for a bad
    // id. Callers compare with S_OK and pass anything else straight on.
    HRESULT CheckSelf(const VARIANT& varChild) const
    {
        if (!::IsWindow(m_hWnd))
            return E_FAIL;
        return IsSelf(varChild) ? S_OK : E_INVALIDARG;
    }
    // Takes the text as a callable so that it is fetched only after the pointer, window and child
    // id are accepted. Clearing *pbstr first covers both the failures and the S_FALSE of an empty
    // text.
    template <class F>
    HRESULT TextAnswer(const VARIANT& varChild, BSTR* pbstr, F text) const
    {
        if (!pbstr)
            return E_INVALIDARG;
        *pbstr = nullptr;
        if (const HRESULT hr = CheckSelf(varChild); hr != S_OK)
            return hr;
        return ReturnText(text(), pbstr);
    }

    // Not owned: the object neither keeps the window alive nor destroys it.
    HWND m_hWnd;
    // OBJID_CLIENT or OBJID_WINDOW, as the factory lets no other id through. It decides the role
    // and the rectangle used.
    LONG m_idObject;
};

} // namespace

HRESULT CreateStdAccessibleObject(HWND hwnd, LONG idObject, REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_INVALIDARG;
    *ppvObject = nullptr;
    if (!::IsWindow(hwnd) || (idObject != OBJID_CLIENT && idObject != OBJID_WINDOW))
        return E_INVALIDARG;
    // The new object starts with one reference. QueryInterface adds the caller's and Release drops
    // the first, leaving one; if riid is unknown, that Release reaches zero and deletes the
    // object.
    auto* pObject = new CStdAccessible(hwnd, idObject);
    const HRESULT hr = pObject->QueryInterface(riid, ppvObject);
    pObject->Release();
    return hr;
}

HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD dwId, REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return E_INVALIDARG;
    *ppvObject = nullptr;
    if (!::IsWindow(hwnd))
        return E_INVALIDARG;
    // The object id travels sign-extended, so handlers may compare lParam
    // with OBJID_CLIENT directly.
    const LRESULT lResult =
        ::SendMessageW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<LONG>(dwId)));
    // Zero means no answer and a negative value an error, and both fall back to the standard
    // object. An id other than client or window then ends as E_INVALIDARG. A positive token that
    // cannot be redeemed is reported as a failure, without a fallback.
    if (lResult > 0)
        return ObjectFromLresult(lResult, riid, 0, ppvObject);
    return CreateStdAccessibleObject(hwnd, static_cast<LONG>(dwId), riid, ppvObject);
}
