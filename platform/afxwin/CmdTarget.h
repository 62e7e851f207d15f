// CCmdTarget: the root of every object that receives commands through a
// message map (windows, documents, templates, the application), and the
// component-object basics the library's objects share: reference counting,
// interface maps (nested interface parts found by IID) and automation
// (an IDispatch driven by a dispatch map, see Automation.h).
#pragma once

#include "Afx.h"
#include "MessageMap.h"
#include "Unknown.h"

#include <bit>
#include <cstddef>

class CCmdTarget;

// ---- interface maps ----
// An entry answers the nested interface part of an object for one IID.
using AFX_INTERFACE_GETTER = IUnknown* (*)(CCmdTarget* pThis);
struct AFX_INTERFACEMAP_ENTRY {
    const IID* piid; // null ends the map
    AFX_INTERFACE_GETTER pfnGet;
};
struct AFX_INTERFACEMAP {
    const AFX_INTERFACEMAP* (*pfnGetBaseMap)();
    const AFX_INTERFACEMAP_ENTRY* pEntry;
};

// ---- dispatch maps (entries and macros in Automation.h) ----
struct AFX_DISPMAP_ENTRY;
struct AFX_DISPMAP {
    const AFX_DISPMAP* (*pfnGetBaseMap)();
    const AFX_DISPMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    // A copy is a new object: one reference, automation as the source had it.
    CCmdTarget(const CCmdTarget& src);
    CCmdTarget& operator=(const CCmdTarget&) { return *this; }
    ~CCmdTarget() override = default;

    // Looks the command up in this object's message maps (most derived
    // first) and calls the handler. nCode is CN_COMMAND,
    // CN_UPDATE_COMMAND_UI, a control notification code, or
    // MAKELONG(code, WM_NOTIFY / WM_REFLECT_BASE + message). With
    // pHandlerInfo, only reports who would handle it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Wait cursor around long work.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The entry for a message in a map chain, or null.
    static const AFX_MSGMAP_ENTRY* PASCAL FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID,
                                                           const AFX_MSGMAP** ppFoundIn = nullptr);

    // ---- reference counting ----
    // An object starts with one reference (its creator's). The release that
    // takes the count to zero calls OnFinalRelease, which deletes the object:
    // objects handed out as interfaces must come from new.
    LONG m_dwRef = 1;
    // The aggregating object's IUnknown, when this object is aggregated: the
    // external calls then go to it.
    LPUNKNOWN m_pOuterUnknown = nullptr;

    DWORD InternalAddRef();
    DWORD InternalRelease();
    DWORD InternalQueryInterface(const void* iid, LPVOID* ppvObj);
    DWORD ExternalAddRef();
    DWORD ExternalRelease();
    DWORD ExternalQueryInterface(const void* iid, LPVOID* ppvObj);
    virtual void OnFinalRelease();
    // Cuts off remote clients. Every client lives in this process and holds
    // a counted reference, so there is nothing to cut.
    void ExternalDisconnect() {}

    // The interface part for the IID (no reference added), or null. IUnknown
    // is the first part of the most derived map (IDispatch when the maps are
    // empty and automation is on); IDispatch is the automation part unless
    // a map names another.
    LPUNKNOWN GetInterface(const void* iid);
    LPUNKNOWN GetControllingUnknown();

    // ---- automation ----
    // Switches the IDispatch on; dispatch maps then answer GetIDsOfNames and
    // Invoke (Automation.h).
    void EnableAutomation();
    BOOL IsAutomationEnabled() const { return m_xDispatch.m_pThis != nullptr; }
    // The object's IDispatch (null unless automation is on).
    LPDISPATCH GetIDispatch(BOOL bAddRef);
    // The object behind an IDispatch this library made, else null.
    static CCmdTarget* PASCAL FromIDispatch(LPDISPATCH lpDispatch);
    // Property members for read-only or write-only DISP_PROPERTY_EX entries.
    void GetNotSupported() {}
    void SetNotSupported() {}

    // The automation part: the IDispatch of every object with automation on.
    struct XDispatch final : public IDispatch {
        CCmdTarget* m_pThis = nullptr; // null while automation is off
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT GetTypeInfoCount(UINT* pctinfo) override;
        HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
        HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
        HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                       VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
    } m_xDispatch;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Asked before the interface maps; a class answers interfaces it makes
    // up at run time here.
    virtual LPUNKNOWN GetInterfaceHook(const void* iid) { return nullptr; }

