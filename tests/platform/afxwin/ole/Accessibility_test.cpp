// Window accessibility: WM_GETOBJECT hands out an object whose calls reach
// the window object's overrides; windows without the support answer through
// their standard object.
#include "../AfxWinTestFixture.h"
#include "Accessibility.h"
#include "Automation.h"

namespace {

// Checks how windows and non-window elements answer accessibility clients. Self and Child build
// the VARIANT that picks an object or one of its numbered children, ObjectOf fetches a counted
// interface from a window, and TakeBstr consumes the strings that come back. The window tests
// follow one object from request to the time after its window is destroyed. The element test goes
// through a nested interface part to a virtual member and to automation, and the last test looks
// at the tokens that carry an object through a message result. References must be balanced,
// because lifetimes are part of what is checked.
VARIANT Self()
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// Children count from 1, as CHILDID_SELF is 0 and means the object itself.
VARIANT Child(LONG n)
{
    VARIANT v = Self();
    v.lVal = n;
    return v;
}

// Takes over the string: it is copied and freed, so the caller's BSTR must be filled anew before
// its next use. A null BSTR is a valid empty string and gives an empty text.
std::wstring TakeBstr(BSTR b)
{
    std::wstring s = b ? b : L"";
    SysFreeString(b);
    return s;
}

// Names itself and its child 3; everything else comes from the window.
class CNamedWnd : public CWnd {
public:
    // Without this call the window answers WM_GETOBJECT with 0, as the plain CWnd in the second
    // test does.
    CNamedWnd() { EnableActiveAccessibility(); }
    int m_nNameCalls = 0;

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override
    {
        // Counted before any check, so refused calls would show too. The count proves that an
        // answer came through this override.
        ++m_nNameCalls;
        if (!pszName)
            return E_INVALIDARG;
        if (varChild.vt == VT_I4 && varChild.lVal == 3) {
            *pszName = SysAllocString(L"third");
            return S_OK;
        }
        if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
            *pszName = SysAllocString(L"Gauge panel");
            return S_OK;
        }
        // Other child numbers are left to the window's own answer.
        return CWnd::get_accName(varChild, pszName);
    }
};

class AccessibilityTest : public AfxWinTest {
protected:
    // Carries a client's reference out of the block in which the host window lives. The test that
    // sets it must release it.
    IAccessible* m_pHeld = nullptr;

    // The caller owns the returned reference. A failure is reported with EXPECT, since ASSERT
    // cannot be used in a function that returns a value; the result is then null and callers check
    // it.
    static IAccessible* ObjectOf(HWND hwnd, LONG idObject = OBJID_CLIENT)
    {
        IAccessible* pAcc = nullptr;
        EXPECT_EQ(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(idObject), IID_IAccessible,
                                             reinterpret_cast<void**>(&pAcc)),
                  S_OK);
        return pAcc;
    }
};

