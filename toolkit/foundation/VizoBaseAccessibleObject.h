// The accessible object of an element that is not a window (ribbon
// elements, grid rows, visual objects): a command target carrying the same
// description record as the toolkit windows and exposing it through its
// IAccessible part. The element describes itself in its host window's terms
// (FillAccData), its children by number (SetAccDataForChild).
#pragma once

#include "AfxWin.h"
#include "VizoAccessibilityData.h"

#include "Accessibility.h"

// Gives an element without a window an accessibility interface on top of an MFC command target.
// The public virtuals repeat the names and parameters of the IAccessible methods in the nested
// part, which puts them where a derived class can override them; the part is a member and can't be
// extended that way. Three more virtuals supply the raw material: the host window, the record of
// the element and that of a numbered child. Here they answer null or FALSE, so a derived class
// overrides them to have something to describe.
class CVizoBaseAccessibleObject : public CCmdTarget {
    // Gives run-time class checks (IsKindOf) but no creation by class; the macro needs its
    // IMPLEMENT_DYNAMIC counterpart in one source file.
    DECLARE_DYNAMIC(CVizoBaseAccessibleObject)
public:
    CVizoBaseAccessibleObject();
    ~CVizoBaseAccessibleObject() override;

    virtual HRESULT get_accParent(IDispatch** ppdispParent);
    virtual HRESULT get_accChildCount(long* pcountChildren);
    virtual HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild);
    // By the accessibility convention varChild holds CHILDID_SELF (0) for the element itself and
    // another number for a child, so an override has to tell the two apart. A returned BSTR is
    // freed by the caller and must be a fresh allocation.
    virtual HRESULT get_accName(VARIANT varChild, BSTR* pszName);
    virtual HRESULT get_accValue(VARIANT varChild, BSTR* pszValue);
    virtual HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription);
    virtual HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole);
    virtual HRESULT get_accState(VARIANT varChild, VARIANT* pvarState);
    virtual HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp);
    virtual HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic);
    virtual HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut);
    virtual HRESULT get_accFocus(VARIANT* pvarChild);
    virtual HRESULT get_accSelection(VARIANT* pvarChildren);
    virtual HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction);
    virtual HRESULT accSelect(long flagsSelect, VARIANT varChild);
    // Screen coordinates, as in accHitTest: a rectangle known in the host window's client terms
    // has to be converted.
    virtual HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild);
    virtual HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt);
    virtual HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild);
    virtual HRESULT accDoDefaultAction(VARIANT varChild);
    virtual HRESULT put_accName(VARIANT varChild, BSTR szName);
    virtual HRESULT put_accValue(VARIANT varChild, BSTR szValue);

    // The window the element lives in; null here.
    virtual CWnd* GetAccHostWnd() { return nullptr; }
    // Unlike FillAccData this takes no record to fill, so an override can leave its result only in
    // state such as m_AccData. The base refuses every number and changes nothing.
    virtual BOOL SetAccDataForChild(long lChildId) { return FALSE; }
    // The base leaves `data` untouched, so its content means nothing unless the result is TRUE.
    virtual BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) { return FALSE; }
    virtual BOOL DefaultTrueHook() { return TRUE; }
    virtual void DefaultNoOpHook(int) {}

    // The object's IAccessible (no reference added).
    IAccessible* GetAccessible() { return &m_xAccessible; }

    // One record for the whole object: describing a child into it replaces what it said about the
    // element.
    CVizoAccessibilityData m_AccData;

protected:
    // The macro also declares QueryInterface, AddRef and Release, which is why they are not
    // listed. The part becomes the member m_xAccessible, so a pointer from GetAccessible is valid
    // only while this object exists.
    BEGIN_INTERFACE_PART(Accessible, IAccessible)
        HRESULT GetTypeInfoCount(UINT* pctinfo) override;
        // IAccessible derives from IDispatch, so the part has to implement the dispatch methods
        // too or it would stay abstract.
        HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
        HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
        HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                       VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
        HRESULT get_accParent(IDispatch** ppdispParent) override;
        HRESULT get_accChildCount(long* pcountChildren) override;
        HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
        HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
        HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
        HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
        HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
        HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
        HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
        HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
        HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
        HRESULT get_accFocus(VARIANT* pvarChild) override;
        HRESULT get_accSelection(VARIANT* pvarChildren) override;
        HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
        HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
        HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
        HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
        HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
        HRESULT accDoDefaultAction(VARIANT varChild) override;
        HRESULT put_accName(VARIANT varChild, BSTR szName) override;
        HRESULT put_accValue(VARIANT varChild, BSTR szValue) override;
    END_INTERFACE_PART(Accessible)

    DECLARE_INTERFACE_MAP()

private:
    // Describes the element itself when it has a host window; FALSE when not.
    BOOL DescribeSelf();
    // pField picks the CString of the record as a pointer to member, so the string properties can
    // share one body.
    HRESULT AnswerString(VARIANT varChild, const CString CVizoAccessibilityData::*pField, BSTR* pOut,
                         HRESULT hrNothing);
};
