// The root of the class library: CObject and its runtime class records.
//
// A CRuntimeClass record is constant data; IMPLEMENT_DYNAMIC and friends
// also place a tiny registrar beside it that links the record into the
// class list before main (pointer writes only: no allocation, no display,
// no threads), so that FromName finds every class linked into the program.
// Explicit registration through AfxRegisterClass is idempotent.
#pragma once

#include "AfxDefs.h"

class CObject;
class CArchive;
class CDumpContext;

// Flag in a schema number: the class reads older schemas itself
// (CArchive::GetObjectSchema tells it which one it is reading).
#define VERSIONABLE_SCHEMA (0x80000000u)

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF: not serializable
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;  // the class list; set by registration

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    BOOL IsSerializable() const { return (m_wSchema & ~VERSIONABLE_SCHEMA) != 0xFFFF && m_pfnCreateObject != nullptr; }

    // Look-up by exact, case-sensitive class name; null when unknown.
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CRuntimeClass* PASCAL FromName(LPCWSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCWSTR lpszClassName);
};

// The factory for class names that come from outside data (archives,
// registry values, clipboard, XML): creates an object only when the name is
// a registered, creatable class derived from pBaseClass; null otherwise.
CObject* AfxCreateObjectOfBase(LPCWSTR lpszClassName, const CRuntimeClass* pBaseClass);

// Adds a class to the class list (no-op when it is already there).
void AfxRegisterClass(CRuntimeClass* pClass);
// Calls the callback for every registered class; stops when it returns FALSE.
void AfxForEachClass(BOOL (*pfn)(CRuntimeClass* pClass, void* pParam), void* pParam);

struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) noexcept;
};

// Diagnostic dumps are not produced on this platform; the context swallows
// whatever is written to it.
class CDumpContext {
public:
    template <typename T>
    CDumpContext& operator<<(const T&) { return *this; }
    int GetDepth() const { return 0; }
    void SetDepth(int) {}
};
extern CDumpContext afxDump;

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name) \
public: \
    static CRuntimeClass class##class_name; \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name) \
    friend CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), wSchema, pfnNew, \
                                                   RUNTIME_CLASS(base_class_name), nullptr}; \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); } \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    [[maybe_unused]] CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb) \
    { \
        pOb = static_cast<class_name*>(AfxReadObjectChecked(ar, RUNTIME_CLASS(class_name))); \
        return ar; \
    }

// Reads one object reference that must be of the given class (CArchive).
CObject* AfxReadObjectChecked(CArchive& ar, const CRuntimeClass* pClass);

class CObject {
public:
    static CRuntimeClass classCObject;

    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext& dc) const {}

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Checked downcast: null when the object is not of the class. The object
// expression is evaluated once (callers pass list iterations such as
// GetNext(pos)).
template <class T, class U>
inline T* PlatformDynamicDowncast(const CRuntimeClass* pClass, U* pObject)
{
    return pObject != nullptr && pObject->IsKindOf(pClass) ? static_cast<T*>(pObject) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) PlatformDynamicDowncast<class_name>(RUNTIME_CLASS(class_name), (object))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