public:
    static const AFX_INTERFACEMAP* PASCAL GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;
    static const AFX_DISPMAP* PASCAL GetThisDispatchMap();
    virtual const AFX_DISPMAP* GetDispatchMap() const;

    friend class CWnd;
    friend class CCmdUI;
};

// ---- declaring and defining interface maps ----
#define DECLARE_INTERFACE_MAP() \
public: \
    static const AFX_INTERFACEMAP* PASCAL GetThisInterfaceMap(); \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override; \
    \
protected:

#define BEGIN_INTERFACE_MAP(theClass, theBase) \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const { return GetThisInterfaceMap(); } \
    const AFX_INTERFACEMAP* PASCAL theClass::GetThisInterfaceMap() \
    { \
        using ThisClass = theClass; \
        using TheBaseClass = theBase; \
        static const AFX_INTERFACEMAP_ENTRY _interfaceEntries[] = {

// The part m_x<localClass> answers the IID.
#define INTERFACE_PART(theClass, iid, localClass) \
    {&(iid), &AfxGetInterfacePart<ThisClass, &ThisClass::m_x##localClass>},

#define END_INTERFACE_MAP() \
    {nullptr, nullptr} \
    }; \
    static const AFX_INTERFACEMAP interfaceMap = {&TheBaseClass::GetThisInterfaceMap, &_interfaceEntries[0]}; \
    return &interfaceMap; \
    }

template <class C, auto PM>
IUnknown* AfxGetInterfacePart(CCmdTarget* pThis)
{
    // The part converts to IUnknown through its interface base.
    return &(static_cast<C*>(pThis)->*PM);
}

// ---- nested interface parts ----
// A part is a member object m_x<localClass> implementing one interface; its
// methods reach the object with METHOD_PROLOGUE. The part declares
// QueryInterface, AddRef and Release; they usually go to the object's
// ExternalQueryInterface, ExternalAddRef and ExternalRelease.
#ifndef STDMETHODCALLTYPE
#define STDMETHODCALLTYPE
#define STDMETHOD(method) virtual HRESULT method
#define STDMETHOD_(type, method) virtual type method
#define STDMETHODIMP HRESULT
#define STDMETHODIMP_(type) type
#define PURE = 0
#endif

#define BEGIN_INTERFACE_PART(localClass, baseClass) \
    class X##localClass : public baseClass { \
    public: \
        ULONG AddRef() override; \
        ULONG Release() override; \
        HRESULT QueryInterface(REFIID iid, LPVOID* ppvObj) override;

#define BEGIN_INTERFACE_PART_DERIVE(localClass, baseClass) BEGIN_INTERFACE_PART(localClass, baseClass)
#define INIT_INTERFACE_PART(theClass, localClass)

#define END_INTERFACE_PART(localClass) \
    } m_x##localClass; \
    friend class X##localClass;

#define END_INTERFACE_PART_STATIC END_INTERFACE_PART

// The object that holds a part, from the part. A pointer to a data member
// is the member's offset in this ABI (Itanium), which gives the outer object
// without offsetof on a class that is not standard-layout.
template <class Outer, class Part>
Outer* AfxOuterFromPart(Part* pPart, Part Outer::*pm)
{
    static_assert(sizeof(pm) == sizeof(std::ptrdiff_t), "a data member pointer is expected to hold an offset");
    const auto offset = std::bit_cast<std::ptrdiff_t>(pm);
    return reinterpret_cast<Outer*>(reinterpret_cast<char*>(pPart) - offset);
}

// One module in this process: switching the module state is nothing, so the
// prologues only find the object.
#define METHOD_PROLOGUE_EX(theClass, localClass) \
    theClass* pThis = AfxOuterFromPart(this, &theClass::m_x##localClass); \
    static_cast<void>(pThis)
#define METHOD_PROLOGUE_EX_(theClass, localClass) METHOD_PROLOGUE_EX(theClass, localClass)
#define METHOD_PROLOGUE(theClass, localClass) METHOD_PROLOGUE_EX(theClass, localClass)
#define METHOD_PROLOGUE_(theClass, localClass) METHOD_PROLOGUE_EX(theClass, localClass)

// Shows the wait cursor for the lifetime of the object.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};