TEST_F(AccessibilityTest, GetObjectAnswersAnObjectThatCallsTheOverride)
{
    CNamedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Window text", WS_POPUP | WS_VISIBLE, 10, 20, 200, 100, nullptr, nullptr));

    // The message itself: a token for the client object, nothing for the frame.
    const LRESULT lResult = wnd.SendMessage(WM_GETOBJECT, 0, OBJID_CLIENT);
    // A positive result is a token, 0 means no object is offered, and a negative one is a failed
    // HRESULT.
    ASSERT_GT(lResult, 0);
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(ObjectFromLresult(lResult, IID_IAccessible, 0, reinterpret_cast<void**>(&pAcc)), S_OK);
    void* pv = nullptr;
    EXPECT_EQ(ObjectFromLresult(lResult, IID_IAccessible, 0, &pv), E_INVALIDARG) << "a token is good for one use";
    // Redeeming the token gave this reference to the caller; the refused second attempt gave none.
    pAcc->Release();
    EXPECT_EQ(wnd.SendMessage(WM_GETOBJECT, 0, OBJID_WINDOW), 0);

    pAcc = ObjectOf(wnd.m_hWnd);
    ASSERT_NE(pAcc, nullptr);
    BSTR name = nullptr;
    ASSERT_EQ(pAcc->get_accName(Self(), &name), S_OK);
    EXPECT_EQ(TakeBstr(name), L"Gauge panel");
    ASSERT_EQ(pAcc->get_accName(Child(3), &name), S_OK);
    EXPECT_EQ(TakeBstr(name), L"third");
    // One call for the object itself and one for child 3: each request reached the override
    // exactly once.
    EXPECT_EQ(wnd.m_nNameCalls, 2);

    // Members not overridden answer from the window.
    VARIANT role;
    ASSERT_EQ(pAcc->get_accRole(Self(), &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);
    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(pAcc->accLocation(&x, &y, &cx, &cy, Self()), S_OK);
    CRect rc;
    wnd.GetWindowRect(&rc);
    // accLocation gives an origin and a size, GetWindowRect gives edges. The window at (10, 20)
    // with size 200 by 100 therefore ends at 10 + 200 = 210 and 20 + 100 = 120.
    EXPECT_EQ(CRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + cx), static_cast<int>(y + cy)), rc);
    EXPECT_EQ(pAcc->accLocation(nullptr, &y, &cx, &cy, Self()), E_INVALIDARG);
    EXPECT_EQ(pAcc->get_accName(Self(), nullptr), E_INVALIDARG);

    // The same object for every request while the window lives.
    IAccessible* pAgain = ObjectOf(wnd.m_hWnd);
    EXPECT_EQ(pAgain, pAcc);
    // The second request added a reference of its own, although the pointer is the same.
    pAgain->Release();

    // A client may hold the object past the window: it answers E_FAIL.
    wnd.DestroyWindow();
    // A non-null filler, so that the null check below proves the failing call cleared its output.
    // It is never read as a string.
    name = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(pAcc->get_accName(Self(), &name), E_FAIL);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(pAcc->accLocation(&x, &y, &cx, &cy, Self()), E_FAIL);
    pAcc->Release();
}

TEST_F(AccessibilityTest, WithoutTheSupportTheStandardObjectAnswers)
{
    CWnd wnd; // accessibility support off
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"&Save file", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr));
    // With 0 as the answer, AccessibleObjectFromWindow falls back to the standard object that the
    // rest of this test uses.
    EXPECT_EQ(wnd.SendMessage(WM_GETOBJECT, 0, OBJID_CLIENT), 0);

    IAccessible* pAcc = ObjectOf(wnd.m_hWnd);
    ASSERT_NE(pAcc, nullptr);
    BSTR text = nullptr;
    ASSERT_EQ(pAcc->get_accName(Self(), &text), S_OK);
    EXPECT_EQ(TakeBstr(text), L"&Save file");
    ASSERT_EQ(pAcc->get_accKeyboardShortcut(Self(), &text), S_OK);
    // The letter after the ampersand makes the shortcut, so "&Save file" gives Alt+S, while the
    // name above keeps its ampersand.
    EXPECT_EQ(TakeBstr(text), L"Alt+S");
    // S_FALSE is a success code meaning that there is no value, so the exact code is compared and
    // the output must be null.
    EXPECT_EQ(pAcc->get_accValue(Self(), &text), S_FALSE);
    EXPECT_EQ(text, nullptr);
    // The window has no child windows, so number 1 is already out of range.
    EXPECT_EQ(pAcc->get_accName(Child(1), &text), E_INVALIDARG);

    VARIANT state;
    ASSERT_EQ(pAcc->get_accState(Self(), &state), S_OK);
    // Masked to two bits, as others may be set. Neither is set while the window is visible and
    // enabled.
    EXPECT_EQ(static_cast<DWORD>(state.lVal) & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE), 0u);
    wnd.EnableWindow(FALSE);
    wnd.ShowWindow(SW_HIDE);
    ASSERT_EQ(pAcc->get_accState(Self(), &state), S_OK);
    // The same object now reports both bits: the state is read from the window at each call, not
    // kept from the time the object was made.
    EXPECT_EQ(static_cast<DWORD>(state.lVal) & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE),
              STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE);

    // The frame's object is a window, located at the window rectangle.
    IAccessible* pFrame = ObjectOf(wnd.m_hWnd, OBJID_WINDOW);
    ASSERT_NE(pFrame, nullptr);
    VARIANT role;
    ASSERT_EQ(pFrame->get_accRole(Self(), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_WINDOW);
    pFrame->Release();

    wnd.DestroyWindow();
    // The standard object may also be held past its window and then fails in the same way.
    EXPECT_EQ(pAcc->get_accName(Self(), &text), E_FAIL);
    pAcc->Release();
}

