/*
 * Keeps the linked list of runtime class records and serves registration, lookup by name, creation
 * by name and derivation tests. Static registrars push their record at the head, and
 * g_classListLock covers both insertion and traversal of that list. IsDerivedFrom follows only the
 * base links and takes no lock. Creation by name runs FromName first and then the record's factory
 * pointer, giving null when either is absent.
 */
#include "Object.h"



#include <cstdio>
#include <cstring>
#include <cwchar>
#include <mutex>

namespace {

// Constant-initialised, so registrars in any translation unit may run first.
CRuntimeClass* g_pFirstClass = nullptr;
std::mutex g_classListLock;

// The caller must hold g_classListLock. Without this test, registering the head record again would
// make it its own successor and every later walk would loop forever.
bool IsRegistered(const CRuntimeClass* pClass)
{
    for (const CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass)
        if (p == pClass)
            return true;
    return false;
}

} // namespace

CDumpContext afxDump;

// The null base pointer ends the walk in IsDerivedFrom.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->IsSerializable();
}

void CObject::Serialize(CArchive&)
{
}

void AfxRegisterClass(CRuntimeClass* pClass)
{
    if (pClass == nullptr)
        return;
    std::lock_guard<std::mutex> lock(g_classListLock);
    if (IsRegistered(pClass))
        return;
    pClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pClass;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) noexcept
{
    // Before main only one thread runs; the lock is constant-initialised.
    AfxRegisterClass(pNewClass);
}

void AfxForEachClass(BOOL (*pfn)(CRuntimeClass*, void*), void* pParam)
{
    // The lock is held during the callbacks and is not recursive, so a callback must not register
    // classes or look them up by name.
    std::lock_guard<std::mutex> lock(g_classListLock);
    for (CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass)
        if (!pfn(p, pParam))
            return;
}

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    if (pBaseClass == nullptr)
        return FALSE;
    // Starts at the class itself, so a class counts as derived from itself; records are compared
    // by address, not by name.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_classListLock);
    for (CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass)
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return nullptr;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // Class names are plain ASCII identifiers; anything else matches nothing.
    char name[256];
    size_t n = 0;
    for (; lpszClassName[n] != 0; ++n) {
        // Keeps one place for the terminator, so 255 characters is the longest name accepted.
        // Longer names are rejected, not cut, as a cut name could match another class.
        if (n + 1 >= sizeof(name) || lpszClassName[n] > 0x7E || lpszClassName[n] < 0x20)
            return nullptr;
        name[n] = static_cast<char>(lpszClassName[n]);
    }
    name[n] = 0;
    // The lock is taken inside the narrow overload; taking it here as well would deadlock.
    return FromName(name);
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* p = FromName(lpszClassName);
    return p != nullptr ? p->CreateObject() : nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* p = FromName(lpszClassName);
    return p != nullptr ? p->CreateObject() : nullptr;
}

CObject* AfxCreateObjectOfBase(LPCWSTR lpszClassName, const CRuntimeClass* pBaseClass)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName(lpszClassName);
    // The derivation test comes before creation, so no constructor of an unrelated class runs.
    if (pClass == nullptr || pBaseClass == nullptr || !pClass->IsDerivedFrom(pBaseClass))
        return nullptr;
    return pClass->CreateObject();
}

void AfxAssertFailedLine(const char* file, int line)
{
    // Only reports; control returns to the caller.
    std::fprintf(stderr, "Assertion failed: %s(%d)\n", file, line);
}
