// Accessibility basics: the IAccessible interface, the hand-over of an
// object through WM_GETOBJECT (LresultFromObject / ObjectFromLresult), and
// the standard accessible object of a window, which answers from the window
// itself. Clients in this process ask AccessibleObjectFromWindow; no screen
// reader bridge stands behind it yet.
//
// The standard object of OBJID_CLIENT: name = window text, role
// ROLE_SYSTEM_CLIENT, state from visibility, enabling and focus, location
// = the client area on the screen, keyboard shortcut from the text's
// mnemonic ("Alt+S" for "&Save"), children = the child windows (each
// answered with its own client object), hit testing and focus through the
// child windows. OBJID_WINDOW differs in role (ROLE_SYSTEM_WINDOW) and
// location (the window rectangle). Child ids other than CHILDID_SELF give
// E_INVALIDARG; null out pointers E_INVALIDARG; a window that is gone E_FAIL.
#pragma once

#include "Variant.h"
#include "WinUser.h"

extern const IID IID_IAccessible;

struct IAccessible : public IDispatch {
    virtual HRESULT get_accParent(IDispatch** ppdispParent) = 0;
    virtual HRESULT get_accChildCount(long* pcountChildren) = 0;
    virtual HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) = 0;
    virtual HRESULT get_accName(VARIANT varChild, BSTR* pszName) = 0;
    virtual HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) = 0;
    virtual HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) = 0;
    virtual HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) = 0;
    virtual HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) = 0;
    virtual HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) = 0;
    virtual HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) = 0;
    virtual HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) = 0;
    virtual HRESULT get_accFocus(VARIANT* pvarChild) = 0;
    virtual HRESULT get_accSelection(VARIANT* pvarChildren) = 0;
    virtual HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) = 0;
    virtual HRESULT accSelect(long flagsSelect, VARIANT varChild) = 0;
    virtual HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) = 0;
    virtual HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) = 0;
    virtual HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) = 0;
    virtual HRESULT accDoDefaultAction(VARIANT varChild) = 0;
    virtual HRESULT put_accName(VARIANT varChild, BSTR szName) = 0;
    virtual HRESULT put_accValue(VARIANT varChild, BSTR szValue) = 0;
};
using LPACCESSIBLE = IAccessible*;

// The common part of this library's accessible objects: one owner's
// reference count (objects start at one), the three interfaces, and no type
// information (properties are reached through the interface only).
class CAccessibleBase : public IAccessible {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return ++m_nRef; }
    ULONG Release() override
    {
        const ULONG n = --m_nRef;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT cNames, LCID, DISPID* rgDispId) override;
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

protected:
    virtual ~CAccessibleBase() = default;

private:
    ULONG m_nRef = 1;
};

// The value a WM_GETOBJECT handler returns for an object: a positive token
// that holds a reference to the interface until ObjectFromLresult takes it.
// Tokens nobody collects are released once many newer ones exist.
LRESULT LresultFromObject(REFIID riid, WPARAM wParam, LPUNKNOWN punk);
// The object behind a token, as riid (one use per token).
HRESULT ObjectFromLresult(LRESULT lResult, REFIID riid, WPARAM wParam, void** ppvObject);
// Sends WM_GETOBJECT; a window that does not answer gets its standard object.
HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD dwId, REFIID riid, void** ppvObject);
// The standard object of OBJID_CLIENT or OBJID_WINDOW (E_INVALIDARG otherwise).
HRESULT CreateStdAccessibleObject(HWND hwnd, LONG idObject, REFIID riid, void** ppvObject);