TEST_F(AccessibilityTest, ChildWindowsAreChildrenHitTestedAndParented)
{
    CNamedWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
    CWnd left;
    CWnd right;
    // Left covers x from 0 to 99 and Right x from 150 to 249, both down to y 99. The gap and the
    // lower half of the parent stay bare for the hit tests below.
    ASSERT_TRUE(left.CreateEx(0, nullptr, L"Left", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 1));
    ASSERT_TRUE(right.CreateEx(0, nullptr, L"Right", WS_CHILD | WS_VISIBLE, CRect(150, 0, 250, 100), &parent, 2));

    IAccessible* pAcc = ObjectOf(parent.m_hWnd);
    ASSERT_NE(pAcc, nullptr);
    long n = 0;
    ASSERT_EQ(pAcc->get_accChildCount(&n), S_OK);
    EXPECT_EQ(n, 2);

    // Children by number and by point; both answer with the child's text.
    std::vector<std::wstring> names;
    for (LONG i = 1; i <= 2; ++i) {
        IDispatch* pDisp = nullptr;
        // A child comes back as IDispatch and must be asked for IAccessible, which makes two
        // references to release in each round.
        ASSERT_EQ(pAcc->get_accChild(Child(i), &pDisp), S_OK);
        IAccessible* pChild = nullptr;
        ASSERT_EQ(pDisp->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&pChild)), S_OK);
        BSTR name = nullptr;
        ASSERT_EQ(pChild->get_accName(Self(), &name), S_OK);
        names.push_back(TakeBstr(name));
        pChild->Release();
        pDisp->Release();
    }
    // Sorted because the test does not fix which of the two windows is number 1.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Left", L"Right"}));
    // Another non-null filler: the refused child number must leave null here.
    IDispatch* pNone = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(pAcc->get_accChild(Child(3), &pNone), E_INVALIDARG);
    EXPECT_EQ(pNone, nullptr);

    // Inside Right, 10 pixels from its left edge at 150. accHitTest takes screen coordinates,
    // hence the conversion.
    CPoint pt(160, 10);
    parent.ClientToScreen(&pt);
    VARIANT hit;
    ASSERT_EQ(pAcc->accHitTest(pt.x, pt.y, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    IAccessible* pHit = nullptr;
    ASSERT_EQ(hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&pHit)), S_OK);
    // Drops the variant's reference; pHit holds its own from QueryInterface and stays valid.
    VariantClear(&hit);
    BSTR name = nullptr;
    ASSERT_EQ(pHit->get_accName(Self(), &name), S_OK);
    EXPECT_EQ(TakeBstr(name), L"Right");

    // The child's parent is the parent window's own object (with its override).
    IDispatch* pParentDisp = nullptr;
    ASSERT_EQ(pHit->get_accParent(&pParentDisp), S_OK);
    IAccessible* pParentAcc = nullptr;
    ASSERT_EQ(pParentDisp->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&pParentAcc)), S_OK);
    // Equal pointers show that the child leads to the parent's existing object and not to a second
    // one.
    EXPECT_EQ(pParentAcc, pAcc);
    pParentAcc->Release();
    pParentDisp->Release();
    pHit->Release();

    // Between the children: the parent itself; outside it: nothing.
    pt = CPoint(120, 150);
    parent.ClientToScreen(&pt);
    ASSERT_EQ(pAcc->accHitTest(pt.x, pt.y, &hit), S_OK);
    // A plain number this time, which holds no reference, so hit needs no clearing before its next
    // use.
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
    // In screen coordinates, and the parent only starts at (100, 100).
    EXPECT_EQ(pAcc->accHitTest(5, 5, &hit), S_FALSE);
    EXPECT_EQ(hit.vt, VT_EMPTY);

    // Focus: the focused child's object.
    right.SetFocus();
    VARIANT focus;
    ASSERT_EQ(pAcc->get_accFocus(&focus), S_OK);
    // An object and not a child number, so the variant owns a reference that VariantClear gives
    // back.
    ASSERT_EQ(focus.vt, VT_DISPATCH);
    VariantClear(&focus);
    pAcc->Release();

    left.DestroyWindow();
    right.DestroyWindow();
    parent.DestroyWindow();
}

