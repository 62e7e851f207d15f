// Base of the drawing resources: a device-independent description whose
// native object a graphics manager makes on first use. The native handles and
// the owner are a cache of the manager's (hence mutable: managers fill them on
// const resources); the description itself belongs to whoever declared it.
#pragma once

#include "Object.h"
#include "WinTypes.h"

class CVizoGraphicsManager;

class CVizoGraphicsResource : public CObject {
    DECLARE_DYNAMIC(CVizoGraphicsResource)
public:
    CVizoGraphicsResource() = default;
    CVizoGraphicsResource(const CVizoGraphicsResource&) : CObject() {}  // natives are never shared
    CVizoGraphicsResource& operator=(const CVizoGraphicsResource&) { return *this; }
    ~CVizoGraphicsResource() override;

    virtual BOOL IsEmpty() const { return m_pNative == nullptr; }
    // Releases the native objects through the owner; with bDetach the resource
    // leaves the owner's registry first. Nothing without an owner.
    virtual BOOL Destroy(BOOL bDetach = TRUE);
    // Destroys the native objects but keeps the owner, so the next use makes
    // them again with the same manager.
    virtual void ResetNative();

    // Called by the back ends with the native object they made (all NULL to
    // detach). An off-screen manager's parent becomes the owner; the resource
    // leaves a former owner's registry and joins the new one's.
    void SetNative(CVizoGraphicsManager* pManager, LPVOID pNative, LPVOID pNative2 = nullptr, LPVOID pNative3 = nullptr) const;

    LPVOID GetNative() const { return m_pNative; }
    LPVOID GetNative2() const { return m_pNative2; }
    LPVOID GetNative3() const { return m_pNative3; }
    CVizoGraphicsManager* GetOwner() const { return m_pOwner; }
    BOOL IsUnregistered() const { return m_bUnregistered; }
    void SetUnregistered(BOOL flag = TRUE) { m_bUnregistered = flag; }

protected:
    // The owner's release operation for this kind; the base has none.
    virtual BOOL DestroyNative(CVizoGraphicsManager&) { SetNative(nullptr, nullptr); return TRUE; }

    mutable LPVOID m_pNative = nullptr;
    mutable CVizoGraphicsManager* m_pOwner = nullptr;
    mutable LPVOID m_pNative2 = nullptr;
    mutable LPVOID m_pNative3 = nullptr;
    BOOL m_bUnregistered = FALSE;
};