// An accessible object that is not a window: a command target with an
// IAccessible interface part, named through a virtual member and reached
// by a window that hands it out for WM_GETOBJECT.
int g_nElementsDeleted = 0;

// Clients come in through the nested part m_xAccessible, which shares the reference count of the
// outer object. Names go to the virtual member, type and dispatch calls to the automation side. A
// new element starts with one reference that belongs to its creator, and it deletes itself when
// the last one is released, so it must live on the heap.
class CAccElement : public CCmdTarget {
public:
    CAccElement() { EnableAutomation(); }
    // The count lets the test see at which release the element dies.
    ~CAccElement() override { ++g_nElementsDeleted; }
    // Called by the interface part of the same name, so a derived class changes the answer without
    // touching the part.
    virtual HRESULT get_accName(VARIANT varChild, BSTR* pszName)
    {
        *pszName = SysAllocString(L"element");
        return S_OK;
    }
    long GetLevel() { return 5; }

    // The macros declare the nested class, its IUnknown members and the member m_xAccessible.
    // Members that the test does not need refuse with E_NOTIMPL; the others are defined below the
    // maps.
    BEGIN_INTERFACE_PART(Accessible, IAccessible)
        HRESULT GetTypeInfoCount(UINT* pctinfo) override;
        HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
        HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
        HRESULT get_accParent(IDispatch**) override { return E_NOTIMPL; }
        HRESULT get_accChildCount(long*) override { return E_NOTIMPL; }
        HRESULT get_accChild(VARIANT, IDispatch**) override { return E_NOTIMPL; }
        HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
        HRESULT get_accValue(VARIANT, BSTR*) override { return E_NOTIMPL; }
        HRESULT get_accDescription(VARIANT, BSTR*) override { return E_NOTIMPL; }
        HRESULT get_accRole(VARIANT, VARIANT*) override { return E_NOTIMPL; }
        HRESULT get_accState(VARIANT, VARIANT*) override { return E_NOTIMPL; }
        HRESULT get_accHelp(VARIANT, BSTR*) override { return E_NOTIMPL; }
        HRESULT get_accHelpTopic(BSTR*, VARIANT, long*) override { return E_NOTIMPL; }
        HRESULT get_accKeyboardShortcut(VARIANT, BSTR*) override { return E_NOTIMPL; }
        HRESULT get_accFocus(VARIANT*) override { return E_NOTIMPL; }
        HRESULT get_accSelection(VARIANT*) override { return E_NOTIMPL; }
        HRESULT get_accDefaultAction(VARIANT, BSTR*) override { return E_NOTIMPL; }
        HRESULT accSelect(long, VARIANT) override { return E_NOTIMPL; }
        HRESULT accLocation(long*, long*, long*, long*, VARIANT) override { return E_NOTIMPL; }
        HRESULT accNavigate(long, VARIANT, VARIANT*) override { return E_NOTIMPL; }
        HRESULT accHitTest(long, long, VARIANT*) override { return E_NOTIMPL; }
        HRESULT accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
        HRESULT put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
        HRESULT put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }
    END_INTERFACE_PART(Accessible)

    DECLARE_INTERFACE_MAP()
    DECLARE_DISPATCH_MAP()
};

// QueryInterface finds the part through this map. Without the entry a request for IAccessible
// would fail, and with it the token made in OnGetObject.
BEGIN_INTERFACE_MAP(CAccElement, CCmdTarget)
    INTERFACE_PART(CAccElement, IID_IAccessible, Accessible)
END_INTERFACE_MAP()

BEGIN_DISPATCH_MAP(CAccElement, CCmdTarget)
    DISP_FUNCTION(CAccElement, "Level", GetLevel, VT_I4, VTS_NONE)
END_DISPATCH_MAP()

ULONG CAccElement::XAccessible::AddRef()
{
    // Inside the part, this points to the nested object. The macro subtracts the part's offset to
    // get pThis, the element around it, so each method of the part that needs the element starts
    // with it.
    METHOD_PROLOGUE(CAccElement, Accessible);
    return pThis->ExternalAddRef();
}
ULONG CAccElement::XAccessible::Release()
{
    METHOD_PROLOGUE(CAccElement, Accessible);
    return pThis->ExternalRelease();
}
HRESULT CAccElement::XAccessible::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    METHOD_PROLOGUE(CAccElement, Accessible);
    // Goes to the outer object, so asking the part for IDispatch yields the element's automation
    // interface.
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppvObj));
}
HRESULT CAccElement::XAccessible::GetTypeInfoCount(UINT* pctinfo)
{
    METHOD_PROLOGUE(CAccElement, Accessible);
    // FALSE asks for the pointer without a new reference, so there is nothing to release here or
    // in the two methods below.
    return pThis->GetIDispatch(FALSE)->GetTypeInfoCount(pctinfo);
}
HRESULT CAccElement::XAccessible::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                                DISPID* rgDispId)
{
    METHOD_PROLOGUE(CAccElement, Accessible);
    return pThis->GetIDispatch(FALSE)->GetIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId);
}
HRESULT CAccElement::XAccessible::Invoke(DISPID id, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pParams,
                                         VARIANT* pResult, EXCEPINFO* pExcep, UINT* puArgErr)
{
    METHOD_PROLOGUE(CAccElement, Accessible);
    // A call with the id of "Level" runs from here through the dispatch map to GetLevel and
    // returns 5.
    return pThis->GetIDispatch(FALSE)->Invoke(id, riid, lcid, wFlags, pParams, pResult, pExcep, puArgErr);
}
HRESULT CAccElement::XAccessible::get_accName(VARIANT varChild, BSTR* pszName)
{
    METHOD_PROLOGUE(CAccElement, Accessible);
    // A virtual call: for a CRenamedElement it gives "renamed element", though the part belongs to
    // the base class.
    return pThis->get_accName(varChild, pszName);
}

class CRenamedElement : public CAccElement {
public:
    HRESULT get_accName(VARIANT, BSTR* pszName) override
    {
        *pszName = SysAllocString(L"renamed element");
        return S_OK;
    }
};

// Hands out its element for the client area, as hosts of non-window
// elements do.
class CElementHostWnd : public CWnd {
public:
    // The first reference, made by new, belongs to the host.
    CAccElement* m_pElement = new CRenamedElement;
    // Gives up the host's reference and does not delete, as clients may still hold the element.
    ~CElementHostWnd() override { m_pElement->ExternalRelease(); }

    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam)
    {
        // Object ids are negative 32-bit numbers, and a 64-bit lParam may carry one without its
        // sign extended. Cut to LONG, both forms compare equal to OBJID_CLIENT.
        if (static_cast<LONG>(lParam) != OBJID_CLIENT)
            return CWnd::OnGetObject(wParam, lParam);
        // The token takes a reference of its own, so the host's reference is left as it was.
        return LresultFromObject(IID_IAccessible, wParam, &m_pElement->m_xAccessible);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CElementHostWnd, CWnd)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

TEST_F(AccessibilityTest, AnElementObjectHandedOutByItsHostLivesWhileClientsHoldIt)
{
    g_nElementsDeleted = 0;
    {
        CElementHostWnd host;
        ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
        IAccessible* pAcc = ObjectOf(host.m_hWnd);
        ASSERT_NE(pAcc, nullptr);
        BSTR name = nullptr;
        ASSERT_EQ(pAcc->get_accName(Self(), &name), S_OK);
        EXPECT_EQ(TakeBstr(name), L"renamed element");

        // Its IDispatch side is the element's automation.
        LPOLESTR psz = const_cast<LPOLESTR>(L"level");
        // Lower case on purpose: the map says "Level", and names are matched without regard to
        // case.
        DISPID id = DISPID_UNKNOWN;
        ASSERT_EQ(pAcc->GetIDsOfNames(IID_NULL, &psz, 1, 0, &id), S_OK);
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        COleVariant result;
        ASSERT_EQ(pAcc->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
        EXPECT_EQ(result.lVal, 5);
        IDispatch* pDisp = nullptr;
        ASSERT_EQ(pAcc->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDisp)), S_OK);
        // Leads from the interface back to the C++ object, which proves that it is the host's
        // element and not a wrapper.
        EXPECT_EQ(CCmdTarget::FromIDispatch(pDisp), host.m_pElement);
        pDisp->Release();

        host.DestroyWindow();
        // Hands the reference to the fixture, since pAcc ends with this block. The host's
        // destructor then releases only its own.
        m_pHeld = pAcc;
    }
    // The window and its object are gone; the client's reference keeps the element.
    EXPECT_EQ(g_nElementsDeleted, 0);
    BSTR name = nullptr;
    ASSERT_EQ(m_pHeld->get_accName(Self(), &name), S_OK);
    EXPECT_EQ(TakeBstr(name), L"renamed element");
    m_pHeld->Release();
    // That was the last reference, so the element is deleted at this release and not before.
    EXPECT_EQ(g_nElementsDeleted, 1);
}

TEST(ObjectTokenTest, UncollectedTokensExpireAndReleaseTheirReference)
{
    auto* p = new CCmdTarget;
    p->EnableAutomation();
    std::vector<LRESULT> tokens;
    // Each token holds a reference until it is redeemed. Making 200 without collecting them forces
    // the older ones out.
    for (int i = 0; i < 200; ++i) {
        const LRESULT l = LresultFromObject(IID_IDispatch, 0, p->GetIDispatch(FALSE));
        ASSERT_GT(l, 0);
        tokens.push_back(l);
    }
    // Only the newest few keep a reference.
    EXPECT_LT(p->m_dwRef, 100);
    void* pv = nullptr;
    EXPECT_EQ(ObjectFromLresult(tokens.front(), IID_IDispatch, 0, &pv), E_INVALIDARG);
    // Made for IDispatch and redeemed as IUnknown: the interface asked for at collection decides
    // what comes back.
    EXPECT_EQ(ObjectFromLresult(tokens.back(), IID_IUnknown, 0, &pv), S_OK);
    EXPECT_EQ(pv, p->GetControllingUnknown());
    static_cast<IUnknown*>(pv)->Release();
    // Collects what is still waiting so that those references come back. Expired tokens and the
    // one redeemed above fail and are skipped.
    for (LRESULT l : tokens) {
        if (SUCCEEDED(ObjectFromLresult(l, IID_IDispatch, 0, &pv)))
            static_cast<IUnknown*>(pv)->Release();
    }
    // Only the creator's reference is left, so neither expiry nor collection lost or kept one.
    EXPECT_EQ(p->m_dwRef, 1);
    // A null object gives a negative result, which cannot be mistaken for a token.
    EXPECT_LT(LresultFromObject(IID_IDispatch, 0, nullptr), 0);
    EXPECT_LT(LresultFromObject(IID_IAccessible, 0, p->GetIDispatch(FALSE)), 0); // no such interface
    p->ExternalRelease();
}

} // namespace
